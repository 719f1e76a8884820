/*
 * Person holds one crew member's cell, facing, current action, recorded plan of Path steps,
 * pockets, loot and carried load. While planning, control turns keys into a facing and a walk or
 * wait, useObject records steps through recordSteps and stamps the object worked on, and undoStep,
 * undoTo and undoAll take steps back and clear those stamps. During playback, playStep reads the
 * step at pathIndex, or the route table while the van departs, into action and direction, and
 * skipRepeats moves past repeated steps. The methods share WorldState's stepIndex, routeIndex,
 * target cell and exit cell. paint picks the planning or the running drawing, shifted by
 * paintOffset.
 */
#include "nvx/src/world/Person.h"

#include <algorithm>

#include "lang/DExceptionBase.h"
#include "lang/DInteger.h"
#include "lang/DObjectArray2d.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"
#include "microedition/lcdui/DPalette.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/ItemCodes.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/LevelView.h"
#include "nvx/src/world/Offers.h"
#include "nvx/src/world/ShopRules.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DHashtable.h"

namespace nvx {

namespace ExceptionCode = qel::lang::ExceptionCode;
using qel::lang::throwException;

namespace {

// Action codes kept in action and in each Path step; runningFrame also uses them as rows of
// animationFrames.
constexpr int8_t actionStand = 0;
constexpr int8_t actionWalk = 1;
constexpr int8_t actionWait = 2;
constexpr int8_t actionTake = 3;
constexpr int8_t actionWork = 4;
constexpr int8_t actionPlant = 5;

// direction & 3 picks a column of directionSteps, row 0 giving the x step and row 1 the y step;
// control sets 0 for left, 1 up, 2 right, 3 down.
int32_t stepX(int32_t direction) { return GameTables::directionSteps[0][direction & 3]; }
int32_t stepY(int32_t direction) { return GameTables::directionSteps[1][direction & 3]; }

// A pocket counts as holding an item unless its code is the empty-pocket code or 0.
bool holdsItem(int32_t code) { return code != ItemCodes::emptyPocket && code != 0; }

}  // namespace

// emptyPockets(false) fills every pocket with the empty-pocket code and zeroes load without paying
// anything back.
Person::Person(int32_t id)
    : id(id),
      steps(new qel::util::DVector(16)),
      loot(new qel::lang::DshortArray(tables::lootKinds)),
      pockets(new qel::lang::DbyteArray(tables::pocketCount)) {
  emptyPockets(false);
}

// Null when nothing is selected or the selected object is not a Person.
Person* Person::selected() { return dynamic_cast<Person*>(WorldState::selectedPerson.get()); }

bool Person::isWorking() const { return action == actionTake || action == actionWork || action == actionPlant; }

// The size checks come first, so on an empty plan even a negative i gives null; only a negative i
// on a plan with steps throws.
Path* Person::getStep(int32_t i) const {
  if (steps->size() == 0 || i >= steps->size()) return nullptr;
  if (i < 0) throwException(ExceptionCode::ArrayIndexOutOfBounds);
  return static_cast<Path*>(steps->elementAt(i));
}

// Although const, this writes the cell in front into WorldState's target and then bounds-checks it
// against the map size.
bool Person::computeTarget() const {
  WorldState::targetX_ = x + stepX(direction);
  WorldState::targetY_ = y + stepY(direction);
  return WorldState::targetX >= 0 && WorldState::targetX < WorldState::mapWidth && WorldState::targetY >= 0 &&
         WorldState::targetY < WorldState::mapHeight;
}

// Item codes whose index falls outside itemTable add nothing; the sum is cut to int8.
int8_t Person::getPocketsWeight() const {
  int32_t weight = 0;
  for (int32_t i = 0; i < tables::pocketCount; ++i) {
    const int32_t code = pockets[i];
    if (!holdsItem(code)) continue;
    const int32_t item = ItemCodes::itemIndex(code);
    if (item >= 0 && item < GameTables::itemTable->length())
      weight += GameTables::itemTable[item][tables::itemWeightColumn];
  }
  return static_cast<int8_t>(weight);
}

// n counts down at each filled pocket. Example: items in slots 0 and 2 with n = 1 skip slot 0 (n
// becomes 0) and return slot 2.
int32_t Person::nthFilledPocket(int32_t n) const {
  for (int32_t slot = 0; slot < tables::pocketCount; ++slot)
    if (holdsItem(pockets[slot]) && n-- == 0) return slot;
  return -1;
}

// stepTick counts twelfths of a cell. Example: cellSize 24 and stepTick 6 give 24*6/12 = 12 px,
// half a cell towards direction. A stunned walker is drawn in its own cell. A working person leans
// by the target type's reach, doubled on screens taller than 320.
void Person::paintOffset(int32_t& dx, int32_t& dy) const {
  dx = dy = 0;
  if (action == actionWalk && stunSteps < 1) {
    const int32_t distance = GameState::cellSize * stepTick / 12;
    dx = distance * stepX(direction);
    dy = distance * stepY(direction);
  } else if (isWorking() && target) {
    const int32_t reach =
        GameTables::objectTypeTable[target->type][tables::objectReachColumn] * (GameState::screenHeight > 320 ? 2 : 1);
    dx = stepX(direction) * reach;
    dy = stepY(direction) * reach;
  }
}

// The cell centre plus the offset, where paint uses the cell's corner.
void Person::getScreenPosition(int32_t& outX, int32_t& outY) const {
  int32_t dx, dy;
  paintOffset(dx, dy);
  outX = x * GameState::cellSize + GameState::cellSize / 2 + WorldState::mapOriginX + dx;
  outY = y * GameState::cellSize + GameState::cellSize / 2 + WorldState::mapOriginY + dy;
}

void Person::resetPlan() {
  // Entry 0, not the person's own: the routes are rewound by resetToStart.
  WorldState::routeIndex[0] = 0;
  // The plan is left as one step at the exit cell, with the person on it and unstunned.
  x = WorldState::exitX;
  y = WorldState::exitY;
  stunSteps = 0;
  steps->removeAllElements();
  steps->addElement(new Path(WorldState::exitX, WorldState::exitY, 0, 0, 0));
}

// The person's route and playback go back to step 0. Position and stepTick are taken from step 0
// only when the plan has one. load is recomputed from pockets alone, so loot weight added by
// takeLoot is dropped.
void Person::resetToStart() {
  WorldState::routeIndex[id] = 0;
  pathIndex = 0;
  action = actionStand;
  if (const Path* first = getStep(0)) {
    x = first->x;
    y = first->y;
    stepTick = 0;
  }
  busy = 0;
  target = nullptr;
  stunSteps = 0;
  load = getPocketsWeight();
}

// Writes n steps from stepIndex with the current action, facing and pocket slot, appending a fresh
// step at the next cell after each one. Step stepIndex + i must exist or it throws; with stepIndex
// on the plan's last step, each appended step is the one the next round writes. Example: walking
// right from x 3 with n 2 writes steps at x 3 and 4 and leaves a new last step at x 5.
void Person::recordSteps(int32_t n) {
  int32_t cx = x, cy = y;
  for (int32_t i = 0; i < n; ++i) {
    Path* step = getStep(WorldState::stepIndex + i);
    if (!step) throwException(ExceptionCode::ArrayIndexOutOfBounds);
    step->x = static_cast<int8_t>(cx);
    step->y = static_cast<int8_t>(cy);
    step->setAction(action);
    step->setDirection(static_cast<int8_t>(direction));
    step->setItemSlot(static_cast<int8_t>(pocketSlot));
    if (action == actionWalk) {
      cx += stepX(direction);
      cy += stepY(direction);
    }
    steps->addElement(new Path(cx, cy, 0, direction, 0));
  }
}

// While leaving, everyone waits. During departure each person follows their routeIndex entry of
// the route table until they stand on the exit or the route's routeSteps run out. Otherwise the
// step at pathIndex gives the action, and takePosition also moves the person onto its cell. Past
// the plan's end the person stands.
void Person::playStep(bool takePosition) {
  if (WorldState::phase == VanPhase::departureLeave) {
    action = actionWait;
  } else if (WorldState::phase == VanPhase::departure) {
    if (x == WorldState::exitX && y == WorldState::exitY) {
      action = actionStand;
    } else if (WorldState::routeIndex[id] < tables::routeSteps) {
      const auto* route = static_cast<const Path*>(GameTables::routeTable[id][WorldState::routeIndex[id]].get());
      action = static_cast<int8_t>(route->getAction());
      direction = route->getDirection();
    } else {
      action = actionStand;
    }
  } else if (const Path* step = getStep(pathIndex)) {
    action = static_cast<int8_t>(step->getAction());
    direction = step->getDirection();
    pocketSlot = step->getItemSlot();
    if (takePosition) {
      x = step->x;
      y = step->y;
    }
  } else {
    action = actionStand;
  }
}

void Person::skipRepeats(int32_t a, int32_t d) {
  // Leaves pathIndex on the first step that differs, the next one to play;
  // bounded by the plan, past whose end playStep answers "stand".
  while (action == a && direction == d && pathIndex <= steps->size()) {
    playStep(false);
    ++pathIndex;
  }
  // The last round read the first differing step and then incremented past it; this steps back
  // onto it.
  --pathIndex;
}

// The step before stepIndex gives the action and facing being taken back. For take, work or plant,
// the object in front becomes the target. For a plant, the target is instead the bomb on this
// cell: its effect is withdrawn from the neighbours (twice for a strong 'r' bomb, as when
// planted), and it leaves bombs.
void Person::undoStep() {
  pathIndex = static_cast<int16_t>(WorldState::stepIndex - 1);
  const bool fromFirstStep = pathIndex == 0;
  playStep(fromFirstStep);
  const int32_t a0 = action, d0 = direction, s0 = WorldState::stepIndex;

  bool clearOpen = false, clearTake = false;
  if (a0 == actionTake || a0 == actionWork || a0 == actionPlant) {
    target = WorldRules::objectInFront(*this);
    if (target) {
      clearTake = a0 == actionTake;
      clearOpen = a0 != actionTake;
      if (a0 == actionPlant) {
        target = static_cast<RoomObject*>(GameTables::bombs->get(WorldRules::cellKey(x, y)));
        if (target) {
          const bool strong = target->content == 'r';
          WorldRules::affectNeighbours(x, y, true, true, pathIndex + 6, strong, false);
          if (strong) WorldRules::affectNeighbours(x, y, true, true, pathIndex + 6, strong, true);
          GameTables::bombs->remove(WorldRules::cellKey(x, y));
        }
      }
    }
  }

  // Each round removes the last played step. The step that followed it, now at stepIndex, is
  // rewritten as a stand step at the person's cell. When the step now last is a walk, the person
  // is put on the cell it leads to, where the removed step began. A walk or wait ends the loop, so
  // walks go back one step per call, while a run of take, work or plant steps with one facing goes
  // back whole.
  while (action == a0 && direction == d0 && WorldState::stepIndex > 0) {
    busy = 1;
    --WorldState::stepIndex;
    steps->removeElementAt(WorldState::stepIndex);
    pathIndex = static_cast<int16_t>(WorldState::stepIndex == 0 ? 0 : WorldState::stepIndex - 1);
    playStep(!fromFirstStep);
    if (action == actionWalk) {
      pathIndex = WorldState::stepIndex;
      x = static_cast<int8_t>(x + stepX(direction));
      y = static_cast<int8_t>(y + stepY(direction));
    } else if (action == actionWait) {
      pathIndex = WorldState::stepIndex;
    }
    Path* placeholder = getStep(WorldState::stepIndex);
    if (!placeholder) throwException(ExceptionCode::ArrayIndexOutOfBounds);
    placeholder->x = x;
    placeholder->y = y;
    placeholder->setAction(actionStand);
    placeholder->setDirection(direction);
    placeholder->setItemSlot(pocketSlot);
    if (action == actionWalk || action == actionWait) break;
  }

  // Only stamps set within the steps taken back, after the new stepIndex up to s0, are cleared, so
  // an earlier use of the same object keeps its stamp.
  busy = 0;
  if (target) {
    const auto undone = [&](int16_t stamp) { return stamp > WorldState::stepIndex && stamp <= s0; };
    if (clearOpen && undone(target->openStamp)) target->openStamp = 0;
    if (clearTake && undone(target->takeStamp)) target->takeStamp = 0;
  }
}

// Each round points stepIndex at the last step and undoes it, until at most n + 1 steps remain; a
// negative n counts as 0.
void Person::undoTo(int32_t n) {
  while (steps->size() - 1 > std::max(n, 0)) {
    WorldState::stepIndex = static_cast<int16_t>(steps->size() - 1);
    undoStep();
  }
}

void Person::undoAll() {
  // undoTo(0) still leaves one step; resetPlan then replaces it with the exit step.
  undoTo(0);
  resetPlan();
}

// Steering stops at lastPlanStep. A fresh key clears the held key; without one, the held key
// steers. Any other key action makes the person wait and starts no walk.
bool Person::control() {
  if (WorldState::stepIndex >= lastPlanStep) return false;
  const int32_t key = GameState::pendingKey;
  int32_t keyAction;
  if (key != GameState::noKey) {
    GameState::heldKey = GameState::noKey;
    keyAction = KeyInput::keyAction(key);
  } else {
    keyAction = KeyInput::keyActionOfHeld(GameState::heldKey);
  }
  switch (keyAction) {
    case KeyInput::actionUp: direction = 1; break;
    case KeyInput::actionDown: direction = 3; break;
    case KeyInput::actionLeft: direction = 0; break;
    case KeyInput::actionRight: direction = 2; break;
    default: action = actionWait; return false;
  }
  const bool planning = GameState::planMode();
  // Blocked by an object, a walker stops and its pending key is used up, while a person not
  // walking is offered the object's use.
  if (WorldRules::isBlockedByObject(*this, planning)) {
    if (action == actionWalk) {
      action = actionWait;
      GameState::pendingKey = GameState::noKey;
    } else {
      WorldRules::offerObjectUse(*this);
    }
    return false;
  }
  if (WorldRules::canStep(*this, planning)) {
    action = actionWalk;
    return true;
  }
  action = actionWait;
  return false;
}

// busy is set here and not cleared. While running, only a plant acts: it places an unplanned bomb
// with n in its first state byte.
void Person::useObject(int32_t n, bool busyFlag) {
  busy = 1;
  if (GameState::runMode()) {
    if (action == actionPlant) plantBomb(false)->state[0] = static_cast<int8_t>(n);
    return;
  }
  // A second bomb on a cell already holding one is refused with a notice, and nothing is recorded.
  if (action == actionPlant && GameTables::bombs->containsKey(WorldRules::cellKey(x, y))) {
    DialogWindow::openDialog(WindowId::notice, nullptr, 172, nullptr, DialogWindow::softKeysFor(1), 137);
    return;
  }
  // Example: stepIndex 10 and n 3 record steps 10 to 12, sync the crew at step 12, and leave
  // stepIndex on 13, the fresh last step. The stamps below take that value.
  recordSteps(n);
  WorldState::stepIndex = static_cast<int16_t>(WorldState::stepIndex + n - 1);
  WorldRules::syncCrewToStep(*this, busyFlag);
  WorldState::stepIndex = static_cast<int16_t>(WorldState::stepIndex + 1);
  if (!target) return;
  if (action == actionTake) {
    target->takeStamp = WorldState::stepIndex;
    LevelView::invalidateScene();
    checkPlannedLoad();
  } else if (action == actionWork) {
    target->openStamp = WorldState::stepIndex;
    LevelView::invalidateScene();
    // Working with an 's' item in the pocket in use also checks the planned load.
    if (pockets[pocketSlot % tables::pocketCount] == 's') checkPlannedLoad();
  } else if (action == actionPlant) {
    // A planned bomb reaches its neighbours at due, five steps after the step now current, and the
    // bomb's openStamp records that step.
    const RoomObjectPtr bomb = plantBomb(true);
    const bool strong = bomb->content == 'r';
    const int32_t due = WorldState::stepIndex + 5;
    WorldRules::affectNeighbours(x, y, true, false, due, strong, false);
    if (strong) WorldRules::affectNeighbours(x, y, true, false, due, strong, true);
    bomb->openStamp = static_cast<int16_t>(due);
    LevelView::invalidateScene();
  }
}

// The bomb faces the person, holds the pocket's item code as content with amount 0, becomes the
// target, and takes the cell's key in bombs, replacing any bomb there.
RoomObjectPtr Person::plantBomb(bool planned) {
  RoomObjectPtr bomb =
      new RoomObject(tables::bombKind, x, y, direction, planned, pockets[pocketSlot % tables::pocketCount], 0);
  target = bomb;
  GameTables::bombs->put(WorldRules::cellKey(x, y), bomb);
  return bomb;
}

// Only for a loot kind with amount left and a tip bought or not needed. Planned load plus one loot
// weight above capacity sets one of two notices, the first when even the current pocket weight
// leaves too little room.
void Person::checkPlannedLoad() {
  const int32_t kind = target->content;
  if (!tables::isLootKind(kind) || target->amount < 1 || !Offers::lootPlannable(kind)) return;
  const int32_t weight = GameTables::lootTable[kind][tables::lootWeightColumn];
  const int32_t capacity = GameTables::crewTable[id][tables::crewCapacityColumn];
  if (planLoad + weight > capacity) WorldState::pendingNotice_ = capacity - getPocketsWeight() < weight ? 186 : 185;
}

// One loot weight is added to load, whatever the amount, and loot[kind] is capped at lootLimit.
// When it does not fit, the take restarts from initialTakeSteps and a notice names the person.
bool Person::takeLoot() {
  if (!target || !tables::isLootKind(target->content) || target->amount < 1) return false;
  const int32_t kind = target->content;
  const int32_t weight = GameTables::lootTable[kind][tables::lootWeightColumn];
  if (capacityLeft() >= weight) {
    loot[kind] = static_cast<int16_t>(std::min(loot[kind] + target->amount, lootLimit));
    load = static_cast<int8_t>(load + weight);
    return true;
  }
  target->state[1] = RoomObject::initialTakeSteps;
  DialogWindow::openDialog(WindowId::notice,
                           new qel::lang::DbyteArray(2, 0, WorldState::dialogParamByte, id),
                           184,
                           nullptr,
                           DialogWindow::softKeysFor(1),
                           static_cast<int16_t>(nameTextFirst + id));
  return false;
}

// Negative when load exceeds the crew table's capacity.
int32_t Person::capacityLeft() const { return GameTables::crewTable[id][tables::crewCapacityColumn] - load; }

void Person::emptyPockets(bool credit) {
  for (int32_t i = 0; i < tables::pocketCount; ++i) {
    if (credit)
      giveBackPocket(i);
    else
      pockets[i] = ItemCodes::emptyPocket;
  }
  load = 0;
}

// Only a pocket holding exactly the empty-pocket code takes the item, and a failed payment leaves
// the pocket and load unchanged.
bool Person::buyItem(int32_t letter) {
  const int32_t item = ItemCodes::itemIndex(letter);
  if (item < 0 || item >= GameTables::itemTable->length()) return false;
  if (ShopRules::refusal(*this, item) != ShopRules::Refusal::none) return false;
  for (int32_t i = 0; i < tables::pocketCount; ++i) {
    if (pockets[i] != ItemCodes::emptyPocket) continue;
    if (!GameState::pay(GameTables::itemTable[item][tables::itemPriceColumn])) return false;
    pockets[i] = static_cast<int8_t>(letter);
    load = static_cast<int8_t>(load + GameTables::itemTable[item][tables::itemWeightColumn]);
    return true;
  }
  return false;
}

bool Person::giveBackItem(int32_t letter) {
  for (int32_t i = 0; i < tables::pocketCount; ++i) {
    if (pockets[i] != letter) continue;
    giveBackPocket(i);
    return true;
  }
  return false;
}

// The pocket is emptied even when its code maps to no item, in which case no money or weight
// changes.
void Person::giveBackPocket(int32_t slot) {
  const int32_t code = pockets[slot];
  pockets[slot] = ItemCodes::emptyPocket;
  const int32_t item = ItemCodes::itemIndex(code);
  if (!holdsItem(code) || item < 0 || item >= GameTables::itemTable->length()) return;
  GameState::gainMoney(GameTables::itemTable[item][tables::itemPriceColumn]);
  load = static_cast<int8_t>(load - GameTables::itemTable[item][tables::itemWeightColumn]);
}

void Person::clearLoot() {
  // Only loot kinds are cleared; elements outside firstLootKind to lastLootKind, such as the bail,
  // keep their value.
  for (int32_t k = tables::firstLootKind; k <= tables::lastLootKind; ++k) loot[k] = 0;
}

void Person::unload() {
  emptyPockets(false);
  clearLoot();
}

// Recomputed from pockets only, dropping any loot weight in load.
int8_t Person::updateLoad() {
  load = getPocketsWeight();
  return load;
}

void Person::paint(const qel::lcdui::DGraphicsPtr& g) {
  int32_t dx, dy;
  paintOffset(dx, dy);
  const int32_t px = WorldState::mapOriginX + x * GameState::cellSize + dx;
  const int32_t py = WorldState::mapOriginY + y * GameState::cellSize + dy;
  if (GameState::planMode())
    paintPlanning(g, px, py);
  else
    paintRunning(g, px, py);
}

// On screens 401 or more tall, e adds a pixel. Each person is drawn id pixels down and right, so
// persons sharing a cell are drawn apart.
void Person::paintPlanning(const qel::lcdui::DGraphicsPtr& g, int32_t px, int32_t py) {
  const int32_t e = GameState::screenHeight >= 401 ? 1 : 0;
  SpriteDrawing::drawSpriteFrame(g, WorldRules::planPersonSprites, direction & 3, px + id + e, py + id + e);
  if (WorldState::selectedPerson.get() != this) return;
  // The sign and touch arrows belong to the selected person only. The sign shows when clockTick is
  // at least 7 and the person is not busy.
  const int32_t signOffset = id + e + GameState::cellSize / 2 - 3 - (GameState::screenHeight >= 401 ? 3 : 0);
  if (GameState::clockTick >= 7 && busy == 0)
    SpriteDrawing::drawSpriteFrame(g, WorldRules::planSignSprites, id - 1, px + signOffset, py + signOffset);
  // planLoad, which checkPlannedLoad compares with capacity, is taken from load whenever the
  // selected person stands on the exit.
  if (x == WorldState::exitX && y == WorldState::exitY) planLoad = load;
  if (GameState::touchInput == 0) return;
  g->setClip(0, 0, GameState::screenWidth, GameState::screenHeight);
  const int32_t centreX = px + signOffset + SpriteRows::spriteWidth(WorldRules::planSignSprites) / 2;
  const int32_t centreY = py + signOffset + SpriteRows::spriteHeight(WorldRules::planSignSprites) / 2;
  // Touch arrows sit 3/5 of a cell from the sign's centre in each direction, in direction order.
  // The arrow of the current walk is drawn at alpha 128 and the others at 50.
  for (int32_t d = 0; d < 4; ++d) {
    const qel::lcdui::DImagePtr arrows[4] = {
        GameState::arrowLeft, GameState::arrowUp, GameState::arrowRight, GameState::arrowDown};
    const qel::lcdui::DImagePtr& arrow = arrows[d];
    if (!arrow) continue;
    const int32_t alpha = action == actionWalk && direction == d ? 128 : 50;
    g->drawImage(arrow,
                 centreX + stepX(d) * 3 * GameState::cellSize / 5,
                 centreY + stepY(d) * 3 * GameState::cellSize / 5,
                 alpha,
                 qel::lcdui::DGraphics::HCENTER | qel::lcdui::DGraphics::VCENTER,
                 0,
                 nullptr);
  }
}

// A stunned person shows row 15's frame for the facing. When row 15 starts on row 14's frame, that
// frame is shown unturned. A worker's row comes from the animation column of the item in the
// pocket in use. Each facing's frames lie 4 apart, picked by stepTick.
int32_t Person::runningFrame() const {
  if (stunSteps >= 1) {
    const int32_t stunned = GameTables::animationFrames[15][0];
    const int32_t still = GameTables::animationFrames[14][0];
    return stunned != still ? stunned + 4 * direction : still;
  }
  int32_t row = action;
  if (action == actionWork) {
    const int32_t item = ItemCodes::itemIndex(pockets[pocketSlot]);
    row = item >= 0 && item < GameTables::itemTable->length() ? GameTables::itemTable[item][tables::itemAnimationColumn]
                                                              : action;
  }
  return GameTables::animationFrames[row][stepTick] + 4 * direction;
}

// A person standing on the exit is not drawn. A vertical walk onto or off the exit marks on which
// side of it the other cell lies. Example: exit row 5 and a person at row 6 facing it give otherY
// 6 and exitMoveSouth. The selected person gets frame 7 drawn over them.
void Person::paintRunning(const qel::lcdui::DGraphicsPtr& g, int32_t px, int32_t py) {
  const bool onExit = x == WorldState::exitX && y == WorldState::exitY;
  const bool moving = action == actionWalk && stunSteps < 1;
  if (!moving && onExit) return;
  const bool facesExit = x + stepX(direction) == WorldState::exitX && y + stepY(direction) == WorldState::exitY;
  if (moving && (onExit || facesExit) && stepX(direction) == 0) {
    // The cell on the far side of the exit from this person's row.
    const int32_t otherY = onExit ? y + stepY(direction) : y;
    if (otherY < WorldState::exitY) WorldState::exitMoveNorth = 1;
    if (otherY > WorldState::exitY) WorldState::exitMoveSouth = 1;
  }
  SpriteDrawing::drawSpriteFrame(g, WorldRules::personSprites, runningFrame(), px, py);
  if (WorldState::selectedPerson.get() == this) SpriteDrawing::drawSpriteFrame(g, WorldRules::personSprites, 7, px, py);
}

}  // namespace nvx
