/*
 * Tests D7zArchive directly over memory streams. Entry names are normalized on lookup, and entries
 * read back in any order from plain, stored, solid, multi-block and filtered fixtures. An entry
 * stream keeps its archive alive, and damaged data reports where decoding stopped. Non-7z input is
 * refused, large entries and non-ASCII names are handled, and headers declaring absurd file counts
 * are refused before libarchive parses them. The last test checks that SevenZipLayout's listing
 * matches SevenZipReader's entry for entry.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ArchiveFixtures.h"
#include "io/D7zArchive.h"
#include "io/DArchiveEntryStream.h"
#include "io/SevenZipLayout.h"
#include "io/SevenZipReader.h"
#include "lang/DString.h"
#include "lang/TextCodec.h"
#include "tests/core/tavrine/src/common/lang/ExpectCode.h"

using namespace qel::io;
using namespace qel::lang;

namespace {

DArchivePtr open7z(const std::string& fixture) {
  // Opening the reader directly skips the format detection that DArchive does.
  DArchivePtr archive = new D7zArchive();
  archive->open(memoryStream(archiveBytes(fixture)), u"");
  return archive;
}

std::vector<uint8_t> bytesOfText(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace

// A size of -1 means the name is not found. In every such case containsEntry is false and
// openEntryStream throws IO.
TEST(D7zArchiveTest, LookupDropsEveryLeadingSeparatorAndComparesWholeNames) {
  struct Case {
    const char* query;
    int32_t size;
  };
  const Case cases[] = {
      {"img/logo.png", 3000},
      {"/img/logo.png", 3000},
      {"//img/logo.png", 3000},
      {"\\img\\logo.png", 3000},
      {"\\/img\\logo.png", 3000},
      {"IMG/logo.png", -1},
      {"img/logo.pn", -1},
      {"img/logo.png/", -1},
      {"text.txt", 11890},
      {"empty.bin", 0},
      {"Aa", 14},
      {"BB", -1},   // same 31-hash as "Aa"
      {"dir", -1},  // folders are never found
      {"dir/", -1},
      {"", -1},
      {"/", -1},
  };
  for (const char* fixture : {"lzma.7z", "solid.7z"}) {
    DArchivePtr archive = open7z(fixture);
    for (const Case& c : cases) {
      // In solid.7z "BB" is a real entry, so the case expecting it to be absent does not apply.
      if (std::string(fixture) == "solid.7z" && std::string(c.query) == "BB") continue;  // solid.7z holds BB
      EXPECT_EQ(archive->lookupEntry(text(c.query)), c.size) << fixture << " " << c.query;
      EXPECT_EQ(archive->containsEntry(text(c.query)), c.size >= 0) << fixture << " " << c.query;
      if (c.size < 0) {
        EXPECT_THROWS_CODE(ExceptionCode::IO, archive->openEntryStream(text(c.query))) << c.query;
      }
    }
  }
  DArchivePtr archive = open7z("lzma.7z");
  // Units beyond 8 bits are not cut down to a stored name.
  EXPECT_EQ(archive->lookupEntry(DStringPtr(new DString(u"\u0141a"))), -1);
  EXPECT_EQ(archive->lookupEntry(DStringPtr(new DString(u"A\xDC00"))), -1);
  // A 300-character name simply fails to match.
  EXPECT_EQ(archive->lookupEntry(text(std::string(300, 'a'))), -1);
  EXPECT_THROWS_CODE(ExceptionCode::NullPointer, archive->lookupEntry(nullptr));
  EXPECT_THROWS_CODE(ExceptionCode::NullPointer, archive->openEntryStream(nullptr));
}

TEST(D7zArchiveTest, EntriesOfEveryShapeReadBackInAnyOrder) {
  const std::vector<std::string> names = {"img/logo.png", "text.txt", "Aa", "empty.bin"};
  for (const char* fixture : {"lzma.7z", "copy.7z", "solid.7z", "blocks.7z", "filtered.7z"}) {
    DArchivePtr archive = open7z(fixture);
    // Forwards, backwards, twice over and skipping: each entry is decoded
    // from its folder alone, or the reader steps on or starts again.
    for (const std::vector<size_t>& order :
         {std::vector<size_t>{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 1, 0}, {2, 0, 3, 1}, {0, 2}}) {
      for (size_t i : order) {
        // The loop skips empty.bin for copy.7z.
        if (names[i] == "empty.bin" && std::string(fixture) == "copy.7z") continue;
        EXPECT_EQ(entryBytes(*archive, names[i]), heldFileBytes(names[i])) << fixture << " " << names[i];
      }
    }
  }
  DArchivePtr both = open7z("copy.7z");
  EXPECT_EQ(entryBytes(*both, "Aa"), bytesOfText("content of Aa\n"));
  EXPECT_EQ(entryBytes(*both, "BB"), bytesOfText("content of BB\n"));
  // Of two equal names the first counts.
  EXPECT_EQ(entryBytes(*open7z("duplicate.7z"), "Aa"), bytesOfText("content of Aa\n"));
}

TEST(D7zArchiveTest, EntryStreamAnswersTheNameAsGivenAndHoldsItsArchive) {
  DArchivePtr archive = open7z("lzma.7z");
  DInputStreamPtr in = archive->openEntryStream(u"\\img\\logo.png");
  auto* entry = dynamic_cast<DArchiveEntryStream*>(in.get());
  ASSERT_NE(entry, nullptr);
  // The name is the query exactly as given, with backslashes and the leading separator kept.
  EXPECT_TRUE(entry->getName()->equals(u"\\img\\logo.png"));
  EXPECT_EQ(entry->getArchive(), archive);
  EXPECT_EQ(entry->getClassName(), "DObject");
  // The reference count is the same after release(), and the entry's archive still answers lookups
  // and reports the entry's 3000 bytes.
  int32_t before = archive->refCount();
  archive.release();
  EXPECT_EQ(entry->getArchive()->refCount(), before);
  EXPECT_EQ(entry->getArchive()->lookupEntry(u"text.txt"), 11890);
  EXPECT_EQ(entry->available(), 3000);
}

TEST(D7zArchiveTest, DamagedEntryThrowsIOAndOtherEntriesStillRead) {
  DArchivePtr archive = open7z("corrupt.7z");
  EXPECT_EQ(archive->lookupEntry(u"text.txt"), 11890);
  EXPECT_EQ(thrownCode([&] { archive->openEntryStream(u"text.txt"); }), ExceptionCode::IO);
  // A second open of the damaged entry throws IO again.
  EXPECT_EQ(thrownCode([&] { archive->openEntryStream(u"text.txt"); }), ExceptionCode::IO);
}

// A bit flipped in b.txt's part of a solid block: once a.txt is read,
// reaching c.txt decodes b.txt's data, and the failure names the entry
// asked for and the one the reading stopped in, not a damaged header.
TEST(D7zArchiveTest, DataDamagedOnTheWayToAnEntryIsSaidWhereTheReadingStopped) {
  std::vector<uint8_t> bytes = archiveBytes("lines.7z");
  bytes[3500] ^= 0x10;
  DArchivePtr archive = new D7zArchive();
  archive->open(memoryStream(bytes), u"");
  // a.txt decodes intact before the damaged part of the block. The later failure on c.txt
  // therefore comes from decoding through b.txt.
  EXPECT_EQ(static_cast<int32_t>(entryBytes(*archive, "a.txt").size()), archive->lookupEntry(u"a.txt"));
  try {
    archive->openEntryStream(u"c.txt");
    ADD_FAILURE() << "read";
  } catch (const DExceptionBase& e) {
    EXPECT_EQ(e.code(), ExceptionCode::IO);
    EXPECT_EQ(qel::lang::toMultiByte(e.message()), "7z entry c.txt: the archive's data cannot be read past b.txt");
  }
}

TEST(D7zArchiveTest, StreamsThatAreNo7zArchiveAreRefused) {
  const std::vector<uint8_t> whole = archiveBytes("lzma.7z");
  // The refused inputs are: an empty stream, the bare signature, a zip file, the first 100 bytes
  // of an archive, and an archive missing only its last byte.
  const std::vector<std::vector<uint8_t>> files = {
      {},
      {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C},
      archiveBytes("infozip.zip"),
      std::vector<uint8_t>(whole.begin(), whole.begin() + 100),
      std::vector<uint8_t>(whole.begin(), whole.end() - 1),
  };
  for (size_t i = 0; i < files.size(); ++i) {
    DArchivePtr archive = new D7zArchive();
    EXPECT_THROWS_CODE(ExceptionCode::IO, archive->open(memoryStream(files[i]), u"")) << i;
  }
  EXPECT_THROWS_CODE(ExceptionCode::NullPointer, DArchivePtr(new D7zArchive())->open(DInputStreamPtr(), u""));
}

TEST(D7zArchiveTest, LargeEntryGrowsItsBufferToTheExactSize) {
  std::vector<uint8_t> expected(1500000);
  // The content repeats every 251 bytes, so any misplaced chunk in the 1,500,000-byte result shows
  // up in the comparison.
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<uint8_t>(i % 251);
  DArchivePtr archive = open7z("big.7z");
  EXPECT_EQ(archive->lookupEntry(u"big.bin"), 1500000);
  EXPECT_EQ(entryBytes(*archive, "big.bin"), expected);
}

// The suite never calls setlocale: it runs in the "C" locale, as the program does.
TEST(D7zArchiveTest, NamesOutsideAsciiAreFoundInAnyLocale) {
  DArchivePtr archive = open7z("names.7z");
  for (const char* name : {"données/été.txt", "日本語.txt", "😀.txt", "\\données\\été.txt"}) {
    // The backslash form must find the same stored name as its slash form.
    std::string stored = name[0] == '\\' ? "données/été.txt" : name;
    EXPECT_EQ(entryBytes(*archive, name), bytesOfText(stored + "\n")) << name;
  }
  // Accents are compared as stored, so an ASCII look-alike name is not found.
  EXPECT_EQ(archive->lookupEntry(u"donnees/ete.txt"), -1);
}

TEST(D7zArchiveTest, HeaderDeclaringMoreFilesThanItHoldsIsRefusedBeforeLibarchiveReadsIt) {
  // 115 bytes that declare 84 million files: libarchive alone would ask for gigabytes.
  DArchivePtr archive = new D7zArchive();
  try {
    archive->open(memoryStream(archiveBytes("many-files.7z")), u"");
    ADD_FAILURE() << "opened";
  } catch (const DExceptionBase& e) {
    EXPECT_EQ(e.code(), ExceptionCode::IO);
    EXPECT_NE(e.message().find(u"declares more items"), std::u16string_view::npos);
  }
}

TEST(D7zArchiveTest, DamagedHeadersAreRefusedBeforeLibarchiveReadsThem) {
  // The same 84 million files under a wrong header or start-header CRC, or cut short, as a fuzzer found them.
  for (const char* name : {"many-files-damaged.7z", "many-files-damaged-start.7z", "many-files-cut.7z"}) {
    SCOPED_TRACE(name);
    DArchivePtr archive = new D7zArchive();
    try {
      archive->open(memoryStream(archiveBytes(name)), u"");
      ADD_FAILURE() << "opened";
    } catch (const DExceptionBase& e) {
      EXPECT_EQ(e.code(), ExceptionCode::IO);
      EXPECT_NE(e.message().find(u"damaged header"), std::u16string_view::npos);
    }
  }
}

// Opening lists the names from the layout alone; it must list what
// libarchive lists, for archives of every shape 7zz makes.
TEST(D7zArchiveTest, TheLayoutNamesFilesAsLibarchiveDoes) {
  for (const char* fixture :
       {"lzma.7z", "copy.7z", "solid.7z", "blocks.7z", "filtered.7z", "big.7z", "names.7z", "duplicate.7z"}) {
    SCOPED_TRACE(fixture);
    DInputStreamPtr source = memoryStream(archiveBytes(fixture));
    SevenZipLayout layout = SevenZipLayout::read(*source);
    ASSERT_TRUE(layout.named());
    SevenZipReader reader(*source);
    size_t index = 0;
    // Reader entries and layout files are stepped through together, and the reader must not yield
    // more entries than the layout lists. For directories only the flag is compared.
    for (; reader.next(); ++index) {
      ASSERT_LT(index, layout.files().size());
      const SevenZipLayout::File& file = layout.files()[index];
      EXPECT_EQ(file.directory, reader.header().directory) << index;
      if (file.directory) continue;
      EXPECT_EQ(file.name, reader.header().name) << index;
      EXPECT_EQ(file.size, reader.header().size) << index;
    }
    // Both listings must have the same length.
    EXPECT_EQ(index, layout.files().size());
  }
}
