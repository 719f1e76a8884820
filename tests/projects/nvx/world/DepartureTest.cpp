/*
 * Drives the end of a level through WorldRules and reads the results from the shared GameState,
 * WorldState and GameTables statics. depart fetches or arrests crew members by their walking
 * distance to the exit against the steps left before the police, and endLevel pays out loot or
 * opens a result window. trainingResult judges training goals from room objects and bombs, and
 * stepVehicle and onReachExit move the vehicle through its phases. Each test starts from SetUp's
 * reset statics, with a seeded random source and an empty crew, and adds persons with join.
 */
#include <gtest/gtest.h>

#include "Floor.h"
#include "lang/DInteger.h"
#include "lang/DbyteArray2d.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/projects/nvx/world/ShownWindow.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"
#include "util/DHashtable.h"
#include "util/DRandom.h"

namespace nvx {
namespace {

// A 12 x 12 floor with the exit at (5, 5), seen from its top left corner
// while a level plays; every person exists, none takes part.
class DepartureTest : public ::testing::Test {
protected:
  // Every static the tests read is set here because statics outlive a test. The fixed seed makes
  // any random draw the same on every run.
  void SetUp() override {
    MainCanvas::initStatics();
    loadDemoTexts(folder_);
    nvtest::writable(GameState::gameState) = GameState::stateLevel;
    nvtest::writable(GameTables::random) = new qel::util::DRandom(3);
    layFloor(12, 12, 5, 5);
    nvtest::writable(WorldState::mapOriginX) = nvtest::writable(WorldState::mapOriginY) = 0;
    GameState::difficulty = Difficulty{0};
    nvtest::writable(GameState::skipWorldLogic) = 1;
    WorldState::phase = VanPhase::walk;
    GameState::levelEndFlag = LevelEnd{0};
    WorldRules::clearRunFlags();
    GameState::pendingTransition = Transition{0};
    GameState::mapMessage = -1;
    GameState::money = 1000;
    GameTables::levelLootWorth = new qel::lang::DintArray(6);
    for (int id = 0; id < 5; ++id) GameTables::persons[id] = new Person(id);
  }
  void TearDown() override {
    releaseDemoTexts();
    nvtest::writable(GameState::gameState) = 254;
  }
  Person* person(int id) { return static_cast<Person*>(GameTables::persons[id].get()); }
  Person* join(int id, int x, int y) {
    Person* p = person(id);
    p->x = static_cast<int8_t>(x);
    p->y = static_cast<int8_t>(y);
    GameTables::activePersons->addElement(GameTables::persons[id]);
    return p;
  }
  bool inCrew(int id) { return GameTables::activePersons->contains(GameTables::persons[id]); }
  // The view's left edge with the exit's column in the middle of the screen.
  static int32_t viewOnExitX() {
    // Centres the exit's cell: half the screen, less the exit column's left edge, less half a
    // cell. For instance, a 240-pixel screen with 24-pixel cells and exit column 5 gives 120 - 120
    // - 12 = -12.
    return GameState::screenWidth / 2 - GameState::cellSize * WorldState::exitX - GameState::cellSize / 2;
  }

