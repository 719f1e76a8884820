/*
 * Tests how the level view scrolls and centres the map on the screen. SetUp fixes the screen and
 * cell size, map() lays out a map of a given size and origin, and each test then calls
 * LevelView::scrollView or centerViewOn. It checks the resulting WorldState::mapOriginX/Y and the
 * sceneDirty flag. The origin is the screen position of the map's top-left corner, so it is zero
 * or negative whenever the map is larger than the view.
 */
#include <gtest/gtest.h>

#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/world/LevelView.h"
#include "tests/support/Writable.h"

namespace nvx {
namespace {

// A 240 x 320 screen of 24-pixel cells over a map of the given size.
class LevelViewTest : public ::testing::Test {
protected:
  // Every test gets a 240-pixel-wide screen with 24-pixel cells, and screen, view and map-area
  // heights of 320. The vertical clamps use the map-area height, which is why the bar test lowers
  // it.
  void SetUp() override {
    MainCanvas::initStatics();
    nvtest::writable(GameState::cellSize) = 24;
    nvtest::writable(GameState::screenWidth) = 240;
    nvtest::writable(GameState::screenHeight) = nvtest::writable(GameState::viewHeight) =
        nvtest::writable(LevelView::mapAreaHeight) = 320;
    WorldState::phase = VanPhase::walk;
    GameState::mapPainting = 0;
    nvtest::writable(WorldState::sceneDirtyAgain) = 0;
  }
  void TearDown() override { MainCanvas::releaseStatics(); }

  // Clears sceneDirty after placing the map, so each later check of sceneDirty sees only what the
  // call under test set.
  static void map(int columns, int rows, int originX, int originY) {
    WorldState::mapWidth = static_cast<int8_t>(columns);
    WorldState::mapHeight = static_cast<int8_t>(rows);
    nvtest::writable(WorldState::mapOriginX) = originX;
    nvtest::writable(WorldState::mapOriginY) = originY;
    WorldState::sceneDirty = 0;
  }
};

struct MoveCase {
  const char* what;
  int originX, column;
  bool center, force;
  int expectedX;
};

// The x axis of a 20-column map (480 pixels) on the 240-pixel screen; the
// origin stays within [-240, 0].
TEST_F(LevelViewTest, ACellNearAnEdgeTurnsThePageWithinTheMap) {
  // The map spans 20 * 24 = 480 pixels, so the lowest origin is 240 - 480 = -240. Centring column
  // 10 puts its middle (252) at the screen's middle (120), giving 120 - 252 = -132. Forcing column
  // 9 gives 120 - 228 = -108. At origin 0, column 9 covers 216..239, and the page turn to -192
  // moves it to x 24.
  const MoveCase cases[] = {
      {"cell within half a cell of the far edge: one cell from the near edge", 0, 9, false, false, -192},
      {"cell inside the view: no move", 0, 8, false, false, 0},
      {"cell within half a cell of the near edge: page back", -192, 8, false, false, 0},
      {"page turn past the map's end is clamped", -192, 17, false, false, -240},
      {"already at the map's end: no move", -240, 19, false, false, -240},
      {"page back clamped at the map's start", -48, 2, false, false, 0},
      {"centred on a cell", 0, 10, true, false, -132},
      {"centring near the start is clamped", -100, 1, true, false, 0},
      {"a page turn forced to centre", 0, 9, false, true, -108},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    map(20, 5, c.originX, 100);
    LevelView::centerViewOn(c.column, 0, c.center, c.force, false);
    EXPECT_EQ(WorldState::mapOriginX, c.expectedX);
    // sceneDirty is expected to be set exactly when the origin moved.
    EXPECT_EQ(WorldState::sceneDirty, c.expectedX != c.originX ? 1 : 0);
  }
}

TEST_F(LevelViewTest, AMapSmallerThanTheViewStaysCentredWhateverIsAsked) {
  for (int direction = 2; direction <= 5; ++direction) {
    map(8, 10, 24, 40);
    LevelView::scrollView(direction);
    LevelView::centerViewOn(7, 9, false, false, false);
    LevelView::centerViewOn(0, 0, true, true, false);
    // (240 - 192) / 2 = 24 and (320 - 240) / 2 = 40 are the origin map() already set, so none of
    // the calls may move it.
    EXPECT_EQ(WorldState::mapOriginX, (240 - 8 * 24) / 2);
    EXPECT_EQ(WorldState::mapOriginY, (320 - 10 * 24) / 2);
  }
}

TEST_F(LevelViewTest, ScrollingMovesHalfAViewAndStopsAtTheMapsEdges) {
  // Each scroll moves half the view: 120 across, 160 down. Direction 5 lowers x and 4 raises it; 3
  // lowers y and 2 raises it. From -240, direction 5 gives -360, then clamps at 240 - 720 = -480.
  // From -200, direction 2 gives -40, then clamps at 0.
  map(30, 30, -240, -200);
  LevelView::scrollView(5);
  EXPECT_EQ(WorldState::mapOriginX, -360);
  LevelView::scrollView(5);
  EXPECT_EQ(WorldState::mapOriginX, 240 - 30 * 24);
  LevelView::scrollView(4);
  EXPECT_EQ(WorldState::mapOriginX, -360);
  LevelView::scrollView(2);
  EXPECT_EQ(WorldState::mapOriginY, -40);
  LevelView::scrollView(2);
  EXPECT_EQ(WorldState::mapOriginY, 0);
  LevelView::scrollView(3);
  EXPECT_EQ(WorldState::mapOriginY, -160);
  EXPECT_EQ(WorldState::mapOriginX, -360);
}

// The bottom bar covers y 280..319: rows move and clamp within the 280
// pixels above it, never the full screen height.
TEST_F(LevelViewTest, TheVerticalAxisUsesTheMapAreaAboveTheBar) {
  nvtest::writable(LevelView::mapAreaHeight) = 280;
  map(5, 30, 0, 0);
  // Row 11 covers 264..287 and so crosses 280; the page turn moves it to y 24.
  LevelView::centerViewOn(0, 11, false, false, false);
  EXPECT_EQ(WorldState::mapOriginY, -240) << "row 11 lies under the bar: the page turns";
  map(5, 30, -400, -400);
  // Scrolling half the 280-pixel area would take -400 to -540, so the origin clamps at 280 - 720 =
  // -440.
  LevelView::scrollView(3);
  EXPECT_EQ(WorldState::mapOriginY, 280 - 30 * 24) << "the last row ends at the bar's top";
  map(5, 11, 0, 0);
  LevelView::centerViewOn(0, 0, true, false, false);
  EXPECT_EQ(WorldState::mapOriginY, (280 - 11 * 24) / 2) << "a map shorter than the area is centred in it";
}

TEST_F(LevelViewTest, AnInvalidationDuringAPaintIsKept) {
  // While a paint is in progress, invalidateScene also sets sceneDirtyAgain; once mapPainting is
  // clear, it sets only sceneDirty.
  GameState::mapPainting = 1;
  LevelView::invalidateScene();
  EXPECT_EQ(WorldState::sceneDirty, 1);
  EXPECT_EQ(WorldState::sceneDirtyAgain, 1);
  GameState::mapPainting = 0;
  nvtest::writable(WorldState::sceneDirtyAgain) = 0;
  LevelView::invalidateScene();
  EXPECT_EQ(WorldState::sceneDirtyAgain, 0);
}

}  // namespace
}  // namespace nvx
