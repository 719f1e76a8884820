/*
 * Tests DArchive as a whole: the 7z reader is tried before the zip reader, and there is one
 * process-wide current archive. They also check folder lookup, that damaged or cut archives either
 * throw a framework exception or read back exactly, and opening by file name from the program's
 * folder. Error messages must name the format or entry, and hostile size claims must stay under a
 * resident-memory ceiling. Fixture bytes come from archiveBytes and are compared against
 * heldFileBytes.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ArchiveFixtures.h"
#include "io/D7zArchive.h"
#include "io/DZipArchive.h"
#include "lang/DString.h"
#include "lang/DbyteArray.h"
#include "tests/core/tavrine/src/common/lang/ExpectCode.h"
#include "tests/core/tavrine/src/win/io/ProgramFolders.h"
#include "tests/support/ResidentPeak.h"

using namespace qel::io;
using namespace qel::lang;

namespace {

// Hands out at most a few bytes per block read, as a file may.
class TrickleInputStream final : public DInputStream {
public:
  // Every read is cut to at most Step bytes, so a request for 32 bytes returns 7. A reader that
  // expects a single read to fill its buffer meets short reads, as it would from a file.
  explicit TrickleInputStream(const std::vector<uint8_t>& bytes) : in_(memoryStream(bytes)) {}

  using DInputStream::read;
  int32_t available() override { return in_->available(); }
  int32_t readRaw(uint8_t* buf, int32_t len) override { return in_->readRaw(buf, std::min(len, Step)); }
  int32_t read(const DbyteArrayPtr& b, int32_t off, int32_t len) override {
    return in_->read(b, off, std::min(len, Step));
  }
  int32_t read() override { return in_->read(); }
  void reset() override { in_->reset(); }
  int64_t skip(int64_t n) override { return in_->skip(n); }
  int64_t getPosition() override { return in_->getPosition(); }
  DStringPtr getName() override { return new DString(); }

private:
  static constexpr int32_t Step = 7;
  DInputStreamPtr in_;
};

// The resident memory a hostile file may cost, as in the picture decoders'
// tests: 48 MB.
constexpr int64_t kHostileCeilingBytes = int64_t{48} << 20;

// junk-claim.zip, 65,100 random bytes deflated as one entry, lang.dat, with
// both its headers claiming size bytes.
std::vector<uint8_t> junkClaiming(uint32_t size) {
  // The zip format keeps an entry's uncompressed size at offset 22 of the local header and at
  // offset 24 of the central directory header. The local header here starts at byte 0, and the
  // central header is found by its signature.
  std::vector<uint8_t> bytes = archiveBytes("junk-claim.zip");
  const uint8_t central[] = {'P', 'K', 1, 2};
  const size_t centralAt = std::search(bytes.begin(), bytes.end(), central, central + 4) - bytes.begin();
  for (size_t at : {size_t{22}, centralAt + 24})
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(size >> (8 * i));
  return bytes;
}

struct CurrentArchiveReset {
  // Closing at scope exit keeps a failed expectation from leaving a current archive behind for
  // later tests.
  ~CurrentArchiveReset() { DArchive::close(); }
};

// Whatever the damage, every entry either throws a framework exception or
// reads back exactly.
void expectNothingWrongIsHandedOut(const std::vector<uint8_t>& bytes, const std::vector<std::string>& names,
                                   const std::string& what) {
  // If the open fails there is no archive to read, so the function returns after checking the
  // exception. Any exception outside DExceptionBase escapes, and gtest reports it as a failure.
  DArchivePtr archive;
  try {
    archive = openArchive(bytes);
  } catch (DExceptionBase& e) {
    EXPECT_TRUE(e.is(ExceptionCode::Exception)) << what;
    return;
  }
  for (const std::string& name : names) {
    try {
      EXPECT_EQ(entryBytes(*archive, name), heldFileBytes(name)) << what << " " << name;
    } catch (DExceptionBase& e) {
      EXPECT_TRUE(e.is(ExceptionCode::Exception)) << what;
    }
  }
}

}  // namespace

TEST(DArchiveTest, CurrentArchiveOperationsNeedOneOpenArchive) {
  CurrentArchiveReset reset;
  // With no current archive, both entry operations throw IO.
  EXPECT_EQ(DArchive::getCurrent(), nullptr);
  EXPECT_THROWS_CODE(ExceptionCode::IO, DArchive::lookupCurrentEntry(u"text.txt"));
  EXPECT_THROWS_CODE(ExceptionCode::IO, DArchive::openCurrentEntryStream(u"text.txt"));
  DArchivePtr archive = openArchive("lzma.7z");
  DArchive::setCurrent(archive);
  EXPECT_EQ(DArchive::getCurrent(), archive);
  EXPECT_EQ(DArchive::lookupCurrentEntry(u"text.txt"), 11890);
  // A failed open by name leaves the current archive in place.
  EXPECT_THROWS_CODE(ExceptionCode::IO, DArchive::open(u"game.dat", u""));
  EXPECT_EQ(DArchive::getCurrent(), archive);
  // The leading separator is dropped, just as it is for lookups.
  DInputStreamPtr in = DArchive::openCurrentEntryStream(u"/text.txt");
  DArchive::close();
  EXPECT_EQ(DArchive::getCurrent(), nullptr);
  EXPECT_THROWS_CODE(ExceptionCode::IO, DArchive::lookupCurrentEntry(u"text.txt"));
  // Streams handed out earlier stay whole.
  EXPECT_EQ(std::vector<uint8_t>(in->getData(), in->getData() + in->getDataLength()), heldFileBytes("text.txt"));
}

TEST(DArchiveTest, SevenZipComesFirstAndZipWhenTheFileIsNot7z) {
  EXPECT_NE(dynamic_cast<D7zArchive*>(openArchive("solid.7z").get()), nullptr);
  DArchivePtr zip = openArchive("infozip.zip");
  EXPECT_NE(dynamic_cast<DZipArchive*>(zip.get()), nullptr);
  EXPECT_TRUE(zip->containsEntry(u"img/logo.png"));
  EXPECT_EQ(zip->getName(), nullptr);
  // A failed 7z attempt leaves the stream anywhere; the zip reader still sees it whole.
  for (const char* fixture : {"lzma.7z", "copy.7z", "infozip.zip", "python-descriptors.zip"}) {
    // createFromStream gets a trickling stream, so both the failed 7z attempt on the zips and the
    // reads of the 7z files themselves see short reads.
    DArchivePtr archive = DArchive::createFromStream(new TrickleInputStream(archiveBytes(fixture)), u"");
    EXPECT_EQ(archive->lookupEntry(u"img/logo.png"), 3000) << fixture;
    EXPECT_EQ(entryBytes(*archive, "img/logo.png"), heldFileBytes("img/logo.png")) << fixture;
  }
  // 64 bytes that match neither signature throw IO.
  EXPECT_THROWS_CODE(ExceptionCode::IO, openArchive(std::vector<uint8_t>(64, 'x')));
  EXPECT_THROWS_CODE(ExceptionCode::NullPointer, DArchive::createFromStream(nullptr, u""));
}

// A folder is found by its name, listed in the archive ("dir") or only
// holding entries ("img"), in both formats as their tools write them.
TEST(DArchiveTest, AFolderIsFoundByItsNameListedOrHoldingEntries) {
  const struct {
    const char* query;
    bool folder;
  } cases[] = {
      {"dir", true},
      {"img", true},
      {"/img", true},
      {"\\img", true},
      {"img/logo.png", false},
      {"text.txt", false},
      {"im", false},
      {"", false},
  };
  // Both formats must answer every case the same way. A name prefix such as "im" and the empty
  // name are not folders.
  for (const char* fixture : {"infozip.zip", "lzma.7z"}) {
    DArchivePtr archive = openArchive(fixture);
    for (const auto& c : cases)
      EXPECT_EQ(archive->containsFolder(text(c.query)), c.folder) << fixture << " " << c.query;
  }
}

struct DamageCase {
  const char* fixture;
  // These are the entries read back after each change. For streamed.zip the list is empty, so only
  // opening is exercised.
  std::vector<std::string> names;
};

class DamagedArchiveTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedArchiveTest, EveryFlippedByteAndEveryCutRaisesOrReadsBackExactly) {
  const DamageCase& c = GetParam();
  const std::vector<uint8_t> whole = archiveBytes(c.fixture);
  // Each offset is tested twice: once with that byte XORed with 0xA5, and once with the file cut
  // to its first `at` bytes, which for at 0 is an empty file. A fixture of n bytes is therefore
  // opened 2n times.
  for (size_t at = 0; at < whole.size(); ++at) {
    std::vector<uint8_t> flipped = whole;
    flipped[at] ^= 0xA5;
    expectNothingWrongIsHandedOut(flipped, c.names, std::string(c.fixture) + " flipped at " + std::to_string(at));
    expectNothingWrongIsHandedOut(std::vector<uint8_t>(whole.begin(), whole.begin() + at),
                                  c.names,
                                  std::string(c.fixture) + " cut at " + std::to_string(at));
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedArchiveTest,
                         testing::Values(DamageCase{"lzma.7z", {"img/logo.png", "text.txt", "Aa", "empty.bin"}},
                                         DamageCase{"solid.7z", {"img/logo.png", "text.txt", "BB"}},
                                         DamageCase{"streamed.zip", {}},
                                         DamageCase{"python-descriptors.zip", {"img/logo.png", "text.txt"}},
                                         DamageCase{"infozip.zip", {"img/logo.png", "text.txt", "Aa", "empty.bin"}}),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                           std::string name = info.param.fixture;
                           // gtest accepts only letters, digits and underscores in parameter
                           // names, so "lzma.7z" becomes "lzma_7z".
                           std::replace_if(
                               name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

TEST(DArchiveTest, ArchiveFilesOpenBesideTheProgram) {
  ProgramFolders folders;
  CurrentArchiveReset reset;
  for (const char* fixture : {"solid.7z", "python-descriptors.zip"}) {
    // Each fixture is written over the same game.dat, so the bare name given to DArchive::open
    // reaches a different format every time round.
    std::filesystem::copy_file(std::string(NV_TEST_DATA_DIR) + "/archives/" + fixture,
                               folders.program() / "game.dat",
                               std::filesystem::copy_options::overwrite_existing);
    DArchive::open(u"game.dat", u"");
    DArchivePtr archive = DArchive::getCurrent();
    EXPECT_TRUE(archive->getName()->equals(u"game.dat"));
    for (const char* name : {"text.txt", "img/logo.png"})
      EXPECT_EQ(entryBytes(*archive, name), heldFileBytes(name)) << fixture << " " << name;
    DArchive::close();
  }
  EXPECT_THROWS_CODE(ExceptionCode::IO, DArchive::open(u"missing.dat", u""));
  folders.writeProgramFile("garbage.dat", std::string(100, 'x'));
  try {
    DArchive::open(u"garbage.dat", u"");
    ADD_FAILURE() << "garbage opened";
  } catch (DExceptionBase& e) {
    EXPECT_EQ(e.code(), ExceptionCode::IO);
    // The message of a failed open starts with the file name as it was given.
    EXPECT_EQ(e.message().substr(0, 13), u"garbage.dat: ");
  }
  // A failed open leaves no current archive behind.
  EXPECT_EQ(DArchive::getCurrent(), nullptr);
}

// A file that is neither 7z nor zip fails for the reason of the reader of
// the format its signature names.
TEST(DArchiveTest, AFileThatIsNeitherSaysWhyAsTheFormatItClaims) {
  // The first six bytes of lzma.7z are the 7z signature alone, which is the third case. rfind with
  // position 0 checks that the message starts with the expected text.
  const std::vector<uint8_t> lzma = archiveBytes("lzma.7z");
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* says;
  } cases[] = {
      {"7z cut in its header", archiveBytes("many-files-cut.7z"), "7z archive: damaged header"},
      {"7z cut short", std::vector<uint8_t>(lzma.begin(), lzma.begin() + 100), "7z archive: "},
      {"7z signature alone", std::vector<uint8_t>(lzma.begin(), lzma.begin() + 6), "7z archive: "},
      {"no signature", std::vector<uint8_t>(64, 'x'), "zip archive: "},
  };
  for (const auto& c : cases) {
    try {
      openArchive(c.bytes);
      ADD_FAILURE() << c.what << " opened";
    } catch (const DExceptionBase& e) {
      EXPECT_EQ(e.code(), ExceptionCode::IO) << c.what;
      EXPECT_EQ(toMultiByte(e.message()).rfind(c.says, 0), 0u) << c.what << ": " << toMultiByte(e.message());
    }
  }
}

// Claims beyond what an entry may hold, from a few kilobytes of data: the
// archive is refused as it opens, naming the entry, before any of the
// claim is allocated.
TEST(HostileArchiveTest, EntriesClaimingMoreThanAnEntryMayHoldAreRefusedAtOpenUnderTheCeiling) {
  const struct {
    std::vector<uint8_t> bytes;
    const char* says;
  } cases[] = {
      {archiveBytes("junk-claim.zip"), "zip entry lang.dat: claims 67108865 bytes"},
      {junkClaiming(0x7FFFFFFF), "zip entry lang.dat: claims 2147483647 bytes"},
      {junkClaiming(0x80000000u), "zip entry lang.dat: claims 2147483648 bytes"},
      {junkClaiming(DArchive::MaxEntrySize + 1), "zip entry lang.dat: claims 16777217 bytes"},
      {archiveBytes("claims-gigabytes.7z"), "7z entry text.txt: claims 2147483647 bytes"},
  };
  for (const auto& c : cases) {
    // ResidentPeak tracks the resident memory gained within each case. Asserting that it can
    // measure keeps the ceiling check from passing with nothing measured.
    const ResidentPeak peak;
    ASSERT_TRUE(peak.measures());
    try {
      DArchivePtr archive = openArchive(c.bytes);
      // Only one of the two names exists in each fixture. The refusal has to come from opening the
      // archive or the entry, and must carry the expected message.
      archive->openEntryStream(u"lang.dat");
      archive->openEntryStream(u"text.txt");
      ADD_FAILURE() << c.says << ": opened";
    } catch (const DExceptionBase& e) {
      EXPECT_EQ(e.code(), ExceptionCode::IO) << c.says;
      EXPECT_EQ(toMultiByte(e.message()).rfind(c.says, 0), 0u) << toMultiByte(e.message());
    }
    EXPECT_LT(peak.gainedBytes(), kHostileCeilingBytes) << c.says;
  }
}

// An entry claiming all an entry may hold over 65 KB of data: its buffer
// follows the data inflated, not the claim.
TEST(HostileArchiveTest, AClaimItsDataDoNotBackCostsNoMoreThanTheData) {
  DArchivePtr archive = openArchive(junkClaiming(DArchive::MaxEntrySize));
  // A claim of exactly MaxEntrySize passes the open-time check, and lookup reports the claim
  // itself.
  EXPECT_EQ(archive->lookupEntry(u"lang.dat"), DArchive::MaxEntrySize);
  const ResidentPeak peak;
  ASSERT_TRUE(peak.measures());
  EXPECT_THROWS_CODE(ExceptionCode::IO, archive->openEntryStream(u"lang.dat"));
  // Inflating gives only the file's 65,100 bytes, not the claimed size, so opening throws IO. The
  // memory gained must stay under a quarter of the claim.
  EXPECT_LT(peak.gainedBytes(), DArchive::MaxEntrySize / 4);
}
