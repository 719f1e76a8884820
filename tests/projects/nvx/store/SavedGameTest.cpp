#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "lang/DObjectArray.h"
#include "lang/DShort.h"
#include "lang/DintArray.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/store/SaveFailures.h"
#include "nvx/src/world/Jail.h"
#include "nvx/src/world/Person.h"
#include "tests/projects/nvx/store/StoreFixture.h"
#include "tests/support/GameValuePrinters.h"

namespace nvx {
namespace {

using SavedGameTest = StoreFixture;

struct Jailed {
  int32_t id;
  int16_t bail;
};

struct SaveCase {
  const char* name;
  int8_t difficulty, level;
  int32_t money;
  std::vector<Jailed> jailed;
  int8_t retries;
  int32_t gameIdentity;
  Bytes game;
};

// The jailed ids, then their bails in thousands, then the game's identity.
TEST_F(SavedGameTest, RecordsAreLaidOutByteForByteInSlotOne) {
  const SaveCase cases[] = {
      {"nobody in jail",
       0,
       7,
       1000000,
       {},
       3,
       0x01020304,
       {0x00, 0x07, 0x00, 0x0F, 0x42, 0x40, 0x00, 0x01, 0x02, 0x03, 0x04}},
      {"training, two jailed",
       -1,
       3,
       50,
       {{3, 10}, {1, 300}},
       2,
       0x7FFFFFFF,
       {0xFF, 0x03, 0x00, 0x00, 0x00, 0x32, 0x02, 0x03, 0x01, 0x00, 0x0A, 0x01, 0x2C, 0x7F, 0xFF, 0xFF, 0xFF}},
      {"the hardest difficulty, identity 0",
       2,
       26,
       123456,
       {{4, 8}},
       0,
       0,
       {0x02, 0x1A, 0x00, 0x01, 0xE2, 0x40, 0x01, 0x04, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00}},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameState::gameIdentity = c.gameIdentity;
    GameState::difficulty = static_cast<Difficulty>(c.difficulty);
    GameState::levelNumber = c.level;
    GameState::money = c.money;
    GameState::retriesLeft = c.retries;
    GameTables::jailedPersons->removeAllElements();
    for (const Jailed& j : c.jailed) {
      person(j.id).loot[0] = j.bail;
      GameTables::jailedPersons->addElement(GameTables::persons[j.id]);
    }
    GameStore::saveGame();
    EXPECT_EQ(record(u"save1", 1), c.game);
    EXPECT_EQ(record(u"save1", 2), Bytes{static_cast<uint8_t>(c.retries)});
    EXPECT_EQ(recordCount(u"save1"), 2);
    EXPECT_EQ(GameState::saveExists, 1);
  }
  EXPECT_EQ(record(u"save0", 1), std::nullopt);
}

// A record without an identity gives 0. One without bails gives each
// jailed person the bail of an arrest with nothing in hand: the person's
// bail of the crew table (Pip 8, Tessa 12).
TEST_F(SavedGameTest, LoadReadsBothRecordsBackWithTheBailsAndTheIdentity) {
  const struct {
    const char* name;
    Bytes game;
    int16_t bails[2];
    int32_t gameIdentity;
  } cases[] = {
      {"with an identity",
       {0x01, 0x01, 0x00, 0x01, 0x86, 0xA0, 0x02, 0x04, 0x02, 0x00, 0x28, 0x01, 0x00, 0x12, 0x34, 0x56, 0x78},
       {40, 256},
       0x12345678},
      {"without an identity",
       {0x01, 0x01, 0x00, 0x01, 0x86, 0xA0, 0x02, 0x04, 0x02, 0x00, 0x28, 0x01, 0x00},
       {40, 256},
       0},
      {"without bails", {0x01, 0x01, 0x00, 0x01, 0x86, 0xA0, 0x02, 0x04, 0x02}, {8, 12}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dropStore(u"save1");
    putRecords(u"save1", {c.game, {0x01}});
    person(4).loot[0] = 0;
    person(2).loot[0] = 0;
    GameState::levelNumber = 1;
    GameState::gameIdentity = 99;
    GameStore::loadGame();
    EXPECT_EQ(GameState::difficulty, Difficulty{1});
    EXPECT_EQ(GameState::gameIdentity, c.gameIdentity);
    EXPECT_EQ(GameState::levelNumber, 1);
    EXPECT_EQ(GameState::money, 100000);
    ASSERT_EQ(GameTables::jailedPersons->size(), 2);
    EXPECT_EQ(GameTables::jailedPersons->elementAt(0), GameTables::persons[4].get());
    EXPECT_EQ(GameTables::jailedPersons->elementAt(1), GameTables::persons[2].get());
    EXPECT_EQ(person(4).loot[0], c.bails[0]);
    EXPECT_EQ(person(2).loot[0], c.bails[1]);
    EXPECT_EQ(GameState::retriesLeft, 1);
    EXPECT_TRUE(GameStore::hasSave(1));
    EXPECT_FALSE(GameStore::hasSave(2));
  }
}

// A record the game cannot have written is not used and stays as it is.
TEST_F(SavedGameTest, DamagedRecordsCountAsNoSave) {
  // The most money there is, every count of retries, and the training's
  // difficulty (-1) and the hardest (2) are the game's.
  for (const uint8_t difficulty : {0xFF, 0x02})
    for (const Bytes& retries : {Bytes{0x00}, Bytes{0x03}}) {
      dropStore(u"save1");
      putRecords(u"save1", {{difficulty, 0x07, 0x3B, 0x9A, 0xC9, 0xFF, 0x00}, retries});
      EXPECT_TRUE(GameStore::hasSave(1)) << int{difficulty};
    }
  const struct {
    const char* name;
    std::vector<Bytes> records;
    const char* says;
  } cases[] = {
      {"empty game record", {{}, {0x03}}, "short saved game"},
      {"cut inside the money", {{0x00, 0x07, 0x00, 0x0F}, {0x03}}, "short saved game"},
      {"fewer ids than counted", {{0x00, 0x07, 0, 0, 0, 1, 0x02, 0x01}, {0x03}}, "saved game of the wrong length"},
      {"bytes after the ids", {{0x00, 0x07, 0, 0, 0, 1, 0x00, 0x00}, {0x03}}, "saved game of the wrong length"},
      {"person id past the persons",
       {{0x00, 0x07, 0, 0, 0, 1, 0x01, 0x05}, {0x03}},
       "saved game with an unknown person"},
      {"a person twice in jail",
       {{0x00, 0x07, 0, 0, 0, 1, 0x03, 0x02, 0x04, 0x02}, {0x03}},
       "saved game with a person twice in jail"},
      {"the leader in jail", {{0x00, 0x07, 0, 0, 0, 1, 0x01, 0x00}, {0x03}}, "saved game with the leader in jail"},
      {"difficulty 3, past the hardest",
       {{0x03, 0x07, 0, 0, 0, 1, 0x00}, {0x03}},
       "saved game with an unknown difficulty or level"},
      {"difficulty -2, below the training's",
       {{0xFE, 0x07, 0, 0, 0, 1, 0x00}, {0x03}},
       "saved game with an unknown difficulty or level"},
      {"level 0", {{0x00, 0x00, 0, 0, 0, 1, 0x00}, {0x03}}, "saved game with an unknown difficulty or level"},
      {"level -7", {{0x00, 0xF9, 0, 0, 0, 1, 0x00}, {0x03}}, "saved game with an unknown difficulty or level"},
      {"level past the last",
       {{0x00, 0x1B, 0, 0, 0, 1, 0x00}, {0x03}},
       "saved game with an unknown difficulty or level"},
      {"placeholder of a broken first save", {Bytes(25, 0), {0x00}}, "saved game of the wrong length"},
      {"money below 0",
       {{0x00, 0x07, 0xFF, 0xFF, 0xEC, 0x78, 0x00}, {0x03}},
       "saved game with money the game never has"},
      {"money one past the most there is",
       {{0x00, 0x07, 0x3B, 0x9A, 0xCA, 0x00, 0x00}, {0x03}},
       "saved game with money the game never has"},
      {"money a pay-out from overflowing",
       {{0x00, 0x07, 0x7F, 0xFF, 0xFC, 0x18, 0x00}, {0x03}},
       "saved game with money the game never has"},
      {"retries 0xFF", {{0x00, 0x07, 0, 0, 0, 1, 0x00}, {0xFF}}, "saved game with retries the game never gives"},
      {"4 retries", {{0x00, 0x07, 0, 0, 0, 1, 0x00}, {0x04}}, "saved game with retries the game never gives"},
      {"100 retries", {{0x00, 0x07, 0, 0, 0, 1, 0x00}, {100}}, "saved game with retries the game never gives"},
      {"a bail cut short", {{0x00, 0x07, 0, 0, 0, 1, 0x01, 0x02, 0x00}, {0x03}}, "saved game of the wrong length"},
      {"a negative bail",
       {{0x00, 0x07, 0, 0, 0, 1, 0x01, 0x02, 0xFF, 0xF0}, {0x03}},
       "saved game with a negative bail"},
      {"an identity cut short", {{0x00, 0x07, 0, 0, 0, 1, 0x00, 0x12, 0x34}, {0x03}}, "saved game of the wrong length"},
      {"bytes after the identity",
       {{0x00, 0x07, 0, 0, 0, 1, 0x00, 0x12, 0x34, 0x56, 0x78, 0x00}, {0x03}},
       "saved game of the wrong length"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dropStore(u"save1");
    putRecords(u"save1", c.records);
    GameState::difficulty = Difficulty{1};
    GameState::levelNumber = 9;
    GameState::money = 777;
    GameState::retriesLeft = 2;
    GameTables::jailedPersons->removeAllElements();
    GameTables::jailedPersons->addElement(GameTables::persons[1]);
    ::testing::internal::CaptureStderr();
    GameStore::loadGame();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "record store \"save1\": " + std::string(c.says) + ", not used\n");
    EXPECT_EQ(GameState::difficulty, Difficulty{1});
    EXPECT_EQ(GameState::levelNumber, 9);
    EXPECT_EQ(GameState::money, 777);
    EXPECT_EQ(GameState::retriesLeft, 2);
    EXPECT_EQ(GameTables::jailedPersons->size(), 1);
    EXPECT_FALSE(GameStore::hasSave(1));
    EXPECT_EQ(record(u"save1", 1), c.records[0]);
  }
}

// A saved game that is there but cannot be read is said to be what it is.
TEST_F(SavedGameTest, AStoreThatCannotBeReadSaysWhatWasFound) {
  const struct {
    const char* name;
    void (*put)(const std::filesystem::path& store);
    const char* says;
  } cases[] = {
      {"a plain file for the store",
       [](const std::filesystem::path& store) {
         std::filesystem::remove_all(store);
         std::ofstream(store) << "a plain file where the saved game's folder would be";
       },
       "the store cannot be opened: Not a directory"},
      {"a folder for the game",
       [](const std::filesystem::path& store) { std::filesystem::create_directory(store / "v.1"); },
       "record 1 is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path store = storeFolder("save1");
    std::filesystem::remove_all(store);
    putRecords(u"save1", {});
    c.put(store);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(GameStore::hasSave(1));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "record store \"save1\": " + std::string(c.says) + ", not used\n");
    std::filesystem::remove_all(store);
  }
}

TEST_F(SavedGameTest, MissingStoreLoadsNothing) {
  GameState::money = 4321;
  GameStore::loadGame();
  EXPECT_EQ(GameState::money, 4321);
  EXPECT_FALSE(GameStore::hasSave(1));
}

// A first save killed between its two records leaves record 1 alone: no
// game, and nothing to say of a save cut short.
TEST_F(SavedGameTest, SavingCompletesAStoreCutShortAfterItsFirstRecord) {
  putRecords(u"save1", {{0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}});
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(GameStore::hasSave(1));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  GameState::difficulty = Difficulty{0};
  GameState::levelNumber = 4;
  GameState::money = 0;
  GameTables::jailedPersons->removeAllElements();
  GameState::retriesLeft = 2;
  GameStore::saveGame();
  EXPECT_EQ(record(u"save1", 1), (Bytes{0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(record(u"save1", 2), Bytes{0x02});
  EXPECT_TRUE(GameStore::hasSave(1));
}

// A save killed after its pending pair (record 3: the game record's length,
// the game record, the retries) but before records 1 and 2 both took it: the
// pending pair is the save, and reading it finishes the write.
TEST_F(SavedGameTest, APendingPairWinsOverRecordsItHadNotFinished) {
  const Bytes oldGame{0x00, 0x07, 0x00, 0x00, 0x03, 0xE8, 0x00},
      newGame{0x00, 0x08, 0x00, 0x00, 0x07, 0xD0, 0x01, 0x02};
  Bytes pending{0x00, static_cast<uint8_t>(newGame.size())};
  pending.insert(pending.end(), newGame.begin(), newGame.end());
  pending.push_back(0x01);
  for (const Bytes& first : {oldGame, newGame}) {
    dropStore(u"save1");
    putRecords(u"save1", {first, {0x03}, pending});
    GameState::levelNumber = 8;
    GameStore::loadGame();
    EXPECT_EQ(GameState::money, 2000);
    EXPECT_EQ(GameState::retriesLeft, 1);
    ASSERT_EQ(GameTables::jailedPersons->size(), 1);
    EXPECT_EQ(record(u"save1", 1), newGame);
    EXPECT_EQ(record(u"save1", 2), Bytes{0x01});
    EXPECT_EQ(recordCount(u"save1"), 2);
  }
}

// A pending pair the game cannot have written is checked before it is used:
// it is dropped, and the pair it would have replaced stays and is used.
TEST_F(SavedGameTest, APendingPairTheGameNeverWritesLeavesTheGoodPair) {
  const Bytes game{0x00, 0x08, 0x00, 0x00, 0x07, 0xD0, 0x01, 0x02}, retries{0x02};
  const Bytes twiceInJail{0x00, 0x08, 0x00, 0x00, 0x07, 0xD0, 0x02, 0x03, 0x03};
  Bytes pending{0x00, static_cast<uint8_t>(twiceInJail.size())};
  pending.insert(pending.end(), twiceInJail.begin(), twiceInJail.end());
  pending.push_back(0x01);
  putRecords(u"save1", {game, retries, pending});
  GameState::levelNumber = 8;
  ::testing::internal::CaptureStderr();
  GameStore::loadGame();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "record store \"save1\": saved game with a person twice in jail, not used\n");
  EXPECT_EQ(GameState::money, 2000);
  EXPECT_EQ(GameState::retriesLeft, 2);
  ASSERT_EQ(GameTables::jailedPersons->size(), 1);
  EXPECT_EQ(GameTables::jailedPersons->elementAt(0), GameTables::persons[2].get());
  EXPECT_EQ(record(u"save1", 1), game);
  EXPECT_EQ(record(u"save1", 2), retries);
  EXPECT_EQ(record(u"save1", 3), std::nullopt);
  EXPECT_TRUE(GameStore::hasSave(1));
}

// A save whose new pair is whole in record 3 is saved even when records 1
// and 2 cannot take it: the failure is only logged, no notice is owed, and
// reading the store gives the new game, not the one saved before.
TEST_F(SavedGameTest, ASaveWholeInItsPendingPairIsSavedThoughNotFinished) {
  GameTables::jailedPersons->removeAllElements();
  GameState::retriesLeft = 3;
  GameState::levelNumber = 7;
  GameState::money = 1000;
  ASSERT_TRUE(GameStore::saveGame());
  const std::filesystem::path second = storeFolder("save1") / "v.2";
  std::filesystem::remove(second);
  std::filesystem::create_directory(second);
  while (SaveFailures::takeNotice()) {}

  GameState::money = 2000;
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(GameStore::saveGame());
  EXPECT_EQ(
      ::testing::internal::GetCapturedStderr().rfind("record store \"save1\": interrupted save not finished: ", 0), 0u);
  EXPECT_FALSE(SaveFailures::noticeOwed());
  EXPECT_TRUE(GameStore::holdsGameInProgress());
  GameState::money = 0;
  ::testing::internal::CaptureStderr();
  GameStore::loadGame();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(GameState::money, 2000);
}

// A pending record that gives no pair (damaged, or no record at all) is
// said once, when the game is first read, and dropped; the pair it would
// have replaced is used.
TEST_F(SavedGameTest, APendingRecordThatGivesNoPairIsSaidOnceAndDropped) {
  const Bytes game{0x00, 0x08, 0x00, 0x00, 0x07, 0xD0, 0x00}, retries{0x02};
  const struct {
    const char* name;
    void (*put)(const std::filesystem::path& record);
    const char* says;
  } cases[] = {
      {"junk",
       [](const std::filesystem::path& r) { std::ofstream(r) << "no pair at all"; },
       "interrupted save cut short"},
      {"empty", [](const std::filesystem::path& r) { std::ofstream{r}; }, "interrupted save cut short"},
      {"cut within its first record",
       [](const std::filesystem::path& r) { std::ofstream(r) << std::string("\x00\x07\x00\x08", 4); },
       "interrupted save cut short"},
      {"a folder",
       [](const std::filesystem::path& r) { std::filesystem::create_directories(r / "inside"); },
       "record 3 is a folder"},
      {"a pipe",
       [](const std::filesystem::path& r) { ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0); },
       "record 3 is no plain file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dropStore(u"save1");
    putRecords(u"save1", {game, retries});
    c.put(storeFolder("save1") / "v.3");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(GameStore::hasSave(1));
    GameState::levelNumber = 8;
    GameStore::loadGame();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "record store \"save1\": " + std::string(c.says) + ", not used\n");
    EXPECT_EQ(GameState::money, 2000);
    EXPECT_EQ(GameState::retriesLeft, 2);
    EXPECT_FALSE(std::filesystem::exists(storeFolder("save1") / "v.3"));
    EXPECT_EQ(recordCount(u"save1"), 2);
  }
}

// A save that fails without a reason of its own says why in words.
TEST_F(SavedGameTest, AFailedSaveSaysWhyInWords) {
  dropStore(u"save1");
  GameTables::jailedPersons->removeAllElements();
  GameTables::jailedPersons->addElement(new qel::lang::DShort(3));
  ::testing::internal::CaptureStderr();
  GameStore::saveGame();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "record store \"save1\": not saved: a person of the game is missing\n");
  while (SaveFailures::takeNotice()) {}
}

// A save whose records the game's own reader would refuse is not written:
// the saved game stored stays, and is still continued; the failure is said
// in a line and owes the notice that the game could not be saved.
TEST_F(SavedGameTest, ASaveItsReaderWouldRefuseLeavesTheStoredOne) {
  GameState::difficulty = Difficulty{1};
  GameState::levelNumber = 8;
  GameState::money = 3950;
  GameState::retriesLeft = 3;
  GameState::gameIdentity = 0x0A0B0C0D;
  ASSERT_TRUE(GameStore::saveGame());
  const Bytes stored{0x01, 0x08, 0x00, 0x00, 0x0F, 0x6E, 0x00, 0x0A, 0x0B, 0x0C, 0x0D};
  ASSERT_EQ(record(u"save1", 1), stored);
  const struct {
    const char* what;
    int32_t money;
    int8_t level;
    int8_t retries;
    std::vector<int32_t> jailed;
    const char* says;
  } refused[] = {
      {"the leader in jail", 3950, 8, 3, {4, 0}, "saved game with the leader in jail"},
      {"negative money", -2, 8, 3, {}, "saved game with money the game never has"},
      {"a level before the first", 3950, 0, 3, {}, "saved game with an unknown difficulty or level"},
      {"more retries than a level gives", 3950, 8, 4, {}, "saved game with retries the game never gives"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    GameState::money = c.money;
    GameState::levelNumber = c.level;
    GameState::retriesLeft = c.retries;
    GameTables::jailedPersons->removeAllElements();
    for (int32_t id : c.jailed) GameTables::jailedPersons->addElement(GameTables::persons[id]);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(GameStore::saveGame());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "record store \"save1\": not saved: its reader would refuse it: " + std::string(c.says) + "\n");
    EXPECT_EQ(SaveFailures::takeNotice(), SaveFailures::Notice::notSaved);
    EXPECT_EQ(SaveFailures::takeNotice(), std::nullopt);
    EXPECT_EQ(record(u"save1", 1), stored);
    EXPECT_EQ(record(u"save1", 2), Bytes{0x03});
    EXPECT_TRUE(GameStore::hasSave(1));
  }
  GameTables::jailedPersons->removeAllElements();
}

// A person arrested with loot worth more than the largest bail a person
// keeps (32767 thousand) owes that largest bail: it is saved as 7F FF and
// read back so.
TEST_F(SavedGameTest, AnArrestWithLootBeyondTheLargestBailIsSavedAtThatBail) {
  GameState::difficulty = Difficulty{1};
  GameState::levelNumber = 8;
  GameState::money = 3950;
  GameState::retriesLeft = 3;
  GameTables::jailedPersons->removeAllElements();
  Jail::arrest(person(4), 40000000);
  EXPECT_EQ(person(4).loot[0], 32767);
  ASSERT_TRUE(GameStore::saveGame());
  EXPECT_EQ(record(u"save1", 1), (Bytes{0x01, 0x08, 0x00, 0x00, 0x0F, 0x6E, 0x01, 0x04, 0x7F, 0xFF, 0, 0, 0, 0}));
  person(4).loot[0] = 0;
  GameStore::loadGame();
  ASSERT_EQ(GameTables::jailedPersons->size(), 1);
  EXPECT_EQ(person(4).loot[0], 32767);
  GameTables::jailedPersons->removeAllElements();
}

// A game's end enters the best result, naming the game as ended, before it
// deletes the saved game: a saved game of that game, left by an end cut
// short, is not continued, and nothing is said of it. One of another game,
// or without an identity, is.
TEST_F(SavedGameTest, ASavedGameTheBestResultsNameAsEndedIsNoSave) {
  const qel::lang::DObjectArrayPtr names = new qel::lang::DObjectArray(5);
  const qel::lang::DintArrayPtr scores = new qel::lang::DintArray(5);
  const struct {
    const char* name;
    int32_t saved, ended;
    bool continued;
  } cases[] = {
      {"the game ended", 0x0A0B0C0D, 0x0A0B0C0D, false},
      {"another game ended", 0x0A0B0C0D, 0x01020304, true},
      {"none ended", 0x0A0B0C0D, 0, true},
      {"a game without an identity", 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameState::gameIdentity = c.saved;
    GameState::levelNumber = 1;
    GameState::money = 12900;
    GameStore::saveGame();
    GameStore::saveBestResults(names, scores, c.ended);
    GameState::money = 777;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GameStore::hasSave(1), c.continued);
    GameStore::loadGame();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(GameState::money, c.continued ? 12900 : 777);
  }
}

TEST_F(SavedGameTest, DeleteClearsSaveExistsOnlyWhenAStoreWasThere) {
  GameState::saveExists = 1;
  GameStore::deleteSave();
  EXPECT_EQ(GameState::saveExists, 1);
  GameState::difficulty = Difficulty{1};
  GameState::levelNumber = 7;
  GameStore::saveGame();
  GameStore::deleteSave();
  EXPECT_EQ(GameState::saveExists, 0);
  EXPECT_EQ(record(u"save1", 1), std::nullopt);

  putRecords(u"path", {{0x07}});
  GameStore::deleteLevelInProgress();
  EXPECT_EQ(record(u"path", 1), std::nullopt);
  GameStore::deleteLevelInProgress();
}

// A store that cannot be deleted is reported with the reason, and only the
// saved game, which may still be offered to continue, owes the player a
// notice. A store that is not there to delete is no failure.
TEST_F(SavedGameTest, FailedDeletesAreReportedAndOnlyTheSavedGamesIsTold) {
  const struct {
    std::string store;
    void (*remove)();
    std::optional<SaveFailures::Notice> notice;
  } cases[] = {
      {"save1", &GameStore::deleteSave, SaveFailures::Notice::savedGameKept},
      {"path", &GameStore::deleteLevelInProgress, std::nullopt},
  };
  while (SaveFailures::takeNotice()) {}
  GameState::saveExists = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.store);
    ::testing::internal::CaptureStderr();
    c.remove();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(SaveFailures::noticeOwed());
  }

  std::filesystem::remove_all(folder_.user());
  std::ofstream(folder_.user()) << "a plain file where the user folder would be";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.store);
    ::testing::internal::CaptureStderr();
    c.remove();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "record store \"" + c.store + "\": not deleted: Not a directory\n");
    EXPECT_EQ(SaveFailures::takeNotice(), c.notice);
  }
  EXPECT_EQ(GameState::saveExists, 1);
}

}  // namespace
}  // namespace nvx
