/*
 * Drives the MAPI layer over SMS folders kept on disk. The fixture points the message user folder
 * at a temporary folder, initializes, logs on and opens the one store listed. The destructor
 * releases everything in reverse order, uninitializes, and then requires mapiUsage to be all zero.
 * Every test must therefore free each buffer and release each object it receives. The tests cover
 * logon preconditions, refusals of unknown ids, partial property errors, sorted and batched
 * contents tables, the clamping of delivery times, notifications sent from another thread, and
 * checks on buffers.
 */
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/mapi/Mapi.h"
#include "platform/sms/MessageFile.h"
#include "platform/sms/MessageFolders.h"
#include "tests/platform/mapi/probe/MapiProbe.h"
#include "tests/platform/sms/probe/SmsProbe.h"
#include "tests/support/TempFolder.h"

namespace wce {
namespace {

// Records what the store tells it, from whichever thread.
class RecordingSink final : public IMAPIAdviseSink {
public:
  HRESULT QueryInterface(const void*, void**) override { return E_NOTIMPL; }
  // Only counts references and never deletes, since each sink lives on the test's stack. The tests
  // read references to see when the store holds or drops its reference.
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }

  // Runs on the store's notifying thread, so every vector is touched only under guard. Events,
  // entries and parents grow by one per notification, while threads grows by one per call.
  ULONG OnNotify(ULONG count, const Notification* notifications) override {
    std::lock_guard lock(guard);
    for (ULONG i = 0; i < count; ++i) {
      const ObjectNotification& object = notifications[i].object;
      events.push_back(notifications[i].eventType);
      entries.emplace_back(reinterpret_cast<const char*>(object.entryId), object.entryIdSize);
      parents.emplace_back(object.parentId, object.parentId + object.parentIdSize);
    }
    threads.push_back(std::this_thread::get_id());
    changed.notify_all();
    return 0;
  }

  // Returns false if fewer than count entries have arrived within ten seconds.
  bool waitForEntries(std::size_t count) {
    std::unique_lock lock(guard);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return entries.size() >= count; });
  }

  // Starts at 1 for the stack owner, so 2 means the store holds a reference.
  std::atomic<ULONG> references{1};
  std::mutex guard;
  std::condition_variable changed;
  std::vector<ULONG> events;
  std::vector<std::string> entries;
  std::vector<std::vector<std::uint8_t>> parents;
  std::vector<std::thread::id> threads;
};

class MessageStoreTest : public ::testing::Test {
protected:
  MessageStoreTest() {
    setMessageUserFolder(root_.path());
    EXPECT_EQ(MAPIInitialize(nullptr), S_OK);
    EXPECT_EQ(MAPILogonEx(0, u"", u"", 0, &session_), S_OK);
    store_ = openStore();
  }

  ~MessageStoreTest() override {
    if (inbox_) inbox_->Release();
    if (store_) store_->Release();
    if (session_) session_->Release();
    MAPIUninitialize();
    // Runs after MAPIUninitialize. Any leaked buffer, object or advise connection from the test
    // fails here.
    EXPECT_EQ(mapiUsage(), (MapiUsage{0, 0, 0, 0}));
    // Drops any forced results still queued by setNextMapiResult so they do not reach the next
    // test.
    clearNextMapiResults();
    clearMessageUserFolder();
  }

  IMsgStore* openStore() {
    IMAPITable* table = nullptr;
    EXPECT_EQ(session_->GetMsgStoresTable(MAPI_UNICODE, &table), S_OK);
    const ULONG tags[] = {PR_DISPLAY_NAME_W, PR_ENTRYID};
    const PropTagArray columns{2, tags};
    EXPECT_EQ(table->SetColumns(&columns, 0), S_OK);
    RowSet* rows = nullptr;
    EXPECT_EQ(table->QueryRows(10, 0, &rows), S_OK);
    table->Release();
    // The stores table lists exactly one store, the "SMS" store.
    EXPECT_EQ(rows->rowCount, 1u);
    EXPECT_EQ(std::u16string(rows->rows[0].values[0].value.unicode), u"SMS");
    const MapiBinary id = rows->rows[0].values[1].value.binary;
    IMsgStore* store = nullptr;
    EXPECT_EQ(session_->OpenMsgStore(0, id.size, id.bytes, nullptr, MDB_NO_DIALOG | MAPI_BEST_ACCESS, &store), S_OK);
    // Freed only after OpenMsgStore, because id.bytes points into rows.
    MAPIFreeBuffer(rows);
    return store;
  }

