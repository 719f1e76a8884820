#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gamelib/GameLib.h"
#include "gamelib/LangInfo.h"
#include "lang/DObjectArray.h"
#include "lang/DString.h"
#include "lang/DshortArray.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/game/NightvaultGame.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/tables/WindowMetrics.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/text/TextState.h"
#include "tests/projects/gamelib/GameFolder.h"
#include "tests/support/DemoData.h"
#include "tests/support/PngDump.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/Writable.h"
#include "tools/demodata/lib/DataSet.h"
#include "tools/demodata/lib/PixelFont.h"

namespace nvx {
namespace {

using gamelib::GameLib;
using nv::demodata::ScreenSet;
using qel::lang::DshortArrayPtr;
using qel::lcdui::DImagePtr;

constexpr uint32_t kPaper = 0xADA69C;  // a window's
constexpr uint32_t kNight = 0x141E34;  // the map's, under the main menu
constexpr int kMargin = 3;

// A word, the glyph row its top stands in (0: the row of marks above the cap line, 1: the cap
// line), and whether a descender takes it to the cell's last row with its shadow.
struct Word {
  const char* file;
  const char16_t* text;
  int topRow;
  bool descends;
};

struct Language {
  const char* id;
  int index;  // in lang.dat
  std::vector<Word> words;
};

const Language kLanguages[] = {{"en", 0, {{"Training", u"Training", 1, true}, {"Easy", u"Easy", 1, true}}},
                               {"de",
                                1,
                                {{"Ueber", u"Über", 0, false},
                                 {"Uebung", u"Übung", 0, true},
                                 {"Uebersicht", u"Übersicht", 0, false},
                                 {"Uebungsziel-erreicht", u"Übungsziel erreicht.", 0, true},
                                 {"In-der-letzten-Uebung", u"In der letzten Übung", 0, true},
                                 {"Oeffne-die-Tuer", u"Öffne die Tür", 0, false},
                                 {"Ein-Spiel-sorgfaeltiger", u"Ein Spiel sorgfältiger", 1, true},
                                 {"Plaene-Stell-eine", u"Pläne. Stell eine", 1, false},
                                 {"drueck-5-und-waehl-Zur-Karte", u"drück 5 und wähl Zur Karte", 1, false}}}};

// The game on one screen of the demo data set, in one language: its layout bytes and sprite
// table from the screen's res.dat, its glyph font picture and texts loaded, as at a start; the
// layout bytes before it come back at its end.
class ScreenText {
public:
  ScreenText(const ScreenSet& screen, const Language& language)
      : before_(game_.layoutTables()),
        cursorOffsetY_(GameState::cursorOffsetY),
        layoutValue2_(GameState::layoutValue2),
        layoutValue3_(GameState::layoutValue3) {
    nvtest::openDemoData(folder_);
    const std::string path = screen.folder();
    GameLib::setSearchPath(GameLib::pathPrefixes(new qel::lang::DString(std::u16string(path.begin(), path.end()))));
    game_.initStatics();
    gamelib::ResTables& tables = game_.layoutTables();
    GameLib::loadResData(tables);
    GameLib::deriveLayout(game_, tables);
    GameState::pictures = new qel::lang::DObjectArray(8);
    const std::string font = std::string("abc_") + language.id;
    GameState::pictures[0] = GameLib::loadImage(new qel::lang::DString(std::u16string(font.begin(), font.end())));
    GameState::languageIndex = language.index;
    LanguageTexts::loadLanguage();
    nvtest::writable(GameState::screenWidth) = screen.width;
    nvtest::writable(GameState::screenHeight) = screen.height;
  }
  ~ScreenText() {
    game_.layoutTables() = before_;
    game_.setDerivedLayout(cursorOffsetY_, layoutValue2_, layoutValue3_);
    game_.releaseStatics();
    gamelib::LangInfo::releaseInstance();
    GameLib::setSearchPath(nullptr);
    GameState::languageIndex = 0;
    nvtest::writable(GameState::screenWidth) = nvtest::writable(GameState::screenHeight) = 0;
  }
  ScreenText(const ScreenText&) = delete;
  ScreenText& operator=(const ScreenText&) = delete;

  // A window's text line.
  static int linePitch() { return tables::WindowMetrics::textLine(GameState::textLineHeight); }

