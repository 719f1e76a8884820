/*
 * Checks the language files the demo data builder makes, and the sources it makes them from.
 * parseLanguage reads a built lng_*.dat into a mode byte, an alphabet string and one list of glyph
 * indices per text. The tests then check the alphabet's order, the number of texts, which texts
 * are names, numbers or must be written, and the wording of some English and German texts. The
 * LanguageSource fixture writes a complete source with one text changed into a temporary folder
 * and feeds it to LanguageFile::load and to the fit checks, which must accept it or throw.
 */
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "tools/demodata/lib/Alphabet.h"
#include "tools/demodata/lib/LanguageFile.h"
#include "tools/demodata/lib/PixelFont.h"
#include "tools/demodata/lib/Sheets.h"
#include "tools/demodata/lib/ShopLineFit.h"
#include "tools/demodata/lib/TitleFit.h"

namespace nv::demodata::test {
namespace {

// Texts are numbered from 1, so text id lives in entries[id - 1], and each entry holds indices
// into alphabet rather than characters.
struct Language {
  int mode = -1;
  std::u16string alphabet;
  std::vector<std::vector<int>> entries;
  // Both at() calls throw std::out_of_range for an id of 0, an id past the entries or a glyph past
  // the alphabet, so a malformed file fails the test instead of reading past the vectors.
  std::u16string text(int id) const {
    std::u16string out;
    for (int g : entries.at(id - 1)) out += alphabet.at(g);
    return out;
  }
};

// The layout read is one unsigned mode byte, then the alphabet as a Reader utf string, then, up to
// the end, records of a signed 16-bit glyph count followed by that many unsigned bytes. A negative
// count records a failure and leaves an empty entry, because the inner loop then runs no times.
Language parseLanguage(const Bytes& bytes) {
  Reader r(bytes);
  Language lang;
  lang.mode = r.u8();
  lang.alphabet = r.utf();
  while (!r.atEnd()) {
    const int length = r.s16();
    EXPECT_GE(length, 0);
    std::vector<int> glyphs;
    for (int i = 0; i < length; ++i) glyphs.push_back(r.u8());
    lang.entries.push_back(glyphs);
  }
  return lang;
}

// Parsed once and kept for the whole run, because most tests read the English file; the German
// tests parse their own file on each use.
const Language& english() {
  static const Language lang = parseLanguage(DemoData::get().entry("lng_en.dat"));
  return lang;
}

bool isLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

TEST(LanguageFile, AlphabetOrderServesNamesWordBreaksAndNumbers) {
  const Language& lang = english();
  EXPECT_EQ(lang.mode, 0);
  ASSERT_LE(lang.alphabet.size(), 256u);
  EXPECT_EQ(lang.alphabet[0], u' ');
  // Indices 1 to 52 are 26 capitals plus 26 small letters, the same leading 53 glyphs that the
  // Alphabet test at the end demands.
  for (std::size_t i = 1; i < 53; ++i) EXPECT_TRUE(isLetter(lang.alphabet[i])) << i;
  const auto dot = lang.alphabet.find(u'.');
  ASSERT_NE(dot, std::u16string::npos);
  // No glyph from the full stop onward may be a letter, so any letters a language adds must stand
  // between index 53 and the dot.
  for (std::size_t i = dot; i < lang.alphabet.size(); ++i) EXPECT_FALSE(isLetter(lang.alphabet[i])) << i;
  for (char16_t c : std::u16string(u"0123456789{}:$-_;)"))
    EXPECT_NE(lang.alphabet.find(c), std::u16string::npos) << char(c);
}

TEST(LanguageFile, EntriesOneTo302WithGlyphsInRange) {
  const Language& lang = english();
  // At least 302 texts; every entry, including any past 302, may only index inside the alphabet.
  ASSERT_GE(lang.entries.size(), 302u);
  for (std::size_t id = 1; id <= lang.entries.size(); ++id)
    for (int g : lang.entries[id - 1]) EXPECT_LT(g, static_cast<int>(lang.alphabet.size())) << "text " << id;
}

TEST(LanguageFile, NamesAreFiveLettersAndSettingsAreNumbers) {
  const Language& lang = english();
  // These six ids are names: five glyphs each, every glyph below 53, that is, the space or a
  // letter.
  for (int id : {207, 251, 252, 253, 254, 255}) {
    ASSERT_EQ(lang.entries[id - 1].size(), 5u) << id;
    for (int g : lang.entries[id - 1]) EXPECT_LT(g, 53) << id;
  }
  // Texts 267 to 274 are settings written as digits: each must be non-empty and hold only 0 to 9.
  for (int id = 267; id <= 274; ++id) {
    const std::u16string digits = english().text(id);
    ASSERT_FALSE(digits.empty()) << id;
    for (char16_t c : digits) EXPECT_TRUE(c >= u'0' && c <= u'9') << id;
  }
  EXPECT_EQ(lang.text(267), u"0") << "wrapping at spaces stays on";
}

TEST(LanguageFile, TextsTheGameShowsAreWrittenAndCarryTheirParameters) {
  const Language& lang = english();
  // Each listed id must have at least one glyph.
  for (int id : {1,   8,   41,  42,  43,  44,  45,  126, 127, 130, 135, 144, 146, 150, 152, 162, 164,
                 165, 200, 201, 203, 208, 209, 210, 211, 236, 240, 262, 283, 284, 303, 304, 305, 306})
    EXPECT_FALSE(lang.entries[id - 1].empty()) << "text " << id;
  // Every briefing, texts 9 to 34, must carry all three placeholders {0}, {1} and {2}; text 144
  // needs {0} and {1}.
  for (int id = 9; id <= 34; ++id)
    for (const char16_t* p : {u"{0}", u"{1}", u"{2}"})
      EXPECT_NE(lang.text(id).find(p), std::u16string::npos) << "briefing " << id;
  EXPECT_NE(lang.text(144).find(u"{0}"), std::u16string::npos);
  EXPECT_NE(lang.text(144).find(u"{1}"), std::u16string::npos);
  EXPECT_TRUE(lang.entries[275 - 1].empty()) << "no third best-results item";
}

TEST(LanguageFile, GermanHasItsOwnLettersBeforeTheFullStopAndEveryText) {
  const Language lang = parseLanguage(DemoData::get().entry("lng_de.dat"));
  const std::u16string umlauts = u"\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df";
  const auto dot = lang.alphabet.find(u'.');
  ASSERT_NE(dot, std::u16string::npos);
  for (char16_t c : umlauts) {
    const auto at = lang.alphabet.find(c);
    // find returns npos for a missing umlaut, and npos is larger than any index, so a missing
    // umlaut fails the at < dot half of the check.
    EXPECT_TRUE(at >= 53 && at < dot) << int(c);
  }
  // German must share the first 53 English glyphs, have as many entries, and leave empty exactly
  // the texts English leaves empty.
  EXPECT_EQ(lang.alphabet.substr(0, 53), english().alphabet.substr(0, 53));
  ASSERT_EQ(lang.entries.size(), english().entries.size());
  for (std::size_t id = 1; id <= lang.entries.size(); ++id)
    EXPECT_EQ(lang.entries[id - 1].empty(), english().entries[id - 1].empty()) << "text " << id;
  for (int id : {207, 251, 252, 253, 254, 255}) {
    ASSERT_EQ(lang.entries[id - 1].size(), 5u) << id;
    for (int g : lang.entries[id - 1]) EXPECT_LT(g, 53) << id;
  }
  for (int id = 9; id <= 34; ++id)
    for (const char16_t* p : {u"{0}", u"{1}", u"{2}"})
      EXPECT_NE(lang.text(id).find(p), std::u16string::npos) << "briefing " << id;
  EXPECT_EQ(lang.text(283), u"Ton an?");
  EXPECT_EQ(lang.text(9).substr(0, 8), u"\u00dcbung 1_");
  EXPECT_NE(lang.text(264).find(u'\u00e4'), std::u16string::npos) << "umlauts count as vowels";
}

// The hints of a touch device (292 to 297) speak to a player who may hold only the pointer:
// a sentence that names the arrow keys says what a tap does there too, and one that names the
// keys 1 or 3, which no tap of level play reaches, says that they are digit keys.
TEST(LanguageFile, TouchHintsSayWhatThePointerDoesBesideTheKeys) {
  // The phrases searched for in one language. The arrow-key and digit-key phrases must match as
  // written; the tap word is matched against the lowered sentence, so a capital at the start of a
  // sentence still counts.
  struct Words {
    const char* file;
    std::u16string arrowKeys, tap, digitKeys;
  };
  const Words languages[] = {{"lng_en.dat", u"arrow keys", u"tap", u"digit keys"},
                             {"lng_de.dat", u"Pfeiltasten", u"tipp", u"Zifferntasten"}};
  // Only A to Z are lowered; umlauts and every other glyph stay as they are.
  const auto lower = [](std::u16string text) {
    for (char16_t& c : text)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
  };
  // True when key stands as a word of its own, with a space or an end of the sentence on both
  // sides. Example: in "press 1 now" the 1 at index 6 has spaces on both sides, so the result is
  // true; in "10 keys" the 1 is followed by 0, so the result is false.
  const auto namesKey = [](const std::u16string& sentence, char16_t key) {
    for (std::size_t at = sentence.find(key); at != std::u16string::npos; at = sentence.find(key, at + 1))
      if ((at == 0 || sentence[at - 1] == u' ') && (at + 1 == sentence.size() || sentence[at + 1] == u' ')) return true;
    return false;
  };
  // Sentences end at a full stop before a space or at a line break ("_").
  const auto sentences = [](const std::u16string& text) {
    std::vector<std::u16string> out;
    std::size_t from = 0;
    while (from < text.size()) {
      // Whichever delimiter comes first ends the sentence. When neither is found, end is npos and
      // the rest of the text forms one sentence.
      const std::size_t end = std::min(text.find(u". ", from), text.find(u'_', from));
      out.push_back(text.substr(from, end == std::u16string::npos ? end : end - from));
      // The next sentence starts one past the full stop or the underscore. Tracing "Go. Tap_x"
      // gives "Go", then " Tap" (which keeps its leading space, a word boundary namesKey accepts),
      // then "x", after which from jumps to the end.
      from = end == std::u16string::npos ? text.size() : end + 1;
    }
    return out;
  };
  for (const Words& words : languages) {
    const Language lang = parseLanguage(DemoData::get().entry(words.file));
    for (int id = 292; id <= 297; ++id) {
      for (const std::u16string& sentence : sentences(lang.text(id))) {
        const std::string where = std::string(words.file) + " text " + std::to_string(id);
        const bool arrowKeys = sentence.find(words.arrowKeys) != std::u16string::npos;
        EXPECT_TRUE(!arrowKeys || lower(sentence).find(words.tap) != std::u16string::npos)
            << where << ": the arrow keys without a tap";
        // A standalone 1 or 3 is taken as naming that key, and such a sentence must also mention
        // the digit keys.
        const bool keyNoTapReaches = namesKey(sentence, u'1') || namesKey(sentence, u'3');
        EXPECT_TRUE(!keyNoTapReaches || sentence.find(words.digitKeys) != std::u16string::npos)
            << where << ": 1 or 3 as if a tap reached it";
      }
    }
  }
}

// The run's help (texts 7 and 297) shows in every level's run: it says how to steer the boss, out
// of the van in the last training and the jobs. The first run's hint (texts 5 and 295) shows in
// training 1, where she stays in the van: it does not.
TEST(LanguageFile, OnlyTheRunsHelpSaysHowToSteerTheBoss) {
  // says tells whether steering must appear in the text (true) or must be absent from it (false).
  struct Case {
    const char* file;
    int id;
    std::u16string steering;
    bool says;
  };
  for (const Case& c : {Case{"lng_en.dat", 5, u"steer her", false},
                        Case{"lng_en.dat", 295, u"steer her", false},
                        Case{"lng_en.dat", 7, u"steer her with the arrow keys", true},
                        Case{"lng_en.dat", 297, u"tap beside her", true},
                        Case{"lng_de.dat", 5, u"steuer", false},
                        Case{"lng_de.dat", 295, u"steuer", false},
                        Case{"lng_de.dat", 7, u"Steuere ihn mit den Pfeiltasten", true},
                        Case{"lng_de.dat", 297, u"Tippe neben ihn", true}}) {
    const Language lang = parseLanguage(DemoData::get().entry(c.file));
    EXPECT_EQ(lang.text(c.id).find(c.steering) != std::u16string::npos, c.says) << c.file << " text " << c.id;
  }
}

// Each test gets its own temporary folder, with source.txt inside it; the alphabet comes from the
// project's alphabet.txt.
class LanguageSource : public ::testing::Test {
protected:
  Alphabet alphabet = Alphabet::load(std::filesystem::path(NV_SOURCE_DIR) / "data/lang/alphabet.txt");
  nvtest::TempFolder folder{"nv-demodata"};
  std::filesystem::path file = folder / "source.txt";

