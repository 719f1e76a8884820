/*
 * Positions the view over the map. moveAxis computes one axis's pixel origin. centerViewOn applies
 * it to both axes and, when either changes, writes mapOriginX_/Y_, steps the vehicle and marks the
 * scene dirty. computeVisibleCells sets mapAreaHeight_, which serves as the vertical screen size,
 * so it must run before any vertical move.
 */
#include "nvx/src/world/LevelView.h"

#include <algorithm>

#include "nvx/src/input/KeyInput.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/world/WorldRules.h"

namespace nvx {

namespace {

// One axis of the view: the new origin for the cell (or pixel amount) arg
// on a screen of size with the map's cells, the origin now at origin.
int32_t moveAxis(int32_t arg, int32_t size, int32_t origin, int32_t cells, bool center, bool forceCenter,
                 bool relative) {
  const int32_t c = GameState::cellSize, half = c / 2, total = cells * c;
  // A map no larger than the screen is centred whatever arg is: 10 cells of 16 pixels on 240
  // pixels give (240 - 160) / 2 = 40.
  if (total <= size) return (size - total) / 2;
  int32_t next = origin;
  if (relative) {
    // In relative mode arg is a pixel amount, and the origin moves the opposite way.
    next = origin - arg;
  } else if (center) {
    next = size / 2 - c * arg - half;
  } else {
    // Without centring, the view moves only when the cell's screen position p comes within about
    // one and a half cells of the far edge (unless the map's end is already showing) or within
    // half a cell of the near edge; otherwise the origin is kept.
    const int32_t p = origin + c * arg;
    if (p > size - c - half && origin > size - total)
      next = (1 - arg) * c;
    else if (p < half)
      next = size - (arg + 2) * c;
    else
      return origin;
  }
  if (next == origin) return origin;
  // forceCenter replaces the computed move with centring on arg, but only once some move was
  // needed.
  if (forceCenter) next = size / 2 - c * arg - half;
  // Keeps the map covering the screen: with size 240 and total 320 the origin stays between -80
  // and 0.
  return std::clamp(next, size - total, 0);
}

}  // namespace

void LevelView::computeVisibleCells() {
  // At least 1, so the divisions cannot be by zero before a cell size is set.
  const int32_t c = std::max<int32_t>(GameState::cellSize, 1);
  WorldState::visibleColumns_ = GameState::screenWidth / c;
  WorldState::visibleRows_ = GameState::screenHeight / c;
  const int32_t bar = GameTables::spriteTable ? SpriteRows::spriteHeight(SpriteRows::spriteBottomBar) : 0;
  mapAreaHeight_ = GameState::screenHeight - bar;
}

void LevelView::invalidateScene() {
  KeyInput::clearHotZones();
  WorldState::sceneDirty = 1;
  // During a paint, a second flag asks for one more rebuild after the paint in progress.
  if (GameState::mapPainting) WorldState::sceneDirtyAgain_ = 1;
}

void LevelView::centerViewOn(int32_t column, int32_t row, bool center, bool forceCenter, bool relative) {
  const int32_t x = moveAxis(
      column, GameState::screenWidth, WorldState::mapOriginX, WorldState::mapWidth, center, forceCenter, relative);
  const int32_t y =
      moveAxis(row, mapAreaHeight, WorldState::mapOriginY, WorldState::mapHeight, center, forceCenter, relative);
  if (x == WorldState::mapOriginX && y == WorldState::mapOriginY) return;
  WorldState::mapOriginX_ = x;
  WorldState::mapOriginY_ = y;
  WorldRules::stepVehicle();
  invalidateScene();
}

void LevelView::scrollView(int32_t direction) {
  // Pixel amounts for relative mode; for direction 2, row -halfHeight gives origin + halfHeight,
  // so the map moves down and the view shows what lies above.
  const int32_t halfHeight = mapAreaHeight >> 1, halfWidth = GameState::screenWidth >> 1;
  switch (direction) {
    case 2: centerViewOn(0, -halfHeight, false, false, true); break;
    case 3: centerViewOn(0, halfHeight, false, false, true); break;
    case 4: centerViewOn(-halfWidth, 0, false, false, true); break;
    case 5: centerViewOn(halfWidth, 0, false, false, true); break;
    default: break;
  }
}

void LevelView::centerViewOnExit() { centerViewOn(WorldState::exitX, WorldState::exitY, true, false, false); }

}  // namespace nvx
