#include <algorithm>
#include <set>

#include "lang/DString.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/screens/MapScreen.h"
#include "nvx/src/screens/Overlays.h"
#include "nvx/src/screens/Ticker.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/text/LanguageTexts.h"
#include "tests/projects/nvx/screens/map/MapFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/Writable.h"
#include "util/DVector.h"

namespace nvx {
namespace {

using qel::lcdui::DImage;
using qel::lcdui::DImagePtr;

// The map screen and its shop painted from the demo data's pictures; each
// picture is dumped as a PNG into the build tree for people to look at.
class MapPictureTest : public MapFixture {
protected:
  void SetUp() override {
    MapFixture::SetUp();
    for (int id = 1; id <= 4; ++id) offer(id, true);
  }

  static DImagePtr paintScreen() {
    DImagePtr screen = DImage::createImage(240, 320);
    nvtest::writable(GameState::mapFullRepaint) = 1;
    MapScreen::paintMapScreen(screen->getGraphics());
    Ticker::paintTicker(screen->getGraphics());
    return screen;
  }

  // The glyph width of the data set's "res.dat", as the game takes it at start-up, while it lives.
  class DataSetGlyphCell {
  public:
    DataSetGlyphCell() {
      nvtest::writable(GameState::textCharWidth) = static_cast<int8_t>(SpriteRows::spriteWidth(tables::fontSpriteRow));
    }
    ~DataSetGlyphCell() { nvtest::writable(GameState::textCharWidth) = fixture_; }
    DataSetGlyphCell(const DataSetGlyphCell&) = delete;
    DataSetGlyphCell& operator=(const DataSetGlyphCell&) = delete;

  private:
    int8_t fixture_ = GameState::textCharWidth;
  };

