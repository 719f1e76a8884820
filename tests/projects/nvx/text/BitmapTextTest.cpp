/*
 * Tests BitmapText text formatting, line breaking and drawing, plus SpriteDrawing clipping,
 * against a language file built in memory and a synthetic font. The fixture writes lang.dat and
 * lng_en.dat into a GameFolder, loads the language and sets a 40 by 12 pixel screen. Drawing tests
 * call useTestFont first, which replaces picture 0 and the font sprite row so that every glyph is
 * a solid 2 by 2 square in its own colour. cellsOf then reads a screen back cell by cell and turns
 * each colour into a letter again. TearDown resets the statics changed through nvtest::writable.
 */
#include <gtest/gtest.h>

#include "LanguageFileWriter.h"
#include "gamelib/LangInfo.h"
#include "lang/DInteger.h"
#include "lang/DShort.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/text/TextState.h"
#include "tests/projects/gamelib/Pixels.h"
#include "tests/support/Writable.h"

using nvx::BitmapText;
using nvx::GameState;
using nvx::GameTables;
using nvx::LanguageTexts;
using nvx::LevelFile;
using nvx::MainCanvas;
using nvx::SpriteDrawing;
using nvx::SpriteRows;
using nvx::TextState;
using namespace qel::lang;
using qel::lcdui::DImage;
using qel::lcdui::DImagePtr;

namespace {

// Glyph value is the index in this string: ' ' is 0, 'A' is 1, 'a' is 27, '_' is 57 and '-' is 58,
// for 75 glyphs in all.
const std::string letters = " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,!?_-{}0123456789$:;)";
constexpr int cell = 2;
constexpr int fontColumns = 16;
constexpr int fontGlyphs = 96;

// Glyph v of the test font is one solid colour.
uint32_t glyphColour(int v) {
  // Red steps by 8 for v % 32 and green by 16 for v / 32, so each of the 96 font glyphs gets its
  // own colour. For example, v = 27 gives red 216 and green 64. The value goes through through565
  // before any comparison with read-back pixels.
  return through565(static_cast<uint32_t>((v % 32) * 8) << 16 | ((v / 32) * 16 + 64) << 8);
}

// Builds the image one pixel at a time with 1 by 1 fillRect calls; pixels is row-major and must
// hold at least w * h entries.
DImagePtr pictureOf(const std::vector<uint32_t>& pixels, int w, int h) {
  DImagePtr image = DImage::createImage(w, h);
  qel::lcdui::DGraphicsPtr g = image->getGraphics();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      g->setColor(pixels[y * w + x]);
      g->fillRect(x, y, 1, 1);
    }
  return image;
}

DshortArrayPtr glyphs(const std::string& text) { return LanguageTexts::stringToGlyphs(new DString(text.c_str())); }

// Maps each glyph back to its letter, writing '#' for values outside letters, such as -1.
std::string spelled(const DshortArrayPtr& row) {
  std::string out;
  for (int32_t i = 0; i < row->length(); ++i) {
    int v = row->at(i);
    out.push_back(v >= 0 && v < static_cast<int>(letters.size()) ? letters[v] : '#');
  }
  return out;
}

class BitmapTextTest : public ::testing::Test {
protected:
  // The language file gives texts 2 to 7 for the placeholder cases, plus entry 264, which the
  // settings test in LanguageTextsTest shows becomes TextState::specialGlyphs. A 40 by 12 screen
  // holds 20 by 6 cells of the 2-pixel test font.
  void SetUp() override {
    MainCanvas::initStatics();
    folder.addEntry("lang.dat", recordLines({"LANG=English", "ID=en"}));
    folder.addEntry("lng_en.dat",
                    LanguageFileWriter(0, letters)
                        .text(2, "Got {0} of {1}.")
                        .text(3, "{{0}")
                        .text(4, "{a} {-1}")
                        .text(5, "x{5}y{")
                        .text(6, "Name {0}")
                        .text(7, "Bob")
                        .text(264, "aeiou")
                        .bytes());
    folder.openArchive();
    GameState::languageIndex = 0;
    LanguageTexts::loadLanguage();
    nvtest::writable(GameState::screenWidth) = 40;
    nvtest::writable(GameState::screenHeight) = 12;
  }
  // Puts back the statics that the tests overwrite, so that later tests start from the same
  // values.
  void TearDown() override {
    gamelib::LangInfo::releaseInstance();
    MainCanvas::releaseStatics();
    nvtest::writable(TextState::noSpaceWrap) = 0;
    nvtest::writable(GameState::screenWidth) = nvtest::writable(GameState::screenHeight) = 0;
    nvtest::writable(GameState::textCharWidth) = 7;
    nvtest::writable(GameState::textLineHeight) = 9;
  }

