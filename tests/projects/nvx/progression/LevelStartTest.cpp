#include <algorithm>

#include "nvx/src/play/EnteringPlay.h"
#include "nvx/src/progression/GameEnd.h"
#include "nvx/src/progression/HiddenCode.h"
#include "nvx/src/progression/LevelRetry.h"
#include "nvx/src/progression/LevelStart.h"
#include "nvx/src/progression/SavedProgress.h"
#include "nvx/src/screens/SplashScreen.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/Jail.h"
#include "nvx/src/world/Offers.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/projects/nvx/play/view/DemoLevel.h"
#include "tests/projects/nvx/world/DemoLevels.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"
#include "util/DHashtable.h"
#include "util/DRandom.h"

namespace nvx {
namespace {

class LevelStartTest : public DemoLevel {
protected:
  static Person& person(int id) { return *static_cast<Person*>(GameTables::persons[id].get()); }

  static void carry(int id, const char* items) {
    for (int i = 0; i < 3; ++i) person(id).pockets[i] = static_cast<int8_t>(items[i]);
  }
  static std::string pockets(int id) {
    std::string s;
    for (int i = 0; i < 3; ++i) s += static_cast<char>(person(id).pockets[i]);
    return s;
  }
  static std::vector<int> ids(const qel::util::DVectorPtr& list) {
    std::vector<int> out;
    for (int i = 0; i < list->size(); ++i) out.push_back(static_cast<Person*>(list->elementAt(i))->id);
    return out;
  }
  // A game of the difficulty on level with money, in the first save slot.
  static void playing(int difficulty, int level, int money) {
    GameState::saveSlot = 1;
    GameState::difficulty = static_cast<Difficulty>(difficulty);
    startDemoLevel(level);
    GameState::money = money;
  }
  // Persons on the crew and in jail, with plans and pockets, as a played level leaves them.
  static void playedLevel() {
    for (int id : {2, 3}) {
      hire(id);
      person(id).steps->addElement(new Path(1, 1, Path::Walk, 2, 0));
    }
    carry(2, "hst");
    GameTables::jailedPersons->addElement(&person(4));
    for (int i = 2; i < GameTables::options->length(); ++i) GameTables::options[i] = true;
  }
};

struct StartCase {
  const char* what;
  int difficulty;
  int fromLevel;  // 0: a new game
  int expectedLevel;
  int16_t expectedMessage;
  bool personsReset;
};

// Every level loaded resets the plans; the crew, the jailed and the pockets
// only at an episode's first level.
TEST_F(LevelStartTest, EveryStartAsksForTheMapScreenAndResetsThePersonsOnlyAtAnEpisodesFirstLevel) {
  const StartCase cases[] = {
      {"new training game", -1, 0, 1, 9, true},
      {"new game", 1, 0, 7, -1, true},
      {"next training level", -1, 2, 3, -1, false},
      {"training done", -1, 6, 7, 165, true},
      {"next game level", 2, 7, 8, -1, false},
      {"past the last level", 0, 26, 26, 164, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameState::difficulty = static_cast<Difficulty>(c.difficulty);
    GameState::mapMessage = -1;
    GameState::pendingTransition = Transition{0};
    if (c.fromLevel > 0) startDemoLevel(c.fromLevel);
    playedLevel();
    GameState::mapMessage = -1;
    const int objectsBefore = GameTables::roomObjects->size();
    const int widthBefore = WorldState::mapWidth;
    if (c.fromLevel > 0)
      LevelStart::nextLevel();
    else
      restartDemoGame();
    EXPECT_EQ(GameState::levelNumber, c.expectedLevel);
    EXPECT_EQ(GameState::mapMessage, c.expectedMessage);
    EXPECT_EQ(GameState::pendingTransition, Transition{3});
    EXPECT_EQ(GameState::levelEndFlag, LevelEnd{0});
    if (c.expectedLevel == c.fromLevel) {
      EXPECT_EQ(GameTables::roomObjects->size(), objectsBefore) << "nothing loaded";
      EXPECT_EQ(WorldState::mapWidth, widthBefore);
    }
    EXPECT_EQ(GameTables::activePersons->size(), 0);
    EXPECT_EQ(pockets(2), "ttt");
    EXPECT_EQ(person(2).steps->size() == 1, c.expectedLevel != c.fromLevel) << "a plan belongs to its level";
    EXPECT_EQ(GameTables::jailedPersons->size() == 0, c.personsReset) << "the jailed";
    EXPECT_EQ(GameTables::options[2] == false, c.expectedLevel == 1) << "hint flags";
    GameTables::activePersons->removeAllElements();
    GameTables::jailedPersons->removeAllElements();
  }
}

TEST_F(LevelStartTest, ANewGameStartsWithItsMoneyAndThreeRetries) {
  const std::pair<int, int> cases[] = {{-1, 50}, {0, 4000}, {2, 4000}};
  for (const auto& [difficulty, money] : cases) {
    GameState::difficulty = static_cast<Difficulty>(difficulty);
    GameState::retriesLeft = 0;
    GameState::money = 123;
    restartDemoGame();
    EXPECT_EQ(GameState::money, money) << difficulty;
    EXPECT_EQ(GameState::retriesLeft, 3);
  }
}

TEST_F(LevelStartTest, TheHardestDifficultyKeepsItsRetriesAtTheNextLevel) {
  const std::pair<int, int> retriesAtTheNextLevel[] = {{0, 3}, {1, 3}, {2, 1}};
  for (const auto& [difficulty, retries] : retriesAtTheNextLevel) {
    GameState::difficulty = static_cast<Difficulty>(difficulty);
    startDemoLevel(9);
    GameState::retriesLeft = 1;
    GameState::money = 7777;
    LevelStart::nextLevel();
    EXPECT_EQ(GameState::retriesLeft, retries) << difficulty;
    EXPECT_EQ(GameState::moneyAtRunSetUp, 7777);
  }
}

// The game is saved at every start of a level, with the identity the new
// game took, and a retry chosen rewrites the retries left, one spent.
TEST_F(LevelStartTest, StartsSaveTheGameAndARetryRewritesTheRetriesLeft) {
  GameState::saveSlot = 1;
  GameState::difficulty = Difficulty{1};
  restartDemoGame();
  const int32_t identity = GameState::gameIdentity;
  EXPECT_NE(identity, 0);
  const std::vector<int> identityBytes = {
      identity >> 24 & 0xFF, identity >> 16 & 0xFF, identity >> 8 & 0xFF, identity & 0xFF};
  std::vector<int> saved = {1, 7, 0, 0, 0x0F, 0xA0, 0};
  saved.insert(saved.end(), identityBytes.begin(), identityBytes.end());
  EXPECT_EQ(record(u"save1", 1), saved);
  EXPECT_EQ(record(u"save1", 2), std::vector<int>{3});

  GameState::retriesLeft = 2;
  hire(2);
  EnteringPlay::setUpLevel();
  SavedProgress::settleRetry();
  LevelRetry::retryLevel();
  EXPECT_EQ(record(u"save1", 2), std::vector<int>{1});

  LevelStart::nextLevel();
  const std::vector<int> next = record(u"save1", 1);
  EXPECT_EQ(next[1], 8);
  EXPECT_EQ(std::vector<int>(next.end() - 4, next.end()), identityBytes);
  EXPECT_EQ(record(u"save1", 2), std::vector<int>{3});
}

// A new game never takes the identity of the game whose end the best
// results took last, nor 0.
TEST_F(LevelStartTest, ANewGameTakesNoIdentityTheBestResultsNameAsEnded) {
  qel::util::DRandom draws(5);
  const int32_t first = draws.next(31);
  ASSERT_NE(first, 0);
  qel::lang::DObjectArrayPtr names = new qel::lang::DObjectArray(5);
  qel::lang::DintArrayPtr scores = new qel::lang::DintArray(5);
  ASSERT_TRUE(GameStore::saveBestResults(names, scores, first));
  nvtest::writable(GameTables::gameIdentities) = new qel::util::DRandom(5);
  GameState::saveSlot = 1;
  GameState::difficulty = Difficulty{1};
  restartDemoGame();
  EXPECT_NE(GameState::gameIdentity, first);
  EXPECT_NE(GameState::gameIdentity, 0);
  EXPECT_TRUE(GameStore::hasSave(1));
}

// The end of the training or of the game ends it as it is reached: no saved
// game or level in progress is left to continue it, whatever closes next.
TEST_F(LevelStartTest, ReachingTheEndOfTheTrainingOrTheGameLeavesNothingToContinue) {
  const struct {
    int difficulty, last;
    int16_t message;  // the training done, every job done
  } lastLevels[] = {{-1, 6, 165}, {1, 26, 164}};
  for (const auto& [difficulty, last, message] : lastLevels) {
    SCOPED_TRACE(last);
    GameState::saveSlot = 1;
    GameState::difficulty = static_cast<Difficulty>(difficulty);
    startDemoLevel(last);
    GameStore::saveGame();
    GameStore::saveLevelState();
    ASSERT_FALSE(record(u"save1", 1).empty());
    ASSERT_FALSE(record(u"path", 1).empty());

    // The last level's result, reached: nothing is left to continue before
    // the level-end menu's next job shows the end.
    GameState::levelEndFlag = LevelEnd{1};
    SavedProgress::settleResult();
    EXPECT_TRUE(record(u"save1", 1).empty());
    EXPECT_TRUE(record(u"path", 1).empty());
    EXPECT_EQ(GameState::saveExists, 0);
    LevelStart::nextLevel();
    EXPECT_EQ(GameState::mapMessage, message);
    EXPECT_TRUE(record(u"save1", 1).empty());
  }
}

TEST_F(LevelStartTest, TrainingFromItsFirstLevelStoresTheHintFlagsCleared) {
  SplashScreen::loadSounds();  // the record holds the sound manager's volumes
  for (int i = 0; i < GameTables::options->length(); ++i) GameTables::options[i] = true;
  GameState::difficulty = Difficulty{-1};
  restartDemoGame();
  const std::vector<int> option = record(u"option", 1);
  ASSERT_GE(option.size(), 16u);
  EXPECT_EQ(std::vector<int>(option.begin(), option.begin() + 4), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_EQ(std::count(option.begin() + 2, option.begin() + 16, 0), 14);
  GameState::sounds.release();
}

// A run set up, played badly and retried gives back what the run began with,
// on the first level of the game as on any other.
// The tips and the alarm plan bought before the run stay bought, their
// money spent: the second tip and the plan cost 300 and 900 on job 1 (level
// 7), 500 and 2200 on job 2.
TEST_F(LevelStartTest, ARetryRestoresMoneyCrewJailedPocketsAndPurchasesExactly) {
  const std::pair<int, int> levelsAndMoney[] = {{7, 3000 + 300 + 900}, {8, 3000 + 500 + 2200}};
  for (const auto& [level, money] : levelsAndMoney) {
    SCOPED_TRACE(level);
    GameState::difficulty = Difficulty{0};
    startDemoLevel(level);
    GameTables::activePersons->removeAllElements();
    GameTables::jailedPersons->removeAllElements();
    hire(2);
    hire(3);
    carry(2, "hst");
    carry(3, "qtt");
    carry(0, "ntt");
    GameTables::jailedPersons->addElement(&person(4));
    GameState::money = money;
    ASSERT_TRUE(Offers::buy(2));
    ASSERT_TRUE(Offers::buyAlarmPlan());
    ASSERT_EQ(GameState::money, 3000);
    const int bombX = WorldState::exitX, bombY = WorldState::exitY - 1;
    RoomObjectPtr planned = new RoomObject(tables::bombKind, bombX, bombY, 0, false, 'q', 0);
    planned->openStamp = 20;
    GameTables::bombs->put(WorldRules::cellKey(bombX, bombY), planned);
    EnteringPlay::setUpLevel();
    ASSERT_EQ(ids(GameTables::activePersons), (std::vector<int>{2, 3, 0}));

    GameState::money = 100;
    carry(0, "ttt");
    GameTables::activePersons->removeElement(&person(3));
    GameTables::jailedPersons->addElement(&person(3));
    person(2).loot[1] = 4;
    LevelRetry::retryLevel();

    EXPECT_EQ(GameState::levelNumber, level);
    EXPECT_EQ(GameState::money, 3000);
    EXPECT_EQ(ids(GameTables::activePersons), (std::vector<int>{2, 3}));
    EXPECT_EQ(ids(GameTables::jailedPersons), (std::vector<int>{4}));
    EXPECT_EQ(pockets(0), "ntt");
    EXPECT_EQ(pockets(2), "hst");
    EXPECT_EQ(pockets(3), "qtt");
    EXPECT_EQ(person(2).loot[1], 0);
    EXPECT_EQ(Offers::price(2), 0);
    EXPECT_EQ(WorldState::alarmPlanFee, 0);
    const auto* bomb = static_cast<RoomObject*>(GameTables::bombs->get(WorldRules::cellKey(bombX, bombY)));
    ASSERT_NE(bomb, nullptr) << "the planned bomb";
    EXPECT_EQ(bomb->openStamp, 20);
    EXPECT_EQ(GameState::pendingTransition, Transition{3});
    GameTables::activePersons->removeAllElements();
    GameTables::jailedPersons->removeAllElements();
  }
}

// Whom the run arrested is on the crew again after a retry, owing no bail,
// the leader too; whoever was in jail as the run set out keeps the bail.
TEST_F(LevelStartTest, ARetryTakesBackTheRunsArrestsAndTheirBails) {
  GameState::difficulty = Difficulty{1};
  startDemoLevel(7);
  GameTables::activePersons->removeAllElements();
  GameTables::jailedPersons->removeAllElements();
  hire(3);
  Jail::arrest(person(4), 0);
  EnteringPlay::setUpLevel();
  Jail::arrest(person(3), 0);
  Jail::arrest(person(0), 3000);
  ASSERT_EQ(person(3).loot[0], 10) << "Brock's bail";
  ASSERT_EQ(person(0).loot[0], 3) << "the leader's, for the loot she carried";

  LevelRetry::retryLevel();
  EXPECT_EQ(ids(GameTables::activePersons), std::vector<int>{3});
  EXPECT_EQ(ids(GameTables::jailedPersons), std::vector<int>{4});
  EXPECT_EQ(person(3).loot[0], 0);
  EXPECT_EQ(person(0).loot[0], 0);
  EXPECT_EQ(person(4).loot[0], 8) << "Pip's bail";
  GameTables::activePersons->removeAllElements();
  GameTables::jailedPersons->removeAllElements();
}

// A game continued from a saved game without an identity takes one at its
// first save, and keeps it: the saved game is written again as it was
// stored, under an identity with the top bit set, and the level in progress
// is kept with it.
TEST_F(LevelStartTest, AGameSavedWithoutAnIdentityTakesOneAtItsFirstSave) {
  playing(1, 8, 5000);
  GameState::gameIdentity = 0;
  ASSERT_TRUE(GameStore::saveGame());
  const std::vector<int> older = record(u"save1", 1);
  GameStore::loadGame();
  GameState::money = 4100;

  SavedProgress::keepLevelInProgress();
  const int32_t identity = GameState::gameIdentity;
  const std::vector<int> identityBytes = {
      identity >> 24 & 0xFF, identity >> 16 & 0xFF, identity >> 8 & 0xFF, identity & 0xFF};
  EXPECT_GE(identityBytes[0], 0x80) << "the top bit set, which a new game's identity never has";
  std::vector<int> identified(older.begin(), older.end() - 4);
  identified.insert(identified.end(), identityBytes.begin(), identityBytes.end());
  EXPECT_EQ(record(u"save1", 1), identified) << "the money stored, 5000, under the identity taken";
  const std::vector<int> kept = record(u"path", 1);
  ASSERT_GE(kept.size(), 4u);
  EXPECT_EQ(std::vector<int>(kept.end() - 4, kept.end()), identityBytes);

  SavedProgress::keepLevelInProgress();
  EXPECT_EQ(GameState::gameIdentity, identity);
  EXPECT_EQ(record(u"save1", 1), identified);
}

struct CodeCase {
  const char* what;
  int difficulty;
  int level;  // -1: none played yet
  int money;
  // Before the code: Pip hired and given the crowbar (50), and on job 1
  // (level 7) the alarm plan bought (900); on a Hard game the leader given
  // a drill (3000) and the second tip bought (300) too.
  bool bought;
  // The end reached before the code; a game over after a purchase with Pip
  // and the leader arrested, their tools on them.
  bool ended;
  int code;  // the level the code starts
  int expectedDifficulty;
  int expectedMoney;
  int expectedRetries;  // from 1 left
  int expectedFee;      // the alarm plan on sale on the code's level
};

// The hidden code starts its job saved as a new game's start is: a start
// before any game, a training and a game over give way to the easiest
// difficulty (or the one the code asked for) with a new game's 4000, its 3
// retries and nobody in jail; a game keeps its difficulty and its money,
// with what was bought for the level it leaves given back, the same job's
// too, and takes the retries the next level gives. The crew is let go, and
// no game ends.
TEST_F(LevelStartTest, TheHiddenCodeStartsItsJobAsAFreshStartWouldOrWithWhatWasBoughtGivenBack) {
  const CodeCase cases[] = {
      {"a start before any game", 0, -1, 4000, false, false, 11, 0, 4000, 3, 5000},
      {"the training's end reached", -1, 7, 0, false, true, 11, 0, 4000, 3, 5000},
      {"a training's map", -1, 1, 80, true, false, 11, 0, 4000, 3, 5000},
      {"a training on the code's Normal", 1, 3, 50, false, false, 11, 1, 4000, 3, 5000},
      {"job 1's map on Normal, job 1 again", 1, 7, 4000, true, false, 7, 1, 4000, 3, 900},
      {"job 1's map on Hard", 2, 7, 12345, true, false, 11, 2, 12345, 1, 5000},
      {"job 1 over on Hard", 2, 7, 12345, true, true, 11, 0, 4000, 3, 5000},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameState::saveSlot = 1;
    GameState::difficulty = static_cast<Difficulty>(c.difficulty);
    GameState::retriesLeft = 1;
    if (c.level > 0) startDemoLevel(c.level);
    GameState::levelNumber = static_cast<int8_t>(c.level);
    GameState::mapMessage = -1;
    GameState::money = c.money;
    GameEnd::reached = c.ended;
    if (c.bought) {
      hire(4);
      ASSERT_TRUE(person(4).buyItem('h'));
      if (c.level == 7) {
        ASSERT_TRUE(Offers::buyAlarmPlan());
      }
      if (c.difficulty == 2) {
        ASSERT_TRUE(person(0).buyItem('k'));
        ASSERT_TRUE(Offers::buy(2));
      }
      if (c.ended) {
        Jail::arrest(person(4), 0);
        Jail::arrest(person(0), 0);
      }
    }

    LevelStart::startCodeLevel(c.code);
    EXPECT_EQ(GameState::levelNumber, c.code);
    EXPECT_EQ(static_cast<int>(GameState::difficulty), c.expectedDifficulty);
    EXPECT_EQ(GameState::money, c.expectedMoney);
    EXPECT_EQ(GameState::retriesLeft, c.expectedRetries);
    EXPECT_EQ(GameTables::activePersons->size(), 0);
    EXPECT_EQ(GameTables::jailedPersons->size(), 0);
    EXPECT_FALSE(GameEnd::reached);
    EXPECT_EQ(pockets(4), "ttt");
    EXPECT_EQ(pockets(0), "ttt");
    EXPECT_EQ(WorldState::alarmPlanFee, c.expectedFee);
    EXPECT_EQ(GameState::mapMessage, -1) << "no training's or game's end";
    const std::vector<int> saved = record(u"save1", 1);
    ASSERT_GE(saved.size(), 6u) << "a game to continue";
    const int money = c.expectedMoney;
    EXPECT_EQ(
        std::vector<int>(saved.begin(), saved.begin() + 6),
        (std::vector<int>{
            c.expectedDifficulty, c.code, money >> 24 & 0xFF, money >> 16 & 0xFF, money >> 8 & 0xFF, money & 0xFF}));
  }
}

// Job 21, past the last, shows the game completed over the best results as
// they stand, with no row to name, even with money above them all; the
// saved game stays as it was, to be continued.
TEST_F(LevelStartTest, TheHiddenCodePastTheLastJobShowsTheGameCompletedAndEndsNoGame) {
  const struct { int difficulty, level; } cases[] = {{1, 9}, {-1, 2}};
  for (const auto& [difficulty, level] : cases) {
    SCOPED_TRACE(difficulty);
    playing(difficulty, level, 1000000);
    GameStore::saveGame();
    const std::vector<int> saved = record(u"save1", 1);
    ASSERT_FALSE(saved.empty());
    const std::vector<int> best = record(u"winner", 1);
    GameState::winnerRow = 0;

    LevelStart::startCodeLevel(27);
    EXPECT_EQ(GameState::mapMessage, 164);
    EXPECT_EQ(GameState::pendingTransition, Transition{3});
    EXPECT_EQ(GameState::levelNumber, level);
    EXPECT_EQ(record(u"save1", 1), saved);
    EXPECT_EQ(record(u"winner", 1), best);
    EXPECT_EQ(GameState::winnerRow, -1);
  }
}

// After a game's end the code's difficulty acts on a fresh start's game:
// the job it starts then is on that difficulty, with a new game's money,
// retries and empty jail.
TEST_F(LevelStartTest, TheCodesDifficultyAfterAGamesEndIsTheOneItsJobStartsOn) {
  playing(2, 8, 3950);
  GameState::retriesLeft = 0;
  Jail::arrest(person(0), 0);
  GameEnd::reached = true;

  DialogWindow::codeRequest = DialogWindow::CodeRequest::normal;
  HiddenCode::actOnAnswer();
  DialogWindow::codeLevel = 11;
  HiddenCode::actOnAnswer();
  EXPECT_EQ(GameState::levelNumber, 11);
  EXPECT_EQ(GameState::difficulty, Difficulty{1});
  EXPECT_EQ(GameState::money, 4000);
  EXPECT_EQ(GameState::retriesLeft, 3);
  EXPECT_EQ(GameTables::jailedPersons->size(), 0);
}

}  // namespace
}  // namespace nvx
