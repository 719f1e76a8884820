#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "gamelib/GameLib.h"
#include "lang/DExceptionBase.h"
#include "lang/DInteger.h"
#include "lang/DbyteArray2d.h"
#include "lang/DintArray.h"
#include "lang/TextCodec.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/text/LevelFile.h"
#include "nvx/src/world/LevelRecord.h"
#include "nvx/src/world/Offers.h"
#include "nvx/src/world/RandomDraws.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DEnumeration.h"
#include "util/DHashtable.h"

namespace nvx {

using qel::lang::DExceptionBase;
using qel::lang::DintArray;
using qel::lang::DintArrayPtr;
using qel::util::DEnumerationPtr;
using qel::util::DHashtable;
using qel::util::DHashtablePtr;
namespace ExceptionCode = qel::lang::ExceptionCode;

namespace {

void logRefused(int32_t level, const char* what, int32_t x, int32_t y) {
  std::fprintf(stderr, "level %d: %s at %d,%d skipped\n", level, what, x, y);
}

bool onMap(int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < WorldState::mapWidth && y < WorldState::mapHeight; }

bool holdsSharedLoot(const RoomObject& o) {
  return o.amount > 0 && o.content != tables::noLoot && (o.flags() & tables::containerFlag) != 0;
}

// Puts a whole record into the world. Objects, guarded cells and an exit
// the map cannot hold are skipped with a log line.
class LevelPlacer {
public:
  LevelPlacer(int32_t level, const LevelRecord& record) : level_(level), record_(record) {}

  void placeGrid() {
    WorldState::mapWidth = static_cast<int8_t>(record_.width);
    WorldState::mapHeight = static_cast<int8_t>(record_.height);
    WorldState::grid = record_.grid;
  }

  void placeObjects() {
    for (const LevelRecord::Object& o : record_.objects) {
      if (o.kind < 0 || o.kind >= tables::objectKinds) {
        logRefused(level_, "object of unknown kind", o.x, o.y);
      } else if (!onMap(o.x, o.y)) {
        logRefused(level_, "object outside the map", o.x, o.y);
      } else if (o.facing < 0 || o.facing > 3) {
        logRefused(level_, "object with unknown facing", o.x, o.y);
      } else if (o.content != tables::noLoot && !tables::isLootKind(o.content)) {
        logRefused(level_, "object with unknown loot", o.x, o.y);
      } else {
        GameTables::roomObjects->put(WorldRules::cellKey(o.x, o.y),
                                     new RoomObject(o.kind, o.x, o.y, o.facing, o.planned != 0, o.content, o.amount));
      }
    }
  }

  void placeAlarmGroups() {
    for (const LevelRecord::AlarmGroup& group : record_.alarmGroups) {
      if (!onMap(group.boxX, group.boxY)) {
        logRefused(level_, "alarm group with its box outside the map", group.boxX, group.boxY);
        continue;
      }
      for (const LevelRecord::Cell& cell : group.guarded) {
        if (onMap(cell.x, cell.y))
          GameTables::alarmLinks->put(WorldRules::cellKey(cell.x, cell.y), WorldRules::cellKey(group.boxX, group.boxY));
        else
          logRefused(level_, "guarded cell outside the map", cell.x, cell.y);
      }
    }
  }