  // Writes every text ("x"), names and numbers valid, then applies `change` to text `id`.
  void writeSource(int skip, int id, const std::string& text) {
    // The ofstream truncates, so each call rewrites the whole source, which lets one fixture run
    // several cases in a loop.
    std::ofstream out(file);
    // Each line is the id, a space and the text. skip leaves out one id, and because ids start at
    // 1, a skip or id of 0 leaves every text at its default.
    for (int k = 1; k <= LanguageFile::kHighestTextId; ++k) {
      if (k == skip) continue;
      // The defaults pass the rules for names and numbers: five letters for names 207 and 251 to
      // 255, a single 0 for settings 267 to 274, and x everywhere else.
      std::string t = (k == 207 || (k >= 251 && k <= 255)) ? "Abcde" : (k >= 267 && k <= 274) ? "0" : "x";
      if (k == id) t = text;
      out << k << " " << t << "\n";
    }
  }
};

TEST_F(LanguageSource, AcceptsACompleteSource) {
  // Neither 0 matches a text, so the source is complete and every id from 1 to kHighestTextId gets
  // an entry.
  writeSource(0, 0, "");
  EXPECT_EQ(LanguageFile::load(file, alphabet).entries().size(), static_cast<size_t>(LanguageFile::kHighestTextId));
}

TEST_F(LanguageSource, RefusesBrokenSources) {
  struct Case {
    int skip, id;
    std::string text;
  };
  // Each case breaks one thing: id 17 is missing, text 5 has bytes beyond ASCII, a name has four
  // letters, a name has a full stop, a setting has a letter, or the highest id is missing.
  for (const Case& c : {Case{17, 0, ""},
                        Case{0, 5, "caf\xC3\xA9"},
                        Case{0, 251, "Abcd"},
                        Case{0, 207, "Ab.de"},
                        Case{0, 268, "x"},
                        Case{LanguageFile::kHighestTextId, 0, ""}}) {
    writeSource(c.skip, c.id, c.text);
    EXPECT_THROW(LanguageFile::load(file, alphabet), std::runtime_error) << c.skip << " " << c.id;
  }
}

// The shop's item line stands in its window's title bar, between the ornaments painted into the GUI sheet.
TEST_F(LanguageSource, ShopLinesMustStandBetweenTheTitleOrnaments) {
  const std::filesystem::path data = std::filesystem::path(NV_SOURCE_DIR) / "data";
  const ScreenLayout layout = ScreenLayout::load(data / "layout");
  const Image gui = paintGuiSheet(layout, DataSet::captionFont(data));
  struct Case {
    int id;
    std::string text;
    bool fits;
  };
  // Text 263 is accepted only with its two leading blanks. The same line without them, a long text
  // 109 and a longer text 263 must each throw.
  for (const Case& c : {Case{263, "  {0} ${1} {2}kg", true},
                        Case{263, "{0} ${1} {2}kg", false},
                        Case{109, "Cutting torch and more", false},
                        Case{263, "  {0} ${1} weight {2} in all", false}}) {
    writeSource(0, c.id, c.text);
    const LanguageFile texts = LanguageFile::load(file, alphabet);
    if (c.fits)
      EXPECT_NO_THROW(checkShopLinesFit(texts, alphabet, layout, gui)) << c.text;
    else
      EXPECT_THROW(checkShopLinesFit(texts, alphabet, layout, gui), std::runtime_error) << c.text;
  }
}

// On the narrowest screen a title's window is as wide as the screen allows: 19 glyphs stand
// between the title bar's ornaments there, a glyph cell clear of each. Blanks at the ends carry no ink; the job title
// is measured with its number filled in.
TEST_F(LanguageSource, WindowTitlesMustStandBetweenTheTitleOrnaments) {
  const std::filesystem::path data = std::filesystem::path(NV_SOURCE_DIR) / "data";
  const auto& screens = DataSet::screens();
  // The screen set with the least width is the one where titles have the least room.
  const ScreenSet& narrowest = *std::min_element(
      screens.begin(), screens.end(), [](const ScreenSet& a, const ScreenSet& b) { return a.width < b.width; });
  const ScreenLayout base = ScreenLayout::load(data / "layout");
  // The narrowest screen's layout folder replaces rows of the base layout before the GUI sheet is
  // painted.
  const ScreenLayout layout = ScreenLayout::loadOver(base, data / "layout" / narrowest.layoutFolder);
  const Image gui = paintGuiSheet(layout, DataSet::captionFont(data));
  const std::string letters(19, 'W');
  struct Case {
    int id;
    std::string text;
    bool fits;
  };
  // Text 203 fits with 19 W and not with 20. It also fits as 21 characters that hold 19 W between
  // a blank at each end. Text 134 fits with 17 W before {0} but not with 18. Text 129 must be
  // accepted even with 20 W.
  for (const Case& c : {Case{203, letters, true},
                        Case{203, letters + "W", false},
                        Case{203, " " + letters.substr(1) + "W ", true},
                        Case{45, letters + "W", false},
                        Case{115, letters + "W", false},
                        Case{134, letters.substr(2) + "{0}", true},
                        Case{134, letters.substr(1) + "{0}", false},
                        Case{129, letters + "W", true}}) {
    writeSource(0, c.id, c.text);
    const LanguageFile texts = LanguageFile::load(file, alphabet);
    if (c.fits)
      EXPECT_NO_THROW(checkTitlesFit(texts, alphabet, layout, gui, narrowest)) << c.id << " " << c.text;
    else
      EXPECT_THROW(checkTitlesFit(texts, alphabet, layout, gui, narrowest), std::runtime_error)
          << c.id << " " << c.text;
  }
}

TEST(Alphabet, RefusesOrdersTheGameCannotUse) {
  EXPECT_THROW(Alphabet(U"ABC"), std::runtime_error) << "glyph 0 must be the space";
  // The space followed by the 52 letters, which is the only order accepted for glyphs 0 to 52.
  std::u32string letters = U" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  EXPECT_THROW(Alphabet(U" ABC.0123456789{}:$-_;)"), std::runtime_error) << "glyphs 1-52 are letters";
  EXPECT_NO_THROW(Alphabet(letters + U".0123456789{}:$-_;)"));
  EXPECT_THROW(Alphabet(letters + U".0123456789{}:$-_;)x"), std::runtime_error) << "letter after the dot";
  EXPECT_THROW(Alphabet(letters + U".0123456789{}:$-_;"), std::runtime_error) << "missing )";
}

}  // namespace
}  // namespace nv::demodata::test
