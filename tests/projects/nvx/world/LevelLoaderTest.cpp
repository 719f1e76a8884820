#include <array>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LevelSource.h"
#include "gamelib/GameLib.h"
#include "lang/TextCodec.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/support/Writable.h"
#include "util/DEnumeration.h"
#include "util/DRandom.h"

namespace nvx {
namespace {

using nv::demodata::Level;
using nv::demodata::RoomObjectRecord;

RoomObject* objectAt(int x, int y) {
  return static_cast<RoomObject*>(GameTables::roomObjects->get(WorldRules::cellKey(x, y)));
}

// A small room with its exit and seats on floor, one container with loot.
Level smallLevel() {
  Level level;
  level.width = 6;
  level.height = 5;
  level.cells.assign(5, std::vector<int>(6, 13));
  level.cells[0][0] = 0;
  level.objects = {{3, 4, 1, 1, 2, 5}};
  level.exitX = 2;
  level.exitY = 2;
  return level;
}

// Records of level for each level of the level table, told apart by the
// first cell of their last row, as a level file gives no level twice.
std::vector<nv::demodata::Bytes> distinctRecords(Level level) {
  std::vector<nv::demodata::Bytes> records;
  for (int n = 0; n < GameTables::levelTable->length(); ++n) {
    level.cells.back().front() = n;
    records.push_back(level.encode());
  }
  return records;
}

class LevelLoaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    MainCanvas::initStatics();
    GameState::difficulty = Difficulty{0};
  }
  LevelSource source_;
};

TEST_F(LevelLoaderTest, EveryDemoLevelLoadsAsTheBuilderWroteIt) {
  const std::vector<Level> levels = LevelSource::demoLevels();
  ASSERT_EQ(levels.size(), 26u);
  source_.install(levels);
  for (int n = 1; n <= 26; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const Level& expected = levels[n - 1];
    ASSERT_TRUE(WorldRules::loadLevel(n));
    ASSERT_EQ(WorldState::mapWidth, expected.width);
    ASSERT_EQ(WorldState::mapHeight, expected.height);
    for (int y = 0; y < expected.height; ++y)
      for (int x = 0; x < expected.width; ++x) ASSERT_EQ(WorldState::grid[x][y], expected.cell(x, y));
    EXPECT_EQ(WorldState::exitX, expected.exitX);
    EXPECT_EQ(WorldState::exitY, expected.exitY);
    EXPECT_EQ(GameTables::roomObjects->size(), static_cast<int>(expected.objects.size()));

    // Shared loot is split, never made or lost: per loot kind the level holds
    // each (kind, amount) group's amount once.
    std::map<std::pair<int, int>, int> groups;
    std::map<int, int> expectedLoot;
    for (const RoomObjectRecord& o : expected.objects) {
      const RoomObject* loaded = objectAt(o.x, o.y);
      ASSERT_NE(loaded, nullptr);
      EXPECT_EQ(loaded->type, o.kind);
      EXPECT_EQ(loaded->facing, o.facing);
      EXPECT_EQ(loaded->state[0], 'x');
      if ((loaded->flags() & tables::containerFlag) && o.content > 0 && o.amount > 0 &&
          groups.emplace(std::pair{o.content, o.amount}, 0).second)
        expectedLoot[o.content] += o.amount * 1000;
    }
    for (int kind = 1; kind <= 5; ++kind) EXPECT_EQ(GameTables::levelLootWorth[kind], expectedLoot[kind]) << kind;
    int total = 0;
    for (int kind = 1; kind <= 5; ++kind) total += expectedLoot[kind];
    EXPECT_EQ(GameTables::levelLootWorth[0], total / 1000 * 1000);

    for (const auto& alarm : expected.alarms)
      for (const auto& [x, y] : alarm.cells) {
        auto* box = static_cast<qel::lang::DInteger*>(GameTables::alarmLinks->get(WorldRules::cellKey(x, y)));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->intValue(), (alarm.boxX << 8) | alarm.boxY);
      }
  }
}

