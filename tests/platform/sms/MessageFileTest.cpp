/*
 * Checks the text format used to store SMS messages as files, and the folder helpers that write,
 * read and place those files. A message file is a set of lowercase "key: value" header lines, then
 * a blank line, then the UTF-8 body. Formatting refuses values that would break a header line, and
 * parsing refuses anything that does not match the format exactly. The folder tests run in a
 * temporary root and, where needed, set the process-wide message user folder, which the fixture
 * clears afterwards.
 */
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/sms/MessageFile.h"
#include "platform/sms/MessageFolders.h"
#include "tests/platform/sms/probe/SmsProbe.h"
#include "tests/support/TempFolder.h"

namespace wce {
namespace {

TEST(MessageFileTest, InboxMessageRoundTrip) {
  const InboxMessage message{u"+4912", u"Zeile 1\nZeile 2 \u20AC \U0001F600", -5};
  const auto bytes = formatInboxMessage(message);
  ASSERT_TRUE(bytes);
  // UTF-16 text is stored as UTF-8, so the euro sign takes three bytes and the emoji, a surrogate
  // pair in the source, takes four; a negative delivered time is written as is.
  EXPECT_EQ(*bytes, "from: +4912\ndelivered: -5\n\nZeile 1\nZeile 2 \xE2\x82\xAC \xF0\x9F\x98\x80");
  EXPECT_EQ(parseInboxMessage(*bytes), message);
}

TEST(MessageFileTest, OutboxMessageRoundTrip) {
  const OutboxMessage message{u"4912", true, 1, u"", 1700000000000};
  const auto bytes = formatOutboxMessage(message);
  ASSERT_TRUE(bytes);
  // The true flag is written as type international, and an empty body still leaves the blank line
  // that ends the headers.
  EXPECT_EQ(*bytes, "to: 4912\ntype: international\nclass: 1\nsent: 1700000000000\n\n");
  EXPECT_EQ(parseOutboxMessage(*bytes), message);
}

TEST(MessageFileTest, CarriageReturnsEndHeaderLines) {
  // CR LF is accepted as a header line end, but the body is kept byte for byte, its trailing CR LF
  // included.
  const auto message = parseInboxMessage("from: 555\r\ndelivered: 7\r\n\r\nbody\r\n");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->sender, u"555");
  EXPECT_EQ(message->text, u"body\r\n");
}

TEST(MessageFileTest, AddressesThatWouldBreakTheHeaderAreRefused) {
  // An empty sender, or one holding a newline or carriage return that would start another header
  // line, makes formatting return nothing.
  EXPECT_FALSE(formatInboxMessage(InboxMessage{u"", u"x", 0}));
  EXPECT_FALSE(formatInboxMessage(InboxMessage{u"1\ndelivered: 2", u"x", 0}));
  EXPECT_FALSE(formatOutboxMessage(OutboxMessage{u"1\r", false, 0, u"x", 0}));
}

TEST(MessageFileTest, MalformedInboxFilesAreNoMessages) {
  // Each entry breaks one rule. The faults are: no blank line, a missing colon or field, an empty
  // or non-numeric value, a number too large for its field, a repeated, unknown or wrongly cased
  // key, or bytes that are not valid UTF-8 in the header or body.
  const char* const broken[] = {
      "",
      "from: 1\ndelivered: 2",
      "from: 1\ndelivered: 2\ntext without blank line",
      "from 1\ndelivered: 2\n\n",
      "from: 1\n\n",
      "from: \ndelivered: 2\n\n",
      "from: 1\ndelivered: 2x\n\n",
      "from: 1\ndelivered: 99999999999999999999\n\n",
      "from: 1\ndelivered: 2\ndelivered: 3\n\n",
      "from: 1\ndelivered: 2\nextra: 3\n\n",
      "From: 1\ndelivered: 2\n\n",
      "from: \xC3\ndelivered: 2\n\n",
      "from: 1\ndelivered: 2\n\n\xC0\xAF",
      "from: 1\ndelivered: 2\n\n\xED\xA0\x80",
      "from: 1\ndelivered: 2\n\n\xF4\x90\x80\x80",
  };
  for (const char* bytes : broken) EXPECT_FALSE(parseInboxMessage(bytes)) << bytes;
  // The body alone is kMaxMessageFileBytes long, so with the headers added the file is over the
  // limit and is refused.
  std::string huge = "from: 1\ndelivered: 2\n\n" + std::string(kMaxMessageFileBytes, 'x');
  EXPECT_FALSE(parseInboxMessage(huge));
}

TEST(MessageFileTest, MalformedOutboxFilesAreNoMessages) {
  // An unrecognised type word, a negative class and a missing class header each make the file fail
  // to parse as an outbox message.
  for (const char* bytes : {"to: 1\ntype: roaming\nclass: 1\nsent: 2\n\n",
                            "to: 1\ntype: unknown\nclass: -1\nsent: 2\n\n",
                            "to: 1\ntype: unknown\nsent: 2\n\n"}) {
    EXPECT_FALSE(parseOutboxMessage(bytes)) << bytes;
  }
}

TEST(MessageFileTest, NamesOfFilesBeingWrittenAreNotMessages) {
  EXPECT_TRUE(isMessageFileName("a.sms"));
  EXPECT_TRUE(isMessageFileName("/x/1-2-3.sms"));
  // A leading dot rules a name out, which covers the .tmp files a write is still filling as well
  // as hidden files; folders in the path do not matter.
  EXPECT_FALSE(isMessageFileName(".a.sms.tmp"));
  EXPECT_FALSE(isMessageFileName(".hidden.sms"));
  EXPECT_FALSE(isMessageFileName("a.txt"));
}

class MessageFolderTest : public ::testing::Test {
protected:
  // Clears the process-wide user folder that DeliveryNeedsAUserFolder sets, so it cannot leak into
  // later tests.
  ~MessageFolderTest() override { clearMessageUserFolder(); }
  nvtest::TempFolder root_{"nv-smsfile"};
};

TEST_F(MessageFolderTest, WritesLeaveOnlyWholeFilesWithNamesOfTheirOwn) {
  const auto first = writeMessageFile(root_ / "new", "one");
  const auto second = writeMessageFile(root_ / "new", "two");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_TRUE(isMessageFileName(*first));
  EXPECT_EQ(readMessageFile(*first), "one");
  EXPECT_EQ(readMessageFile(*second), "two");
  // Exactly two entries shows the writes left no temporary files behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ / "new"), {}), 2);
}

TEST_F(MessageFolderTest, FailedWriteLeavesNothing) {
  // A plain file where a folder should be makes the write fail.
  std::ofstream(root_ / "file") << "in the way";
  EXPECT_FALSE(writeMessageFile(root_ / "file" / "below", "x"));
  EXPECT_FALSE(readMessageFile(root_ / "missing.sms"));
}

// Where a message file should be, a named pipe is no message, and its
// reader does not wait for a writer.
TEST_F(MessageFolderTest, ANamedPipeIsNoMessageAndHoldsNoReaderUp) {
  const auto pipe = root_ / "pipe.sms";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The read runs on another thread, so a blocking open shows up as a timeout instead of hanging
  // the test.
  auto reading = std::async(std::launch::async, [&] { return readMessageFile(pipe); });
  // If the read is still waiting, opening the pipe for writing releases it; without that,
  // destroying the std::async future would wait on the read forever.
  const bool prompt = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  // A writer lets a reader that waits for one go.
  if (!prompt) std::ofstream(pipe) << "";
  EXPECT_TRUE(prompt);
  EXPECT_EQ(reading.get(), std::nullopt);
}

TEST_F(MessageFolderTest, DeliveryNeedsAUserFolder) {
  // With no user folder set, delivery has nowhere to go and fails.
  EXPECT_FALSE(deliverToInbox(InboxMessage{u"1", u"x", 0}));
  setMessageUserFolder(root_.path());
  // The inbox and outbox sit under sms inside the user folder.
  EXPECT_EQ(inboxFolder(), root_ / "sms" / "inbox");
  EXPECT_EQ(outboxFolder(), root_ / "sms" / "outbox");
  const auto file = deliverToInbox(InboxMessage{u"1", u"x", 0});
  ASSERT_TRUE(file);
  EXPECT_EQ(file->parent_path(), root_ / "sms" / "inbox");
  EXPECT_EQ(parseInboxMessage(*readMessageFile(*file)), (InboxMessage{u"1", u"x", 0}));
}

}  // namespace
}  // namespace wce
