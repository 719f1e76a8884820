/*
 * Grid and object queries for moving and using things. They cover cell classes, whether an object
 * or a person blocks the cell a person faces, which object is in front, whether an object is
 * reached from an open side, and spreading an action to the four neighbouring objects. Objects are
 * looked up in roomObjects by cellKey. isBlockedByObject and canStep first call
 * Person::computeTarget, which gives the target cell in WorldState::targetX/Y. Grid values below
 * 13 are walls and higher ones floor.
 */
#include "lang/DInteger.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/Offers.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DHashtable.h"

namespace nvx {

namespace {

RoomObject* objectAt(int32_t x, int32_t y) {
  return static_cast<RoomObject*>(GameTables::roomObjects->get(WorldRules::cellKey(x, y)));
}

// A stamp of 0 means not opened; an opening counts only once stepIndex has reached its step.
bool stampedOpen(const RoomObject& o) { return o.openStamp >= 1 && o.openStamp <= WorldState::stepIndex; }

}  // namespace

int32_t WorldRules::cellClass(int32_t x, int32_t y, bool outsideIsWall) {
  // Off-map cells give 12 when outsideIsWall, else 16.
  if (x < 0 || y < 0 || x >= WorldState::mapWidth || y >= WorldState::mapHeight) return outsideIsWall ? 12 : 16;
  const int32_t value = WorldState::grid[x][y];
  if (value < 13) return value;
  const RoomObject* o = objectAt(x, y);
  // A floor value carrying a door or steel door reports 12, the same as off-map cells taken as
  // wall.
  return o && (o->type == tables::doorKind || o->type == tables::steelDoorKind) ? 12 : value;
}

bool WorldRules::isBlockedByObject(const Person& p, bool planning) {
  if (!p.computeTarget()) return false;
  const RoomObject* o = objectAt(WorldState::targetX, WorldState::targetY);
  // Rugs and mats never block.
  if (!o || o->type == tables::rugKind || o->type == tables::matKind) return false;
  switch (o->type) {
    // An alarm box blocks unless the alarm plan is still offered or the box's open stamp has been
    // reached.
    case tables::alarmBoxKind: return !(Offers::alarmPlanOffered() || stampedOpen(*o));
    case tables::cardLockerKind:
      // A card locker lets a person pass only while planning, and only when the gold tip is for
      // sale or the locker's open stamp has been reached.
      return !(planning && (Offers::forSale(Offers::tipOf(tables::lootGold)) || stampedOpen(*o)));
    case tables::doorKind:
    // Planning goes by the open stamp; a run goes by the live state, where state[0] of 1 or more
    // blocks.
    case tables::steelDoorKind: return planning ? !stampedOpen(*o) : o->state[0] >= 1;
    default: return true;
  }
}

bool WorldRules::canStep(const Person& p, bool ignorePersons) {
  if (!p.computeTarget()) return false;
  // The two cells on either side of the exit on its row can never be entered.
  if (WorldState::targetY == WorldState::exitY &&
      (WorldState::targetX == WorldState::exitX - 1 || WorldState::targetX == WorldState::exitX + 1))
    return false;
  const bool floor = WorldState::grid[WorldState::targetX][WorldState::targetY] > 12;
  // A wall target fails; with ignorePersons a floor target passes with no person check and no
  // alarm.
  if (!floor || ignorePersons) return floor;
  const bool targetIsExit = WorldState::targetX == WorldState::exitX && WorldState::targetY == WorldState::exitY;
  // The loop is skipped when the target is the exit, so persons never block the exit cell.
  for (int32_t i = 0; i < GameTables::activePersons->size() && !targetIsExit; ++i) {
    const auto* q = static_cast<const Person*>(GameTables::activePersons->elementAt(i));
    // Stunned persons do not block.
    if (q->stunSteps >= 1) continue;
    int32_t qx = q->x, qy = q->y;
    // Another person in action 1 is counted at the cell ahead of it, so two persons cannot claim
    // the same cell; direction & 3 keeps the index within 0..3.
    if (q->action == 1 && q != &p) {
      qx += GameTables::directionSteps[0][q->direction & 3];
      qy += GameTables::directionSteps[1][q->direction & 3];
    }
    if (qx == WorldState::targetX && qy == WorldState::targetY) return false;
  }
  // Only in run mode does a step that succeeds trigger the alarm linked to its target cell.
  if (GameState::runMode()) triggerAlarm(cellKey(WorldState::targetX, WorldState::targetY));
  return true;
}

RoomObject* WorldRules::objectInFront(const Person& p) {
  RoomObject* o = objectAt(p.x + GameTables::directionSteps[0][p.direction & 3],
                           p.y + GameTables::directionSteps[1][p.direction & 3]);
  // While the alarm plan is offered, an alarm box in front is reported as no object.
  if (o && o->type == tables::alarmBoxKind && Offers::alarmPlanOffered()) return nullptr;
  return o;
}

bool WorldRules::isOnOpenSide(const RoomObject& o, int32_t x, int32_t y) {
  const int32_t flags = o.flags();
  for (int32_t d = 0; d < 4; ++d) {
    // d is the side counted from the object's facing: with facing 1, d = 0 checks direction 1 and
    // d = 3 checks direction 0. Bit d of the flags says that side is open, and bit 4 answers for a
    // position that is not adjacent.
    const int32_t s = (o.facing + d) % 4;
    if (o.x + GameTables::directionSteps[0][s] == x && o.y + GameTables::directionSteps[1][s] == y)
      return (flags >> d & 1) != 0;
  }
  return (flags >> 4 & 1) != 0;
}

void WorldRules::affectNeighbours(int32_t x, int32_t y, bool stampMode, bool clearStamp, int32_t step, bool strong,
                                  bool diagonal) {
  const auto& steps = diagonal ? GameTables::diagonalSteps : GameTables::directionSteps;
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t nx = x + steps[0][i], ny = y + steps[1][i];
    RoomObject* o = objectAt(nx, ny);
    if (!o) continue;
    if (!stampMode) {
      // Outside stamp mode, each neighbouring object triggers its cell's alarm and makes noise,
      // even one skipped below.
      triggerAlarm(cellKey(nx, ny));
      makeNoise(strong);
    }
    if (o->type == tables::alarmBoxKind || o->type == tables::bombKind || o->type == tables::cardLockerKind ||
        (o->flags() & tables::inertFlag))
      continue;
    const bool inWall =
        nx >= 0 && ny >= 0 && nx < WorldState::mapWidth && ny < WorldState::mapHeight && WorldState::grid[nx][ny] < 13;
    // A weak effect reaches an object in a wall only from its open side.
    if (!strong && inWall && !isOnOpenSide(*o, x, y)) continue;
    if (!stampMode) {
      o->state[0] = 0;
    } else if (clearStamp) {
      // Clearing removes only a stamp set by this same step.
      if (o->openStamp == step) o->openStamp = 0;
    } else if (o->openStamp == 0 || o->openStamp > step) {
      o->openStamp = static_cast<int16_t>(step);
    }
  }
}

}  // namespace nvx