  std::vector<std::uint8_t> inboxId() {
    const ULONG tags[] = {PR_CE_IPM_INBOX_ENTRYID};
    const PropTagArray request{1, tags};
    ULONG count = 0;
    PropValue* values = nullptr;
    EXPECT_EQ(store_->GetProps(&request, MAPI_UNICODE, &count, &values), S_OK);
    // The id bytes are copied out before values is freed below.
    std::vector<std::uint8_t> id(values[0].value.binary.bytes,
                                 values[0].value.binary.bytes + values[0].value.binary.size);
    MAPIFreeBuffer(values);
    return id;
  }

  IMAPIFolder* openInbox() {
    const auto id = inboxId();
    ULONG type = 0;
    // Stores the folder in inbox_ so that the destructor releases it.
    EXPECT_EQ(store_->OpenEntry(static_cast<ULONG>(id.size()), id.data(), nullptr, 2, &type, &inbox_), S_OK);
    EXPECT_EQ(type, MAPI_FOLDER);
    return inbox_;
  }

  std::filesystem::path inboxFolderPath() const { return root_ / "sms" / "inbox"; }

  nvtest::TempFolder root_{"nv-mapi"};
  IMAPISession* session_ = nullptr;
  IMsgStore* store_ = nullptr;
  IMAPIFolder* inbox_ = nullptr;
};

TEST_F(MessageStoreTest, LogonNeedsInitializeAndAFolder) {
  IMAPISession* session = nullptr;
  // Undoes the fixture's initialization to show that logon needs it. The call below initializes
  // again so that the destructor's MAPIUninitialize stays balanced.
  MAPIUninitialize();
  EXPECT_EQ(MAPILogonEx(0, u"", u"", 0, &session), MAPI_E_NOT_INITIALIZED);
  ASSERT_EQ(MAPIInitialize(nullptr), S_OK);
  clearMessageUserFolder();
  // With no message user folder, logon fails and the session pointer stays null.
  EXPECT_EQ(MAPILogonEx(0, u"", u"", 0, &session), MAPI_E_LOGON_FAILED);
  EXPECT_EQ(session, nullptr);
}

TEST_F(MessageStoreTest, OnlyTheSmsStoreOpens) {
  const std::uint8_t other[] = {1, 2, 3};
  IMsgStore* store = nullptr;
  EXPECT_EQ(session_->OpenMsgStore(0, 3, other, nullptr, 0, &store), MAPI_E_NOT_FOUND);
  EXPECT_EQ(store, nullptr);
  ULONG type = 0;
  EXPECT_EQ(store_->OpenEntry(3, other, nullptr, 2, &type, &inbox_), MAPI_E_NOT_FOUND);
}

TEST_F(MessageStoreTest, MissingPropertiesComeBackAsErrors) {
  const ULONG tags[] = {PR_CE_IPM_INBOX_ENTRYID, PR_SUBJECT_W};
  const PropTagArray request{2, tags};
  ULONG count = 0;
  PropValue* values = nullptr;
  // A missing property makes the whole call return a warning, not a failure. Both slots still come
  // back.
  ASSERT_EQ(store_->GetProps(&request, MAPI_UNICODE, &count, &values), MAPI_W_ERRORS_RETURNED);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(values[0].tag, PR_CE_IPM_INBOX_ENTRYID);
  EXPECT_GT(values[0].value.binary.size, 0u);
  // The missing slot keeps the property's upper 16 bits and replaces its type with PT_ERROR.
  EXPECT_EQ(values[1].tag, (PR_SUBJECT_W & 0xFFFF0000u) | PT_ERROR);
  EXPECT_EQ(values[1].value.error, MAPI_E_NOT_FOUND);
  EXPECT_EQ(MAPIFreeBuffer(values), static_cast<ULONG>(S_OK));
}