// A level loaded puts its tips and its alarm plan on sale at its prices, and
// the police come 0 to 10 steps after its step limit.
TEST_F(LevelLoaderTest, ALevelLoadedPutsItsOffersOnSaleAndDrawsThePoliceStep) {
  const struct {
    int level;
    std::array<int, 6> tipPrices;  // offers 1 to 6
    int alarmPlanFee;
    int stepLimit;
  } cases[] = {
      {1, {0, 0, 0, 0, 0, 0}, 0, 500},
      {8, {1200, 500, 0, 1500, 0, 1000}, 2200, 200},
      {9, {0, 0, 5000, 4000, 0, 0}, 3000, 260},
      {13, {0, 0, 0, 1000, 25000, 0}, 7000, 230},
  };
  source_.install(LevelSource::demoLevels());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ASSERT_TRUE(WorldRules::loadLevel(c.level));
    for (int offer = 1; offer <= 6; ++offer) EXPECT_EQ(GameTables::offerPrices[offer], c.tipPrices[offer - 1]) << offer;
    EXPECT_EQ(WorldState::alarmPlanFee, c.alarmPlanFee);
    EXPECT_GE(GameState::policeStep, c.stepLimit);
    EXPECT_LE(GameState::policeStep, c.stepLimit + 10);
  }
}

TEST_F(LevelLoaderTest, TrainingLevelsSetTheirMoney) {
  source_.install(LevelSource::demoLevels());
  GameState::difficulty = Difficulty{-1};
  GameState::money = 4000;
  WorldRules::loadLevel(4);
  EXPECT_EQ(GameState::money, 300);
  GameState::difficulty = Difficulty{0};
  WorldRules::loadLevel(5);
  EXPECT_EQ(GameState::money, 300);
}