  static bool same(const DImagePtr& a, const DImagePtr& b, int x, int y, int w, int h) {
    for (int i = x; i < x + w; ++i)
      for (int j = y; j < y + h; ++j)
        if (nvtest::pixel(a, i, j) != nvtest::pixel(b, i, j)) return false;
    return true;
  }
};

// A missing cursor picture is looked up once, not at every paint: one that
// turns up later is not drawn.
TEST_F(MapPictureTest, AMissingHandIsLookedUpOnce) {
  const std::string hand = "240x320/hand.png";
  const nv::demodata::ArchiveEntry* picture = nvtest::demoData().find(hand);
  ASSERT_NE(picture, nullptr);
  folder_.removeEntry(hand);
  folder_.openArchive();
  const DImagePtr without = paintScreen();
  folder_.addEntry(hand, picture->data);
  folder_.openArchive();
  EXPECT_TRUE(same(without, paintScreen(), 0, 0, 240, 320));
}

TEST_F(MapPictureTest, MapScreen) {
  GameTables::activePersons->addElement(GameTables::persons->at(3));
  placeCursorAt(4);
  nvtest::writable(GameState::tickerRunning) = 1;
  Ticker::showPlaceHint();
  const DImagePtr screen = paintScreen();
  nvtest::dumpPng(screen, "map-screen");

  // The map picture fills its box below the top bar: many colours, no black hole.
  std::set<uint32_t> colours;
  for (int x = GameState::layoutX; x < GameState::layoutX + 240; x += 4)
    for (int y = GameState::layoutY; y < GameState::layoutY + 171; y += 4) colours.insert(nvtest::pixel(screen, x, y));
  EXPECT_GT(colours.size(), 8u);
  // Places 8 and 1 sit on the centres of the top bar's corners.
  EXPECT_EQ(GameTables::mapPlaces[8][0], SpriteRows::spriteWidth(SpriteRows::spriteTopLeft) / 2);
  EXPECT_EQ(GameTables::mapPlaces[1][0], 240 - SpriteRows::spriteWidth(SpriteRows::spriteTopRight) / 2);

  // A person the level does not offer is left off the map.
  const int p = 2;
  const int px = GameTables::mapPoints[p][0], py = GameTables::mapPoints[p][1];
  const int pw = SpriteRows::spriteWidth(SpriteRows::spritePersonFirst + p - 1);
  const int ph = SpriteRows::spriteHeight(SpriteRows::spritePersonFirst + p - 1);
  offer(p, false);
  const DImagePtr without = paintScreen();
  EXPECT_FALSE(same(screen, without, px, py, pw, ph));
  EXPECT_TRUE(same(screen, without, 0, 0, 240, SpriteRows::spriteHeight(SpriteRows::spriteTopBar)));

  // The money bar shows the amount.
  GameState::money = 987654;
  const DImagePtr richer = paintScreen();
  EXPECT_FALSE(same(without, richer, 120, 0, 120, SpriteRows::spriteHeight(SpriteRows::spriteTopBar)));
}

// Twelve item cells in two rows of six; items the money does not reach are
// marked, a carried one is tagged.
TEST_F(MapPictureTest, ShopCells) {
  for (int i = 0; i < 12; ++i) GameTables::levelTable[6][13 + i] = 1;
  placeCursorAt(3);
  WorldState::chosenPerson = GameTables::persons->at(1);
  person(1).pockets[0] = 'k';
  MapScreen::openShop();
  GameState::money = 1000000;
  paintScreen();
  nvtest::writable(MapScreen::cursorX) = GameState::cursorTargetX;
  nvtest::writable(MapScreen::cursorY) = GameState::cursorTargetY;
  const DImagePtr rich = paintScreen();
  nvtest::dumpPng(rich, "map-shop");
  GameState::money = 100;
  const DImagePtr poor = paintScreen();
  nvtest::dumpPng(poor, "map-shop-poor");

  // The slot picture alone, as the reference of a cell.
  DImagePtr slot = DImage::createImage(240, 320);
  SpriteDrawing::drawSpriteFrame(slot->getGraphics(), SpriteRows::spriteShopItem, 0, 0, 0);
  const int w = SpriteRows::spriteWidth(SpriteRows::spriteShopItem);
  const int h = SpriteRows::spriteHeight(SpriteRows::spriteShopItem);
  auto cellAt = [&](const DImagePtr& image, int x, int y) {
    for (int j = 10; j < h; ++j)
      if (nvtest::pixel(image, x, y + j) != nvtest::pixel(slot, 0, j) ||
          nvtest::pixel(image, x + 1, y + j) != nvtest::pixel(slot, 1, j))
        return false;
    return true;
  };
  int cells = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 7; ++c) {
      const int x = MapScreen::shopGridX + (w + MapScreen::shopGapX) * c;
      const int y = MapScreen::shopGridY + (h + MapScreen::shopGapY) * r;
      const bool expected = c < 6 && r < 2;
      EXPECT_EQ(cellAt(rich, x, y), expected) << c << "," << r;
      cells += cellAt(rich, x, y);
      if (!expected) continue;
      const int item = r * 6 + c;
      const bool marked = item != 3 && GameTables::itemTable[item][0] > 100;
      EXPECT_EQ(!same(rich, poor, x, y, w, h), marked) << "item " << item;
    }
  EXPECT_EQ(cells, 12);
  EXPECT_EQ(GameTables::shopGrid[5][1], 's');