TEST_F(MessageStoreTest, ContentsAreSortedAndReadInBatches) {
  for (int i = 0; i < 5; ++i) {
    // The delivery time is (i * 7) % 5 * 1000 ms. For example, i = 3 gives 21 % 5 = 1, so 1000 ms.
    // Sender i is "+49" followed by digit i.
    deliverToInbox(InboxMessage{u"+49" + std::u16string(1, static_cast<char16_t>(u'0' + i)), u"m", (i * 7) % 5 * 1000});
  }
  // A file that is not a valid message must not appear as a row. The senders string below holds
  // exactly five.
  std::ofstream(inboxFolderPath() / "junk.sms") << "junk";
  IMAPITable* table = nullptr;
  ASSERT_EQ(openInbox()->GetContentsTable(MAPI_UNICODE, &table), S_OK);
  const ULONG tags[] = {PR_SENDER_EMAIL_ADDRESS_W, PR_MESSAGE_DELIVERY_TIME, PR_MESSAGE_FLAGS};
  const PropTagArray columns{3, tags};
  ASSERT_EQ(table->SetColumns(&columns, 0), S_OK);
  const SortOrder newestFirst{PR_MESSAGE_DELIVERY_TIME, TABLE_SORT_DESCEND};
  const SortOrderSet order{1, &newestFirst};
  ASSERT_EQ(table->SortTable(&order, 0), S_OK);
  std::u16string senders;
  std::uint64_t previous = UINT64_MAX;
  // Batches of two give 2, 2, 1 and then an empty RowSet, which ends the loop. Even the empty one
  // is freed.
  for (;;) {
    RowSet* rows = nullptr;
    ASSERT_EQ(table->QueryRows(2, 0, &rows), S_OK);
    const ULONG count = rows->rowCount;
    for (ULONG r = 0; r < count; ++r) {
      senders += rows->rows[r].values[0].value.unicode;
      const FileTime time = rows->rows[r].values[1].value.time;
      const std::uint64_t ticks = (std::uint64_t{time.high} << 32) | time.low;
      // Strictly decreasing, since the five times are all different.
      EXPECT_LT(ticks, previous);
      previous = ticks;
    }
    MAPIFreeBuffer(rows);
    if (count == 0) break;
  }
  // Delivered at 0, 2000, 4000, 1000 and 3000 ms.
  EXPECT_EQ(senders, u"+492+494+491+493+490");
  // The last row is the one delivered at 0 ms. That row gets the same tick count the next test
  // expects for 0.
  EXPECT_EQ(previous, 116444736000000000u);
  const SortOrder twoKeys[2] = {newestFirst, newestFirst};
  const SortOrderSet tooMany{2, twoKeys};
  // Only one sort key is supported.
  EXPECT_EQ(table->SortTable(&tooMany, 0), MAPI_E_TOO_COMPLEX);
  table->Release();
}

// A delivery time a FileTime cannot hold (before 1601, or past the year
// 58000) is held to the first or the last one: newest first stays so.
TEST_F(MessageStoreTest, DeliveryTimesBeyondAFileTimeAreHeldToItsEnds) {
  // Near the lower end, one millisecond apart gives 10000 and 0 ticks, so 1 ms is 10000 ticks.
  // Anything earlier is held to 0. Past 1833029933770955 ms the value is held to UINT64_MAX.
  const struct {
    std::int64_t delivered;
    std::uint64_t ticks;
  } cases[] = {
      {INT64_MAX, UINT64_MAX},
      {1833029933770956, UINT64_MAX},
      {1833029933770955, 18446744073709550000u},
      {0, 116444736000000000u},
      {-11644473599999, 10000},
      {-11644473600000, 0},
      {-11644473600001, 0},
      {INT64_MIN, 0},
  };
  std::map<std::u16string, std::uint64_t> expected;
  for (const auto& c : cases) {
    // Senders are "+0" through "+7", numbered by how many cases came before.
    const std::u16string sender = u"+" + std::u16string(1, static_cast<char16_t>(u'0' + expected.size()));
    ASSERT_TRUE(deliverToInbox(InboxMessage{sender, u"m", c.delivered}));
    expected[sender] = c.ticks;
  }
  IMAPITable* table = nullptr;
  ASSERT_EQ(openInbox()->GetContentsTable(MAPI_UNICODE, &table), S_OK);
  const ULONG tags[] = {PR_SENDER_EMAIL_ADDRESS_W, PR_MESSAGE_DELIVERY_TIME};
  const PropTagArray columns{2, tags};
  ASSERT_EQ(table->SetColumns(&columns, 0), S_OK);
  const SortOrder newestFirst{PR_MESSAGE_DELIVERY_TIME, TABLE_SORT_DESCEND};
  const SortOrderSet order{1, &newestFirst};
  ASSERT_EQ(table->SortTable(&order, 0), S_OK);
  RowSet* rows = nullptr;
  // Ten rows are enough for all eight messages in one query.
  ASSERT_EQ(table->QueryRows(10, 0, &rows), S_OK);
  table->Release();
  std::map<std::u16string, std::uint64_t> read;
  std::uint64_t previous = UINT64_MAX;
  for (ULONG r = 0; r < rows->rowCount; ++r) {
    const FileTime time = rows->rows[r].values[1].value.time;
    const std::uint64_t ticks = (std::uint64_t{time.high} << 32) | time.low;
    // Non-strict, because the clamped rows share the same tick values at either end.
    EXPECT_LE(ticks, previous);
    previous = ticks;
    read[rows->rows[r].values[0].value.unicode] = ticks;
  }
  MAPIFreeBuffer(rows);
  // Compared as a map, so the order among rows with equal ticks does not matter.
  EXPECT_EQ(read, expected);
}