  // A font whose glyph frames are cell by cell squares of one colour each.
  void useTestFont() {
    nvtest::writable(GameState::textCharWidth) = cell;
    nvtest::writable(GameState::textLineHeight) = cell;
    // 96 glyphs at 16 a row give 6 rows, so the font picture is 32 by 12 pixels.
    int rows = fontGlyphs / fontColumns;
    std::vector<uint32_t> pixels(fontColumns * cell * rows * cell);
    for (int y = 0; y < rows * cell; ++y)
      for (int x = 0; x < fontColumns * cell; ++x)
        pixels[y * fontColumns * cell + x] = glyphColour((y / cell) * fontColumns + x / cell);
    GameState::pictures = new DObjectArray(8);
    GameState::pictures->at(0) = pictureOf(pixels, fontColumns * cell, rows * cell);
    auto font = GameTables::spriteTable->at(SpriteRows::fontSprite);
    // Fields 2 and 3 get the cell size, and field 4 gets the glyphs per picture row;
    // FontWithoutFramesPerRowDrawsNothing shows that a 0 in field 4 stops all drawing.
    font[2] = cell;
    font[3] = cell;
    font[4] = fontColumns;
  }

  // The glyph each cell of a line shows; '.' where nothing was drawn.
  std::string cellsOf(const DImagePtr& screen, int line, int cells) {
    ImagePixels pixels(screen);
    std::string out;
    for (int i = 0; i < cells; ++i) {
      // Only the top-left pixel of each cell is sampled. That is enough because every glyph is one
      // solid colour.
      uint32_t colour = pixels.at(i * cell, line * cell);
      char shown = '.';
      for (size_t v = 0; v < letters.size(); ++v)
        if (glyphColour(static_cast<int>(v)) == colour) shown = v == 0 ? '_' : letters[v];
      out.push_back(shown);
    }
    return out;
  }

  GameFolder folder;
};

TEST(BitmapTextGlyphTest, GlyphClasses) {
  for (int32_t glyph = 0; glyph < 100; ++glyph) {
    // Checks both class predicates over glyphs 0 to 99; class B holds every class A glyph plus 79
    // to 93.
    bool a = glyph == 57 || glyph == 58 || (glyph >= 61 && glyph <= 70) || glyph == 75 || glyph == 76;
    EXPECT_EQ(BitmapText::isFontGlyphA(glyph), a) << glyph;
    EXPECT_EQ(BitmapText::isFontGlyphB(glyph), a || (glyph >= 79 && glyph <= 93)) << glyph;
  }
}

