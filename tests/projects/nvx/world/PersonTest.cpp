/*
 * Exercises Person: its recorded plan and undo, playback and departure, pockets and shop
 * purchases, loot limits, and using objects or planting bombs. SetUp lays an 8 x 8 floor, loads
 * the demo texts so that the opened windows can be told apart, sets the level state and walk
 * phase, and registers a safe at (5, 1). The helpers walk and work imitate the planning tick: they
 * record steps at the current stepIndex, then advance it and move the person or stamp the target.
 * TearDown releases the texts and sets the game state to 254.
 */
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

#include "Floor.h"
#include "lang/DExceptionBase.h"
#include "lang/DbyteArray2d.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/ShopRules.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/projects/nvx/world/ShownWindow.h"
#include "tests/support/Writable.h"
#include "util/DHashtable.h"

namespace nvx {
namespace {

// An 8 x 8 floor with its exit at (2, 2) and a safe at (5, 1) facing south,
// while a level plays.
class PersonTest : public ::testing::Test {
protected:
  void SetUp() override {
    MainCanvas::initStatics();
    loadDemoTexts(folder_);
    nvtest::writable(GameState::gameState) = GameState::stateLevel;
    layFloor(8, 8, 2, 2);
    WorldState::stepIndex = 0;
    nvtest::writable(GameState::skipWorldLogic) = 0;
    WorldState::phase = VanPhase::walk;
    // The safe faces 3, south per the class comment, so it is worked from (5, 2), the cell that
    // three walk(2) calls reach from the exit.
    safe_ = new RoomObject(0, 5, 1, 3, false, 1, 4);
    GameTables::roomObjects->put(WorldRules::cellKey(5, 1), safe_);
    person_ = new Person(2);
    // resetPlan leaves one start step at the exit (2, 2), as the first test checks.
    person_->resetPlan();
  }
  void TearDown() override {
    releaseDemoTexts();
    nvtest::writable(GameState::gameState) = 254;
  }

  // Level 7 in play, selling of the shop's tools only those given.
  static void sellAtLevel7(std::initializer_list<char> items) {
    GameState::levelNumber = 7;
    // Level 7 reads row 6, and item 'h' maps to column 13, 'i' to 14 and so on. All twelve columns
    // are cleared first, so only the given items are on offer.
    for (int i = 0; i < 12; ++i) GameTables::levelTable[6][13 + i] = 0;
    for (char item : items) GameTables::levelTable[6][13 + item - 'h'] = 1;
  }

  // What the planning tick does for a recorded walk, and for n steps of work.
  void walk(int direction) {
    person_->action = 1;
    person_->direction = direction;
    person_->recordSteps(1);
    // recordSteps runs before stepIndex moves, so the new step lands at the current index. The
    // cell then moves by directionSteps, whose row 0 holds x offsets and row 1 y offsets.
    ++WorldState::stepIndex;
    person_->x = static_cast<int8_t>(person_->x + GameTables::directionSteps[0][direction]);
    person_->y = static_cast<int8_t>(person_->y + GameTables::directionSteps[1][direction]);
  }
  void work(int direction, int n) {
    person_->action = 4;
    person_->direction = direction;
    person_->target = WorldRules::objectInFront(*person_);
    person_->recordSteps(n);
    WorldState::stepIndex = static_cast<int16_t>(WorldState::stepIndex + n);
    // The target's open stamp becomes the step index after the work; undoStep later clears it
    // together with the steps.
    person_->target->openStamp = WorldState::stepIndex;
  }

  // Person 3 of the crew beside person_, planned to walk east from the exit.
  Person& plannedCrewMate() {
    mate_ = new Person(3);
    mate_->resetPlan();
    mate_->action = 1;
    mate_->direction = 2;
    mate_->recordSteps(5);
    // busy starts at 0 so that the tests can see useObject set it to 1.
    mate_->busy = 0;
    // Both persons join activePersons, where useObject finds the crew mate to show at the work's
    // last step.
    GameTables::activePersons->addElement(person_.get());
    GameTables::activePersons->addElement(mate_.get());
    return *mate_;
  }