  // The lines as the game draws them, a line pitch apart, on a window's paper and again on the
  // night of the map, with the paper's top-left text origin at (kMargin, kMargin).
  static DImagePtr crop(const std::vector<DshortArrayPtr>& lines, int cellHeight) {
    int cells = 0;
    for (const auto& line : lines) cells = std::max(cells, line->length());
    const int band = (static_cast<int>(lines.size()) - 1) * linePitch() + cellHeight + 2 * kMargin;
    DImagePtr image = qel::lcdui::DImage::createImage(cells * GameState::textCharWidth + 2 * kMargin, 2 * band);
    const qel::lcdui::DGraphicsPtr g = image->getGraphics();
    for (const uint32_t paper : {kPaper, kNight}) {
      const int top = paper == kPaper ? 0 : band;
      g->setClip(0, 0, image->getWidth(), image->getHeight());  // drawing a glyph clips to its cell
      g->setColor(paper);
      g->fillRect(0, top, image->getWidth(), band);
      for (std::size_t k = 0; k < lines.size(); ++k)
        BitmapText::drawText(g, lines[k], kMargin, top + kMargin + static_cast<int>(k) * linePitch());
    }
    return image;
  }

  static DshortArrayPtr glyphs(const char16_t* text) {
    return LanguageTexts::stringToGlyphs(qel::lang::DStringPtr(text));
  }

  // The glyphs of the loaded language but the space, twelve a line, a space after each.
  static std::vector<DshortArrayPtr> alphabetLines() {
    constexpr int perLine = 12;
    std::vector<DshortArrayPtr> lines;
    const int count = TextState::alphabet->length() - 1;
    for (int first = 0; first < count; first += perLine) {
      DshortArrayPtr line = new qel::lang::DshortArray(2 * std::min(perLine, count - first));
      for (int i = 0; i < line->length(); ++i)
        line->at(i) = static_cast<int16_t>(i % 2 ? TextState::spaceGlyph : first + i / 2 + 1);
      lines.push_back(line);
    }
    return lines;
  }

private:
  GameFolder folder_;
  NightvaultGame game_;
  const gamelib::ResTables before_;
  const int32_t cursorOffsetY_, layoutValue2_, layoutValue3_;
};

// The painted rows of the paper band, first and last.
std::pair<int, int> paintedRows(const DImagePtr& image, int band) {
  const nvtest::ImagePixels pixels(image);
  int first = -1, last = -1;
  for (int y = 0; y < band; ++y)
    for (int x = 0; x < image->getWidth(); ++x)
      if (!nvtest::sameColour(pixels.at(x, y), kPaper)) {
        if (first < 0) first = y;
        last = y;
      }
  return {first, last};
}

// Each word a reader must read, and every glyph of the language, as the game draws them with the
// demo data set on each screen, written at real size into font-crops/<screen>/ of this test's
// build folder. A glyph's whole cell is drawn: a capital umlaut's dots stand in the row above the
// cap line, a row over every other letter, and a descender keeps its shadow under its last row
// where its text line has the row for it: nothing of a line falls on the next.
TEST(GlyphCrops, EveryWordIsDrawnWholeOnEveryScreenAndWrittenForPeople) {
  for (const ScreenSet& screen : nv::demodata::DataSet::screens()) {
    const nv::demodata::PixelFont font =
        nv::demodata::PixelFont::load(std::filesystem::path(NV_SOURCE_DIR) / "data/fonts" / screen.glyphFont);
    const int scale = screen.scale, cellHeight = (font.height() + 1) * scale;
    const std::string folder = "font-crops/" + screen.name();
    for (const Language& language : kLanguages) {
      SCOPED_TRACE(screen.name() + " " + language.id);
      const ScreenText text(screen, language);
      const int band = cellHeight + 2 * kMargin;
      std::vector<DshortArrayPtr> lines;
      for (const Word& word : language.words) {
        lines.push_back(ScreenText::glyphs(word.text));
        const DImagePtr image = ScreenText::crop({lines.back()}, cellHeight);
        nvtest::dumpPng(image, std::string(language.id) + "-" + word.file, folder);
        const auto [first, last] = paintedRows(image, band);
        EXPECT_EQ(first, kMargin + word.topRow * scale) << word.file << ": the top";
        const int lineBottom = std::min(cellHeight, ScreenText::linePitch());
        EXPECT_EQ(last, kMargin + (word.descends ? lineBottom : cellHeight - scale) - 1) << word.file << ": the bottom";
      }
      nvtest::dumpPng(ScreenText::crop(lines, cellHeight), std::string(language.id) + "-lines", folder);
      nvtest::dumpPng(
          ScreenText::crop(ScreenText::alphabetLines(), cellHeight), std::string(language.id) + "-alphabet", folder);
    }
  }
}

}  // namespace
}  // namespace nvx