TEST_F(BitmapTextTest, Placeholders) {
  DObjectArrayPtr numbers = new DObjectArray(2);
  numbers->at(0) = new DInteger(3);
  numbers->at(1) = new DInteger(5);
  DObjectArrayPtr withNull = new DObjectArray(2);
  withNull->at(1) = new DInteger(5);
  DObjectArrayPtr textAndGlyphs = new DObjectArray(2);
  // A DShort parameter is spelled as the text with that id; text 7 is "Bob".
  textAndGlyphs->at(0) = new DShort(7);
  textAndGlyphs->at(1) = new DbyteArray(2, 0, 2, 9);
  struct Case {
    int id;
    DObjectArrayPtr params;
    const char* shown;
  };
  // Taken together, these cases say that {n} takes parameter n, that "{{" keeps one literal brace,
  // and that non-numeric or negative braces stay as text. A parameter index past the array drops
  // the placeholder, and a lone trailing brace stays. A null array or a null element gives an
  // empty insert, and an unknown id gives an empty row.
  const Case cases[] = {
      {2, numbers, "Got 3 of 5."},
      {3, numbers, "{3"},
      {4, numbers, "{a} {-1}"},
      {5, numbers, "xy{"},
      {6, textAndGlyphs, "Name Bob"},
      {2, nullptr, "Got  of ."},
      {2, withNull, "Got  of 5."},
      {99, numbers, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(spelled(BitmapText::formatText(c.id, c.params)), c.shown) << c.id;
}

TEST_F(BitmapTextTest, LineCounts) {
  struct Case {
    const char* text;
    int cells;
    int lines;
  };
  // '_' becomes the line-break glyph, so "a_b" takes two lines, while a break at the very end adds
  // none. At zero cells, every glyph takes its own line.
  const Case cases[] = {
      {"", 10, 0},
      {"short", 10, 1},
      {"hello world again", 10, 3},
      {"a_b", 10, 2},
      {"ab_", 10, 1},
      {"abcdefghijklmnopqrstuvwxyz", 10, 3},
      {"hello", 0, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(BitmapText::countLines(glyphs(c.text), c.cells), c.lines) << c.text;
}

TEST_F(BitmapTextTest, WordsBreakBySyllablesOnlyWhenLongerThanThree) {
  nvtest::writable(TextState::noSpaceWrap) = 1;
  struct Case {
    const char* text;
    int cells;
    int end;
    int hyphenCut;
  };
  const Case cases[] = {
      {"ab banana", 7, 5, 1},    // "ab ba-" / "nana"
      {"ab cat dog", 5, 3, -1},  // three letters: the line ends after the space
      {"abcdefgh", 5, 4, -1},    // no separator, no vowel pair: hard break at the width
  };
  for (const Case& c : cases) {
    // Reset before each case because only a hyphenated break is expected to write hyphenCut; a
    // value left over from an earlier case would hide a missing write.
    nvtest::writable(TextState::hyphenCut) = -1;
    EXPECT_EQ(BitmapText::lineEnd(glyphs(c.text), 0, c.cells - 1, c.cells), c.end) << c.text;
    EXPECT_EQ(TextState::hyphenCut, c.hyphenCut) << c.text;
  }
}

TEST_F(BitmapTextTest, WrappedLinesAreJustifiedBrokenAndEndedAsLaidOut) {
  useTestFont();
  nvtest::writable(TextState::noSpaceWrap) = 1;
  struct Case {
    const char* text;
    int cells;
    std::vector<std::string> lines;  // cells drawn per line, '_' a space, '.' nothing
  };
  const Case cases[] = {
      // A line ending at a space spreads its words over the width; a full
      // line consumes its separator; the last line is not justified.
      {"ab cd efgh ij kl mn", 8, {"ab____cd_", "efgh__ij_", "kl_mn_..."}},
      // A line ended by the break glyph is not justified and does not draw
      // it; spare cells go to the first gap.
      {"ab cd_ef gh ij kl", 9, {"ab_cd_...", "ef__gh_ij", "kl_......"}},
      // A broken word ends its line with a hyphen at the last cell.
      {"ab banana", 7, {"ab__ba-..", "nana_...."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DImagePtr screen = DImage::createImage(GameState::screenWidth, GameState::screenHeight);
    qel::lcdui::DGraphicsPtr g = screen->getGraphics();
    // Black background: no glyph colour is 0, so unpainted cells read '.'.
    g->setColor(0u);
    g->fillRect(0, 0, GameState::screenWidth, GameState::screenHeight);
    BitmapText::drawWrapped(g, glyphs(c.text), 0, 0, 0, c.cells, 4, cell);
    for (size_t line = 0; line < c.lines.size(); ++line)
      EXPECT_EQ(cellsOf(screen, static_cast<int>(line), 9), c.lines[line]) << line;
    // The row after the last expected line must stay empty, so that no extra line is drawn.
    EXPECT_EQ(cellsOf(screen, static_cast<int>(c.lines.size()), 9), ".........");
  }
}

TEST_F(BitmapTextTest, AGlyphHalfOffTheScreenShowsOnlyWithoutAClipBand) {
  useTestFont();
  // " abc" placed so that "c" covers the last screen column and one beyond.
  const uint32_t c = glyphColour(static_cast<int>(letters.find('c')));
  // The text starts at x = 33, so its cells fall at 33, 35, 37 and 39, and 'c' spans columns 39
  // and 40 on a 40-pixel screen. With band 1 (30 to 40), 'c' must vanish while 'b' at 37 still
  // draws.
  for (int band : {0, 1}) {
    DImagePtr screen = DImage::createImage(GameState::screenWidth, GameState::screenHeight);
    BitmapText::drawGlyphs(screen->getGraphics(), glyphs(" abc"), 33, 0, band ? 30 : 0, band ? 40 : 0);
    ImagePixels pixels(screen);
    EXPECT_EQ(pixels.at(39, 0) == c, band == 0) << band;
    EXPECT_EQ(pixels.at(37, 0), glyphColour(static_cast<int>(letters.find('b')))) << band;
  }
}

TEST_F(BitmapTextTest, SixteenBitTextsDrawOnlyTheGlyphsTheWideFontHas) {
  useTestFont();
  // Set here and cleared at the end of this test, because TearDown does not reset wideTexts.
  nvtest::writable(TextState::wideTexts) = 1;
  struct Case {
    std::vector<int16_t> text;
    std::vector<bool> drawn;
  };
  const Case cases[] = {
      {{57, 80, 93}, {true, true, true}},   // first and second class only
      {{57, 80, 5}, {false, true, false}},  // mixed: the first class is left out
      {{-1, 61, 94}, {false, false, false}},
  };
  for (const Case& c : cases) {
    DshortArrayPtr text = new DshortArray(static_cast<int32_t>(c.text.size()));
    for (size_t i = 0; i < c.text.size(); ++i) text->at(static_cast<int32_t>(i)) = c.text[i];
    DImagePtr screen = DImage::createImage(GameState::screenWidth, GameState::screenHeight);
    BitmapText::drawText(screen->getGraphics(), text, 0, 0);
    ImagePixels pixels(screen);
    for (size_t i = 0; i < c.text.size(); ++i)
      EXPECT_EQ(pixels.at(static_cast<int>(i) * cell, 0) == glyphColour(c.text[i]), c.drawn[i]) << c.text[i];
  }
  nvtest::writable(TextState::wideTexts) = 0;
}

TEST_F(BitmapTextTest, SpriteCutMarginsByPixels) {
  const int pw = 20, ph = 10;
  GameState::pictures = new DObjectArray(8);
  GameState::pictures->at(1) = pictureOf(sourcePicture(pw, ph), pw, ph);
  auto row = GameTables::spriteTable->at(3);
  const int16_t set[] = {4, 2, 5, 4, 2, 1};
  for (int i = 0; i < 6; ++i) row[i] = set[i];
  nvtest::writable(GameState::screenWidth) = 16;
  nvtest::writable(GameState::screenHeight) = 8;
  DImagePtr screen = DImage::createImage(16, 8);
  qel::lcdui::DGraphicsPtr g = screen->getGraphics();
  // Frame 3 lies at column 1, row 1: source (9, 6). Two columns lie left of
  // the screen, two rows below it, and one column is cut on the right.
  SpriteDrawing::drawSprite(g, 3, 3, -2, 6, 0, 1, 0, 0);
  ImagePixels pixels(screen);
  // Pixel (15, 0) lies outside the drawn part, so it gives the fresh image's colour.
  const uint32_t background = pixels.at(15, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      bool inside = x < 2 && y >= 6;
      uint32_t expected = inside ? through565(sourcePixel(9 + 2 + x, 6 + y - 6)) : background;
      EXPECT_EQ(pixels.at(x, y), expected) << x << "," << y;
    }
  // After drawing, the clip is left at the 2 by 2 visible part.
  EXPECT_EQ(g->getClipWidth(), 2);
  EXPECT_EQ(g->getClipHeight(), 2);

  DImagePtr untouched = DImage::createImage(16, 8);
  // Positions wholly left of or below the screen must draw nothing.
  SpriteDrawing::drawSprite(untouched->getGraphics(), 3, 0, -5, 0, 0, 0, 0, 0);
  SpriteDrawing::drawSprite(untouched->getGraphics(), 3, 0, 0, 8, 0, 0, 0, 0);
  EXPECT_EQ(ImagePixels(untouched).at(0, 0), background);
}

TEST_F(BitmapTextTest, FontWithoutFramesPerRowDrawsNothing) {
  useTestFont();
  GameTables::spriteTable->at(SpriteRows::fontSprite)[4] = 0;
  DImagePtr screen = DImage::createImage(40, 12);
  BitmapText::drawText(screen->getGraphics(), glyphs("ab"), 0, 0);
  // A null text must also return without drawing or throwing.
  BitmapText::drawText(screen->getGraphics(), nullptr, 0, 0);
  EXPECT_EQ(cellsOf(screen, 0, 4), "....");
}

}  // namespace