// Objects the loader refuses; the good one beside them stays.
TEST_F(LevelLoaderTest, BadObjectsAreSkipped) {
  struct Case {
    const char* what;
    RoomObjectRecord record;
  } cases[] = {
      {"kind above 28", {29, 1, 1, 0, 0, 0}},
      {"negative kind", {-1, 1, 1, 0, 0, 0}},
      {"content above 5", {3, 1, 1, 0, 6, 2}},
      {"column outside", {3, 6, 1, 0, 0, 0}},
      {"row outside", {3, 1, 5, 0, 0, 0}},
      {"negative row", {3, 1, -1, 0, 0, 0}},
      {"facing 4", {3, 1, 1, 4, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Level level = smallLevel();
    level.objects.push_back(c.record);
    LevelSource source;
    source.install(std::vector<Level>{level});
    EXPECT_TRUE(WorldRules::loadLevel(1));
    ASSERT_EQ(GameTables::roomObjects->size(), 1);
    EXPECT_NE(objectAt(4, 1), nullptr);
  }
}

TEST_F(LevelLoaderTest, GuardedCellsOffTheMapAreSkipped) {
  Level level = smallLevel();
  level.objects.push_back({6, 5, 4, 0, 0, 1});
  level.alarms = {{5, 4, {{1, 1}, {9, 1}, {1, 4}}}, {7, 7, {{2, 3}}}};
  source_.install(std::vector<Level>{level});
  WorldRules::loadLevel(1);
  EXPECT_EQ(GameTables::alarmLinks->size(), 2);
  EXPECT_TRUE(GameTables::alarmLinks->containsKey(WorldRules::cellKey(1, 4)));
  EXPECT_FALSE(GameTables::alarmLinks->containsKey(WorldRules::cellKey(2, 3)));
}

// A level "m" does not give with a map leaves no map at all, never the grid
// and objects of the level before; the level file is part of the game's
// data, so "m" is damaged and the game ends, the reason naming it. A level
// past the level table is no fault of the file.
TEST_F(LevelLoaderTest, ALevelTheFileDoesNotGiveLeavesNoMapAndEndsTheGame) {
  Level sizeless = smallLevel();
  sizeless.width = 0;
  sizeless.cells.assign(5, {});
  nv::demodata::Bytes cutInTheMap = smallLevel().encode();
  cutInTheMap.resize(2 + 12);
  const nv::demodata::Bytes first = smallLevel().encode();
  const struct {
    const char* name;
    std::optional<nv::demodata::Bytes> file;
    int level;
    const char* failure;
  } cases[] = {
      {"no level file", std::nullopt, 2, "entry m: missing"},
      {"an empty level file", nv::demodata::Bytes{}, 1, "entry m: ends before level 1"},
      {"a file that ends before the level", LevelSource::fileOf({first}), 2, "entry m: ends before level 2"},
      {"a level of no size",
       LevelSource::fileOf({first, sizeless.encode()}),
       2,
       "entry m: level 2 has a map of 0 x 5 cells"},
      {"a level cut within its map",
       LevelSource::fileOf({first, cutInTheMap}),
       2,
       "entry m: level 2 ends within its map"},
      {"a level past the level table", LevelSource::fileOf({first}), 40, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    source_.install({first});
    ASSERT_TRUE(WorldRules::loadLevel(1));
    if (c.file)
      source_.installFile(*c.file);
    else
      source_.installWithout();
    gamelib::GameLib::forgetArchiveFailure();
    EXPECT_FALSE(WorldRules::loadLevel(c.level));
    EXPECT_EQ(WorldState::mapWidth, 0);
    EXPECT_EQ(WorldState::mapHeight, 0);
    EXPECT_EQ(WorldState::grid->length(), 0);
    EXPECT_EQ(GameTables::roomObjects->size(), 0);
    const std::optional<std::u16string> failure = gamelib::GameLib::archiveFailure();
    EXPECT_EQ(failure ? qel::lang::toMultiByte(*failure) : "none", c.failure ? c.failure : "none");
  }
  gamelib::GameLib::forgetArchiveFailure();
}

// The check at the start reads "m" through once, each level's record as the
// loader reads it, for every level of the level table; once every record is
// whole, it finds a level given twice.
TEST_F(LevelLoaderTest, TheCheckOfTheLevelFileFindsTheFirstLevelWithoutAMap) {
  const int levels = GameTables::levelTable->length();
  const std::vector<nv::demodata::Bytes> every = distinctRecords(smallLevel());
  const nv::demodata::Bytes& whole = every[0];
  const auto with = [&](std::vector<std::pair<int, nv::demodata::Bytes>> changed) {
    std::vector<nv::demodata::Bytes> bodies = every;
    for (auto& [level, body] : changed) bodies[level - 1] = body;
    return LevelSource::fileOf(bodies);
  };
  Level sizeless = smallLevel();
  sizeless.width = 0;
  sizeless.cells.assign(5, {});
  const nv::demodata::Bytes allButTheLast = LevelSource::fileOf({every.begin(), every.end() - 1});
  const nv::demodata::Bytes cutInItsMap(whole.begin(), whole.begin() + 14);
  const struct {
    const char* name;
    std::optional<nv::demodata::Bytes> file;
    const char* failure;
  } cases[] = {
      {"every level", LevelSource::fileOf(every), nullptr},
      {"no level file", std::nullopt, "entry m: missing"},
      {"all levels but the last", allButTheLast, "entry m: ends before level 26"},
      {"a level of no size", with({{3, sizeless.encode()}}), "entry m: level 3 has a map of 0 x 5 cells"},
      {"a record shorter than its map", with({{9, cutInItsMap}}), "entry m: level 9 ends within its map"},
      {"level 5 given again as level 12", with({{12, every[4]}}), "entry m: level 12 repeats level 5"},
      {"the first level given again as the last", with({{levels, every[0]}}), "entry m: level 26 repeats level 1"},
      {"a level given twice before a record shorter than its map",
       with({{4, every[2]}, {9, cutInItsMap}}),
       "entry m: level 9 ends within its map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.file)
      source_.installFile(*c.file);
    else
      source_.installWithout();
    gamelib::GameLib::forgetArchiveFailure();
    WorldRules::checkLevelFile();
    const std::optional<std::u16string> failure = gamelib::GameLib::archiveFailure();
    EXPECT_EQ(failure ? qel::lang::toMultiByte(*failure) : "none", c.failure ? c.failure : "none");
  }
  gamelib::GameLib::forgetArchiveFailure();
}

// A record is as long as its parts: read within its own length, up to its
// exit, it gives its level only when its length ends with the exit. One that
// ends before (its length cut to match, the next record whole, or "m" cut
// within it) or is longer (a byte after its exit, or a length the file does
// not hold) does not give its level. The check at the start finds it, and
// the loader refuses it as it refuses a level without a map, with the same
// reason; the level before it stays whole.
TEST_F(LevelLoaderTest, ARecordThatIsNotAsLongAsItsPartsIsNoLevel) {
  // smallLevel with an alarm box guarding a cell: its map ends at byte 32,
  // its objects at 48, its alarm group at 54 and its exit at 63.
  Level guarded = smallLevel();
  guarded.objects.push_back({6, 5, 4, 0, 0, 1});
  guarded.alarms = {{5, 4, {{1, 1}}}};
  const std::vector<nv::demodata::Bytes> every = distinctRecords(guarded);
  ASSERT_EQ(every[0].size(), 63u);
  const int levels = GameTables::levelTable->length();
  // Level 9's record cut to `size` bytes, its length to match.
  const auto nineCutTo = [&](std::size_t size) {
    std::vector<nv::demodata::Bytes> bodies = every;
    bodies[8].resize(size);
    return LevelSource::fileOf(bodies);
  };
  // "m" cut `size` bytes into the last level's record.
  const auto lastCutTo = [&](std::size_t size) {
    nv::demodata::Bytes file = LevelSource::fileOf(every);
    file.resize(file.size() - every.back().size() + size);
    return file;
  };
  // "m" with the length of the level's record `more` bytes longer, and
  // `held` bytes more at the record's end.
  const auto longer = [&](int level, int more, std::size_t held) {
    std::vector<nv::demodata::Bytes> bodies = every;
    bodies[level - 1].resize(bodies[level - 1].size() + held, 0);
    nv::demodata::Bytes file = LevelSource::fileOf(bodies);
    std::size_t at = 0;
    for (int before = 1; before < level; ++before) at += 2 + bodies[before - 1].size();
    const int length = static_cast<int>(bodies[level - 1].size() - held) + more;
    file[at] = static_cast<uint8_t>(length >> 8);
    file[at + 1] = static_cast<uint8_t>(length);
    return file;
  };
  const struct {
    const char* name;
    nv::demodata::Bytes file;
    int level;
    const char* damage;
  } cases[] = {
      {"a record of its map alone", nineCutTo(32), 9, "ends within its objects"},
      {"a record cut within its objects", nineCutTo(40), 9, "ends within its objects"},
      {"a record cut within its alarm group", nineCutTo(51), 9, "ends within its alarm groups"},
      {"a record cut before its exit", nineCutTo(54), 9, "ends within its exit"},
      {"a record cut within its exit", nineCutTo(60), 9, "ends within its exit"},
      {"the file cut after the last level's map", lastCutTo(32), levels, "ends within its objects"},
      {"the file cut within the last level's exit", lastCutTo(62), levels, "ends within its exit"},
      {"a record one byte longer, the next record's length in it",
       longer(9, 1, 0),
       9,
       "is 1 byte longer than its map, objects, alarm groups and exit"},
      {"a record with a byte after its exit",
       longer(9, 1, 1),
       9,
       "is 1 byte longer than its map, objects, alarm groups and exit"},
      {"the last record one byte longer than the file holds",
       longer(levels, 1, 0),
       levels,
       "is 1 byte longer than its map, objects, alarm groups and exit"},
      {"the last record 65000 bytes longer than the file holds",
       longer(levels, 65000, 0),
       levels,
       "is 65000 bytes longer than its map, objects, alarm groups and exit"},
      {"the last record with a byte after its exit",
       longer(levels, 1, 1),
       levels,
       "is 1 byte longer than its map, objects, alarm groups and exit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string reason = "entry m: level " + std::to_string(c.level) + " " + c.damage;
    source_.installFile(c.file);
    gamelib::GameLib::forgetArchiveFailure();
    WorldRules::checkLevelFile();
    std::optional<std::u16string> failure = gamelib::GameLib::archiveFailure();
    EXPECT_EQ(failure ? qel::lang::toMultiByte(*failure) : "none", reason) << "the check";

    gamelib::GameLib::forgetArchiveFailure();
    ASSERT_TRUE(WorldRules::loadLevel(c.level - 1));
    EXPECT_EQ(GameTables::alarmLinks->size(), 1);
    EXPECT_FALSE(gamelib::GameLib::archiveFailure());
    EXPECT_FALSE(WorldRules::loadLevel(c.level));
    EXPECT_EQ(WorldState::mapWidth, 0);
    EXPECT_EQ(WorldState::grid->length(), 0);
    EXPECT_EQ(GameTables::roomObjects->size(), 0);
    EXPECT_EQ(GameTables::alarmLinks->size(), 0);
    failure = gamelib::GameLib::archiveFailure();
    EXPECT_EQ(failure ? qel::lang::toMultiByte(*failure) : "none", reason) << "the loader";
  }
  gamelib::GameLib::forgetArchiveFailure();
}

TEST_F(LevelLoaderTest, RecordWithoutExitKeepsTheExit) {
  nv::demodata::Bytes body = smallLevel().encode();
  body.resize(body.size() - 9);
  body.push_back(0);
  source_.install({body});
  WorldState::exitX = 4;
  WorldState::exitY = 3;
  WorldRules::loadLevel(1);
  EXPECT_EQ(WorldState::exitX, 4);
  EXPECT_EQ(WorldState::exitY, 3);
}

// Containers sharing (content, amount) split the amount among them; a lone
// container keeps its own.
TEST_F(LevelLoaderTest, SharedLootIsSplitWithinItsGroup) {
  Level level = smallLevel();
  level.objects = {{0, 1, 1, 0, 1, 6},
                   {3, 3, 1, 0, 1, 6},  // a pair of cash 6
                   {0, 1, 3, 0, 2, 9},
                   {3, 3, 3, 0, 2, 9},
                   {7, 5, 3, 0, 2, 9},  // three of jewels 9
                   {7, 5, 1, 0, 5, 4},  // a lone gold 4
                   {1, 0, 4, 0, 0, 0}};
  source_.install(std::vector<Level>{level});
  std::set<int> pairSplits;
  for (int seed = 0; seed < 40; ++seed) {
    nvtest::writable(GameTables::random) = new qel::util::DRandom(seed);
    WorldRules::loadLevel(1);
    const int a = objectAt(1, 1)->amount, b = objectAt(3, 1)->amount;
    EXPECT_EQ(a + b, 6);
    EXPECT_GE(a, 0);
    pairSplits.insert(a);
    EXPECT_EQ(objectAt(1, 3)->amount + objectAt(3, 3)->amount + objectAt(5, 3)->amount, 9);
    EXPECT_EQ(objectAt(5, 1)->amount, 4);
    EXPECT_EQ(GameTables::levelLootWorth[0], 19000);
  }
  EXPECT_GT(pairSplits.size(), 2u) << "the split is drawn at random";
}

TEST_F(LevelLoaderTest, SplitIsTheSameForTheSameSeed) {
  Level level = smallLevel();
  level.objects = {{0, 1, 1, 0, 1, 60}, {3, 3, 1, 0, 1, 60}, {7, 5, 1, 0, 1, 60}};
  source_.install(std::vector<Level>{level});
  auto split = [] {
    nvtest::writable(GameTables::random) = new qel::util::DRandom(77);
    WorldRules::loadLevel(1);
    return std::vector<int>{
        objectAt(1, 1)->amount, objectAt(3, 1)->amount, objectAt(5, 1)->amount, GameState::policeStep};
  };
  EXPECT_EQ(split(), split());
}

}  // namespace
}  // namespace nvx
