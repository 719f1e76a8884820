/*
 * These tests drive DRecordStore through RecordStoreFixture and also check what the store leaves
 * on disk. Each store is a folder under storeFolder, and each record in it is a file named
 * "v.<id>". Registry values are planted with putValue between calls, so the tests can see that the
 * store re-reads its key on each add. Record ids come from the largest numeric value name present
 * when the add runs, so two opens of one store can never hand out the same id. The failure tests
 * compare exception codes, and through failureOf also the messages, against a file size limit,
 * named pipes, folders, symbolic links and oversized sparse files.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "RecordStoreFixture.h"
#include "microedition/rms/DRecordStore.h"
#include "platform/registry/ScopedKey.h"
#include "tests/core/tavrine/src/common/lang/ExpectCode.h"
#include "tests/support/FileSizeLimit.h"

using namespace qel::lang;
using qel::rms::DRecordStore;
using qel::rms::DRecordStorePtr;
namespace Code = qel::lang::ExceptionCode;

namespace {

using RecordStoreTest = RecordStoreFixture;

// Writes a value straight into the store's key, as another build might have.
void putValue(const std::u16string& store, const std::u16string& name, const std::string& data) {
  // The ASSERTs here only return from this void helper, not from the calling test. The key path is
  // the store name under a fixed application key, which the store reads when it opens, counts and
  // adds.
  wce::ScopedKey key;
  ASSERT_EQ(wce::RegCreateKeyExW(wce::HKEY_CURRENT_USER, u"Software\\Palewinds\\A\\" + store, key.receive()),
            wce::ERROR_SUCCESS);
  // The value is stored as REG_BINARY holding the string's bytes. An empty data string gives a
  // value of size 0.
  ASSERT_EQ(wce::RegSetValueExW(key.get(),
                                name,
                                wce::REG_BINARY,
                                reinterpret_cast<const wce::BYTE*>(data.data()),
                                static_cast<wce::DWORD>(data.size())),
            wce::ERROR_SUCCESS);
}

// Record 1 of a new store becomes the store folder's only entry, "v.1". That file holds the raw
// bytes, with nothing before them.
TEST_F(RecordStoreTest, FreshStoreAndLayoutOnDisk) {
  DRecordStorePtr store = DRecordStore::openRecordStore(u"option", true);
  EXPECT_EQ(store->getNumRecords(), 0);
  EXPECT_EQ(store->addRecord(bytes("\x01\x02\x03"), 0, 3), 1);
  EXPECT_EQ(store->getClassName(), "DObject");
  const std::filesystem::path folder = storeFolder("a", "option");
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path().filename());
  EXPECT_EQ(entries, std::vector<std::string>{"v.1"});
  std::ifstream in(folder / "v.1", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\x01\x02\x03");
}

TEST_F(RecordStoreTest, RecordWrittenByOneOpenReadsInAnother) {
  DRecordStore::openRecordStore(u"winner", true)->addRecord(bytes("names"), 0, 5);
  // This second open passes false, so it does not create the store, and it uses an upper-case
  // name. It finds the store only if names match regardless of case.
  DRecordStorePtr again = DRecordStore::openRecordStore(u"WINNER", false);
  EXPECT_EQ(text(again->getRecord(1)), "names");
  EXPECT_EQ(again->getRecordSize(1), 5);
}

TEST_F(RecordStoreTest, IdsFollowTheLargestName) {
  DRecordStorePtr store = DRecordStore::openRecordStore(u"s", true);
  // These values are planted after the open. The add then returns 6, which is the largest name (5)
  // plus 1, not the count of 3. After 6 and 5 are deleted the largest name is 2, so the next add
  // reuses id 3.
  for (const char16_t* name : {u"1", u"2", u"5"}) putValue(u"s", name, "x");
  EXPECT_EQ(store->addRecord(bytes("6"), 0, 1), 6);
  store->deleteRecord(6);
  store->deleteRecord(5);
  EXPECT_EQ(store->addRecord(bytes("3"), 0, 1), 3);
  EXPECT_EQ(store->getNumRecords(), 3);
}

// Neither open caches a counter. The second open's first add sees the first open's two records and
// returns 3. Planting "5" and "9" makes the next id 10, even through the first open.
TEST_F(RecordStoreTest, AddsThroughTwoOpensOfOneStoreNeverShareAnId) {
  DRecordStorePtr first = DRecordStore::openRecordStore(u"s", true);
  DRecordStorePtr second = DRecordStore::openRecordStore(u"s", true);
  EXPECT_EQ(first->addRecord(bytes("a"), 0, 1), 1);
  EXPECT_EQ(first->addRecord(bytes("b"), 0, 1), 2);
  EXPECT_EQ(second->addRecord(bytes("c"), 0, 1), 3);
  EXPECT_EQ(first->addRecord(bytes("d"), 0, 1), 4);
  putValue(u"s", u"5", "e");
  putValue(u"s", u"9", "f");
  EXPECT_EQ(first->addRecord(bytes("g"), 0, 1), 10);
  // "abcd"[id - 1] picks the one-byte payload that was added as record id. Each record is read
  // back through the other open.
  for (int32_t id = 1; id <= 4; ++id) EXPECT_EQ(text(second->getRecord(id)), std::string(1, "abcd"[id - 1]));
  EXPECT_EQ(text(second->getRecord(10)), "g");
}

// "abc" counts as a record but adds no id, so the first add returns 1. "12abc" is read by its
// leading digits, so the next id is 13. "-40" does not lower the largest, so the next id after 13
// is 14.
TEST_F(RecordStoreTest, OtherValueNames) {
  DRecordStorePtr store = DRecordStore::openRecordStore(u"s", true);
  putValue(u"s", u"abc", "?");
  EXPECT_EQ(store->getNumRecords(), 1);
  EXPECT_EQ(store->addRecord(bytes("a"), 0, 1), 1);
  putValue(u"s", u"12abc", "?");
  EXPECT_EQ(store->addRecord(bytes("b"), 0, 1), 13);
  putValue(u"s", u"-40", "?");
  EXPECT_EQ(store->addRecord(bytes("c"), 0, 1), 14);
}

TEST_F(RecordStoreTest, LongValueNamesNeverHideARecord) {
  DRecordStorePtr store = DRecordStore::openRecordStore(u"s", true);
  // This name has 82 digits and reads as 7 once its zeros are dropped. The add still returns 10,
  // from the "9" beside it. So the long name neither yields a larger id nor keeps record 9 from
  // counting.
  putValue(u"s", u"0" + std::u16string(80, u'0') + u"7", "long");
  putValue(u"s", u"9", "nine");
  EXPECT_EQ(store->addRecord(bytes("new"), 0, 3), 10);
  EXPECT_EQ(text(store->getRecord(9)), "nine");
}

TEST_F(RecordStoreTest, NoIdPastTheLargest) {
  DRecordStorePtr store = DRecordStore::openRecordStore(u"s", true);
  // 2147483647 is the largest int32, so there is no next id and the add throws. Once it is
  // deleted, "99999999999" is beyond int32 and still blocks the add. The count of 1 shows that
  // name is kept as a record and that the failed adds left nothing.
  putValue(u"s", u"2147483647", "top");
  EXPECT_THROWS_CODE(Code::RecordStore, store->addRecord(bytes("x"), 0, 1));
  store->deleteRecord(2147483647);
  putValue(u"s", u"99999999999", "beyond");
  EXPECT_THROWS_CODE(Code::RecordStore, store->addRecord(bytes("x"), 0, 1));
  EXPECT_EQ(store->getNumRecords(), 1);
}

// A length past the end is cut to the bytes left: offset 2 in "abcde" stores "cde". Offset 5,
// equal to the length, stores an empty record, while offset 6 throws. Negative offsets or lengths
// throw for both add and set. The failed sets leave record 1 as "cde" until the valid set makes it
// "bcd".
TEST_F(RecordStoreTest, RangesOfAddAndSet) {
  DRecordStorePtr store = DRecordStore::openRecordStore(u"s", true);
  DbyteArrayPtr five = bytes("abcde");
  EXPECT_EQ(store->addRecord(five, 2, 10), 1);
  EXPECT_EQ(text(store->getRecord(1)), "cde");
  EXPECT_THROWS_CODE(Code::RecordStore, store->addRecord(five, 6, 1));
  EXPECT_EQ(store->addRecord(five, 5, 1), 2);
  EXPECT_EQ(store->getRecordSize(2), 0);
  EXPECT_EQ(store->getRecord(2)->length(), 0);
  EXPECT_THROWS_CODE(Code::RecordStore, store->addRecord(five, -1, 2));
  EXPECT_THROWS_CODE(Code::RecordStore, store->addRecord(five, 0, -1));
  EXPECT_THROWS_CODE(Code::RecordStore, store->setRecord(1, five, -2, 2));
  EXPECT_THROWS_CODE(Code::RecordStore, store->setRecord(1, five, 1, -3));
  EXPECT_THROWS_CODE(Code::RecordStore, store->setRecord(1, five, 6, 0));
  EXPECT_EQ(text(store->getRecord(1)), "cde");
  store->setRecord(1, five, 1, 3);
  EXPECT_EQ(text(store->getRecord(1)), "bcd");
  EXPECT_EQ(store->getNumRecords(), 2);
}

TEST_F(RecordStoreTest, RecordsOfEverySizeReadBackWhole) {
  DRecordStorePtr store = DRecordStore::openRecordStore(u"s", true);
  // The sizes straddle 4096 on both sides and include one large record, so a read that stops at a
  // block edge would show.
  for (size_t size : {size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{300000}}) {
    std::string data(size, '\0');
    // The i / 256 term shifts the pattern every 256 bytes. A block repeated or read at the wrong
    // place would then differ from the expected data.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 13 + i / 256);
    const int32_t id = store->addRecord(bytes(data), 0, static_cast<int32_t>(size));
    EXPECT_EQ(text(store->getRecord(id)), data) << size;
    EXPECT_EQ(store->getRecordSize(id), static_cast<int32_t>(size));
  }
}

// Null data stores an empty record whatever the range, even offset 7 with length -1. With real
// data, the same negative length throws.
TEST_F(RecordStoreTest, NullDataStoresAnEmptyRecord) {
  DRecordStorePtr store = DRecordStore::openRecordStore(u"s", true);
  EXPECT_EQ(store->addRecord(nullptr, 0, 5), 1);
  EXPECT_EQ(store->getRecord(1)->length(), 0);
  EXPECT_EQ(store->addRecord(nullptr, 7, -1), 2);
  store->closeRecordStore();
  // Even with null data, a closed store reports RecordStoreNotOpen.
  EXPECT_THROWS_CODE(Code::RecordStoreNotOpen, store->addRecord(nullptr, 0, 0));
}

// A set on a missing id throws InvalidRecordID, while a get and a size query throw RecordStore. A
// delete of a missing id throws nothing and leaves the count at 0.
TEST_F(RecordStoreTest, MissingRecords) {
  DRecordStorePtr store = DRecordStore::openRecordStore(u"s", true);
  EXPECT_THROWS_CODE(Code::InvalidRecordID, store->setRecord(4, bytes("x"), 0, 1));
  EXPECT_THROWS_CODE(Code::RecordStore, store->getRecord(4));
  EXPECT_THROWS_CODE(Code::RecordStore, store->getRecordSize(4));
  store->deleteRecord(4);
  EXPECT_EQ(store->getNumRecords(), 0);
}

// A value larger than a record can be (left by a damaged store or another
// program) is refused unread: the sparse files cost nothing unless read.
TEST_F(RecordStoreTest, ValuesAboveTheRecordLimitAreRefusedUnread) {
  // The files are made sparse with resize_file, so the 1900 MiB file takes no real space. A record
  // of exactly MaxRecordSize reads whole, and any larger file is refused.
  DRecordStorePtr store = DRecordStore::openRecordStore(u"path", true);
  const std::filesystem::path folder = storeFolder("a", "path");
  const std::pair<const char*, uint64_t> values[] = {
      {"v.1", DRecordStore::MaxRecordSize}, {"v.2", DRecordStore::MaxRecordSize + 1}, {"v.3", uint64_t{1900} << 20}};
  for (const auto& [name, size] : values) {
    std::ofstream(folder / name, std::ios::binary).close();
    std::filesystem::resize_file(folder / name, size);
  }
  EXPECT_EQ(store->getRecord(1)->length(), DRecordStore::MaxRecordSize);
  EXPECT_THROWS_CODE(Code::RecordStore, store->getRecord(2));
  EXPECT_THROWS_CODE(Code::RecordStore, store->getRecord(3));
  // An array one byte over the limit is refused by add and set when its full length is used, and
  // record 1 keeps its size. From offset 1 the length is cut to what is left, exactly
  // MaxRecordSize. That add succeeds with id 4, one past "v.3".
  const DbyteArrayPtr tooLarge = new DbyteArray(DRecordStore::MaxRecordSize + 1);
  EXPECT_THROWS_CODE(Code::RecordStore, store->addRecord(tooLarge, 0, tooLarge->length()));
  EXPECT_THROWS_CODE(Code::RecordStore, store->setRecord(1, tooLarge, 0, tooLarge->length()));
  EXPECT_EQ(store->getRecord(1)->length(), DRecordStore::MaxRecordSize);
  EXPECT_EQ(store->addRecord(tooLarge, 1, tooLarge->length()), 4);
}

TEST_F(RecordStoreTest, ClosedStore) {
  DRecordStorePtr store = DRecordStore::openRecordStore(u"s", true);
  store->addRecord(bytes("x"), 0, 1);
  store->closeRecordStore();
  // A second close throws nothing. Every operation after it reports RecordStoreNotOpen, and a new
  // open still reads the record.
  store->closeRecordStore();
  EXPECT_THROWS_CODE(Code::RecordStoreNotOpen, store->getNumRecords());
  EXPECT_THROWS_CODE(Code::RecordStoreNotOpen, store->addRecord(bytes("y"), 0, 1));
  EXPECT_THROWS_CODE(Code::RecordStoreNotOpen, store->setRecord(1, bytes("y"), 0, 1));
  EXPECT_THROWS_CODE(Code::RecordStoreNotOpen, store->getRecord(1));
  EXPECT_THROWS_CODE(Code::RecordStoreNotOpen, store->getRecordSize(1));
  EXPECT_THROWS_CODE(Code::RecordStoreNotOpen, store->deleteRecord(1));
  EXPECT_EQ(text(DRecordStore::openRecordStore(u"s", false)->getRecord(1)), "x");
}

TEST_F(RecordStoreTest, OpenFailures) {
  // A null name is an IllegalArgument. A missing store opened without create is
  // RecordStoreNotFound. A name with an empty segment between two backslashes, or 200 '%'
  // characters, is a RecordStore failure.
  EXPECT_THROWS_CODE(Code::IllegalArgument, DRecordStore::openRecordStore(nullptr, true));
  EXPECT_THROWS_CODE(Code::RecordStoreNotFound, DRecordStore::openRecordStore(u"missing", false));
  EXPECT_THROWS_CODE(Code::RecordStore, DRecordStore::openRecordStore(u"a\\\\b", true));
  EXPECT_THROWS_CODE(Code::RecordStore, DRecordStore::openRecordStore(std::u16string(200, u'%').c_str(), true));
  // The failed open without create must leave no folder behind.
  EXPECT_FALSE(std::filesystem::exists(storeFolder("a", "missing")));
}

// A Failure pairs an exception code with its message, and the defaulted == compares both.
struct Failure {
  uint32_t code = 0;
  std::u16string message;
  bool operator==(const Failure&) const = default;
};

// What body throws; code 0 when it throws nothing.
template <class Body>
Failure failureOf(Body&& body) {
  // Only DExceptionBase is caught here, so any other exception leaves the lambda and fails the
  // test.
  try {
    body();
  } catch (const DExceptionBase& e) {
    return {e.code(), std::u16string(e.message())};
  }
  return {};
}

// Writes the disk refuses say why, and leave the store as it was: its
// records whole, no trace of the failed writes. A name the registry refuses
// before any system call has no reason to give.
TEST_F(RecordStoreTest, FailedWritesSayWhyAndKeepTheStore) {
  DRecordStorePtr store = DRecordStore::openRecordStore(u"s", true);
  store->addRecord(bytes("old"), 0, 3);
  {
    // While this limit is in scope, the 5-byte set and the 4-byte add both fail with the system's
    // "File too large" text.
    const nvtest::FileSizeLimit full(2);
    const Failure tooLarge{Code::RecordStore, u"File too large"};
    EXPECT_EQ(failureOf([&] { store->setRecord(1, bytes("newer"), 0, 5); }), tooLarge);
    EXPECT_EQ(failureOf([&] { store->addRecord(bytes("more"), 0, 4); }), tooLarge);
  }
  // Record 1 is still "old" and "v.1" is the only file. So the failed set did not truncate the
  // record, and the failed add left no partial file.
  EXPECT_EQ(text(store->getRecord(1)), "old");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(storeFolder("a", "s")))
    files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"v.1"});

  // A set on a missing id puts that id in its message.
  EXPECT_EQ(failureOf([&] { store->setRecord(2, bytes("x"), 0, 1); }),
            (Failure{Code::InvalidRecordID, u"no record 2 to replace"}));
  // A plain file sits where the store's folder would go, so creating the store fails with "Not a
  // directory".
  std::ofstream(storeFolder("a", "file")) << "a plain file where the store's key would be";
  EXPECT_EQ(failureOf([] { DRecordStore::openRecordStore(u"file", true); }),
            (Failure{Code::RecordStore, u"Not a directory"}));
  EXPECT_EQ(failureOf([] { DRecordStore::openRecordStore(u"a\\\\b", true); }), (Failure{Code::RecordStore, u""}));
}

// Where a store or a record should be, a reader finds it missing (no
// message) or says what it found in its place.
TEST_F(RecordStoreTest, AReadSaysWhatItFoundInPlaceOfAStoreOrARecord) {
  DRecordStore::openRecordStore(u"s", true);
  const std::filesystem::path folder = storeFolder("a", "s");
  // Each entry stands where a record file should be: a named pipe, a folder, a symbolic link to a
  // plain file, and a sparse file one byte over the limit. The link is refused even though its
  // target is a plain file.
  ASSERT_EQ(::mkfifo((folder / "v.1").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "v.2");
  std::ofstream(folder / "elsewhere") << "a record's bytes elsewhere";
  std::filesystem::create_symlink(folder / "elsewhere", folder / "v.3");
  std::ofstream(folder / "v.4", std::ios::binary).close();
  std::filesystem::resize_file(folder / "v.4", DRecordStore::MaxRecordSize + 1);
  std::ofstream(storeFolder("a", "file")) << "a plain file where the store's key would be";
  const struct {
    const char* name;
    std::function<void()> read;
    Failure failure;
  } cases[] = {
      {"a named pipe",
       [] { DRecordStore::openRecordStore(u"s", false)->getRecord(1); },
       {Code::RecordStore, u"record 1 is no plain file"}},
      {"a folder",
       [] { DRecordStore::openRecordStore(u"s", false)->getRecord(2); },
       {Code::RecordStore, u"record 2 is a folder"}},
      {"a symbolic link",
       [] { DRecordStore::openRecordStore(u"s", false)->getRecord(3); },
       {Code::RecordStore, u"record 3 is a symbolic link"}},
      {"a record over the limit",
       [] { DRecordStore::openRecordStore(u"s", false)->getRecord(4); },
       {Code::RecordStore, u"record 4 holds 1048577 bytes, more than the 1048576 a record may hold"}},
      {"no record", [] { DRecordStore::openRecordStore(u"s", false)->getRecord(5); }, {Code::RecordStore, u""}},
      {"a plain file for the store",
       [] { DRecordStore::openRecordStore(u"file", false); },
       {Code::RecordStore, u"Not a directory"}},
      {"no store", [] { DRecordStore::openRecordStore(u"missing", false); }, {Code::RecordStoreNotFound, u""}},
  };
  // Streaming c.name labels whichever case fails.
  for (const auto& c : cases) EXPECT_EQ(failureOf(c.read), c.failure) << c.name;
}

TEST_F(RecordStoreTest, EachOpenHasItsOwnHandle) {
  DRecordStorePtr first = DRecordStore::openRecordStore(u"s", true);
  DRecordStorePtr second = DRecordStore::openRecordStore(u"s", false);
  // Closing the first open leaves the second open working.
  first->closeRecordStore();
  EXPECT_EQ(second->addRecord(bytes("x"), 0, 1), 1);
  EXPECT_EQ(second->getNumRecords(), 1);
}

TEST_F(RecordStoreTest, DeletingStores) {
  // A missing store gives RecordStoreNotFound with an empty message. A null name gives the same
  // code, unlike open, which calls it an IllegalArgument.
  EXPECT_EQ(failureOf([] { DRecordStore::deleteRecordStore(u"path"); }), (Failure{Code::RecordStoreNotFound, u""}));
  EXPECT_THROWS_CODE(Code::RecordStoreNotFound, DRecordStore::deleteRecordStore(nullptr));
  DRecordStorePtr stale = DRecordStore::openRecordStore(u"path", true);
  stale->addRecord(bytes("old"), 0, 3);
  // Deleting a store that is still open removes its folder. The stale handle's next add fails and
  // does not recreate the folder, and from then on that handle reports RecordStoreNotOpen.
  DRecordStore::deleteRecordStore(u"path");
  EXPECT_FALSE(std::filesystem::exists(storeFolder("a", "path")));
  EXPECT_THROWS_CODE(Code::RecordStore, stale->addRecord(bytes("x"), 0, 1));
  EXPECT_THROWS_CODE(Code::RecordStoreNotOpen, stale->getNumRecords());
  EXPECT_FALSE(std::filesystem::exists(storeFolder("a", "path")));

  // Opening with create after the delete starts empty again, at id 1.
  DRecordStorePtr fresh = DRecordStore::openRecordStore(u"path", true);
  EXPECT_EQ(fresh->getNumRecords(), 0);
  EXPECT_EQ(fresh->addRecord(bytes("new"), 0, 3), 1);
  EXPECT_THROWS_CODE(Code::RecordStoreNotFound, DRecordStore::openRecordStore(u"other", false));

  // A registry out of reach is no missing store: the failure says why.
  const std::filesystem::path plain = root_->path() / "plain";
  std::ofstream(plain) << "a plain file where the registry would be";
  // The registry root is now a plain file, so the delete keeps its not-found code but carries the
  // system's reason.
  wce::setRegistryRoot(plain);
  EXPECT_EQ(failureOf([] { DRecordStore::deleteRecordStore(u"path"); }),
            (Failure{Code::RecordStoreNotFound, u"Not a directory"}));
}

TEST_F(RecordStoreTest, DeletingAStoreWithSubkeys) {
  DRecordStore::openRecordStore(u"tree", true)->addRecord(bytes("r"), 0, 1);
  // Each backslash in a store name opens a subkey, so these three stores live inside "tree".
  for (const char16_t* sub : {u"tree\\one", u"tree\\one\\deeper", u"tree\\two"})
    DRecordStore::openRecordStore(sub, true)->addRecord(bytes("s"), 0, 1);
  // Entries the registry never writes go with the store: the empty name,
  // which would open the key itself, a name not folded, a subkey file.
  for (const char* stray : {"k.", "k.Upper/k.below"})
    std::filesystem::create_directories(storeFolder("a", "tree") / "k.one" / stray);
  // A plain file sits where a subkey folder entry might be, inside "k.two".
  std::ofstream(storeFolder("a", "tree") / "k.two" / "k.file") << "no folder";
  // Deleting the parent removes the whole tree, so the subkey stores cannot be opened afterwards.
  DRecordStore::deleteRecordStore(u"tree");
  EXPECT_FALSE(std::filesystem::exists(storeFolder("a", "tree")));
  EXPECT_THROWS_CODE(Code::RecordStoreNotFound, DRecordStore::openRecordStore(u"tree\\one", false));
}

TEST_F(RecordStoreTest, StoresWithoutAnApplicationName) {
  // With no host installed, the store goes under the "null" folder instead of "a".
  qel::lang::Host::install(nullptr);
  DRecordStore::openRecordStore(u"option", true)->addRecord(bytes("o"), 0, 1);
  EXPECT_TRUE(std::filesystem::exists(storeFolder("null", "option") / "v.1"));
}

}  // namespace
