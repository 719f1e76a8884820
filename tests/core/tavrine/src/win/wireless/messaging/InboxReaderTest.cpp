/*
 * These tests check the inbox readers of DMessageConnection against messages that SmsFixture
 * delivers with a sender, a text and a delivery time. newestInboxMessage picks by delivery time,
 * not by the order of delivery. findInInbox takes a pattern with * and ? and a row limit, and
 * returns the newest match within those rows. Malformed or foreign files are left out, each reader
 * balances its MAPI initialize, and a failing MAPI step gives null.
 */
#include <fstream>

#include "SmsFixture.h"
#include "tests/platform/mapi/probe/MapiProbe.h"
#include "wireless/messaging/DMAPIEntryArray.h"

namespace qel::messaging {
namespace {

class InboxReaderTest : public SmsFixture {
protected:
  // The newest message by time, +4910 at 300, is delivered first, so order of delivery and time
  // disagree. The last text holds a literal backslash.
  InboxReaderTest() {
    deliver(u"+4910", u"code 1234 for you", 300);
    deliver(u"+4920", u"hello", 100);
    deliver(u"+4930", u"code 99 here", 200);
    deliver(u"+4940", u"c\\de", 50);
    DMessageConnection::initSmsAccess();
  }

  // A missing message maps to "(none)", so EXPECT_EQ can compare results as strings.
  static std::u16string senderOf(const DMessagePtr& message) {
    return message ? std::u16string(message->getAddress()->view()) : u"(none)";
  }
};

TEST_F(InboxReaderTest, NewestIsByDeliveryTime) {
  DMessagePtr newest = DMessageConnection::newestInboxMessage();
  ASSERT_TRUE(newest);
  EXPECT_EQ(senderOf(newest), u"+4910");
  EXPECT_TRUE(newest->getPayloadText()->equals(u"code 1234 for you"));
}

struct FindCase {
  const char* name;
  const char16_t* pattern;
  int32_t maxRows;
  const char16_t* sender;
};

class FindInInboxTest : public InboxReaderTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindInInboxTest, NewestMatchWithinTheRows) {
  EXPECT_EQ(senderOf(DMessageConnection::findInInbox(GetParam().pattern, GetParam().maxRows)), GetParam().sender);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FindInInboxTest,
    ::testing::Values(FindCase{"star", u"code*", 0, u"+4910"}, FindCase{"marks", u"code ?? *", 0, u"+4930"},
                      FindCase{"mark", u"hel?o", 0, u"+4920"}, FindCase{"past_two_rows", u"hello", 2, u"(none)"},
                      FindCase{"within_three_rows", u"hello", 3, u"+4920"},
                      FindCase{"every_row", u"hello", -1, u"+4920"}, FindCase{"backslash", u"c\\de", 0, u"+4940"},
                      FindCase{"no_match", u"nothing*", 0, u"(none)"}, FindCase{"one_row", u"*", 1, u"+4910"}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return info.param.name; });

TEST_F(InboxReaderTest, MalformedFilesAreLeftOut) {
  // Each file breaks one rule: a missing blank line, no sender, a time that is not a number, an
  // unknown key, a repeated key, or text that is not UTF-8.
  const std::pair<const char*, const char*> broken[] = {
      {"no-blank.sms", "from: +1\ndelivered: 999\n"},
      {"no-sender.sms", "delivered: 999\n\ntext"},
      {"bad-time.sms", "from: +1\ndelivered: soon\n\ntext"},
      {"unknown-key.sms", "from: +1\ndelivered: 999\nurgent: yes\n\ntext"},
      {"twice.sms", "from: +1\nfrom: +2\ndelivered: 999\n\ntext"},
      {"latin1.sms", "from: +1\ndelivered: 999\n\n\xE9t\xE9"},
  };
  for (const auto& [name, bytes] : broken) std::ofstream(inbox() / name, std::ios::binary) << bytes;
  // Every planted file claims time 999, later than any real message. The result is still +4910,
  // which shows each of them, including the 70000-byte one and the ".txt" one, was left out.
  std::ofstream(inbox() / "huge.sms") << "from: +1\ndelivered: 999\n\n" << std::string(70000, 'x');
  std::ofstream(inbox() / "other.txt") << "from: +1\ndelivered: 999\n\nnot a message file";
  EXPECT_EQ(senderOf(DMessageConnection::newestInboxMessage()), u"+4910");
  EXPECT_EQ(senderOf(DMessageConnection::findInInbox(u"*", 0)), u"+4910");
}

TEST_F(InboxReaderTest, ReadersBalanceTheirMapiInitialize) {
  // Both reads must return MAPI's usage to this value, so each initialize is matched.
  const wce::MapiUsage before = wce::mapiUsage();
  DMessageConnection::newestInboxMessage();
  DMessageConnection::findInInbox(u"*", 0);
  EXPECT_EQ(wce::mapiUsage(), before);
}

TEST_F(InboxReaderTest, FailingTableGivesNull) {
  for (wce::MapiCall call : {wce::MapiCall::GetContentsTable,
                             wce::MapiCall::SetColumns,
                             wce::MapiCall::SortTable,
                             wce::MapiCall::QueryRows,
                             wce::MapiCall::Initialize}) {
    // Each MAPI step is failed once for each reader. The read after the loop succeeds, so the
    // injected failures do not outlast their calls.
    wce::setNextMapiResult(call, wce::E_FAIL);
    EXPECT_FALSE(DMessageConnection::newestInboxMessage());
    wce::setNextMapiResult(call, wce::E_FAIL);
    EXPECT_FALSE(DMessageConnection::findInInbox(u"*", 0));
  }
  EXPECT_TRUE(DMessageConnection::newestInboxMessage());
}

TEST_F(InboxReaderTest, StoresAreListedByName) {
  wce::IMAPISession* session = nullptr;
  // This test makes its own session and releases it before uninitializing, so the usage stays
  // balanced.
  ASSERT_EQ(wce::MAPIInitialize(nullptr), wce::S_OK);
  ASSERT_EQ(wce::MAPILogonEx(0, u"", u"", 0, &session), wce::S_OK);
  DMAPIEntryArrayPtr stores = DMessageConnection::listStores(session);
  ASSERT_TRUE(stores);
  ASSERT_EQ(stores->length(), 1);
  EXPECT_TRUE(stores->at(0)->getName()->equals(u"SMS"));
  EXPECT_GT(stores->at(0)->getEntryId()->length(), 0);
  EXPECT_EQ(stores->getClassName(), "DObjectArray");  // its entries answer DObject's name
  session->Release();
  wce::MAPIUninitialize();
}

}  // namespace
}  // namespace qel::messaging