  GameFolder folder_;
  RoomObjectPtr safe_;
  PersonPtr person_;
  PersonPtr mate_;
};

TEST_F(PersonTest, NewPersonHasEmptyPocketsAndAPlanAtTheExit) {
  EXPECT_EQ(person_->pockets[0], 't');
  EXPECT_EQ(person_->pockets[2], 't');
  EXPECT_EQ(person_->load, 0);
  // A fresh plan holds only the start step. getStep just past the end gives null, but a negative
  // index throws.
  ASSERT_EQ(person_->steps->size(), 1);
  EXPECT_EQ(person_->getStep(0)->x, 2);
  EXPECT_EQ(person_->getStep(1), nullptr);
  EXPECT_THROW(person_->getStep(-1), qel::lang::DExceptionBase);
}

TEST_F(PersonTest, RecordedStepsKeepTheirCellsAndEndInAPlaceholder) {
  walk(2);
  walk(2);
  walk(1);
  // Direction 2 raises x and direction 1 lowers y, so the cells run (2, 2), (3, 2), (4, 2), (4,
  // 1). The last entry is the placeholder with action 0, keeping the last direction.
  ASSERT_EQ(person_->steps->size(), 4);
  const int cells[][2] = {{2, 2}, {3, 2}, {4, 2}, {4, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(person_->getStep(i)->x, cells[i][0]) << i;
    EXPECT_EQ(person_->getStep(i)->y, cells[i][1]) << i;
  }
  EXPECT_EQ(person_->getStep(3)->getAction(), 0);
  EXPECT_EQ(person_->getStep(3)->getDirection(), 1);

  // Recording zero steps adds nothing, and recordSteps throws once stepIndex 7 no longer matches
  // the plan's length.
  person_->recordSteps(0);
  EXPECT_EQ(person_->steps->size(), 4);
  WorldState::stepIndex = 7;
  EXPECT_THROW(person_->recordSteps(1), qel::lang::DExceptionBase);
}

TEST_F(PersonTest, UndoTakesBackOneWalkOrAWholeRunOfWork) {
  walk(2);
  walk(2);
  walk(2);  // (5, 2), below the safe
  work(1, 8);
  ASSERT_EQ(WorldState::stepIndex, 11);
  ASSERT_EQ(safe_->openStamp, 11);

  // One undo from step 11 takes back all eight work steps at once, back to 3, and clears the
  // safe's stamp. The next undo takes back a single walk step, from 3 to 2.
  person_->undoStep();
  EXPECT_EQ(WorldState::stepIndex, 3);
  EXPECT_EQ(person_->steps->size(), 4);
  EXPECT_EQ(person_->x, 5);
  EXPECT_EQ(person_->y, 2);
  EXPECT_EQ(safe_->openStamp, 0) << "the planned opening goes with its steps";
  EXPECT_EQ(person_->busy, 0);

  person_->undoStep();
  EXPECT_EQ(WorldState::stepIndex, 2);
  EXPECT_EQ(person_->steps->size(), 3);
  EXPECT_EQ(person_->x, 4);
  EXPECT_EQ(person_->getStep(2)->x, 4);

  // undoAll returns to the lone start step at the exit.
  person_->undoAll();
  EXPECT_EQ(WorldState::stepIndex, 0);
  EXPECT_EQ(person_->steps->size(), 1);
  EXPECT_EQ(person_->x, 2);
  EXPECT_EQ(person_->y, 2);
}

TEST_F(PersonTest, PlaybackRewindsAndSkipsRepeatedWork) {
  person_->pockets[0] = 'h';
  walk(2);
  walk(2);
  walk(2);
  work(1, 4);
  person_->resetToStart();
  EXPECT_EQ(person_->x, 2);
  EXPECT_EQ(person_->pathIndex, 0);
  EXPECT_EQ(person_->load, 10) << "the crowbar's weight";

  // Steps 0 to 2 are walks, so index 3 is the first work step. skipRepeats with a count of 4
  // leaves pathIndex at 3 + 4 = 7.
  person_->pathIndex = 3;
  person_->playStep(false);
  EXPECT_EQ(person_->action, 4);
  person_->skipRepeats(4, 1);
  EXPECT_EQ(person_->pathIndex, 7) << "on the step after the four work steps, the next to play";
}

TEST_F(PersonTest, DepartureFollowsTheRouteUntilTheExit) {
  // In departure, playStep follows WorldState::routeIndex for person 2 instead of the plan: route
  // index 1 from x 4 walks in direction 3, and index 3 stands still with action 0. In
  // departureLeave it gives action 2.
  WorldState::phase = VanPhase::departure;
  person_->x = 4;
  WorldState::routeIndex[2] = 1;
  person_->playStep(false);
  EXPECT_EQ(person_->action, 1);
  EXPECT_EQ(person_->direction, 3);
  WorldState::routeIndex[2] = 3;
  person_->playStep(false);
  EXPECT_EQ(person_->action, 0);
  WorldState::phase = VanPhase::departureLeave;
  person_->playStep(false);
  EXPECT_EQ(person_->action, 2);
}

TEST_F(PersonTest, EmptyingPocketsCreditsTheirItems) {
  GameState::money = 100;
  person_->pockets[0] = 'j';
  person_->pockets[2] = 'h';
  // The load sums pocket weights: 11 for 'j' plus 10 for 'h' gives 21.
  person_->updateLoad();
  EXPECT_EQ(person_->load, 21);
  // With true the items are credited, 7000 for 'j' plus 50 for 'h', and the pockets reset to 't'.
  // With false the 's' is dropped without credit, so the money stays at 7150.
  person_->emptyPockets(true);
  EXPECT_EQ(GameState::money, 100 + 7000 + 50);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(person_->pockets[i], 't');
  EXPECT_EQ(person_->load, 0);
  person_->pockets[1] = 's';
  person_->emptyPockets(false);
  EXPECT_EQ(GameState::money, 7150);
}

// Crowbar 'h': 50, 10 kg; hammer 'i': 120, 15 kg; on level 7, which sells
// both.
TEST_F(PersonTest, ItemsBoughtIntoTheFirstEmptyPocketAndGivenBack) {
  sellAtLevel7({'h', 'i'});
  GameState::money = 110;
  person_->pockets[0] = 'i';
  person_->load = 15;
  // 110 - 50 leaves 60. The crowbar goes to pocket 1, the first holding 't', and the load becomes
  // 15 + 10 = 25.
  EXPECT_TRUE(person_->buyItem('h'));
  EXPECT_EQ(GameState::money, 60);
  EXPECT_EQ(person_->pockets[1], 'h');
  EXPECT_EQ(person_->load, 25);
  EXPECT_FALSE(person_->buyItem('i')) << "the money does not reach the price";
  EXPECT_FALSE(person_->giveBackItem('j')) << "no pocket holds it";
  EXPECT_EQ(GameState::money, 60);
  EXPECT_EQ(person_->load, 25);
  // Giving back refunds the full price, 60 + 120 = 180, and takes the hammer's 15 kg off the load.
  EXPECT_TRUE(person_->giveBackItem('i'));
  EXPECT_EQ(GameState::money, 180);
  EXPECT_EQ(person_->pockets[0], 't');
  EXPECT_EQ(person_->load, 10);
  person_->pockets[0] = person_->pockets[2] = 'h';
  EXPECT_FALSE(person_->buyItem('h')) << "no pocket is empty";
  EXPECT_EQ(GameState::money, 180);
}

// The rules of sale bind a purchase whoever asks: the money first, then
// the level's offer, then the weight (person 2 carries up to 25 kg).
TEST_F(PersonTest, ABuyTheRulesOfSaleRefuseChangesNothing) {
  sellAtLevel7({'h', 'i'});
  struct Case {
    const char* what;
    char item;
    int money, load;
    ShopRules::Refusal refusal;
  } cases[] = {
      {"sold", 'h', 50, 15, ShopRules::Refusal::none},
      {"too dear", 'i', 119, 0, ShopRules::Refusal::price},
      {"too dear and not sold here", 'j', 100, 0, ShopRules::Refusal::price},
      {"not sold here", 'j', 7000, 0, ShopRules::Refusal::notSold},
      {"too heavy", 'i', 120, 11, ShopRules::Refusal::weight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // emptyPockets(false) clears the previous case's purchase without crediting it, so the money
    // check starts from c.money.
    person_->emptyPockets(false);
    person_->load = static_cast<int8_t>(c.load);
    GameState::money = c.money;
    EXPECT_EQ(ShopRules::refusal(*person_, c.item - 'h'), c.refusal);
    const bool sold = c.refusal == ShopRules::Refusal::none;
    EXPECT_EQ(person_->buyItem(c.item), sold);
    EXPECT_EQ(person_->pockets[0], sold ? c.item : 't');
    // A sale spends exactly the money given, since each sold case's money equals the price.
    EXPECT_EQ(GameState::money, sold ? 0 : c.money);
  }
}

TEST_F(PersonTest, TakingLootStopsAtTheCapacity) {
  struct Case {
    int id, load, content, amount;
    bool taken;
  } cases[] = {
      {0, 17, 5, 2, false},  // capacity 18, gold weighs 3
      {0, 15, 5, 2, true},
      {1, 28, 1, 6, true},
      {4, 19, 2, 1, true},
      {4, 20, 2, 1, false},
      {1, 0, 0, 3, false},  // nothing in it
      {1, 0, 3, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id * 100 + c.load);
    // closeWindow drops any window a refused case opened, so each case starts with no dialog
    // showing.
    closeWindow();
    PersonPtr p = new Person(c.id);
    p->load = static_cast<int8_t>(c.load);
    // The object is created planned, that is open; content 0 or amount 0 leaves nothing to take.
    p->target = new RoomObject(0, 5, 1, 3, true, c.content, c.amount);
    p->target->state[1] = 0;
    EXPECT_EQ(p->takeLoot(), c.taken);
    if (c.taken) {
      EXPECT_EQ(p->loot[c.content], c.amount);
      EXPECT_EQ(p->load, c.load + GameTables::lootTable[c.content][1]);
      EXPECT_NE(GameState::gameState, GameState::stateDialog);
    } else if (c.content != 0 && c.amount != 0) {
      // A refusal for weight puts state[1] back to 8 and opens window 0 with text 184. Its title
      // text is 41 plus the person's id.
      EXPECT_EQ(p->target->state[1], 8);
      EXPECT_TRUE(showsWindow(0, 184, 41 + c.id));
      EXPECT_EQ(titlePicture(), (std::vector<int>{SpriteRows::spritePictureBox, c.id})) << "the person's portrait";
    }
  }
}

// Loot of a weightless kind taken again and again, and items given back at
// the most money there is, stop at their limits instead of wrapping round:
// 32767 of a kind, 999999999 of money.
TEST_F(PersonTest, GainsStopAtTheirLimits) {
  person_->loot[3] = 32762;
  person_->target = new RoomObject(0, 5, 1, 3, true, 3, 100);
  // 32762 + 100 passes 32767, the largest int16_t, so the count stops there.
  EXPECT_TRUE(person_->takeLoot());
  EXPECT_EQ(person_->loot[3], 32767);
  GameState::money = 999999989;
  person_->pockets[0] = 'h';
  // 999999989 + 50 for the crowbar stops at 999999999.
  person_->emptyPockets(true);
  EXPECT_EQ(GameState::money, 999999999);
}

TEST_F(PersonTest, ClearLootKeepsTheBail) {
  for (int k = 0; k < 6; ++k) person_->loot[k] = static_cast<int16_t>(k + 1);
  // clearLoot keeps loot kind 0 and zeroes kinds 1 to 5.
  person_->clearLoot();
  EXPECT_EQ(person_->loot[0], 1);
  for (int k = 1; k < 6; ++k) EXPECT_EQ(person_->loot[k], 0);
}

TEST_F(PersonTest, UsingAnObjectInPlanningRecordsItsStepsAndStampsIt) {
  Person& mate = plannedCrewMate();
  WorldState::sceneDirty = 0;
  person_->x = 5;
  person_->y = 2;
  person_->direction = 1;
  person_->action = 4;
  person_->target = safe_;
  // In planning, useObject(3, true) records three steps from stepIndex 0, stamps the safe with 3
  // and marks both persons busy. The mate, planned to walk east from the exit, is moved to x 4,
  // its cell at the work's last step. The scene is also flagged dirty.
  person_->useObject(3, true);
  EXPECT_EQ(WorldState::stepIndex, 3);
  EXPECT_EQ(person_->steps->size(), 4);
  EXPECT_EQ(safe_->openStamp, 3);
  EXPECT_EQ(person_->busy, 1);
  EXPECT_EQ(mate.x, 4) << "the crew mate shown at the last step of the work";
  EXPECT_EQ(mate.busy, 1);
  EXPECT_EQ(WorldState::sceneDirty, 1);
}

TEST_F(PersonTest, PlantingPlansABombOnceACell) {
  Person& mate = plannedCrewMate();
  person_->pockets[0] = 'r';
  person_->pocketSlot = 0;
  person_->action = 5;
  person_->target = safe_;
  // Planting in planning puts a bomb holding the pocket's item 'r' into bombs at the person's cell
  // (2, 2). The bomb is stamped stepIndex + 5 and becomes the target.
  person_->useObject(2, false);
  const RoomObjectPtr bomb = static_cast<RoomObject*>(GameTables::bombs->get(WorldRules::cellKey(2, 2)));
  ASSERT_TRUE(bomb);
  EXPECT_EQ(bomb->content, 'r');
  EXPECT_EQ(bomb->openStamp, WorldState::stepIndex + 5);
  EXPECT_EQ(person_->target.get(), bomb.get());

  EXPECT_EQ(mate.x, 3) << "the crew mate shown at the plant's last step";
  EXPECT_NE(GameState::gameState, GameState::stateDialog);

  const int stepsBefore = person_->steps->size();
  mate.x = 7;
  // A second plant on the same cell records no steps and opens window 0 with text 172 titled 137,
  // leaving the mate where the test put it.
  person_->useObject(2, false);
  EXPECT_EQ(person_->steps->size(), stepsBefore);
  EXPECT_TRUE(showsWindow(0, 172, 137));
  EXPECT_EQ(mate.x, 7) << "nothing recorded, the crew stays";
}

TEST_F(PersonTest, PlantingWhileRunningSetsTheBombsWaitOnly) {
  nvtest::writable(GameState::skipWorldLogic) = 1;
  person_->pockets[1] = 'q';
  person_->pocketSlot = 1;
  person_->action = 5;
  // While running, only the bomb's state[0] takes the wait of 4; no stamp and no steps are
  // recorded.
  person_->useObject(4, false);
  const RoomObjectPtr bomb = static_cast<RoomObject*>(GameTables::bombs->get(WorldRules::cellKey(2, 2)));
  ASSERT_TRUE(bomb);
  EXPECT_EQ(bomb->state[0], 4);
  EXPECT_EQ(bomb->openStamp, 0);
  EXPECT_EQ(person_->steps->size(), 1);
  EXPECT_EQ(WorldState::stepIndex, 0);
}

}  // namespace
}  // namespace nvx