  GameFolder folder_;
};

// Six steps left: two cells' walk each way per cell of distance.
TEST_F(DepartureTest, FetchOrArrestByDistance) {
  // Six steps are left (106 - 100) and each cell costs two. Person 1 is three cells away, needs 6
  // and is fetched. Person 2 is four cells away, needs 8 and is arrested. Person 3 is one cell
  // away but is arrested because it is stunned.
  GameState::policeStep = 106;
  WorldState::stepIndex = 100;
  join(0, 5, 5);
  Person* near = join(1, 8, 5);  // distance 6
  near->loot[1] = 3;
  Person* far = join(2, 5, 9);  // distance 8
  far->loot[5] = 40;
  Person* stunned = join(3, 5, 6);
  stunned->stunSteps = 2;
  stunned->loot[2] = 5;
  WorldRules::depart();

  EXPECT_EQ(WorldState::phase, VanPhase{2});
  EXPECT_EQ(GameState::levelEndFlag, LevelEnd{3});
  EXPECT_TRUE(inCrew(1));
  EXPECT_EQ(near->x, 5 + 0);
  EXPECT_EQ(near->y, 5 - 1) << "on its seat beside the vehicle";
  EXPECT_EQ(WorldState::latePenalty, 1500);
  EXPECT_FALSE(inCrew(2));
  EXPECT_FALSE(inCrew(3));
  EXPECT_EQ(far->loot[0], 40) << "loot worth more than the bail";
  EXPECT_EQ(far->loot[5], 0);
  EXPECT_EQ(stunned->loot[0], 10) << "the bail of 10 thousand, more than its loot";
  EXPECT_TRUE(GameTables::jailedPersons->contains(GameTables::persons[2]));
  EXPECT_EQ(WorldState::arrestsMade, 1);
  EXPECT_EQ(WorldState::mapOriginX, viewOnExitX()) << "the view jumps to the exit";
}

TEST_F(DepartureTest, ArrestedLeaderMeansBusted) {
  // Two steps are left and the leader is eight cells from the exit, so it is arrested and the
  // level ends busted, though person 1 stands on the exit.
  GameState::policeStep = 102;
  WorldState::stepIndex = 100;
  join(0, 9, 9);
  join(1, 5, 5)->loot[1] = 50;
  WorldRules::depart();
  EXPECT_EQ(GameState::levelEndFlag, LevelEnd{2});
  EXPECT_TRUE(inCrew(1));
}

TEST_F(DepartureTest, TrainingFetchesEveryone) {
  // With no steps left and the leader ten cells away, training keeps it in the crew. Flag 5 is the
  // value TrainingGoals expects for an unreached goal.
  GameState::difficulty = Difficulty{-1};
  GameState::levelNumber = 3;
  GameState::policeStep = 100;
  WorldState::stepIndex = 100;
  join(0, 0, 0);
  WorldRules::depart();
  EXPECT_TRUE(inCrew(0));
  EXPECT_EQ(GameState::levelEndFlag, LevelEnd{5});
}

TEST_F(DepartureTest, EmptyCrewBringsThePolice) {
  // The only member is arrested, so the crew empties and the vehicle phase turns to 4.
  GameState::policeStep = 100;
  WorldState::stepIndex = 100;
  join(0, 0, 0);
  WorldRules::depart();
  EXPECT_EQ(GameTables::activePersons->size(), 0);
  EXPECT_EQ(WorldState::phase, VanPhase{4});
}

// The example pay-out: 9000 of loot, persons 1 and 2 take 20 and 15 percent.
TEST_F(DepartureTest, PayOutShares) {
  // The target is 12000. Loot of 4 + 3 + 2 units at 1000 each makes 9000, or 75 percent. Person 1
  // takes 20 percent (1800) and person 2 takes 15 percent (1350), so the crew keeps 5850.
  GameTables::levelLootWorth[0] = 12000;
  join(0, 5, 5)->loot[1] = 4;
  join(1, 5, 5)->loot[2] = 3;
  join(2, 5, 5)->loot[3] = 2;
  WorldRules::endLevel();
  EXPECT_EQ(GameState::money, 1000 + 9000 - 1800 - 1350);
  EXPECT_EQ(GameState::mapMessage, 150);
  EXPECT_EQ(GameState::pendingTransition, Transition{3});
  ASSERT_TRUE(WorldState::resultValues);
  const auto value = [](int i) {
    return static_cast<qel::lang::DInteger*>(WorldState::resultValues[i].get())->intValue();
  };
  EXPECT_EQ(value(0), 75);
  EXPECT_EQ(value(1), 9000);
  EXPECT_EQ(value(2), 5850);
  EXPECT_FALSE(inCrew(0));
  EXPECT_EQ(person(1)->loot[2], 0);
}

// The most loot the whole crew can carry (32767 of each kind each), paid out
// 6300 below the most money there is: the shares and the percent are worked
// without overflow, and the money stops at its limit, 999999999.
TEST_F(DepartureTest, TheLargestPayOutStopsAtTheMostMoney) {
  GameTables::levelLootWorth[0] = 1000;
  for (int id = 0; id < 5; ++id) {
    Person* p = join(id, 5, 5);
    for (int kind = 1; kind <= 5; ++kind) p->loot[kind] = 32767;
  }
  GameState::money = 999993699;
  WorldRules::endLevel();
  EXPECT_EQ(GameState::money, 999999999);
  const auto value = [](int i) {
    return static_cast<qel::lang::DInteger*>(WorldState::resultValues[i].get())->intValue();
  };
  // 25 stacks of 32767 at 1000 each give 819175000, which fits in int32. Times 100 this passes the
  // int32 range, so the expectations are worked in int64_t. Shares of 20, 15, 12 and 10 percent
  // leave 352245250, far more than the 6300 of room.
  const int64_t total = int64_t{5} * 5 * 32767 * 1000;
  EXPECT_EQ(value(0), total * 100 / 1000);
  EXPECT_EQ(value(1), total);
  EXPECT_EQ(value(2), total - total * 20 / 100 - total * 15 / 100 - total * 12 / 100 - total * 10 / 100);
}

TEST_F(DepartureTest, LatePersonsCostTheirPenalty) {
  // After the 1000 penalty, 4000 of loot pays 3000, and the message is 151 instead of 150.
  GameState::levelEndFlag = LevelEnd{3};
  nvtest::writable(WorldState::latePenalty) = 1000;
  GameTables::levelLootWorth[0] = 4000;
  join(0, 5, 5)->loot[1] = 4;
  WorldRules::endLevel();
  EXPECT_EQ(GameState::money, 1000 + 3000);
  EXPECT_EQ(GameState::mapMessage, 151);
}

// A level without a loot target reads as 0 percent, no division by zero.
TEST_F(DepartureTest, NoTargetGivesZeroPercent) {
  join(0, 5, 5)->loot[4] = 2;
  WorldRules::endLevel();
  EXPECT_EQ(static_cast<qel::lang::DInteger*>(WorldState::resultValues[0].get())->intValue(), 0);
}

TEST_F(DepartureTest, NoLootEndsWithoutMoney) {
  // With no loot the message is 152 and money stays at the 1000 that SetUp gave.
  join(0, 5, 5);
  WorldRules::endLevel();
  EXPECT_EQ(GameState::mapMessage, 152);
  EXPECT_EQ(GameState::money, 1000);
}

TEST_F(DepartureTest, BustedAndFailedLevelsOpenTheirWindows) {
  // A busted level shows 157 only when the leader is jailed and others remain; otherwise it shows
  // 154. A failed training level shows 155 and drops the leader.
  struct Case {
    int outcome;
    bool leaderJailed, othersLeft;
    int notice;
  } cases[] = {{2, true, true, 157}, {2, true, false, 154}, {2, false, true, 154}, {5, false, true, 155}};
  for (const auto& c : cases) {
    // Crew, jail and window are cleared so that no earlier case can satisfy this one.
    GameTables::activePersons->removeAllElements();
    GameTables::jailedPersons->removeAllElements();
    closeWindow();
    if (c.leaderJailed) {
      GameTables::jailedPersons->addElement(GameTables::persons[0]);
    } else {
      join(0, 5, 5);
    }
    if (c.othersLeft) join(1, 5, 5);
    GameState::levelEndFlag = static_cast<LevelEnd>(c.outcome);
    WorldRules::endLevel();
    EXPECT_TRUE(showsWindow(36, c.notice, 142));
    if (c.outcome == 2) {
      EXPECT_EQ(titlePicture(), (std::vector<int>{SpriteRows::spritePictureBox, 0}))
          << "the leader's portrait, not a level tile";
    }
    if (c.outcome == 5) {
      EXPECT_FALSE(inCrew(0));
    }
  }
}

TEST_F(DepartureTest, TrainingGoals) {
  // Each goal is an object at one cell whose state at one index is 0. The right object at the
  // wrong index or cell fails, and level 7 is not reached here.
  struct Case {
    int level, x, y;
    int stateIndex;
    bool reached;
  } cases[] = {{1, 4, 4, 0, true},
               {1, 4, 4, 1, false},
               {2, 3, 5, 1, true},
               {2, 3, 5, 0, false},
               {3, 3, 11, 1, true},
               {4, 5, 6, 1, true},
               {6, 3, 6, 1, true},
               {6, 3, 5, 1, false},
               {7, 4, 4, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level * 100 + c.stateIndex);
    GameTables::roomObjects->clear();
    RoomObjectPtr o = new RoomObject(0, c.x, c.y, 0, false, 1, 1);
    o->state[c.stateIndex] = 0;
    GameTables::roomObjects->put(WorldRules::cellKey(c.x, c.y), o);
    GameState::levelNumber = static_cast<int8_t>(c.level);
    EXPECT_EQ(WorldRules::trainingResult(), c.reached ? LevelEnd{4} : LevelEnd{5});
  }
}

// Level 5 needs the safe at (9, 5) opened, a 'q' at (4, 5) with state 0 and an 'r' at (8, 5) with
// state -1.
TEST_F(DepartureTest, TrainingGoalOfTheBombs) {
  GameState::levelNumber = 5;
  RoomObjectPtr safe = new RoomObject(0, 9, 5, 0, false, 1, 1);
  safe->state[1] = 0;
  GameTables::roomObjects->put(WorldRules::cellKey(9, 5), safe);
  RoomObjectPtr small = new RoomObject(9, 4, 5, 2, true, 'q', 0);
  RoomObjectPtr large = new RoomObject(9, 8, 5, 2, true, 'r', 0);
  GameTables::bombs->put(WorldRules::cellKey(4, 5), small);
  GameTables::bombs->put(WorldRules::cellKey(8, 5), large);
  EXPECT_EQ(WorldRules::trainingResult(), LevelEnd{5}) << "fuses still burning";
  small->state[1] = 0;
  large->state[1] = -1;
  EXPECT_EQ(WorldRules::trainingResult(), LevelEnd{4});
  GameTables::bombs->put(WorldRules::cellKey(8, 5), new RoomObject(9, 8, 5, 2, true, 'q', 0));
  EXPECT_EQ(WorldRules::trainingResult(), LevelEnd{5}) << "the large bomb belongs at (8, 5)";
}

// Arrival, play, departure ordered, the crew walks in, the vehicle leaves.
TEST_F(DepartureTest, VehiclePhasesInOrder) {
  GameState::policeStep = 300;
  WorldState::stepIndex = 100;
  GameTables::levelLootWorth[0] = 1000;
  // The vehicle starts 20 past homeX and moves 4 per tick, so arrival ends after 20 / 4 = 5 ticks.
  const int homeX = 5 * 24 - 12;
  WorldState::phase = VanPhase::arrival;
  WorldState::vehicleX = homeX + 20;
  WorldState::vehicleSpeed = 4;
  int ticks = 0;
  while (WorldState::phase == VanPhase::arrival && ticks++ < 100) WorldRules::stepVehicle();
  EXPECT_EQ(WorldState::phase, VanPhase{0});
  EXPECT_EQ(ticks, 5);

  join(0, 5, 5)->loot[1] = 1;
  // Person 4 is one cell away with 200 steps left, so it is fetched to (4, 6) and phase 2 waits
  // for it.
  join(4, 5, 4);
  WorldRules::depart();
  EXPECT_EQ(WorldState::phase, VanPhase{2}) << "person 4 still walks in";
  EXPECT_EQ(person(4)->x, 4);
  EXPECT_EQ(person(4)->y, 6) << "fetched to its seat";
  person(4)->x = 5;
  person(4)->y = 5;
  WorldRules::onReachExit();
  ASSERT_EQ(WorldState::phase, VanPhase{3});
  ticks = 0;
  while (WorldState::phase == VanPhase::departureLeave && ticks++ < 1000) WorldRules::stepVehicle();
  EXPECT_EQ(GameState::pendingTransition, Transition{3}) << "the level ended";
  EXPECT_EQ(GameState::mapMessage, 150);
}

TEST_F(DepartureTest, TheArrivingCarReachesTheExitAtItsStartSpeed) {
  nvtest::writable(GameState::screenWidth) = 240;
  WorldState::phase = VanPhase::arrival;
  WorldState::vehicleX = GameState::screenWidth;
  WorldState::vehicleSpeed = WorldState::arrivalSpeed;
  int ticks = 0;
  while (WorldState::phase == VanPhase::arrival && ticks++ < 1000) WorldRules::stepVehicle();
  EXPECT_EQ(WorldState::phase, VanPhase{0});
  EXPECT_GT(WorldState::policeStartSpeed, 1) << "the police come faster than a pixel a tick";
}

TEST_F(DepartureTest, LeavingLateMeetsThePolice) {
  // Twenty steps are left and the vehicle leaves at 1 per tick, so the police phase begins at
  // policeStartSpeed.
  GameState::policeStep = 120;
  WorldState::stepIndex = 100;
  WorldState::policeStartSpeed = 6;
  WorldState::phase = VanPhase::departureLeave;
  WorldState::phaseCounter = 0;
  WorldState::vehicleSpeed = 1;
  join(0, 5, 5);
  int ticks = 0;
  while (WorldState::phase == VanPhase::departureLeave && ticks++ < 1000) WorldRules::stepVehicle();
  EXPECT_EQ(WorldState::phase, VanPhase{4});
  EXPECT_EQ(WorldState::vehicleSpeed, 6);
  // The busted flag is set so that the police phase ends with window 154.
  GameState::levelEndFlag = LevelEnd{2};
  ticks = 0;
  while (WorldState::phase == VanPhase::police && ticks++ < 1000) WorldRules::stepVehicle();
  EXPECT_EQ(WorldState::phase, VanPhase{0});
  EXPECT_LT(ticks, 1000);
  EXPECT_TRUE(showsWindow(36, 154, 142));
}

TEST_F(DepartureTest, WholeCrewAtTheExitIsAskedToLeave) {
  join(0, 5, 5);
  join(1, 5, 5);
  WorldRules::onReachExit();
  EXPECT_TRUE(showsWindow(17, 173, 137, true));
}

}  // namespace
}  // namespace nvx
