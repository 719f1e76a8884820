#pragma once

#include <cstdint>
#include <optional>

#include "lang/DInteger.h"
#include "nvx/src/state/LevelEnd.h"
#include "nvx/src/text/LevelFile.h"
#include "util/DHashtable.h"

namespace nvx {

class Person;
class RoomObject;

// The world's operations, as statics of MainCanvas: the level loader, the
// room-object tables and what a person may do with an object, the movement
// and neighbourhood rules, the crew's plans, the world tick, alarms,
// departure and the level result.
struct WorldRules {
  // Sprite sets of the level view.
  static constexpr int8_t personSprites = 1;
  static constexpr int8_t planStampSprites = 2;
  static constexpr int8_t objectSprites = 4;
  static constexpr int8_t vehicleSprite = 10;
  static constexpr int8_t explosionSprites = 11;
  static constexpr int8_t planObjectSprites = 47;
  static constexpr int8_t planPersonSprites = 50;
  static constexpr int8_t planSignSprites = 51;

  // Room objects.
  // (x << 8) | (y & 0xff): distinct for every cell of a map and beside it.
  static qel::lang::DIntegerPtr cellKey(int32_t x, int32_t y);
  // target takes source's entries, the same value objects.
  static void shareEntries(const qel::util::DHashtablePtr& source, const qel::util::DHashtablePtr& target);
  // target takes fresh closed copies of source's objects, stamps kept.
  static void copyObjects(const qel::util::DHashtablePtr& source, const qel::util::DHashtablePtr& target);
  static void resetRoomObjects(bool stampsOnly);
  // Whether the object counts as open (worked open in running, stamped open
  // by stepIndex in planning) and is a loot container.
  static bool showsOpen(const RoomObject& o);
  // Window 8 for the object in front of p: "take" when it counts as open,
  // else the items in p's pockets; nothing for an object that cannot be
  // used, a notice for a bomb ticking under p or for empty pockets.
  static void offerObjectUse(Person& p);

  // Ends the game as loadLevel does when the level file does not give every
  // level of the level table whole, or gives one level's record twice: at
  // the start, before anything is written and before the player reaches a
  // level it cannot give.
  static void checkLevelFile();
  // The level file "m". False when the level has no record, or a record
  // that gives no map, ends, within its own length, before its objects,
  // alarm groups and exit are read, or is longer than them (LevelRecord):
  // the level then has no map and no objects, and the per-level values are
  // still set (when the level is in the level table). For a level of the
  // level table that is the game's data damaged: the game ends
  // (gamelib::GameLib::endOnDamagedArchive), the reason naming "m", the level
  // and what is wrong.
  static bool loadLevel(int32_t level);
  // The same from the level's record, none when the file has none.
  static bool loadLevelRecord(int32_t level, const std::optional<LevelFile::Record>& in);

  // Movement and neighbourhood.
  static int32_t cellClass(int32_t x, int32_t y, bool outsideIsWall);
  static bool isBlockedByObject(const Person& p, bool planning);
  static bool canStep(const Person& p, bool ignorePersons);
  static RoomObject* objectInFront(const Person& p);
  static bool isOnOpenSide(const RoomObject& o, int32_t x, int32_t y);
  // A blast, or (stampMode) the planned opening at step, on the four cells
  // around (x, y) or its four diagonals.
  static void affectNeighbours(int32_t x, int32_t y, bool stampMode, bool clearStamp, int32_t step, bool strong,
                               bool diagonal);

  // Alarm, departure and the level result.
  // The flags a run raises, cleared where each run starts: the alarm, the
  // noises, the siren, the cost of late pick-ups and the arrests.
  static void clearRunFlags();
  static void triggerAlarm(const qel::lang::DIntegerPtr& key);
  static void makeNoise(bool loud);
  static void onReachExit();
  static void depart();
  static LevelEnd trainingResult();
  static void stepVehicle();
  static void endLevel();

  // Plans: puts every other person of the crew where its plan has it at
  // stepIndex.
  static void syncCrewToStep(Person& recorded, bool busy);

  // One tick of level play; false when the tick only opened the notice it
  // held or found nobody selected.
  static bool worldTick();
  static void tickBombs();
  static void drawTrailDot(const Person& p);
};

}  // namespace nvx
