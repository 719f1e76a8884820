/*
 * Paints level play. paintLevel runs each frame, and makeTrailImage must first create the
 * off-screen trailImage the size of the screen. While sceneDirty, paintScene rebuilds the static
 * picture into trailImage: the cells, wall edges in a run, and trails, vehicle and bombs in
 * planning. Each frame then copies the image and draws the moving bombs, persons, vehicle, bar
 * status, clock and touch controls over it. sceneDirtyAgain keeps the scene dirty for one more
 * frame. sceneRebuilt marks the frame whose image was redrawn, so the bar and the plan vehicle are
 * painted only then.
 */
#include "nvx/src/play/ViewScene.h"

#include <algorithm>

#include "lang/DExceptionBase.h"
#include "lang/DInteger.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/LevelView.h"
#include "nvx/src/world/Offers.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DEnumeration.h"
#include "util/DHashtable.h"

namespace nvx {

using qel::lcdui::DGraphicsPtr;

namespace {

// Error code thrown when selectionIndex names no crew member.
constexpr uint32_t selectionOutOfRange = 0x05800001u;
// Cell classes below 13 count as walls, and those from 13 up as floors.
constexpr int32_t firstFloor = 13;

// Packs x above the low byte of y; for example, (3, 5) gives 0x305. y must fit in a byte for keys
// to stay distinct.
int32_t keyOf(int32_t x, int32_t y) { return (x << 8) | (y & 0xff); }

RoomObject* objectAt(const qel::util::DHashtablePtr& table, int32_t x, int32_t y) {
  return table ? static_cast<RoomObject*>(table->get(keyOf(x, y))) : nullptr;
}

// Unchecked; callers loop only below the crew size.
Person* crewAt(int32_t i) { return static_cast<Person*>(GameTables::activePersons->elementAt(i)); }

// A cell class drawn as a neighbour's floor: walls and the floors that stand
// for their axis are folded onto the plain floors 13 and 16.
int32_t edgeFrame(int32_t v, bool horizontal) {
  if (horizontal && (v == 14 || v == 15)) return 13;
  if (!horizontal && (v == 17 || v == 18)) return 16;
  return v;
}

// A wall on the diagonal shows as floor 16 in the corner quarter. The axis floors fold as in
// edgeFrame, for both axes.
int32_t cornerFrame(int32_t v) {
  if (v < firstFloor) return 16;
  if (v == 14 || v == 15) return 13;
  if (v == 17 || v == 18) return 16;
  return v;
}

}  // namespace

// The old graphics are released before the image is replaced. Visible cells are recomputed for the
// screen size. paintLevel does nothing until this has run.
void ViewScene::makeTrailImage() {
  WorldState::trailGraphics.release();
  WorldState::trailImage = qel::lcdui::DImage::createImage(GameState::screenWidth, GameState::screenHeight);
  WorldState::trailGraphics = WorldState::trailImage->getGraphics();
  LevelView::computeVisibleCells();
}

// Throws instead of returning null when the index names nobody.
Person* ViewScene::selectedFromIndex() {
  const int32_t i = GameState::selectionIndex;
  if (!GameTables::activePersons || i >= GameTables::activePersons->size())
    throw qel::lang::DExceptionBase(selectionOutOfRange);
  return static_cast<Person*>(GameTables::activePersons->elementAt(i));
}

std::string ViewScene::stepClockText(int32_t steps) {
  // For example, 125 gives minutes 2 and seconds 5, shown as "2:05".
  const int32_t minutes = steps / 60, seconds = steps - 60 * minutes;
  return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void ViewScene::paintLevel(const DGraphicsPtr& g) {
  if (!WorldState::trailGraphics) return;
  const int32_t sw = GameState::screenWidth, sh = GameState::screenHeight;
  if (WorldState::sceneDirty) {
    GameState::mapPainting = 1;
    const int32_t c = GameState::cellSize;
    // When the map is smaller than the view, the whole image is first filled with the run or
    // planning background.
    if (WorldState::mapWidth * c < sw || WorldState::mapHeight * c < LevelView::mapAreaHeight) {
      const DGraphicsPtr& t = WorldState::trailGraphics;
      t->setColor(static_cast<uint32_t>(GameState::runMode() ? runningBackground : planningBackground));
      t->setClip(0, 0, sw, sh);
      t->fillRect(0, 0, sw, sh);
    }
  }
  // Bombs and the vehicle overlay go under the persons and the run vehicle over them. The bar
  // status, the clock and the touch controls come last.
  paintScene(g);
  if (GameState::runMode()) {
    paintBombs(g);
    paintVehicleOverlay(g);
  }
  paintPersons(g);
  if (GameState::runMode()) paintVehicle(g);
  paintBarStatus(g);
  paintStepClock(g);
  if (GameState::touchInput) {
    g->setClip(0, 0, sw, sh);
    if (WorldState::selectedPerson)
      paintPersonButtons(g);
    else
      paintScrollArrows(g);
  }
  // sceneRebuilt lasts one frame. A set sceneDirtyAgain is consumed instead of sceneDirty, so the
  // scene is rebuilt on the next frame as well.
  WorldState::sceneRebuilt_ = 0;
  if (WorldState::sceneDirtyAgain) {
    WorldState::sceneDirtyAgain_ = 0;
  } else {
    WorldState::sceneDirty = 0;
  }
  GameState::mapPainting = 0;
}

void ViewScene::paintScene(const DGraphicsPtr& g) {
  if (WorldState::sceneDirty) {
    WorldState::sceneRebuilt_ = 1;
    const int32_t c = std::max<int32_t>(GameState::cellSize, 1);
    const int32_t tiles = GameState::runMode() ? runTileSprite : tileSprite;
    // Visible cell range from the scroll origin, plus 2 for partly shown cells. For example, cell
    // 16 and origin -40 give x0 = 2 and x1 = visibleColumns + 4.
    const int32_t x0 = -(WorldState::mapOriginX / c);
    const int32_t x1 = WorldState::visibleColumns + x0 + 2;
    const int32_t y0 = -(WorldState::mapOriginY / c);
    const int32_t y1 = WorldState::visibleRows + y0 + 2;
    // The edges go down before the cells, so the cell sprites are drawn over them.
    if (GameState::runMode()) paintWallEdges(x0, x1, y0, y1, tiles);
    paintCells(x0, x1, y0, y1, tiles);
    // In planning, trails, vehicle and bombs go into the image and are redrawn only on a rebuild;
    // in a run paintLevel draws them every frame.
    if (GameState::planMode()) {
      WorldState::trailGraphics->setClip(0, 0, GameState::screenWidth, GameState::screenHeight);
      paintPlanTrails(x0, x1, y0, y1);
      paintVehicle(WorldState::trailGraphics);
      paintBombs(WorldState::trailGraphics);
    }
  }
  // The bar is drawn into the image only on a rebuild; paintBarStatus copies it out each frame.
  if (WorldState::sceneRebuilt) paintBar(WorldState::trailGraphics, false);
  // shakeOffset shifts the whole picture up.
  g->drawImage(WorldState::trailImage, 0, -WorldState::shakeOffset, 0, 0);
}

void ViewScene::paintWallEdges(int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t tiles) {
  const DGraphicsPtr& t = WorldState::trailGraphics;
  const int32_t c = GameState::cellSize, half = c / 2;
  // Cuts {left, right, top, bottom} that leave the half toward a direction
  // (left, up, right, down) and the quarter toward a corner (top-left,
  // top-right, bottom-right, bottom-left).
  static constexpr int32_t halfCuts[4][4] = {{0, 1, 0, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 0, 1, 0}};
  static constexpr int32_t quarterCuts[4][4] = {{0, 1, 0, 1}, {1, 0, 0, 1}, {1, 0, 1, 0}, {0, 1, 1, 0}};
  // Only wall cells on the map get edges.
  const int32_t xs = std::max(x0, 0), xe = std::min<int32_t>(x1, WorldState::mapWidth);
  const int32_t ys = std::max(y0, 0), ye = std::min<int32_t>(y1, WorldState::mapHeight);
  for (int32_t x = xs; x < xe; ++x) {
    for (int32_t y = ys; y < ye; ++y) {
      if (WorldRules::cellClass(x, y, false) >= firstFloor) continue;
      const int32_t px = WorldState::mapOriginX + x * c, py = WorldState::mapOriginY + y * c;
      bool corners[4] = {false, false, false, false};
      // Directions run left, up, right, down. A floor neighbour's frame covers the half of the
      // wall cell toward it and marks the two corners on that side. For example, d 0 (left) marks
      // top-left and bottom-left.
      for (int32_t d = 0; d < 4; ++d) {
        int32_t v =
            WorldRules::cellClass(x + GameTables::directionSteps[0][d], y + GameTables::directionSteps[1][d], true);
        if (v < firstFloor) continue;
        // Left and right neighbours use the horizontal fold.
        v = edgeFrame(v, d == 0 || d == 2);
        const auto& cut = halfCuts[d];
        SpriteDrawing::drawSprite(t, tiles, v, px, py, cut[0] * half, cut[1] * half, cut[2] * half, cut[3] * half);
        corners[d] = true;
        corners[(d + 3) % 4] = true;
      }
      // A corner that no half has covered gets a quarter in the frame of its diagonal neighbour.
      for (int32_t k = 0; k < 4; ++k) {
        if (corners[k]) continue;
        const int32_t v = cornerFrame(
            WorldRules::cellClass(x + GameTables::diagonalSteps[0][k], y + GameTables::diagonalSteps[1][k], true));
        const auto& cut = quarterCuts[k];
        SpriteDrawing::drawSprite(t, tiles, v, px, py, cut[0] * half, cut[1] * half, cut[2] * half, cut[3] * half);
      }
    }
  }
}

void ViewScene::paintCells(int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t tiles) {
  const DGraphicsPtr& t = WorldState::trailGraphics;
  const int32_t c = GameState::cellSize;
  const bool run = GameState::runMode();
  // Alarm marks are shown only in planning, when links exist and the alarm plan is not offered.
  const bool alarmsShown = !run && GameTables::alarmLinks && !Offers::alarmPlanOffered();
  for (int32_t x = x0; x < x1; ++x) {
    for (int32_t y = y0; y < y1; ++y) {
      const bool onMap = x >= 0 && y >= 0 && x < WorldState::mapWidth && y < WorldState::mapHeight;
      // Off-map cells show 16 in a run and 13 in planning.
      int32_t value = run ? 16 : firstFloor;
      if (onMap) {
        value = WorldState::grid[x][y];
        // Planning shows every floor as plain floor 13.
        if (!run && value >= firstFloor) value = firstFloor;
      }
      RoomObject* object = onMap ? objectAt(GameTables::roomObjects, x, y) : nullptr;
      const bool openGround = object && (object->type == tables::doorKind || object->type == tables::steelDoorKind);
      const int32_t px = WorldState::mapOriginX + x * c, py = WorldState::mapOriginY + y * c;
      // In a run, door and steel-door cells skip the tile so only the door object shows. Planning
      // lays floor 13 under every tile.
      if (!(run && openGround)) {
        if (!run) SpriteDrawing::drawSpriteFrame(t, tiles, firstFloor, px, py);
        SpriteDrawing::drawSpriteFrame(t, tiles, value, px, py);
      }
      if (alarmsShown && onMap) {
        // The link holds the table key of its box, and the mark's frame is 15 plus the box's
        // amount.
        if (auto* link = static_cast<qel::lang::DInteger*>(GameTables::alarmLinks->get(keyOf(x, y)))) {
          // A guarded cell whose box is missing keeps no mark.
          if (auto* box = static_cast<RoomObject*>(GameTables::roomObjects->get(link->intValue())))
            SpriteDrawing::drawSpriteFrame(t, tiles, 15 + box->amount, px, py);
        }
      }
      // The object is drawn last, over its cell's tile and mark.
      if (object) object->paint(t);
    }
  }
}

// Goes over each person's steps before stepIndex. A walk step in view draws a line of dots from
// the cell centre toward its direction, in the person's colour. Offsetting by p.id keeps the
// crew's trails apart. For the selected person it also adds to planLoad the loot weight of each
// new take.
void ViewScene::paintPlanTrails(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  if (!GameTables::activePersons) return;
  const DGraphicsPtr& t = WorldState::trailGraphics;
  const int32_t c = GameState::cellSize, h = c / 2;
  // Trail dots advance by a twelfth of a cell; a cell below 12 pixels still moves them on.
  const int32_t advance = std::max(c / 12, 1);
  // Dots are 4 pixels on screens higher than 400, otherwise 2.
  const int32_t dot = GameState::screenHeight > 400 ? 4 : 2;
  const Person* selected = Person::selected();
  for (int32_t i = 0; i < GameTables::activePersons->size(); ++i) {
    Person& p = *crewAt(i);
    // Everyone's planLoad restarts at the current load; only the selected person's grows.
    p.planLoad = p.load;
    const bool forecast = selected && selected->id == p.id;
    // counted holds the last take step's packed value, so repeated identical take steps count the
    // loot once. Any other step resets it.
    int32_t counted = -1;
    for (int32_t s = 0; s < WorldState::stepIndex && s < p.steps->size(); ++s) {
      const Path& step = *static_cast<Path*>(p.steps->elementAt(s));
      const int32_t action = step.getAction();
      if (action == Path::Walk && step.x >= x0 && step.x < x1 && step.y >= y0 && step.y < y1) {
        const int32_t dx = GameTables::directionSteps[0][step.getDirection()];
        const int32_t dy = GameTables::directionSteps[1][step.getDirection()];
        t->setColor(static_cast<uint32_t>(GameTables::colourTable[p.id]));
        const int32_t bx = WorldState::mapOriginX + step.x * c + h + p.id - 1;
        const int32_t by = WorldState::mapOriginY + step.y * c + h + p.id - 1;
        // Draws c / advance dots; for example, c 24 gives advance 2 and 12 dots.
        for (int32_t k = 0; k < c; k += advance) t->fillRect(bx + k * dx, by + k * dy, dot, dot);
      }
      if (forecast) {
        const int32_t slot = step.getItemSlot();
        // A work step counts as taking when its pocket holds the code 's'.
        const bool takes =
            action == Path::Take || (action == Path::Work && slot < p.pockets->length() && p.pockets[slot] == 's');
        if (!takes) {
          counted = -1;
        } else if (step.packed() != counted) {
          counted = step.packed();
          // The person is moved to the step's cell and facing to ask objectInFront, then put back.
          const int8_t px = p.x, py = p.y;
          const int32_t pd = p.direction;
          p.x = step.x;
          p.y = step.y;
          p.direction = step.getDirection();
          const RoomObject* target = WorldRules::objectInFront(p);
          p.x = px;
          p.y = py;
          p.direction = pd;
          // Weight is added only for loot content with an amount left that lootPlannable allows.
          if (target && tables::isLootKind(target->content) && target->amount > 0 &&
              Offers::lootPlannable(target->content))
            p.planLoad =
                static_cast<int8_t>(p.planLoad + GameTables::lootTable[target->content][tables::lootWeightColumn]);
        }
      }
      // Reaching the exit cell brings planLoad back to the current load.
      if (step.x == WorldState::exitX && step.y == WorldState::exitY) p.planLoad = p.load;
    }
  }
}

void ViewScene::paintPersons(const DGraphicsPtr& g) {
  // Cleared before the persons paint. paintVehicleOverlay runs earlier in paintLevel, so it sees
  // the values as they stood after the previous frame.
  WorldState::exitMoveSouth = 0;
  WorldState::exitMoveNorth = 0;
  if (GameTables::activePersons)
    for (int32_t i = 0; i < GameTables::activePersons->size(); ++i) crewAt(i)->paint(g);
  // During departure, jailed persons are drawn too, with action 0, except those already jailed
  // when the run was set up.
  if ((WorldState::phase == VanPhase::departure || WorldState::phase == VanPhase::departureLeave) &&
      GameTables::jailedPersons) {
    for (int32_t i = 0; i < GameTables::jailedPersons->size(); ++i) {
      qel::lang::DObjectPtr jailed = GameTables::jailedPersons->elementAt(i);
      if (GameTables::jailedAtRunSetUp && GameTables::jailedAtRunSetUp->contains(jailed)) continue;
      auto* p = static_cast<Person*>(jailed.get());
      p->action = 0;
      p->paint(g);
    }
  }
}

void ViewScene::paintBombs(const DGraphicsPtr& g) {
  if (!GameTables::bombs || GameTables::bombs->size() == 0) return;
  const bool run = GameState::runMode();
  for (qel::util::DEnumerationPtr e = GameTables::bombs->elements(); e->hasMoreElements();) {
    auto* bomb = static_cast<RoomObject*>(e->nextElement());
    // In planning, a bomb shows from 5 steps before its openStamp; for example, openStamp 40 shows
    // from step 35.
    if (run || bomb->openStamp - 5 <= WorldState::stepIndex) bomb->paint(g);
  }
}

void ViewScene::paintVehicle(const DGraphicsPtr& g) {
  // The vehicle never reaches below the map area.
  const int32_t cutBottom =
      std::max(0, SpriteRows::spriteHeight(planVehicleSprite) - LevelView::mapAreaHeight + WorldState::vehicleY);
  if (GameState::runMode()) {
    SpriteDrawing::drawSprite(
        g, WorldRules::vehicleSprite, 0, WorldState::vehicleX, WorldState::vehicleY, 0, 0, 0, cutBottom);
    SpriteDrawing::drawSpriteFrame(g, policeSprite, 0, WorldState::policeOffset, WorldState::policeY);
  } else if (WorldState::sceneRebuilt && WorldState::vehicleY <= LevelView::mapAreaHeight) {
    SpriteDrawing::drawSprite(g, planVehicleSprite, 0, WorldState::vehicleX, WorldState::vehicleY, 0, 0, 0, cutBottom);
    g->setClip(0, 0, GameState::screenWidth, GameState::screenHeight);
  }
}

// Overlays A and B sit at fixed offsets from the vehicle, and B is raised by its own height. The
// exit flags choose their frames.
void ViewScene::paintVehicleOverlay(const DGraphicsPtr& g) {
  if (GameState::planMode()) return;
  SpriteDrawing::drawSpriteFrame(g,
                                 WorldState::exitMoveSouth ? vehicleOverlayA1 : vehicleOverlayA0,
                                 0,
                                 WorldState::vehicleX + GameState::overlayAX,
                                 WorldState::vehicleY + GameState::overlayAY);
  const int32_t b = WorldState::exitMoveNorth ? vehicleOverlayB1 : vehicleOverlayB0;
  SpriteDrawing::drawSpriteFrame(g,
                                 b,
                                 0,
                                 WorldState::vehicleX + GameState::overlayBX,
                                 WorldState::vehicleY + GameState::overlayBY - SpriteRows::spriteHeight(b));
}

}  // namespace nvx
