#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "gamelib/GameLib.h"
#include "lang/DbyteArray2d.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/Path.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/projects/nvx/store/StoreFixture.h"
#include "tests/support/GameValuePrinters.h"
#include "tools/demodata/lib/Level.h"
#include "util/DEnumeration.h"

namespace nvx {
namespace {

constexpr uint8_t walkEast = Path::Walk | 2 << 3;
constexpr uint8_t workEastSlot1 = Path::Work | 2 << 3 | 1 << 5;
constexpr uint8_t waitNorth = Path::Wait | 1 << 3;

// Level 4 on a 10 x 8 map with the exit at (2, 3), no objects, every plan
// only its placeholder, no crew and nobody in jail; "m" holds the map as
// levels 1 to 4.
class LevelInProgressTest : public StoreFixture {
protected:
  void SetUp() override {
    StoreFixture::SetUp();
    nv::demodata::Level map;
    map.width = 10;
    map.height = 8;
    map.cells.assign(8, std::vector<int>(10, 13));
    map.exitX = 2;
    map.exitY = 3;
    folder_.addEntry("m", nv::demodata::encodeLevelFile({map, map, map, map}));
    folder_.openArchive();
    layLevel();
    GameState::money = 0;
    GameState::levelEndFlag = LevelEnd{0};
    WorldState::alarmPlanFee = 0;
    GameState::gameIdentity = 0;
    for (int32_t id = 0; id < 5; ++id) person(id).resetPlan();
  }

  // Level 4's map as loading it leaves it, but for its objects. A level in
  // progress that is not used reloads the saved game's level 4.
  static void layLevel() {
    GameState::levelNumber = 4;
    WorldState::mapWidth = 10;
    WorldState::mapHeight = 8;
    WorldState::grid = new qel::lang::DbyteArray2d(10, 8);
    WorldState::exitX = 2;
    WorldState::exitY = 3;
  }

  // Steps of the kinds given, each run (packed byte, count), then the
  // placeholder: the person's plan.
  static void setPlan(Person& p, const std::vector<std::pair<uint8_t, int32_t>>& runs, uint8_t placeholder = 0) {
    p.steps->removeAllElements();
    for (const auto& [packed, count] : runs)
      for (int32_t i = 0; i < count; ++i)
        p.steps->addElement(new Path(2, 3, packed & 7, (packed >> 3) & 3, packed >> 5));
    p.steps->addElement(new Path(2, 3, placeholder & 7, (placeholder >> 3) & 3, 0));
  }

  static void addObject(int32_t x, int32_t y, int16_t open, int16_t take, int8_t amount) {
    RoomObjectPtr object = new RoomObject(1, x, y, 0, false, 1, amount);
    object->openStamp = open;
    object->takeStamp = take;
    GameTables::roomObjects->put(WorldRules::cellKey(x, y), object);
  }

  // A saved game of level 4 with 900 money, for the fall-backs: without an
  // identity, or with the identity given.
  static void putSavedGame(std::optional<int32_t> identity = std::nullopt) {
    Bytes game{0x00, 0x04, 0, 0, 0x03, 0x84, 0x00};
    if (identity) {
      const Bytes bytes = identityBytes(*identity);
      game.insert(game.end(), bytes.begin(), bytes.end());
    }
    putRecords(u"save1", {game, {0x02}});
  }

  static Bytes identityBytes(int32_t identity) {
    const auto n = static_cast<uint32_t>(identity);
    return {static_cast<uint8_t>(n >> 24),
            static_cast<uint8_t>(n >> 16),
            static_cast<uint8_t>(n >> 8),
            static_cast<uint8_t>(n)};
  }