TEST_F(MessageStoreTest, NotificationsComeFromAnotherThreadForEachNewMessage) {
  RecordingSink sink;
  ULONG connection = 0;
  ASSERT_EQ(store_->Advise(0, nullptr, fnevObjectCreated, &sink, &connection), S_OK);
  // Advise takes one reference to the sink.
  EXPECT_EQ(sink.references, 2u);
  // A file holding only a "from" line produces no notification. The entries compared below are
  // exactly the two messages delivered.
  std::ofstream(inboxFolderPath() / "broken.sms") << "from: 1\n";
  const auto first = deliverToInbox(InboxMessage{u"1", u"a", 1});
  const auto second = deliverToInbox(InboxMessage{u"2", u"b", 2});
  ASSERT_TRUE(sink.waitForEntries(2));
  EXPECT_EQ(store_->Unadvise(connection), S_OK);
  // Unadvise returns the reference, and a second Unadvise of the same connection finds nothing.
  EXPECT_EQ(sink.references, 1u);
  EXPECT_EQ(store_->Unadvise(connection), MAPI_E_NOT_FOUND);

  // Taken because the notifying thread writes these vectors under the same mutex.
  std::lock_guard lock(sink.guard);
  // Each entry id is the file name of the delivered message.
  EXPECT_EQ(sink.entries, (std::vector<std::string>{first->filename().string(), second->filename().string()}));
  EXPECT_EQ(sink.events, (std::vector<ULONG>{fnevObjectCreated, fnevObjectCreated}));
  EXPECT_EQ(sink.parents[0], inboxId());
  for (std::thread::id thread : sink.threads) EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(MessageStoreTest, ReleasingTheStoreEndsItsAdviseConnections) {
  RecordingSink sink;
  ULONG connection = 0;
  ASSERT_EQ(store_->Advise(0, nullptr, fnevObjectCreated, &sink, &connection), S_OK);
  EXPECT_EQ(mapiUsage().adviseConnections, 1);
  store_->Release();
  store_ = nullptr;
  // Releasing the store drops its connection and the sink's reference with it. store_ was nulled
  // so that the destructor does not release the store again.
  EXPECT_EQ(mapiUsage().adviseConnections, 0);
  EXPECT_EQ(sink.references, 1u);
}

TEST_F(MessageStoreTest, AdviseRefusals) {
  RecordingSink sink;
  ULONG connection = 0;
  const std::uint8_t id[] = {1};
  // A non-empty entry id, an unsupported event mask and a null sink are refused. A forced E_FAIL
  // is passed through.
  EXPECT_EQ(store_->Advise(1, id, fnevObjectCreated, &sink, &connection), MAPI_E_NO_SUPPORT);
  EXPECT_EQ(store_->Advise(0, nullptr, 0x08, &sink, &connection), MAPI_E_NO_SUPPORT);
  EXPECT_EQ(store_->Advise(0, nullptr, fnevObjectCreated, nullptr, &connection), E_INVALIDARG);
  setNextMapiResult(MapiCall::Advise, E_FAIL);
  EXPECT_EQ(store_->Advise(0, nullptr, fnevObjectCreated, &sink, &connection), E_FAIL);
  // No refused Advise keeps a reference to the sink.
  EXPECT_EQ(sink.references, 1u);
}

TEST(MapiBufferTest, FreeingChecksTheBuffer) {
  void* root = nullptr;
  void* more = nullptr;
  ASSERT_EQ(MAPIAllocateBuffer(16, &root), S_OK);
  ASSERT_EQ(MAPIAllocateMore(8, root, &more), S_OK);
  int local = 0;
  // A pointer that did not come from MAPIAllocateBuffer is refused both as a parent and for
  // freeing. Freeing null succeeds.
  EXPECT_EQ(MAPIAllocateMore(8, &local, &more), E_INVALIDARG);
  EXPECT_EQ(MAPIFreeBuffer(&local), static_cast<ULONG>(E_INVALIDARG));
  EXPECT_EQ(MAPIFreeBuffer(nullptr), static_cast<ULONG>(S_OK));
  // The buffer made by MAPIAllocateMore does not count on its own, so root and more together count
  // as one.
  EXPECT_EQ(mapiUsage().liveBuffers, 1);
  EXPECT_EQ(MAPIFreeBuffer(root), static_cast<ULONG>(S_OK));
  // Freeing root releases both buffers. Freeing it a second time is refused.
  EXPECT_EQ(MAPIFreeBuffer(root), static_cast<ULONG>(E_INVALIDARG));
  EXPECT_EQ(mapiUsage().liveBuffers, 0);
}

}  // namespace
}  // namespace wce
