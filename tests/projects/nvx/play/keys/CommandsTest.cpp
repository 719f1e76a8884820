/*
 * Tests the level's command layer on the fixture's person p_. It covers how
 * LevelCommands::itemAction picks an action from the target's kind, the side the person stands on
 * and an item class, and how WorldRules::offerObjectUse and the answers to its window become
 * planned steps, notices, menus and level endings. Most tests place an object, open the use window
 * and answer it through the fixture's answerIndex, answerId or answer helpers. They then check the
 * plan's size, WorldState::stepIndex and the dialog body. Table tests call TearDown and SetUp
 * between rows so every row starts from the fixture's fresh state.
 */
#include <gtest/gtest.h>

#include "PlanFixture.h"
#include "lang/DInteger.h"
#include "lang/DObjectArray.h"
#include "nvx/src/play/Commands.h"
#include "nvx/src/play/Keys.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"

namespace nvx {
namespace {

// Adds no members; it only gives these tests their own suite name over FacingFixture.
class CommandsTest : public FacingFixture {};

// Every row faces an object at (5, 4) from (5, 5) with the row's facing. Going by the row
// comments, 4 is work, 5 is planting a bomb, -1 means the item or kind has no use here and -2
// means the wrong side.
TEST_F(CommandsTest, ItemActionBySideAndItem) {
  struct Case {
    int kind, facing, personX, personY, itemClass, action;
  };
  // The safe at (5, 4) opens on its facing side only; a crate on every side.
  const Case cases[] = {
      {safeKind, 3, 5, 5, 2, 4},       // 'j' works it open
      {safeKind, 3, 5, 5, 9, 5},       // 'q' plants a bomb
      {safeKind, 3, 5, 5, 10, 5},      // 'r' too
      {safeKind, 3, 5, 5, 0, -1},      // 'h' does not apply
      {safeKind, 1, 5, 5, 2, -2},      // from behind
      {alarmBoxKind, 3, 5, 5, 9, -1},  // a bomb on a kind without work for it
      {crateKind, 1, 5, 5, 0, 4},
      {plantKind, 3, 5, 5, 0, -1},   // no work row at all
      {crateKind, 1, 5, 5, 12, -1},  // the empty pocket
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " item " + std::to_string(c.itemClass));
    // A fresh object per row, held by p_ through target, so no earlier row's target carries over.
    RoomObjectPtr o = new RoomObject(c.kind, 5, 4, c.facing, false, 0, 0);
    p_->target = o;
    p_->x = static_cast<int8_t>(c.personX);
    p_->y = static_cast<int8_t>(c.personY);
    EXPECT_EQ(LevelCommands::itemAction(*p_, c.itemClass), c.action);
  }
  // With no target at all, itemAction returns -1 even for item class 2, which works the safe in
  // the first row.
  p_->target = nullptr;
  EXPECT_EQ(LevelCommands::itemAction(*p_, 2), -1);
}

// Each row fills the three pockets from a string and answers the use window with an index. Index 1
// reaches 'q' in "jtq" and index 2 lies past the list, so the index runs over the items offered,
// not over raw pocket slots.
TEST_F(CommandsTest, ChosenItemPlansItsWorkOrExplainsWhyNot) {
  struct Case {
    const char* what;
    int facing;
    const char* pockets;
    int chosen;
    // Expected.
    int steps, noticeText;
  };
  // Work table of the safe: 'j' 35 steps, 'q' 15; 'h' nothing.
  const Case cases[] = {
      {"work open with 'j'", 3, "jtq", 0, 35, 0},
      {"plant 'q', the second filled pocket", 3, "jtq", 1, 15, 0},
      {"'h' does not apply", 3, "thq", 0, 0, 166},
      {"from behind", 1, "jtq", 0, 0, 168},
      {"past the pockets", 3, "jtq", 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets the fixture by hand so each row gets an empty plan and a new safe.
    TearDown();
    SetUp();
    for (int i = 0; i < 3; ++i) p_->pockets[i] = static_cast<int8_t>(c.pockets[i]);
    RoomObject* safe = place(safeKind, 5, 4, c.facing, 1, 3);
    // Every row must open window 8 before the answer decides between planning and a notice.
    WorldRules::offerObjectUse(*p_);
    ASSERT_EQ(DialogWindow::dialogId, WindowId{8});
    EXPECT_EQ(answerIndex(c.chosen), c.noticeText != 0) << "true when a notice opened";
    // The plan holds one entry before anything is planned (see the bomb test below), so size() - 1
    // is the planned count, e.g. 35 for working with 'j'.
    EXPECT_EQ(p_->steps->size() - 1, c.steps);
    EXPECT_EQ(WorldState::stepIndex, c.steps);
    if (c.steps) {
      // Working stamps the safe's openStamp with the step where the work ends, 35 here; planting
      // instead adds one entry to GameTables::bombs.
      EXPECT_EQ(c.chosen == 0 ? safe->openStamp : GameTables::bombs->size(), c.chosen == 0 ? c.steps : 1);
    }
    if (c.noticeText) {
      EXPECT_TRUE(bodyIs(c.noticeText));
    }
  }
}

// After one recorded step, taking from an already open safe moves stepIndex from 1 to 9 and stamps
// takeStamp 9, an eight-step take. Step 1 carries action 3.
TEST_F(CommandsTest, TakingAnOpenContainerPlansEightSteps) {
  RoomObject* safe = place(safeKind, 5, 4, 3, 1, 3);
  safe->openStamp = 1;
  p_->recordSteps(1);
  WorldState::stepIndex = 1;
  WorldRules::offerObjectUse(*p_);
  answerIndex(0);
  EXPECT_EQ(WorldState::stepIndex, 9);
  EXPECT_EQ(safe->takeStamp, 9);
  EXPECT_EQ(p_->getStep(1)->getAction(), 3);
}

// Builds a 592-step plan so that a take (8 steps) would end at 600 and a work (35 steps) later
// still. Both are refused and stepIndex stays at 592.
TEST_F(CommandsTest, ObjectActionsNeverReachPastTheLastStep) {
  RoomObject* safe = place(safeKind, 5, 4, 3, 1, 3);
  safe->openStamp = 1;
  for (int i = 0; i < 592; ++i) {
    p_->recordSteps(1);
    ++WorldState::stepIndex;
  }
  WorldRules::offerObjectUse(*p_);
  answerIndex(0);
  EXPECT_EQ(WorldState::stepIndex, 592) << "592 + 8 would end at step 600";
  // Closing the safe again switches the offer from taking to working.
  safe->openStamp = 0;
  WorldRules::offerObjectUse(*p_);
  answerIndex(0);
  EXPECT_EQ(WorldState::stepIndex, 592) << "35 work steps do not fit";
}

// A bomb already sits under the cell key of (5, 5) with openStamp 75. Choosing the plant, index 1,
// keeps a notice open whose body receives the three integers 1, 1 and 5, and nothing is planned,
// so the plan keeps its single entry.
TEST_F(CommandsTest, ASecondBombOnOneCellShowsTheFirstOnesTime) {
  place(safeKind, 5, 4, 3, 1, 3);
  RoomObjectPtr bomb = new RoomObject(tables::bombKind, 5, 5, 1, true, 'q', 0);
  bomb->openStamp = 75;
  GameTables::bombs->put(WorldRules::cellKey(5, 5), bomb);
  WorldRules::offerObjectUse(*p_);
  EXPECT_TRUE(answerIndex(1)) << "the notice stays open";
  qel::lang::DObjectArrayPtr clock = new qel::lang::DObjectArray(3);
  clock[0] = new qel::lang::DInteger(1);
  clock[1] = new qel::lang::DInteger(1);
  clock[2] = new qel::lang::DInteger(5);
  EXPECT_TRUE(bodyIs(172, clock));
  EXPECT_EQ(p_->steps->size(), 1);
}

// The target is dropped after the window opens, so the answer has nothing to act on and shows
// notice 169.
TEST_F(CommandsTest, WithoutATargetTheUseIsRefused) {
  place(safeKind, 5, 4, 3, 1, 3);
  WorldRules::offerObjectUse(*p_);
  p_->target = nullptr;
  EXPECT_TRUE(answerIndex(0));
  EXPECT_TRUE(bodyIs(169));
}

// Pressing '1' in front of the safe opens window 0 with item ids 87 to 95 except 91 and 92, and
// consumes the key. With nothing in front, or a kind without a work row, the press opens nothing.
TEST_F(CommandsTest, ItemListShowsTheWorkOfEachItemThatApplies) {
  place(safeKind, 5, 4, 3, 1, 3);
  press('1');
  EXPECT_EQ(DialogWindow::dialogId, WindowId{0});
  EXPECT_EQ(itemIds(), (std::vector<int>{87, 88, 89, 90, 93, 94, 95}));
  EXPECT_EQ(GameState::pendingKey, GameState::noKey);
  // 255 is planted so that a window that does not open shows as an unchanged id.
  nvtest::writable(DialogWindow::dialogId) = WindowId{255};
  GameTables::roomObjects->clear();
  press('1');
  EXPECT_EQ(DialogWindow::dialogId, WindowId{255}) << "nothing in front";
  place(plantKind, 5, 4, 3);
  press('1');
  EXPECT_EQ(DialogWindow::dialogId, WindowId{255}) << "a kind without a work row";
}

// The '5' menu depends on skipWorldLogic and on the selected person. With the flag at 0 it lists
// 120 and 121, and with it at 1 only 117. Joining the leader and calling selectPerson(1) adds 118,
// but only while the leader is not busy. A stunned leader gets no menu at all.
TEST_F(CommandsTest, PersonMenuByModeAndPerson) {
  press('5');
  EXPECT_EQ(itemIds(), (std::vector<int>{120, 121}));

  nvtest::writable(GameState::skipWorldLogic) = 1;
  press('5');
  EXPECT_EQ(itemIds(), (std::vector<int>{117}));
  Person* leader = join(0, 3, 3, "htt");
  LevelKeys::selectPerson(1);
  press('5');
  EXPECT_EQ(itemIds(), (std::vector<int>{117, 118}));
  leader->busy = 1;
  press('5');
  EXPECT_EQ(itemIds(), (std::vector<int>{117}));
  leader->busy = 0;
  leader->stunSteps = 3;
  nvtest::writable(DialogWindow::dialogId) = WindowId{255};
  press('5');
  EXPECT_EQ(DialogWindow::dialogId, WindowId{255}) << "a stunned person has no menu";
}

// Load is set four above the pockets' weight so the test can see answer 118 remove exactly that
// weight. 'h' and 'j' give way to 't', load falls to 4 and money is untouched.
TEST_F(CommandsTest, DroppingTheLeadersItemsKeepsTheLoot) {
  Person* leader = join(0, 3, 3, "hjt");
  nvtest::writable(GameState::skipWorldLogic) = 1;
  LevelKeys::selectPerson(1);
  leader->load = static_cast<int8_t>(leader->getPocketsWeight() + 4);
  const int money = GameState::money;
  nvtest::writable(DialogWindow::dialogId) = WindowId{2};
  EXPECT_FALSE(answerId(118));
  EXPECT_EQ(leader->load, 4);
  EXPECT_EQ(leader->pockets[0], 't');
  EXPECT_EQ(leader->pockets[1], 't');
  EXPECT_EQ(GameState::money, money);
}

// Answer 121 puts p_ back to one step at x 2. The other person, moved to y 6, is put back at its
// plan's first cell, y 7, and keeps its three entries. Answer 120 then queues transition 3.
TEST_F(CommandsTest, ErasingAPlanRewindsTheCrew) {
  Person* other = join(2, 7, 7);
  other->action = 1;
  other->direction = 1;
  other->recordSteps(2);
  p_->action = 1;
  p_->direction = 2;
  p_->recordSteps(1);
  WorldState::stepIndex = 1;
  p_->x = 6;
  other->x = 7;
  other->y = 6;
  nvtest::writable(DialogWindow::dialogId) = WindowId{2};
  answerId(121);
  EXPECT_EQ(p_->steps->size(), 1);
  EXPECT_EQ(p_->x, 2) << "back at the exit";
  EXPECT_EQ(other->y, 7) << "the others stand at their plans' first steps";
  EXPECT_EQ(other->steps->size(), 3);

  answerId(120);
  EXPECT_EQ(GameState::pendingTransition, Transition{3});
}

// Rows vary the difficulty and whether the door's state[0] is 0 (the goal), and expect
// levelEndFlag 1, 4 or 5. Answer "127" leaves the van phase at 0. Only "126" ends the level: it
// starts phase 1 at speed 1 and clears p_'s busy and action.
TEST_F(CommandsTest, LeavingWithTheCrewDrivesOffWithTheOutcome) {
  struct Case {
    int difficulty;
    bool goal;
    int outcome;
  };
  const Case cases[] = {{0, false, 1}, {-1, true, 4}, {-1, false, 5}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    GameState::levelNumber = 1;
    GameState::difficulty = static_cast<Difficulty>(c.difficulty);
    RoomObject* door = place(doorKind, 4, 4, 1);
    door->state[0] = static_cast<int8_t>(c.goal ? 0 : 'x');
    p_->busy = 1;
    p_->action = 1;
    nvtest::writable(DialogWindow::dialogId) = WindowId{17};
    EXPECT_FALSE(answer(new qel::lang::DString(u"127")));
    EXPECT_EQ(WorldState::phase, VanPhase{0}) << "the second button stays";
    answer(new qel::lang::DString(u"126"));
    EXPECT_EQ(static_cast<int>(GameState::levelEndFlag), c.outcome);
    EXPECT_EQ(WorldState::phase, VanPhase{1});
    EXPECT_EQ(WorldState::vehicleSpeed, 1);
    EXPECT_EQ(p_->busy, 0);
    EXPECT_EQ(p_->action, 0);
  }
}

// A null result still marks the scene dirty, a string that is not a number leaves the plan alone,
// and 117 answered in window 0 does nothing; all three return false.
TEST_F(CommandsTest, ResultsWithoutAnObjectOrOfOtherWindowsAreIgnored) {
  nvtest::writable(DialogWindow::dialogId) = WindowId{2};
  WorldState::sceneDirty = 0;
  EXPECT_FALSE(answer(nullptr));
  EXPECT_EQ(WorldState::sceneDirty, 1);
  nvtest::writable(DialogWindow::dialogId) = WindowId{8};
  EXPECT_FALSE(answer(new qel::lang::DString(u"x")));
  EXPECT_EQ(p_->steps->size(), 1);
  nvtest::writable(DialogWindow::dialogId) = WindowId{0};
  EXPECT_FALSE(answerId(117));
}

}  // namespace
}  // namespace nvx