  static Bytes pathRecord() { return record(u"path", 1).value_or(Bytes{}); }
};

// Header of a record with no crew and nobody in jail: level, money,
// outcome, 7 offer prices, alarm time, crew 0, leader's pockets, jailed 0.
constexpr size_t emptyHeader = 1 + 4 + 1 + 28 + 4 + 1 + 3 + 1;
// The game's identity ends a record.
constexpr size_t identityLength = 4;

TEST_F(LevelInProgressTest, RecordIsLaidOutFieldByField) {
  GameState::gameIdentity = 0x0A0B0C0D;
  GameState::money = 0x01020304;
  GameTables::offerPrices[1] = 100;
  GameTables::offerPrices[6] = 200;
  WorldState::alarmPlanFee = 5;
  GameTables::activePersons->addElement(GameTables::persons[2]);
  person(2).pockets[0] = 'h';
  person(2).loot[1] = 1;
  person(2).loot[5] = -2;
  person(0).pockets[2] = 'i';
  GameTables::jailedPersons->addElement(GameTables::persons[3]);
  person(3).loot[0] = 300;
  setPlan(person(1), {{walkEast, 3}, {workEastSlot1, 8}});
  addObject(5, 1, 0, 0, 0);
  addObject(0, 7, 12, 0, 3);
  addObject(9, 0, 1, 2, 1);
  RoomObjectPtr bomb = new RoomObject(tables::bombKind, 4, 4, 3, false, 'q', 0);
  bomb->openStamp = 9;
  GameTables::bombs->put(WorldRules::cellKey(4, 4), bomb);

  GameStore::saveLevelState();
  const Bytes expected{0x04, 0x01, 0x02,     0x03, 0x04,
                       0x00,  // level, money, outcome
                       0,    0,    0,        0,    0,
                       0,    0,    100,      0,    0,
                       0,    0,    0,        0,    0,
                       0,    0,    0,        0,    0,
                       0,    0,    0,        0,  // offer prices 0-5
                       0,    0,    0,        200,  0,
                       0,    0,    5,  // offer price 6, alarm
                       0x01, 0x02, 'h',      't',  't',
                       0,    0,    0,        1,    0,
                       0,    0,    0,        0,    0,
                       0xFF, 0xFE,                        // crew
                       't',  't',  'i',      0x01, 0x03,  // leader, jailed
                       0x00, 0x02, walkEast, 3,    workEastSlot1,
                       8,    0,    0,        0,    0,
                       0,    0,  // plans 1-4
                       0,    12,   0,        0,    3,
                       0,    0,    0,        0,    0,
                       0,    1,    0,        2,    1,  // stamps (0,7) (5,1) (9,0)
                       0x01, 4,    4,        0,    9,
                       0,    0,    'q',              // bombs
                       0x01, 0x2C,                   // the jailed's bails
                       0x0A, 0x0B, 0x0C,     0x0D};  // the game's identity
  EXPECT_EQ(pathRecord(), expected);
}

TEST_F(LevelInProgressTest, PlansAreStoredAsRunsOfAtMost126) {
  const struct {
    const char* name;
    std::vector<std::pair<uint8_t, int32_t>> steps;
    uint8_t placeholder;
    Bytes runs;
  } cases[] = {
      {"placeholder only", {}, 0, {0, 0}},
      {"walks then work", {{walkEast, 3}, {workEastSlot1, 8}}, 0, {0, 2, walkEast, 3, workEastSlot1, 8}},
      {"run of exactly 126", {{waitNorth, 126}}, 0, {0, 1, waitNorth, 126}},
      {"run of 127", {{waitNorth, 127}}, 0, {0, 2, waitNorth, 126, waitNorth, 1}},
      {"300 equal steps", {{waitNorth, 300}}, 0, {0, 3, waitNorth, 126, waitNorth, 126, waitNorth, 48}},
      {"steps like the placeholder at the end", {{waitNorth, 2}, {0x08, 4}}, 0x08, {0, 1, waitNorth, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setPlan(person(1), c.steps, c.placeholder);
    GameStore::saveLevelState();
    const Bytes stored = pathRecord();
    ASSERT_EQ(stored.size(), emptyHeader + c.runs.size() + 6 + 1 + identityLength);
    EXPECT_EQ(Bytes(stored.begin() + emptyHeader, stored.begin() + static_cast<long>(emptyHeader + c.runs.size())),
              c.runs);
  }
}

// The leader, on the crew only for a run, is kept as the leader alone.
TEST_F(LevelInProgressTest, RoundTripRestoresCrewPlansStampsBombsAndBails) {
  GameState::money = 12345;
  GameState::levelEndFlag = LevelEnd{3};
  GameTables::offerPrices[2] = 700;
  GameTables::activePersons->addElement(GameTables::persons[3]);
  GameTables::activePersons->addElement(GameTables::persons[0]);
  GameTables::activePersons->addElement(GameTables::persons[1]);
  person(1).pockets[1] = 'j';
  person(1).loot[3] = 4;
  person(0).pockets[0] = 'h';
  GameTables::jailedPersons->addElement(GameTables::persons[4]);
  person(4).loot[0] = 40;
  setPlan(person(1), {{walkEast, 3}, {workEastSlot1, 8}});
  setPlan(person(2), {{waitNorth, 300}});
  addObject(3, 3, 7, 8, 2);
  RoomObjectPtr bomb = new RoomObject(tables::bombKind, 6, 2, 3, false, 'r', 0);
  bomb->openStamp = 20;
  bomb->takeStamp = 21;
  GameTables::bombs->put(WorldRules::cellKey(6, 2), bomb);
  GameStore::saveLevelState();

  // Another run of the application: fresh persons, the level as loaded.
  for (int32_t id = 0; id < 5; ++id) {
    GameTables::persons[id] = new Person(id);
    person(id).resetPlan();
  }
  GameState::money = 0;
  GameState::levelEndFlag = LevelEnd{0};
  GameTables::offerPrices[2] = 0;
  GameTables::activePersons->removeAllElements();
  GameTables::jailedPersons->removeAllElements();
  GameTables::bombs->clear();
  GameTables::roomObjects->clear();
  addObject(3, 3, 0, 0, 5);

  GameStore::loadLevelState();
  EXPECT_EQ(GameState::levelNumber, 4);
  EXPECT_EQ(GameState::money, 12345);
  EXPECT_EQ(GameState::levelEndFlag, LevelEnd{3});
  EXPECT_EQ(GameTables::offerPrices[2], 700);
  ASSERT_EQ(GameTables::activePersons->size(), 2);
  EXPECT_EQ(GameTables::activePersons->elementAt(0), GameTables::persons[3].get());
  EXPECT_EQ(GameTables::activePersons->elementAt(1), GameTables::persons[1].get());
  EXPECT_EQ(person(1).pockets[1], 'j');
  EXPECT_EQ(person(1).loot[3], 4);
  EXPECT_EQ(person(1).load, person(1).getPocketsWeight());
  EXPECT_EQ(person(0).pockets[0], 'h');
  ASSERT_EQ(GameTables::jailedPersons->size(), 1);
  EXPECT_EQ(GameTables::jailedPersons->elementAt(0), GameTables::persons[4].get());
  EXPECT_EQ(person(4).loot[0], 40);

  // Walks move the cells on; the person stands where the plan ends.
  Person& walker = person(1);
  ASSERT_EQ(walker.steps->size(), 12);
  for (int32_t i = 0; i < 3; ++i) {
    const Path& step = *walker.getStep(i);
    EXPECT_EQ(step.x, 2 + i);
    EXPECT_EQ(step.packed(), walkEast);
  }
  EXPECT_EQ(walker.getStep(3)->x, 5);
  EXPECT_EQ(walker.getStep(10)->packed(), workEastSlot1);
  EXPECT_EQ(walker.getStep(11)->packed(), Path(0, 0, 0, 2, 0).packed());
  EXPECT_EQ(walker.x, 5);
  EXPECT_EQ(walker.y, 3);
  EXPECT_EQ(walker.direction, 2);
  EXPECT_EQ(walker.action, Path::Work);
  EXPECT_EQ(person(2).steps->size(), 301);
  EXPECT_EQ(person(3).steps->size(), 1);

  auto* object = static_cast<RoomObject*>(GameTables::roomObjects->get(WorldRules::cellKey(3, 3)));
  EXPECT_EQ(object->openStamp, 7);
  EXPECT_EQ(object->takeStamp, 8);
  EXPECT_EQ(object->amount, 2);
  auto* restored = static_cast<RoomObject*>(GameTables::bombs->get(WorldRules::cellKey(6, 2)));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->type, 9) << "the kind of a bomb";
  EXPECT_EQ(restored->facing, 3);
  EXPECT_EQ(restored->openStamp, 20);
  EXPECT_EQ(restored->takeStamp, 21);
  EXPECT_EQ(restored->content, 'r');
}

// A level in progress that cannot be used gives the saved game, every
// person reset, and stays stored.
TEST_F(LevelInProgressTest, UnusableRecordFallsBackToTheSavedGame) {
  setPlan(person(1), {{walkEast, 3}});
  GameStore::saveLevelState();
  const Bytes good = pathRecord();
  ASSERT_EQ(good.size(), emptyHeader + 4 + 6 + 1 + identityLength);
  auto changed = [&](size_t at, uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  // The record with these persons in the crew (empty pockets, no loot) and
  // in jail, without bails and without an identity.
  auto listing = [&](const Bytes& crew, const Bytes& jailed) {
    const size_t crewSizeAt = emptyHeader - 5;
    Bytes b(good.begin(), good.begin() + crewSizeAt);
    b.push_back(static_cast<uint8_t>(crew.size()));
    for (uint8_t id : crew) {
      b.insert(b.end(), {id, 't', 't', 't'});
      b.insert(b.end(), 12, 0);
    }
    b.insert(b.end(), good.begin() + crewSizeAt + 1, good.begin() + emptyHeader - 1);
    b.push_back(static_cast<uint8_t>(jailed.size()));
    b.insert(b.end(), jailed.begin(), jailed.end());
    b.insert(b.end(), good.begin() + emptyHeader, good.end() - identityLength);
    return b;
  };
  // The record with the 32-bit value at `at`.
  auto withInt = [&](size_t at, int32_t value) {
    Bytes b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (24 - 8 * i));
    return b;
  };
  // Person 3 in the crew with loot of kind 1.
  auto crewLoot = [&](int16_t loot) {
    Bytes b = listing({3}, {});
    const size_t lootAt = emptyHeader - 5 + 1 + 4 + 2;
    b[lootAt] = static_cast<uint8_t>(static_cast<uint16_t>(loot) >> 8);
    b[lootAt + 1] = static_cast<uint8_t>(loot);
    return b;
  };
  constexpr size_t moneyAt = 1, outcomeAt = 5, offerPricesAt = 6, alarmFeeAt = 34;
  dropStore(u"path");
  putRecords(u"path", {crewLoot(32767)});
  GameStore::loadLevelState();
  ASSERT_EQ(GameTables::activePersons->size(), 1) << "the most loot a person carries, the record is used";
  dropStore(u"path");
  putRecords(u"path", {withInt(moneyAt, 999999999)});
  GameStore::loadLevelState();
  ASSERT_EQ(GameState::money, 999999999) << "the most money there is, the record is used";
  dropStore(u"path");
  putRecords(u"path", {listing({3}, {4})});
  GameStore::loadLevelState();
  ASSERT_EQ(GameTables::activePersons->size(), 1) << "each listed once, the record is used";
  ASSERT_EQ(GameTables::jailedPersons->size(), 1);
  const struct {
    const char* name;
    Bytes stored;
    const char* says;
  } cases[] = {
      {"cut short", Bytes(good.begin(), good.end() - identityLength - 3), "damaged level in progress"},
      {"bytes after the end",
       [&] {
         Bytes b = good;
         b.push_back(0);
         return b;
       }(),
       "bytes after the level in progress"},
      {"run of length 0", changed(emptyHeader + 3, 0), "bad plan run"},
      {"run of length 127", changed(emptyHeader + 3, 127), "bad plan run"},
      {"walk off the map", changed(emptyHeader + 3, 9), "plan leaves the map"},
      {"unknown step action", changed(emptyHeader + 2, 7), "bad plan run"},
      {"item slot 3", changed(emptyHeader + 2, Path::Work | 3 << 5), "bad plan run"},
      {"unknown leader item", changed(emptyHeader - 2, 'z'), "unknown item"},
      {"a person twice in the crew", listing({3, 3}, {}), "a person twice in the crew"},
      {"a person twice in jail", listing({}, {4, 4}), "a person twice in jail"},
      {"a person in the crew and in jail", listing({3}, {3}), "a person in the crew and in jail"},
      {"the leader in the crew", listing({0}, {}), "the leader in the crew"},
      {"the leader in jail", listing({}, {0}), "the leader in jail"},
      {"an unknown end of the run", changed(outcomeAt, 6), "an unknown end of the run"},
      {"money below 0", withInt(moneyAt, -5000), "money the game never has"},
      {"money past the limit", withInt(moneyAt, 1000000000), "money the game never has"},
      {"a negative offer price", withInt(offerPricesAt + 4 * 3, -1000000), "a negative offer price"},
      {"a negative alarm fee", withInt(alarmFeeAt, -100), "a negative alarm fee"},
      {"negative loot", crewLoot(-30000), "negative loot"},
      {"a bail cut short",
       [&] {
         Bytes b = listing({}, {4});
         b.push_back(0);
         return b;
       }(),
       "bytes after the level in progress"},
      {"a negative bail",
       [&] {
         Bytes b = listing({}, {4});
         b.insert(b.end(), {0xFF, 0xFE});
         return b;
       }(),
       "a negative bail"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dropStore(u"path");
    dropStore(u"save1");
    putRecords(u"path", {c.stored});
    putSavedGame();
    layLevel();
    GameState::money = 1;
    setPlan(person(1), {{walkEast, 3}});
    person(2).pockets[0] = 'h';
    person(2).loot[2] = 3;
    GameTables::activePersons->removeAllElements();
    GameTables::activePersons->addElement(GameTables::persons[2]);
    ::testing::internal::CaptureStderr();
    GameStore::loadLevelState();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "record store \"path\": " + std::string(c.says) + ", not used\n");
    EXPECT_FALSE(gamelib::GameLib::archiveFailure());
    EXPECT_EQ(GameState::levelNumber, 4);
    EXPECT_EQ(GameState::money, 900);
    EXPECT_EQ(GameState::retriesLeft, 2);
    EXPECT_EQ(GameTables::activePersons->size(), 0) << "nobody stays hired";
    EXPECT_EQ(person(1).steps->size(), 1);
    EXPECT_EQ(person(2).pockets[0], 't');
    EXPECT_EQ(person(2).loot[2], 0);
    EXPECT_EQ(record(u"path", 1), c.stored);
  }
}

// A record without bails ends with the bombs: each jailed person keeps the
// bail the saved game gave, or owes what an arrest with nothing in hand asks
// (Pip 8).
TEST_F(LevelInProgressTest, ARecordWithoutBailsKeepsTheJailedsBailOrOwesAnEmptyHandedOne) {
  GameTables::jailedPersons->addElement(GameTables::persons[4]);
  GameTables::jailedPersons->addElement(GameTables::persons[2]);
  GameStore::saveLevelState();
  Bytes withoutBails = pathRecord();
  withoutBails.resize(withoutBails.size() - 2 * 2 - identityLength);
  dropStore(u"path");
  putRecords(u"path", {withoutBails});
  person(4).loot[0] = 0;
  person(2).loot[0] = 25;
  GameStore::loadLevelState();
  ASSERT_EQ(GameTables::jailedPersons->size(), 2);
  EXPECT_EQ(person(4).loot[0], 8);
  EXPECT_EQ(person(2).loot[0], 25);
}

// A level in progress that is there but cannot be read is said to be what it
// is, and gives the saved game as a missing one does.
TEST_F(LevelInProgressTest, ARecordThatCannotBeReadSaysWhatWasFound) {
  GameStore::saveLevelState();
  const Bytes good = pathRecord();
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    std::function<void(const fs::path&)> put;
    const char* says;
  } cases[] = {
      {"a named pipe",
       [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       "record 1 is no plain file"},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "record 1 is a folder"},
      {"a symbolic link to a good record",
       [&](const fs::path& at) {
         std::ofstream(at.parent_path() / "good", std::ios::binary)
             .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
         fs::create_symlink(at.parent_path() / "good", at);
       },
       "record 1 is a symbolic link"},
      {"more than a record may hold",
       [](const fs::path& at) {
         std::ofstream(at, std::ios::binary).close();
         fs::resize_file(at, qel::rms::DRecordStore::MaxRecordSize + 1);
       },
       "record 1 holds 1048577 bytes, more than the 1048576 a record may hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dropStore(u"path");
    dropStore(u"save1");
    putSavedGame();
    c.put(storeFolder("path") / "v.1");
    layLevel();
    GameState::money = 1;
    ::testing::internal::CaptureStderr();
    GameStore::loadLevelState();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "record store \"path\": " + std::string(c.says) + ", not used\n");
    EXPECT_EQ(GameState::money, 900);
  }
}

// A level in progress of another level is not used: nothing is restored
// or reset, and it stays stored.
TEST_F(LevelInProgressTest, RecordOfAnotherLevelLeavesEverythingUntouched) {
  setPlan(person(1), {{walkEast, 3}});
  GameStore::saveLevelState();
  const Bytes stored = pathRecord();
  putSavedGame();
  GameState::levelNumber = 5;
  GameState::money = 1;
  GameState::retriesLeft = 1;
  setPlan(person(2), {{waitNorth, 2}});
  person(2).pockets[0] = 'h';
  person(2).loot[2] = 3;
  GameStore::loadLevelState();
  EXPECT_EQ(GameState::levelNumber, 5);
  EXPECT_EQ(GameState::money, 1);
  EXPECT_EQ(GameState::retriesLeft, 1);
  EXPECT_EQ(person(1).steps->size(), 4);
  EXPECT_EQ(person(2).steps->size(), 3);
  EXPECT_EQ(person(2).pockets[0], 'h');
  EXPECT_EQ(person(2).loot[2], 3);
  EXPECT_EQ(record(u"path", 1), stored);
}

// A level in progress is continued only with the saved game of its identity:
// one of another game (a new game's start cut short before it deleted the
// old game's, or a saved game cut short before its identity) gives the saved
// game with every person reset, as a level with no level in progress yet
// does, and says in a line what was dropped and why. A record and a saved
// game both without an identity go together, and so do a record without one
// and the saved game of an identity an older game took.
TEST_F(LevelInProgressTest, ALevelInProgressIsContinuedOnlyWithTheGameOfItsIdentity) {
  setPlan(person(1), {{walkEast, 3}});
  GameState::money = 1234;
  GameState::gameIdentity = 7;
  GameStore::saveLevelState();
  const Bytes identified = pathRecord();
  const Bytes unidentified(identified.begin(), identified.end() - identityLength);
  ASSERT_EQ(Bytes(identified.end() - identityLength, identified.end()), identityBytes(7));
  // Identities an older game took have the top bit set: 80 00 00 08 in the
  // saved game.
  const struct {
    const char* what;
    std::optional<Bytes> stored;
    std::optional<int32_t> savedIdentity;  // none: a saved game without an identity
    bool used;
    bool dropped;  // a record there, of another game
  } cases[] = {
      {"its own game", identified, 7, true, false},
      {"another game", identified, 8, false, true},
      {"a saved game without an identity", identified, std::nullopt, false, true},
      {"both without an identity", unidentified, std::nullopt, true, false},
      {"a record without an identity, a game with one", unidentified, 8, false, true},
      {"a record without an identity, an older game's", unidentified, static_cast<int32_t>(0x80000008u), true, false},
      {"an older game's record, a new game", identified, static_cast<int32_t>(0x80000007u), false, true},
      {"no level in progress", std::nullopt, 7, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dropStore(u"path");
    dropStore(u"save1");
    if (c.stored) putRecords(u"path", {*c.stored});
    putSavedGame(c.savedIdentity);
    layLevel();
    setPlan(person(1), {});
    GameStore::loadGame();
    ::testing::internal::CaptureStderr();
    GameStore::loadLevelState();
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(),
        c.dropped ? "record store \"path\": level in progress of another game than the saved one, not used\n" : "");
    EXPECT_EQ(GameState::gameIdentity, c.savedIdentity.value_or(0));
    EXPECT_EQ(GameState::money, c.used ? 1234 : 900);
    EXPECT_EQ(person(1).steps->size(), c.used ? 4 : 1);
    EXPECT_EQ(record(u"path", 1), c.stored);
  }
}

// Every cut and every flipped byte of a full record is either used or
// refused as a whole: plans and bombs always stay on the map.
TEST_F(LevelInProgressTest, CutOrFlippedRecordsNeverLeaveTheMap) {
  GameTables::activePersons->addElement(GameTables::persons[1]);
  GameTables::jailedPersons->addElement(GameTables::persons[2]);
  setPlan(person(1), {{walkEast, 3}, {waitNorth, 130}, {workEastSlot1, 2}});
  setPlan(person(4), {{Path::Walk | 3 << 3, 4}});
  addObject(1, 1, 3, 4, 2);
  GameTables::bombs->put(WorldRules::cellKey(7, 6), new RoomObject(tables::bombKind, 7, 6, 3, false, 'q', 0));
  GameStore::saveLevelState();
  const Bytes good = pathRecord();
  putSavedGame();
  std::vector<Bytes> variants;
  for (size_t length = 0; length < good.size(); ++length)
    variants.emplace_back(good.begin(), good.begin() + static_cast<long>(length));
  for (size_t at = 1; at < good.size(); ++at) {
    variants.push_back(good);
    variants.back()[at] = static_cast<uint8_t>(variants.back()[at] ^ 0xFF);
  }
  for (const Bytes& stored : variants) {
    dropStore(u"path");
    putRecords(u"path", {stored});
    layLevel();
    GameStore::loadLevelState();
    for (int32_t id = 0; id < 5; ++id) {
      const Person& p = person(id);
      ASSERT_GE(p.steps->size(), 1);
      for (int32_t i = 0; i < p.steps->size(); ++i) {
        const Path& step = *p.getStep(i);
        ASSERT_TRUE(step.x >= 0 && step.x < 10 && step.y >= 0 && step.y < 8) << id << " step " << i;
      }
    }
    for (qel::util::DEnumerationPtr e = GameTables::bombs->elements(); e->hasMoreElements();) {
      const auto* bomb = static_cast<RoomObject*>(e->nextElement());
      ASSERT_TRUE(bomb->x >= 0 && bomb->x < 10 && bomb->y >= 0 && bomb->y < 8);
    }
  }
}

TEST_F(LevelInProgressTest, FailedWriteKeepsTheStoredLevelInProgress) {
  setPlan(person(1), {{walkEast, 2}});
  GameStore::saveLevelState();
  const Bytes before = pathRecord();
  ASSERT_FALSE(before.empty());
  setPlan(person(1), {{walkEast, 3}});
  GameTables::persons[4].release();
  GameStore::saveLevelState();
  EXPECT_EQ(pathRecord(), before);
}

}  // namespace
}  // namespace nvx
