/*
 * Tests how LanguageTexts reads lng files written with LanguageFileWriter into a GameFolder. The
 * tests cover glyph width by mode, which entries are cached and which are re-read, the settings
 * entries that set TextState and GameState values, and empty rows for missing ids. They also cover
 * failure reports through GameLib::archiveFailure, with texts kept up to the damage. Each test
 * writes one file, reopens the archive and calls loadLanguage through load. The last test runs the
 * demo data language file through its encoder and checks that it reads back the same.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "LanguageFileWriter.h"
#include "gamelib/GameLib.h"
#include "gamelib/LangInfo.h"
#include "lang/DExceptionBase.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/text/TextState.h"
#include "tests/support/Writable.h"
#include "tools/demodata/lib/LanguageFile.h"

using nvx::GameState;
using nvx::GameTables;
using nvx::LanguageTexts;
using nvx::MainCanvas;
using nvx::TextState;
using qel::lang::DshortArrayPtr;

namespace {

// Same alphabet as in BitmapTextTest: glyph 0 is ' ', 'A' is 1, 'a' is 27 and '-' is 58.
const std::string letters = " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,!?_-{}0123456789$:;)";

std::vector<int> glyphsOf(const DshortArrayPtr& text) {
  std::vector<int> out;
  for (int32_t i = 0; i < text->length(); ++i) out.push_back(text->at(i));
  return out;
}

// Glyphs outside letters, such as 200 or -1, come out as '#'.
std::string spelled(const DshortArrayPtr& text) {
  std::string out;
  for (int g : glyphsOf(text)) out.push_back(g >= 0 && g < static_cast<int>(letters.size()) ? letters[g] : '#');
  return out;
}

class LanguageTextsTest : public ::testing::Test {
protected:
  void SetUp() override {
    MainCanvas::initStatics();
    // Two languages are listed; GameState::languageIndex picks which lng entry loadLanguage reads.
    folder.addEntry("lang.dat", recordLines({"LANG=English;Deutsch", "ID=en;de"}));
  }
  void TearDown() override {
    gamelib::LangInfo::releaseInstance();
    MainCanvas::releaseStatics();
    GameState::languageIndex = 0;
    nvtest::writable(TextState::noSpaceWrap) = 0;
    nvtest::writable(GameState::bestResultsExtra) = 0;
  }

  // Index 0 writes lng_en.dat and any other index writes lng_de.dat. The archive is reopened so
  // the new entry is what loadLanguage reads.
  void load(const LanguageFileWriter& en, int languageIndex = 0) {
    folder.addEntry(languageIndex == 0 ? "lng_en.dat" : "lng_de.dat", en.bytes());
    folder.openArchive();
    GameState::languageIndex = languageIndex;
    LanguageTexts::loadLanguage();
  }

  GameFolder folder;
};

TEST_F(LanguageTextsTest, EightBitGlyphsAreUnsignedAndSixteenBitSigned) {
  // Mode 0 stores one byte per glyph; 0xC8 reads back as 200, not -56, so bytes are unsigned.
  load(LanguageFileWriter(0, letters).glyphs(2, {0xC8, 1}).text(3, ""));
  EXPECT_EQ(glyphsOf(LanguageTexts::getText(2)), (std::vector<int>{200, 1}));
  EXPECT_EQ(LanguageTexts::getText(3)->length(), 0);
  EXPECT_EQ(TextState::wideTexts, 0);

  // Mode 1 stores 16-bit glyphs, so -2 keeps its sign, 300 fits, and wideTexts becomes 1.
  load(LanguageFileWriter(1, letters).glyphs(2, {0xC8, -2, 300}));
  EXPECT_EQ(glyphsOf(LanguageTexts::getText(2)), (std::vector<int>{200, -2, 300}));
  EXPECT_EQ(TextState::wideTexts, 1);
}

TEST_F(LanguageTextsTest, EntryOneIsReadFromTheFileOnEveryCall) {
  load(LanguageFileWriter(0, letters).text(1, "Old").text(2, "Kept"));
  EXPECT_EQ(spelled(LanguageTexts::getText(1)), "Old");
  // The same pointer twice shows that text 2 is cached.
  EXPECT_EQ(LanguageTexts::getText(2).get(), LanguageTexts::getText(2).get());

  folder.addEntry("lng_en.dat", LanguageFileWriter(0, letters).text(1, "New").text(2, "Other").bytes());
  folder.openArchive();
  // Entry 1 follows the replaced file, but entry 2 still returns the cached "Kept".
  EXPECT_EQ(spelled(LanguageTexts::getText(1)), "New");
  EXPECT_EQ(spelled(LanguageTexts::getText(2)), "Kept");
}

TEST_F(LanguageTextsTest, SettingsEntries) {
  // Forced to 0 first so that the "x1" at 268 is shown to leave it unset.
  nvtest::writable(TextState::settingFlag268) = 0;
  load(LanguageFileWriter(0, letters)
           .text(264, "aeiou")
           .text(267, "1")
           .text(268, "x1")
           .text(269, "42")
           .glyphs(270, {200})
           .text(273, "-7")
           .text(275, "Yes"));
  EXPECT_EQ(TextState::noSpaceWrap, 1);
  EXPECT_EQ(TextState::settingFlag268, 0);
  EXPECT_EQ(TextState::layoutValue269, 42);
  EXPECT_EQ(TextState::layoutValue270, 0) << "a glyph outside the alphabet is no number";
  EXPECT_EQ(TextState::layoutValue273, -7);
  EXPECT_EQ(GameState::bestResultsExtra, 1);
  EXPECT_EQ(spelled(TextState::specialGlyphs), "aeiou");
  // Settings are not cached: they come back from the file as written.
  EXPECT_EQ(spelled(LanguageTexts::getText(269)), "42");

  // Entry 267 "0" clears noSpaceWrap, and an empty 275 clears bestResultsExtra.
  load(LanguageFileWriter(0, letters).text(2, "Two").text(267, "0").text(275, ""));
  EXPECT_EQ(TextState::noSpaceWrap, 0);
  EXPECT_EQ(GameState::bestResultsExtra, 0);
}

TEST_F(LanguageTextsTest, AnotherLanguageReplacesTheTextsItHas) {
  load(LanguageFileWriter(0, letters).text(2, "Two").text(3, "Three"));
  // The second file only has text 2, so text 3 from the first language stays in the cache.
  load(LanguageFileWriter(0, letters).text(2, "Zwei"), 1);
  EXPECT_EQ(spelled(LanguageTexts::getText(2)), "Zwei");
  EXPECT_EQ(spelled(LanguageTexts::getText(3)), "Three");
}

TEST_F(LanguageTextsTest, AMissingTextIsAnEmptyRow) {
  load(LanguageFileWriter(0, letters).text(2, "Two"));
  // A negative id, an id left empty, and ids past the last entry all give a non-null, empty row.
  for (int id : {-1, 3, 300, 40000}) {
    DshortArrayPtr text = LanguageTexts::getText(id);
    ASSERT_FALSE(text.isNull()) << id;
    EXPECT_EQ(text->length(), 0) << id;
  }
  // An empty file leaves entry 1, which is read on each call, empty.
  folder.addEntry("lng_en.dat", "");
  folder.openArchive();
  EXPECT_EQ(LanguageTexts::getText(1)->length(), 0);
}

// The language file is the game's data: damage ends the game, naming the
// file, with what was read before it kept. So does a file whole but saying
// nothing: no text, or every text empty, its settings aside.
TEST_F(LanguageTextsTest, DamagedFilesEndTheGameAndAreReadUpToTheDamage) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // none: no file
    std::vector<int> kept;             // ids whose text "Ok" was read
    const char16_t* failure;           // null: the game goes on
  };
  std::string good = LanguageFileWriter(0, letters).text(2, "Ok").text(3, "Ok").bytes();
  // Text 3 claims -5 glyphs; pastEnd claims 30000 glyphs with only one byte after the count.
  std::string negative =
      LanguageFileWriter(0, letters).text(2, "Ok").bytes() + DataBytes().s16(-5).byte(1).byte(2).operator std::string();
  std::string pastEnd =
      LanguageFileWriter(0, letters).text(2, "Ok").bytes() + DataBytes().s16(30000).byte(1).operator std::string();
  const Case cases[] = {
      {"whole", good, {2, 3}, nullptr},
      {"short last entry", good.substr(0, good.size() - 1), {2}, u"entry lng_en.dat: text 3 cannot be read"},
      {"a count cut in half", good + '\0', {2, 3}, u"entry lng_en.dat: text 4 cannot be read"},
      {"negative length", negative, {2}, u"entry lng_en.dat: text 3 cannot be read"},
      {"length past the end", pastEnd, {2}, u"entry lng_en.dat: text 3 cannot be read"},
      {"no alphabet", std::string(1, '\0'), {}, u"entry lng_en.dat: ends before its texts"},
      {"alphabet cut short", good.substr(0, 5), {}, u"entry lng_en.dat: ends before its texts"},
      {"empty file", "", {}, u"entry lng_en.dat: ends before its texts"},
      {"missing", std::nullopt, {}, u"entry lng_en.dat: missing"},
      {"no text", LanguageFileWriter(0, letters).bytes(), {}, u"entry lng_en.dat: holds no text"},
      {"every text empty, a setting given",
       LanguageFileWriter(0, letters).text(1, "").text(2, "").text(3, "").text(267, "1").bytes(),
       {2, 3},
       u"entry lng_en.dat: holds no text"},
      {"one text said, the first", LanguageFileWriter(0, letters).text(1, "Ok").text(2, "").bytes(), {2}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case first loads a good empty file, then swaps in its own bytes. The cache and the
    // recorded failure are cleared, so both checks see only what this load did.
    MainCanvas::initStatics();
    load(LanguageFileWriter(0, letters));
    if (c.bytes)
      folder.addEntry("lng_en.dat", *c.bytes);
    else
      folder.removeEntry("lng_en.dat");
    folder.openArchive();
    GameTables::textCache->clear();
    gamelib::GameLib::forgetArchiveFailure();
    LanguageTexts::loadLanguage();
    for (int id : {2, 3}) {
      bool kept = std::find(c.kept.begin(), c.kept.end(), id) != c.kept.end();
      // Cached ids show how far reading got before the damage.
      EXPECT_EQ(GameTables::textCache->get(id) != nullptr, kept) << id;
    }
    EXPECT_EQ(gamelib::GameLib::archiveFailure(), c.failure ? std::optional<std::u16string>(c.failure) : std::nullopt);
    // No case gives text 4, so it must always come back empty.
    EXPECT_EQ(LanguageTexts::getText(4)->length(), 0);
  }
  // Clears the last case's failure so that later tests do not see it.
  gamelib::GameLib::forgetArchiveFailure();
}

TEST_F(LanguageTextsTest, GlyphsAndStrings) {
  load(LanguageFileWriter(0, letters).text(2, "Hi"));
  EXPECT_EQ(text(LanguageTexts::getTextString(2)), "Hi");
  DshortArrayPtr glyphs = LanguageTexts::stringToGlyphs(new qel::lang::DString(u"a_\u00e9"));
  // 'a' is 27 and '_' becomes the line-break glyph. 'é' is not in the alphabet, so it gives -1,
  // which glyphsToString then rejects with StringIndexOutOfBounds.
  EXPECT_EQ(glyphsOf(glyphs), (std::vector<int>{27, TextState::lineBreakGlyph, -1}));
  EXPECT_EQ(TextState::hyphenGlyph, static_cast<int>(letters.find('-')));
  try {
    LanguageTexts::glyphsToString(glyphs);
    FAIL() << "a glyph outside the alphabet";
  } catch (const qel::lang::DExceptionBase& e) {
    EXPECT_EQ(e.code(), qel::lang::ExceptionCode::StringIndexOutOfBounds);
  }
  qel::lang::DbyteArrayPtr bytes = new qel::lang::DbyteArray(2, 0, 8, 9);
  // Glyphs 8 and 9 are 'H' and 'I' in letters.
  EXPECT_EQ(text(LanguageTexts::byteGlyphsToString(bytes)), "HI");
}

}  // namespace

namespace {

TEST_F(LanguageTextsTest, TheDemoDataLanguageFileReadsBackAsWritten) {
  const std::filesystem::path lang = std::filesystem::path(NV_SOURCE_DIR) / "data" / "lang";
  const nv::demodata::Alphabet alphabet = nv::demodata::Alphabet::load(lang / "alphabet.txt");
  const nv::demodata::LanguageFile file = nv::demodata::LanguageFile::load(lang / "en.txt", alphabet);
  const nv::demodata::Bytes bytes = file.encode();
  folder.addEntry("lng_en.dat", std::string(bytes.begin(), bytes.end()));
  folder.openArchive();
  LanguageTexts::loadLanguage();

  const auto& entries = file.entries();
  ASSERT_EQ(TextState::alphabet->length(), static_cast<int32_t>(alphabet.size()));
  // entries is zero-based, so id 1 is entries[0]; likewise entries[266] is id 267, entries[274] is
  // id 275 and entries[263] is id 264, the settings checked below.
  for (int id = 1; id <= static_cast<int>(entries.size()); ++id)
    EXPECT_EQ(glyphsOf(LanguageTexts::getText(id)), entries[id - 1]) << id;
  EXPECT_EQ(TextState::noSpaceWrap, entries[266] == alphabet.glyphsOf("1"));
  EXPECT_EQ(GameState::bestResultsExtra, !entries[274].empty());
  EXPECT_EQ(glyphsOf(TextState::specialGlyphs), entries[263]);
}

}  // namespace
