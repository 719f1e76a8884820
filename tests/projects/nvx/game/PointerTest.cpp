#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "lang/DShort.h"
#include "lang/DshortArray2d.h"
#include "nvx/src/game/Pointer.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/screens/MapScreen.h"
#include "nvx/src/screens/Overlays.h"
#include "nvx/src/screens/Ticker.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
#include "platform/system/ActiveDevice.h"
#include "tests/projects/nvx/screens/map/MapFixture.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/Writable.h"
#include "util/DVector.h"

namespace nvx {
namespace {

using PointerTest = MapFixture;

// A zone is hit only strictly inside its edges, in every state, and hands
// its key to that state's update: level play holds it, the map screen's
// right soft key starts the message line; the best results (no name typed)
// and the language screen have no use for the key and leave it pending.
TEST_F(PointerTest, ZoneEdgesPerState) {
  struct State {
    uint8_t state;
    bool (*handled)();
  };
  const auto pending = [] { return GameState::pendingKey == KeyInput::softKeyRight; };
  const State states[] = {{GameState::stateLevel, [] { return GameState::heldKey == KeyInput::softKeyRight; }},
                          {GameState::stateMapScreen, [] { return GameState::tickerRunning == 1; }},
                          {GameState::stateBestResults, pending},
                          {GameState::stateLanguage, pending}};
  struct Tap {
    int x, y;
    bool hits;
  };
  // Zone 5 (the right soft key) spans x 100 to 120, y 200 to 210.
  const Tap taps[] = {{101, 201, true},
                      {119, 209, true},
                      {100, 205, false},
                      {120, 205, false},
                      {110, 200, false},
                      {110, 210, false},
                      {0, 0, false}};
  nvtest::writable(GameState::skipWorldLogic) = 1;
  WorldState::phase = VanPhase::walk;
  GameState::winnerRow = -1;
  for (const State& state : states) {
    for (const Tap& tap : taps) {
      SCOPED_TRACE(::testing::Message() << int(state.state) << " at " << tap.x << "," << tap.y);
      GameState::heldKey = GameState::noKey;
      nvtest::writable(GameState::tickerRunning) = 0;
      Ticker::clearTicker();
      KeyInput::clearHotZones();
      KeyInput::setHotZone(5, 100, 200, 20, 10);
      nvtest::writable(GameState::gameState) = state.state;
      GameState::pendingKey = GameState::noKey;
      Pointer::handlePointer(tap.x, tap.y);
      EXPECT_EQ(state.handled(), tap.hits);
      if (!tap.hits) {
        EXPECT_EQ(GameState::pendingKey, GameState::noKey);
      }
    }
  }
}

// In level play a tap steers the selected person: the longer axis decides,
// a diagonal counts as vertical, and level play's keys hold the arrow.
TEST_F(PointerTest, SteersTheSelectedPerson) {
  nvtest::writable(GameState::gameState) = GameState::stateLevel;
  WorldState::phase = VanPhase::walk;
  PersonPtr walker = new Person(1);
  walker->x = 3;
  walker->y = 4;
  WorldState::selectedPerson = walker;
  int px = 0, py = 0;
  walker->getScreenPosition(px, py);
  struct Row {
    int dx, dy, key;
  };
  const Row rows[] = {{10, 5, 39}, {-10, 5, 37}, {5, 10, 40}, {5, -10, 38}, {6, 6, 40}, {-6, -6, 38}, {0, 0, 38}};
  for (const Row& row : rows) {
    GameState::heldKey = GameState::noKey;
    Pointer::handlePointer(px + row.dx, py + row.dy);
    EXPECT_EQ(GameState::pendingKey, row.key) << row.dx << "," << row.dy;
    EXPECT_EQ(GameState::heldKey, row.key) << row.dx << "," << row.dy;
  }
  WorldState::selectedPerson.release();
}

// The two top corners: the left one is the map menu (spot 8), the right one
// the break-in (spot 1); the edges toward the map do not belong to them.
TEST_F(PointerTest, CornerSpotsAtTheirEdges) {
  const int leftW = SpriteRows::spriteWidth(SpriteRows::spriteTopLeft);
  const int leftH = SpriteRows::spriteHeight(SpriteRows::spriteTopLeft);
  const int rightX = 240 - SpriteRows::spriteWidth(SpriteRows::spriteTopRight);
  struct Row {
    int x, y, spot;
  };
  const Row rows[] = {{0, 0, 8},
                      {leftW - 1, leftH - 1, 8},
                      {leftW, 0, 0},
                      {0, leftH, 0},
                      {rightX, 0, 1},
                      {239, 5, 1},
                      {rightX - 1, 5, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.x << "," << row.y);
    placeCursorAt(0);
    MapScreen::mapSpotPending = 0;
    Pointer::handlePointer(row.x, row.y);
    EXPECT_EQ(GameState::mapPlace, row.spot);
    EXPECT_EQ(MapScreen::mapSpotPending, row.spot != 0);
    EXPECT_EQ(GameState::cursorTargetX, GameTables::mapPlaces[row.spot][0]);
  }
}

// The tap rectangles of "res.dat" are shifted by the map's offset; left and
// top edges belong to them, right and bottom ones do not.
TEST_F(PointerTest, MapSpotRectangles) {
  for (int id = 1; id <= 4; ++id) offer(id, true);
  const int x0 = GameState::layoutX, y0 = GameState::layoutY;
  struct Row {
    int x, y, spot;
  };
  // Group 0 (the leader, spot 2) is 0, 58, 38 x 36; group 5 (person 1, spot 3) 101, 13, 21 x 74.
  const Row rows[] = {{x0, y0 + 58, 2},
                      {x0 + 37, y0 + 93, 2},
                      {x0 + 38, y0 + 70, 0},
                      {x0 + 10, y0 + 94, 0},
                      {x0 + 110, y0 + 20, 3},
                      {x0 + 60, y0 + 5, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.x << "," << row.y);
    placeCursorAt(0);
    WorldState::chosenPerson.release();
    Pointer::handlePointer(row.x, row.y);
    EXPECT_EQ(GameState::mapPlace, row.spot);
    if (row.spot >= 2) {
      EXPECT_EQ(WorldState::chosenPerson.get(), GameTables::persons->at(row.spot - 2).get());
      EXPECT_EQ(MapScreen::mapSpotPending, 1);
    }
  }
}

struct Box {
  int x, y, w, h;
};

// The composed map (no cursor, tag or bubble) as the map screen paints it.
nvtest::ImagePixels composedMap() {
  nvtest::writable(GameState::mapFullRepaint) = 1;
  MapScreen::paintMapScreen(qel::lcdui::DImage::createImage(240, 320)->getGraphics());
  return nvtest::ImagePixels(GameState::backImage);
}

Box mapBox() {
  return {GameState::layoutX,
          GameState::layoutY,
          SpriteRows::spriteWidth(SpriteRows::spriteTitle),
          SpriteRows::spriteHeight(SpriteRows::spriteTitle)};
}

// What a map person adds to the map: the pixels that differ without it.
Box personPicture(const nvtest::ImagePixels& with, const nvtest::ImagePixels& without) {
  const Box map = mapBox();
  int left = map.x + map.w, top = map.y + map.h, right = -1, bottom = -1;
  for (int x = map.x; x < map.x + map.w; ++x)
    for (int y = map.y; y < map.y + map.h; ++y)
      if (with.at(x, y) != without.at(x, y)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  return {left, top, right - left + 1, bottom - top + 1};
}

// The building at (x, y): the pixels joined to it that are not the ground, whose colours are
// those of the map's bottom row (the night and the streets running through it).
Box buildingAt(const nvtest::ImagePixels& map, int x, int y) {
  const Box box = mapBox();
  std::set<uint32_t> ground;
  for (int i = box.x; i < box.x + box.w; ++i) ground.insert(map.at(i, box.y + box.h - 1));
  if (ground.count(map.at(x, y))) return {x, y, 0, 0};
  std::set<std::pair<int, int>> seen{{x, y}};
  std::vector<std::pair<int, int>> open{{x, y}};
  Box found{x, y, 1, 1};
  while (!open.empty()) {
    const auto [px, py] = open.back();
    open.pop_back();
    const int left = std::min(found.x, px), top = std::min(found.y, py);
    found = {left, top, std::max(found.x + found.w, px + 1) - left, std::max(found.y + found.h, py + 1) - top};
    for (const auto& [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
      if (nx < box.x || nx >= box.x + box.w || ny < box.y || ny >= box.y + box.h) continue;
      if (ground.count(map.at(nx, ny)) || !seen.insert({nx, ny}).second) continue;
      open.push_back({nx, ny});
    }
  }
  return found;
}

// The middle of the place's tap rectangle, on the screen.
std::pair<int, int> spotMiddle(int place) {
  for (int g = 0; g < GameTables::resShortRows->length(); ++g)
    if (tables::placeOfSpotGroup[g] == place) {
      const qel::lang::DshortArray& r = *GameTables::resShortRows->at(g);
      return {GameState::layoutX + r.at(0) + r.at(2) / 2, GameState::layoutY + r.at(1) + r.at(3) / 2};
    }
  return {-1, -1};
}

// A tap on the corners and the middle of a place's picture selects that place: the buildings of
// the job, the leader and the planning, and each map person's figure.
TEST_F(PointerTest, TapsOnEveryPlacesPictureReachIt) {
  for (int id = 1; id <= 4; ++id) offer(id, true);
  const nvtest::ImagePixels map = composedMap();
  std::vector<std::pair<int, Box>> pictures;
  for (int place : {MapScreen::placeJobMenu, MapScreen::placeLeader, MapScreen::placePlanning}) {
    const auto [x, y] = spotMiddle(place);
    pictures.push_back({place, buildingAt(map, x, y)});
  }
  for (int id = 1; id <= 4; ++id) {
    offer(id, false);
    pictures.push_back({MapScreen::placeLeader + id, personPicture(map, composedMap())});
    offer(id, true);
  }
  for (const auto& [place, box] : pictures) {
    ASSERT_GT(box.w * box.h, 100) << "place " << place << " has a picture";
    const std::pair<int, int> taps[] = {{box.x, box.y},
                                        {box.x + box.w - 1, box.y},
                                        {box.x, box.y + box.h - 1},
                                        {box.x + box.w - 1, box.y + box.h - 1},
                                        {box.x + box.w / 2, box.y + box.h / 2}};
    for (const auto& [x, y] : taps) {
      SCOPED_TRACE(::testing::Message() << "place " << place << " tapped at " << x << "," << y);
      placeCursorAt(MapScreen::placeBreakIn);
      MapScreen::mapSpotPending = 0;
      Pointer::handlePointer(x, y);
      EXPECT_EQ(GameState::mapPlace, place);
      EXPECT_EQ(MapScreen::mapSpotPending, 1);
    }
  }
}

TEST_F(PointerTest, JailedOrAbsentPersonsCannotBeTapped) {
  for (int id = 1; id <= 4; ++id) offer(id, true);
  const int x = GameState::layoutX + 100, y = GameState::layoutY + 20;
  GameTables::jailedPersons->addElement(GameTables::persons->at(1));
  Pointer::handlePointer(x, y);
  EXPECT_EQ(GameState::mapPlace, 0);
  EXPECT_EQ(MapScreen::mapSpotPending, 0);
  GameTables::jailedPersons->removeAllElements();
  offer(1, false);
  Pointer::handlePointer(x, y);
  EXPECT_EQ(GameState::mapPlace, 0);
}

// The cursor left on a place the level does not open, as another game
// left it: neither the select key, nor a tap on it, nor the hire from a
// window of its person acts on it.
TEST_F(PointerTest, APlaceTheLevelDoesNotOpenNeverActs) {
  offer(1, false);
  placeCursorAt(3);
  WorldState::chosenPerson = GameTables::persons->at(1);
  GameState::pendingKey = KeyInput::selectKey;
  MapScreen::updateMapScreen();
  EXPECT_EQ(GameState::gameState, GameState::stateMapScreen) << "no window of Milo";
  Pointer::handlePointer(GameState::layoutX + 100, GameState::layoutY + 20);
  EXPECT_EQ(GameState::gameState, GameState::stateMapScreen) << "no window of Milo";

  closeWindow(2, new qel::lang::DShort(124));
  EXPECT_FALSE(GameTables::activePersons->contains(GameTables::persons->at(1)));
  EXPECT_EQ(GameState::shopMode, 0);
}

// A second tap on the selected spot acts at once.
TEST_F(PointerTest, TappingTheSelectedSpotActivatesIt) {
  placeCursorAt(1);
  Pointer::handlePointer(239, 2);
  EXPECT_EQ(GameState::pendingTransition, Transition{1});
}

// Without the spot rectangles of "res.dat" a tap on the map does nothing.
TEST_F(PointerTest, MapWithoutSpotRectanglesIgnoresTaps) {
  const int x = GameState::layoutX + 10, y = GameState::layoutY + 80;
  nvtest::writable(GameTables::resShortRows) = new qel::lang::DshortArray2d(7);
  Pointer::handlePointer(x, y);
  EXPECT_EQ(GameState::mapPlace, 0);
  nvtest::writable(GameTables::resShortRows).release();
  Pointer::handlePointer(x, y);
  EXPECT_EQ(GameState::mapPlace, 0);
}

// Cells of 20 pixels with gaps of 5 from (30, 100).
TEST_F(PointerTest, ShopGridTaps) {
  nvtest::writable(GameState::shopMode) = 1;
  MapScreen::shopGridX = 30;
  MapScreen::shopGridY = 100;
  nvtest::writable(MapScreen::shopGapX) = 5;
  nvtest::writable(MapScreen::shopGapY) = 5;
  for (int i = 0; i < 12; ++i) GameTables::shopGrid[i % 6][i / 6] = static_cast<int8_t>('h' + i);
  WorldState::chosenPerson = GameTables::persons->at(1);
  struct Row {
    int x, y, column, row;
  };
  const Row rows[] = {{80, 101, 2, 0}, {179, 149, 5, 1}, {180, 101, 5, 1}, {80, 150, 5, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.x << "," << row.y);
    gamelib::ScreenCanvas::keyPressedFlag = 1;
    Pointer::handlePointer(row.x, row.y);
    EXPECT_EQ(GameState::shopColumn, row.column);
    EXPECT_EQ(GameState::shopRow, row.row);
    EXPECT_EQ(gamelib::ScreenCanvas::keyPressedFlag, 0);
  }
  // A second tap on the selected cell buys its item ('s', price 500).
  GameTables::levelTable[GameState::levelNumber - 1][13 + 11] = 1;
  Pointer::handlePointer(179, 149);
  EXPECT_EQ(person(1).pockets[0], 's');
  EXPECT_EQ(GameState::money, 3500);
}

TEST_F(PointerTest, LanguageRows) {
  nvtest::writable(GameState::gameState) = GameState::stateLanguage;
  nvtest::writable(GameState::langRowX) = 20;
  nvtest::writable(GameState::langRowWidth) = 200;
  nvtest::writable(GameState::langListTop) = 100;
  nvtest::writable(GameState::langRowHeight) = 30;
  const int n = gamelib::LangInfo::languageCount();
  ASSERT_GE(n, 1);
  struct Row {
    int x, y, chosen;
  };
  const Row rows[] = {{20, 100, 0},
                      {219, 129, 0},
                      {219, 100 + 30 * n - 1, n - 1},
                      {220, 110, -1},
                      {19, 110, -1},
                      {50, 100 + 30 * n, -1}};
  for (const Row& row : rows) {
    GameState::languageIndex = 5;
    Pointer::handlePointer(row.x, row.y);
    EXPECT_EQ(GameState::languageIndex, row.chosen >= 0 ? row.chosen : 5) << row.x << "," << row.y;
  }
}

// In a window a tap on an item selects it.
TEST_F(PointerTest, DialogItems) {
  GameDialogs::showMapMenu();
  DialogWindow::prepareDialog(0);
  ASSERT_EQ(GameState::gameState, GameState::stateDialog);
  ASSERT_EQ(DialogWindow::itemIds->length(), 3);
  const int second = DialogWindow::contentY + DialogWindow::itemRowHeight(0) + 1;
  Pointer::handlePointer(DialogWindow::contentX + 5, second);
  EXPECT_EQ(DialogWindow::selection, 1);
}

// Touch mode follows "input.touchscreen": a Pocket PC has a pen, a
// smartphone only when the platform reports a pointing device.
// The game starts on the language screen, laid out in the device's font.
TEST_F(PointerTest, TouchModeIsWhatTheDeviceReports) {
  gamelib::ScreenCanvas::loadFonts(u"");
  struct Row {
    const char16_t* platform;
    bool pointer;
    uint8_t touch;
  };
  const Row rows[] = {{u"PocketPC", false, 1}, {u"SmartPhone", false, 0}, {u"SmartPhone", true, 1}};
  for (const Row& row : rows) {
    wce::DeviceProfile device;
    device.platformType = row.platform;
    device.touchScreen = row.pointer;
    wce::ScopedDeviceProfile profile(device);
    nvtest::writable(GameState::touchInput) = 7;
    GameState::arrowUp.release();
    MainCanvas::init(new MainCanvas());
    EXPECT_EQ(GameState::touchInput, row.touch);
    EXPECT_EQ(GameState::arrowUp.get() != nullptr, row.touch == 1);
    EXPECT_EQ(GameState::gameState, GameState::stateLanguage);
    MainCanvas::instance.release();
  }
  gamelib::ScreenCanvas::releaseFonts();
}

}  // namespace
}  // namespace nvx
