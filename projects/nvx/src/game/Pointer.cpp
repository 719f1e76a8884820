/*
 * Turns a pen press at screen coordinates into the game's own key handling. handlePointer first
 * asks KeyInput for a touch zone, and a hit sends that zone's key code through
 * StateMachine::update. Otherwise it dispatches on gameState. Most paths either set
 * GameState::pendingKey and call the state's usual key handler, or move the map selection and
 * cursor target directly, so pen and keys end up in the same screen logic.
 */
#include "nvx/src/game/Pointer.h"

#include <cstdlib>

#include "gamelib/ScreenCanvas.h"
#include "nvx/src/game/StateMachine.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/play/Keys.h"
#include "nvx/src/play/PausedRun.h"
#include "nvx/src/screens/LanguageScreen.h"
#include "nvx/src/screens/MapScreen.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/LevelView.h"
#include "nvx/src/world/Person.h"

namespace nvx {

using gamelib::ScreenCanvas;

namespace {

constexpr int32_t firstArrowZone = 14;
constexpr int32_t arrowZoneCount = 4;
// Scroll directions of the arrow zones 14 to 17: left, right, up, down.
constexpr int32_t arrowDirections[arrowZoneCount] = {4, 5, 2, 3};

// The comparisons are strict, so a point on a zone's edge is outside. Columns 0 to 3 are read as
// left, right, top and bottom.
bool inside(const qel::lang::DintArray& zone, int32_t x, int32_t y) {
  return zone.at(0) < x && x < zone.at(1) && zone.at(2) < y && y < zone.at(3);
}

// The tap is treated as a select key on the map screen and goes through the same update as a real
// key press.
void activateSelected() {
  GameState::pendingKey = KeyInput::selectKey;
  MapScreen::updateMapScreen();
}

}  // namespace

void Pointer::handlePointer(int32_t x, int32_t y) {
  const int32_t zone = KeyInput::hotZoneAt(x, y);
  // A touch zone wins over every state's own pen handling. The zone index picks its key from
  // keyCodeList.
  if (zone >= 0) {
    StateMachine::update(GameTables::keyCodeList->at(zone));
    return;
  }
  switch (GameState::gameState) {
    case GameState::stateLevel: steer(x, y); break;
    case GameState::stateDialog: DialogWindow::dialogPointer(x, y); break;
    case GameState::stateMapScreen:
      if (GameState::shopMode)
        gridPointer(x, y);
      else
        mapPointer(x, y);
      break;
    case GameState::stateLanguage: languagePointer(x, y); break;
    default: break;
  }
}

void Pointer::steer(int32_t x, int32_t y) {
  if (const Person* person = Person::selected()) {
    int32_t px = 0, py = 0;
    person->getScreenPosition(px, py);
    const int32_t dx = x - px, dy = y - py;
    // The axis with the larger distance from the selected person wins, and ties go to the vertical
    // axis. Example: a person at (50,50) and the pen at (80,60) give dx 30 and dy 10, so the key
    // is 39. The pen at (40,90) gives 40.
    GameState::pendingKey = std::abs(dx) > std::abs(dy) ? (dx > 0 ? 39 : 37) : (dy > 0 ? 40 : 38);
    LevelKeys::handleLevelKeys();
    return;
  }
  // With no person selected, releasing a held run takes the whole tap, and the arrows are not
  // checked.
  if (PausedRun::release()) return;
  for (int32_t i = 0; i < arrowZoneCount; ++i) {
    if (inside(*GameTables::hotZones->at(firstArrowZone + i), x, y)) {
      LevelView::scrollView(arrowDirections[i]);
      return;
    }
  }
}

int32_t Pointer::cornerSpot(int32_t x, int32_t y) {
  int32_t hit = -1;
  const int32_t leftW = SpriteRows::spriteWidth(SpriteRows::spriteTopLeft);
  // Both corners are tested, and the right one is tested last, so it wins where the two overlap.
  // The bounds are the corner sprites' sizes.
  if (0 <= x && x < leftW && 0 <= y && y < SpriteRows::spriteHeight(SpriteRows::spriteTopLeft))
    hit = MapScreen::placeMapMenu;
  const int32_t rightW = SpriteRows::spriteWidth(SpriteRows::spriteTopRight);
  if (GameState::screenWidth - rightW <= x && x < GameState::screenWidth && 0 <= y &&
      y < SpriteRows::spriteHeight(SpriteRows::spriteTopRight))
    hit = MapScreen::placeBreakIn;
  return hit;
}

void Pointer::mapPointer(int32_t x, int32_t y) {
  if (const int32_t corner = cornerSpot(x, y); corner >= 0) {
    tapSpot(corner);
    return;
  }
  // Each group row holds rectangles as runs of four shorts (left, top, width, height) relative to
  // the layout origin. The group index maps to a spot through placeOfSpotGroup, and groups beyond
  // that table are ignored.
  const qel::lang::DshortArray2dPtr& groups = GameTables::resShortRows;
  if (!groups) return;
  const int32_t groupCount = std::min<int32_t>(groups->length(), std::size(tables::placeOfSpotGroup));
  for (int32_t g = 0; g < groupCount; ++g) {
    const qel::lang::DshortArrayPtr& rects = groups->at(g);
    if (!rects) continue;
    for (int32_t i = 0; i + 3 < rects->length(); i += 4) {
      const int32_t left = rects->at(i) + GameState::layoutX;
      const int32_t top = rects->at(i + 1) + GameState::layoutY;
      // The rectangle is half-open: its left and top edges are inside, its right and bottom edges
      // outside.
      if (x < left || x >= left + rects->at(i + 2) || y < top || y >= top + rects->at(i + 3)) continue;
      // Any hit resets the keys and clears pendingKey, even on a closed spot. For a closed spot
      // the scan then goes on with later rectangles.
      ScreenCanvas::resetKeys();
      const int32_t spot = tables::placeOfSpotGroup[g];
      GameState::pendingKey = GameState::noKey;
      if (!MapScreen::placeOpen(spot)) continue;
      if (spot == GameState::mapPlace) {
        activateSelected();
        return;
      }
      MapScreen::mapSpotPending = 1;
      selectSpot(spot);
      // Spots from placeLeader to placeLastPerson also choose the person at the same offset in
      // persons.
      if (spot >= MapScreen::placeLeader && spot <= MapScreen::placeLastPerson)
        WorldState::chosenPerson = GameTables::persons->at(spot - MapScreen::placeLeader);
      return;
    }
  }
}

void Pointer::tapSpot(int32_t spot) {
  if (spot == GameState::mapPlace) {
    activateSelected();
    return;
  }
  MapScreen::mapSpotPending = 1;
  selectSpot(spot);
}

void Pointer::selectSpot(int32_t spot) {
  GameState::mapPlace = static_cast<int8_t>(spot);
  const qel::lang::DintArray& place = *GameTables::mapPlaces->at(spot);
  // The target is the place's row in mapPlaces, already shifted into screen coordinates by the
  // layout step.
  GameState::cursorTargetX = place.at(GameState::placeXColumn);
  GameState::cursorTargetY = place.at(GameState::placeYColumn);
}

void Pointer::gridPointer(int32_t x, int32_t y) {
  const int32_t cell = SpriteRows::spriteWidth(SpriteRows::spriteShopItem);
  const int32_t stepX = cell + MapScreen::shopGapX;
  const int32_t stepY = cell + MapScreen::shopGapY;
  if (stepX > 0 && stepY > 0) {
    const int32_t dx = x - MapScreen::shopGridX;
    const int32_t dy = y - MapScreen::shopGridY;
    // Example: a cell width of 20, shopGapX of 4 and shopGridX of 10 give stepX 24, so a tap at x
    // 60 lands in column (60-10)/24 = 2. The row count is the item count divided by shopColumns,
    // rounded down.
    const int32_t column = dx / stepX;
    const int32_t row = dy / stepY;
    const int32_t rows = GameTables::itemTable->length() / MapScreen::shopColumns;
    if (0 <= column && column < MapScreen::shopColumns && 0 <= row && row < rows) {
      // Tapping the cell that is already selected acts as select. Tapping another cell only moves
      // the selection there.
      if (column == GameState::shopColumn && row == GameState::shopRow) {
        activateSelected();
      } else {
        GameState::shopColumn = column;
        GameState::shopRow = row;
        MapScreen::moveGridSelection(-1);
      }
    }
  }
  // The keys are reset after every grid tap, whether it hit a cell or not.
  ScreenCanvas::resetKeys();
}

void Pointer::languagePointer(int32_t x, int32_t y) {
  const int32_t row = LanguageScreen::languageRowAt(x, y);
  // A negative row means the tap hit no language row.
  if (row < 0) return;
  GameState::languageIndex = row;
  if (ScreenCanvas* canvas = ScreenCanvas::current()) {
    // The choice is committed with a synthetic press and release of the select key, so the
    // language screen handles it exactly as a key.
    canvas->keyPressed(KeyInput::selectKey);
    canvas->keyReleased(KeyInput::selectKey);
  }
}

}  // namespace nvx