  // The carried item shows the tag over its cell.
  person(1).pockets[0] = 't';
  GameState::money = 1000000;
  nvtest::writable(MapScreen::shopRepaint) = 1;
  const DImagePtr untagged = paintScreen();
  const int kx = MapScreen::shopGridX + (w + MapScreen::shopGapX) * 3;
  EXPECT_FALSE(same(rich, untagged, kx, MapScreen::shopGridY, w, h));
  EXPECT_TRUE(same(rich, untagged, MapScreen::shopGridX, MapScreen::shopGridY, w, h));
}

// Five digits need the bar's filler left of its end: on the bar's middle row only the black of
// the bar and the digits' ink stand between its right edge and the coin at its left end.
TEST_F(MapPictureTest, FiveDigitMoneyStandsInOneBar) {
  const DataSetGlyphCell cell;
  DImagePtr alone = DImage::createImage(64, 16);
  const qel::lcdui::DGraphicsPtr g = alone->getGraphics();
  g->setColor(0x00ff00);
  g->fillRect(0, 0, 64, 16);
  SpriteDrawing::drawSpriteFrame(g, Overlays::spriteMoneyDot, 0, 0, 0);
  const uint32_t gold = nvtest::pixel(alone,
                                      SpriteRows::spriteWidth(Overlays::spriteMoneyDot) / 2,
                                      SpriteRows::spriteHeight(Overlays::spriteMoneyDot) / 2);
  BitmapText::drawText(g, LanguageTexts::stringToGlyphs(new qel::lang::DString(u"12345")), 16, 0);
  std::set<uint32_t> ink;
  for (int x = 16; x < 64; ++x)
    for (int y = 0; y < 16; ++y) ink.insert(nvtest::pixel(alone, x, y));
  ink.erase(nvtest::pixel(alone, 0, 15));

  GameState::money = 12345;
  const nvtest::ImagePixels screen(paintScreen());
  const int right = GameState::viewWidth - SpriteRows::spriteWidth(SpriteRows::spriteTopRight);
  const int middle = SpriteRows::spriteHeight(SpriteRows::spriteTopBar) / 2;
  const uint32_t black = screen.at(right - 3, middle);
  int x = right - 3;
  while (x > 0 && (screen.at(x, middle) == black || ink.count(screen.at(x, middle)))) --x;
  EXPECT_LT(x, right - SpriteRows::spriteWidth(Overlays::spriteMoneyBar)) << "the bar reaches left of its end";
  EXPECT_EQ(screen.at(x, middle), gold) << "at " << x << ", where the bar stops";
}

// Money that loses a digit in the shop leaves nothing of the longer bar: the top bar reads as
// composed afresh.
TEST_F(MapPictureTest, AShorterAmountLeavesNothingOfTheLongerBar) {
  const DataSetGlyphCell cell;
  placeCursorAt(3);
  WorldState::chosenPerson = GameTables::persons->at(1);
  MapScreen::openShop();
  GameState::money = 11100;
  paintScreen();
  GameState::money = 9100;
  nvtest::writable(MapScreen::shopRepaint) = 1;
  MapScreen::paintMapScreen(DImage::createImage(240, 320)->getGraphics());
  const nvtest::ImagePixels bought(GameState::backImage);
  paintScreen();
  const nvtest::ImagePixels composed(GameState::backImage);
  for (int x = 0; x < 240; ++x)
    for (int y = 0; y < SpriteRows::spriteHeight(SpriteRows::spriteTopBar); ++y)
      ASSERT_EQ(bought.at(x, y), composed.at(x, y)) << x << "," << y;
}

// Closing the shop takes the place tag back to the place: nothing stays at the shop cell the item
// line was shown for.
TEST_F(MapPictureTest, TheClosedShopLeavesNoTagAtItsCell) {
  placeCursorAt(3);
  WorldState::chosenPerson = GameTables::persons->at(1);
  MapScreen::openShop();
  paintScreen();
  const int cellX = GameState::tickerPlaceX, cellY = GameState::tickerPlaceY;
  ASSERT_TRUE(Ticker::cursorAt(cellX, cellY)) << "the item line stands at the shop cell";
  MapScreen::leaveShop();
  placeCursorAt(3);
  const DImagePtr screen = paintScreen();
  const DImagePtr map = GameState::backImage;
  EXPECT_TRUE(same(screen,
                   map,
                   cellX,
                   cellY,
                   SpriteRows::spriteWidth(SpriteRows::spritePlaceTag),
                   SpriteRows::spriteHeight(SpriteRows::spritePlaceTag)));
}

// Buying redraws the chosen person, but not over the open shop: person 1 stands behind it.
TEST_F(MapPictureTest, TheOpenShopStaysOverTheChosenPerson) {
  placeCursorAt(3);
  WorldState::chosenPerson = GameTables::persons->at(1);
  MapScreen::openShop();
  const DImagePtr before = paintScreen();
  nvtest::writable(MapScreen::personRepaint) = 1;
  DImagePtr after = DImage::createImage(240, 320);
  MapScreen::paintMapScreen(after->getGraphics());
  // Compared below the shop's title line, whose text scrolls from paint to paint.
  const int px = GameTables::mapPoints[1][0], py = GameTables::mapPoints[1][1];
  const int top = std::max<int>(py, MapScreen::shopGridY);
  const int bottom = py + SpriteRows::spriteHeight(SpriteRows::spritePersonFirst);
  ASSERT_LT(top, bottom) << "the person stands behind the shop's cells";
  EXPECT_TRUE(same(before, after, px, top, SpriteRows::spriteWidth(SpriteRows::spritePersonFirst), bottom - top));
}

}  // namespace
}  // namespace nvx