  void placeExit() {
    if (!record_.hasExit) return;
    if (!onMap(record_.exit.x, record_.exit.y)) {
      logRefused(level_, "exit outside the map", record_.exit.x, record_.exit.y);
      return;
    }
    WorldState::exitX = static_cast<int8_t>(record_.exit.x);
    WorldState::exitY = static_cast<int8_t>(record_.exit.y);
  }

private:
  int32_t level_;
  const LevelRecord& record_;
};

// A level with no map: nothing to stand on, nothing left from the level before.
void clearMap() {
  WorldState::mapWidth = 0;
  WorldState::mapHeight = 0;
  WorldState::grid = new qel::lang::DbyteArray2d(0);
}

// The level file is part of the game's data: a level it does not give
// whole means the archive is damaged, which ends the game.
void endOnDamagedLevelFile(const std::string& why) {
  gamelib::GameLib::endOnDamagedArchive(u"entry " + std::u16string(LevelFile::name) + u": " +
                                        qel::lang::fromMultiByte(why));
}

// Why the level file does not give each of the first `levels` levels whole,
// each record read as the loader reads it, or gives one level twice; empty
// when it gives each once. A level given twice is the file's damage alone:
// it is looked for once every record is whole.
std::string levelFileDamage(int32_t levels) {
  LevelFile file;
  if (!file.exists()) return "missing";
  std::vector<LevelFile::Record> records;
  for (int32_t level = 1; level <= levels; ++level) {
    std::optional<LevelFile::Record> next = file.nextRecord();
    if (!next) return "ends before level " + std::to_string(level);
    LevelRecord record;
    if (const std::string damage = record.read(*next); !damage.empty())
      return "level " + std::to_string(level) + " " + damage;
    records.push_back(*next);
  }
  for (size_t later = 1; later < records.size(); ++later)
    for (size_t earlier = 0; earlier < later; ++earlier)
      if (records[later].sameAs(records[earlier]))
        return "level " + std::to_string(later + 1) + " repeats level " + std::to_string(earlier + 1);
  return {};
}

// Reads the record and puts it into the world; false, with no map, when
// the record does not give its level whole.
bool readRecord(int32_t level, const std::optional<LevelFile::Record>& in) {
  LevelRecord record;
  const std::string damage = in ? record.read(*in) : "has no record";
  if (!damage.empty()) {
    endOnDamagedLevelFile("level " + std::to_string(level) + " " + damage);
    clearMap();
    return false;
  }
  LevelPlacer placer(level, record);
  placer.placeGrid();
  placer.placeObjects();
  placer.placeAlarmGroups();
  placer.placeExit();
  return true;
}

void shareLoot() {
  // Per (content, amount) group: {left to give, objects left, objects in the group}.
  DHashtablePtr groups = new DHashtable(11, 75);
  auto entryOf = [&](const RoomObject& o) {
    return static_cast<DintArray*>(groups->get(WorldRules::cellKey(o.content, o.amount)));
  };
  for (DEnumerationPtr e = GameTables::roomObjects->elements(); e->hasMoreElements();) {
    const auto& o = *static_cast<RoomObject*>(e->nextElement());
    if (!holdsSharedLoot(o)) continue;
    const DintArray* entry = entryOf(o);
    const int32_t n = entry ? entry->at(1) + 1 : 1;
    groups->put(WorldRules::cellKey(o.content, o.amount), new DintArray(3, 0, o.amount, n, n));
  }
  for (DEnumerationPtr e = GameTables::roomObjects->elements(); e->hasMoreElements();) {
    auto& o = *static_cast<RoomObject*>(e->nextElement());
    if (!holdsSharedLoot(o)) continue;
    DintArray& entry = *entryOf(o);
    const int32_t left = entry.at(0), n = entry.at(1), total = entry.at(2);
    if (n < 2) {
      o.amount = static_cast<int8_t>(n == 1 ? left : 0);
      if (n == 1) {
        entry.at(0) = 0;
        entry.at(1) = 0;
      }
      continue;
    }
    o.amount = 0;
    if (n == 2 && total == 2) {
      const int32_t r = RandomDraws::randomInRange(0, 2);
      if (r == 1) o.amount = static_cast<int8_t>(RandomDraws::randomInRange(0, left));
      if (r == 2) o.amount = static_cast<int8_t>(left);
    } else if (RandomDraws::randomInRange(0, 1) == 1) {
      o.amount = static_cast<int8_t>(std::min(RandomDraws::randomInRange(0, left / 2), left));
    }
    entry.at(0) = left - o.amount;
    entry.at(1) = n - 1;
  }
}

void countLoot() {
  for (DEnumerationPtr e = GameTables::roomObjects->elements(); e->hasMoreElements();) {
    const auto& o = *static_cast<RoomObject*>(e->nextElement());
    if ((o.flags() & tables::containerFlag) == 0 || !tables::isLootKind(o.content)) continue;
    const int32_t value = o.amount * GameTables::lootTable[o.content][tables::lootValueColumn];
    GameTables::levelLootWorth[0] += value;
    GameTables::levelLootWorth[o.content] += value;
  }
  GameTables::levelLootWorth[0] = GameTables::levelLootWorth[0] / 1000 * 1000;
}

}  // namespace

void WorldRules::checkLevelFile() {
  const std::string damage = levelFileDamage(GameTables::levelTable ? GameTables::levelTable->length() : 0);
  if (!damage.empty()) endOnDamagedLevelFile(damage);
}

bool WorldRules::loadLevel(int32_t level) {
  std::optional<LevelFile::Record> record;
  try {
    record = LevelFile::openRecord(level);
  } catch (const DExceptionBase& e) {
    // A level outside the level table is no fault of the file.
    if (e.code() == ExceptionCode::IO) endOnDamagedLevelFile("missing");
    if (e.code() == ExceptionCode::EndOfFile) endOnDamagedLevelFile("ends before level " + std::to_string(level));
  }
  return loadLevelRecord(level, record);
}

bool WorldRules::loadLevelRecord(int32_t level, const std::optional<LevelFile::Record>& in) {
  GameState::policeStep = 180;
  // The view of a level loaded anew does not go on shaking from an explosion
  // that the last run ended in.
  WorldState::shakeOffset_ = 0;
  if (!GameTables::roomObjects || !GameTables::bombs || !GameTables::alarmLinks) return false;
  GameTables::roomObjects->clear();
  GameTables::bombs->clear();
  GameTables::alarmLinks->clear();
  const qel::lang::DshortArray* row = GameTables::levelRow(level);
  if (!row) {
    std::fprintf(stderr, "level %d: no such level\n", level);
    clearMap();
    return false;
  }

  const bool haveMap = readRecord(level, in);

  Offers::putOnSale(level);
  if (GameState::training()) GameState::money = row->at(tables::levelTrainingMoneyColumn);
  GameTables::levelLootWorth = new DintArray(tables::levelLootWorthCount);
  shareLoot();
  countLoot();
  GameState::policeStep = row->at(tables::levelStepLimitColumn) + RandomDraws::randomInRange(0, 10);
  return haveMap;
}

}  // namespace nvx
