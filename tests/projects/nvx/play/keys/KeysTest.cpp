/*
 * Tests the level-play key handling of LevelKeys and PausedRun on a crew of persons 1 and 2, with
 * person 1 selected. Keys go in through press, which puts a code in pendingKey and runs
 * handleLevelKeys once. tick then runs planKeys, the world tick and the 12-step clockTick, so held
 * keys and walking need ticks after the press. The cases cover selecting, cycling and parking
 * persons, holding a run across a pause, scrolling without a selection, walking and undoing plan
 * steps, and the clock phases and frame deliveries at which held keys repeat.
 */
#include <gtest/gtest.h>

#include "PlanFixture.h"
#include "gamelib/ScreenCanvas.h"
#include "nvx/src/game/FrameClock.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/play/Keys.h"
#include "nvx/src/play/PausedRun.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/windows/DialogWindow.h"
#include "platform/system/Clock.h"
#include "platform/testing/ManualClock.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"

namespace nvx {
namespace {

// Key codes the level handlers take for wait and undo; in these tests 10000 is the left soft key.
constexpr int32_t waitKey = 10003;
constexpr int32_t undoKey = 10004;

class KeysTest : public CrewFixture {
protected:
  // Walks the selected person one cell with a direction key, the way the
  // frame step and the clock do it.
  void walk(int32_t key) {
    // The press starts the step on the first tick. pendingKey is then cleared so planKeys cannot
    // repeat it during the 12 further ticks, after which the person stands on the next cell.
    press(key);
    tick();
    GameState::pendingKey = GameState::noKey;
    tick(12);
  }
};

// Rows give the selection index (255 for none), the parked index, the pending transition, the
// window opened (-1 for none, checked as the 255 set below) and the plan's step count, which
// starts at 1. For example, '9' leaves index 255 and parked 0, while the left soft key without a
// selection restores parked index 1.
TEST_F(KeysTest, LevelKeyTable) {
  struct Case {
    const char* what;
    bool running;
    bool selected;
    int32_t key;
    // Expected afterwards.
    int selection, parked, transition, dialog, steps;
  };
  // A fresh fixture per row: person 1 selected (index 0), plan of one step.
  const Case cases[] = {
      {"wait records one step", false, true, waitKey, 0, 0, 0, -1, 2},
      {"wait does nothing while running", true, true, waitKey, 0, 0, 0, -1, 1},
      {"undo at step 0 does nothing", false, true, undoKey, 0, 0, 0, -1, 1},
      {"'0' selects the next person", false, true, '0', 1, 0, 0, -1, 1},
      {"'9' parks the selection", false, true, '9', 255, 0, 0, -1, 1},
      {"'5' opens the person menu", false, true, '5', 0, 0, 0, 2, 1},
      {"'7' does nothing", false, true, '7', 0, 0, 0, -1, 1},
      {"left soft key without a selection takes the parked one", false, false, 10000, 1, 1, 0, -1, 1},
      {"undo without a selection takes the parked one", false, false, undoKey, 1, 1, 0, -1, 1},
      {"wait without a selection does nothing", false, false, waitKey, 255, 1, 0, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // TearDown then SetUp gives each row a fresh crew and plan, since every key changes globals.
    TearDown();
    SetUp();
    nvtest::writable(GameState::skipWorldLogic) = c.running ? 1 : 0;
    if (!c.selected) {
      GameState::parkedSelection = 1;
      GameState::selectionIndex = 255;
      WorldState::selectedPerson = nullptr;
    }
    // 255 stands for no window, so any other value shows a window the key opened.
    nvtest::writable(DialogWindow::dialogId) = WindowId{255};
    press(c.key);
    EXPECT_EQ(GameState::selectionIndex, c.selection);
    EXPECT_EQ(GameState::parkedSelection, c.parked);
    EXPECT_EQ(static_cast<int>(GameState::pendingTransition), c.transition);
    EXPECT_EQ(static_cast<int>(DialogWindow::dialogId), c.dialog < 0 ? 255 : c.dialog);
    EXPECT_EQ(person(1)->steps->size(), c.steps);
  }
}

TEST_F(KeysTest, KeysWaitWhileAVehiclePhaseRunsOrThePersonIsMidStep) {
  // Keys are ignored during the departure phase, and also in the walk phase while person 1 is busy
  // with a step.
  WorldState::phase = VanPhase::departure;
  press('0');
  EXPECT_EQ(GameState::selectionIndex, 0);
  WorldState::phase = VanPhase::walk;
  person(1)->busy = 1;
  press('0');
  EXPECT_EQ(GameState::selectionIndex, 0);
  EXPECT_EQ(GameState::heldKey, GameState::noKey) << "an ignored key is not held";
}

TEST_F(KeysTest, CyclingPastTheLastPersonReturnsToTheFirst) {
  press('0');
  // Index 0 to 1 is person 1 to person 2; a second '0' wraps back to person 1.
  EXPECT_EQ(WorldState::selectedPerson.get(), person(2));
  EXPECT_EQ(WorldState::selectionChanged, 1);
  press('0');
  EXPECT_EQ(WorldState::selectedPerson.get(), person(1));
}

TEST_F(KeysTest, ParkingThenTheSoftKeyReturnsToTheSamePersonAndAnEmptyCrewToTheMap) {
  press('0');
  // '9' parks the selection index; the pointer stays until the next tick clears it.
  press('9');
  tick();
  EXPECT_FALSE(WorldState::selectedPerson) << "the next tick drops the parked selection";
  press(10000);
  EXPECT_EQ(WorldState::selectedPerson.get(), person(2));

  press('9');
  tick();
  // With no crew left, the soft key has nobody to restore and asks for transition 3 instead.
  GameTables::activePersons->removeAllElements();
  press(10000);
  EXPECT_EQ(GameState::pendingTransition, Transition{3});
}

// Parked only while the crew walks in a run: the van's phases take no key
// that could bring the person back.
TEST_F(KeysTest, APauseParksTheSelectionOnlyWhileTheCrewWalksInARun) {
  // In the level state, running in phase 0 with index 2, the index is parked, the selection
  // becomes 255 and the run is held. Whenever the level state is running, whatever the phase,
  // pendingKey is cleared. The rows not running or on the map screen keep the '5'.
  const struct {
    uint8_t state, running;
    int8_t phase;
    uint8_t selected, parkedAfter, selectedAfter, held;
  } cases[] = {
      {GameState::stateLevel, 1, 0, 2, 2, 255, 1},
      {GameState::stateLevel, 1, 0, 255, 9, 255, 0},  // the view freed by '9' stays so
      {GameState::stateLevel, 1, 2, 2, 9, 2, 0},
      {GameState::stateLevel, 1, 3, 2, 9, 2, 0},
      {GameState::stateLevel, 1, 4, 2, 9, 2, 0},
      {GameState::stateLevel, 1, 5, 2, 9, 2, 0},
      {GameState::stateLevel, 0, 0, 2, 9, 2, 0},
      {GameState::stateMapScreen, 1, 0, 2, 9, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.state} << " running " << int{c.running} << " phase " << int{c.phase}
                                    << " selected " << int{c.selected});
    nvtest::writable(GameState::gameState) = c.state;
    nvtest::writable(GameState::skipWorldLogic) = c.running;
    WorldState::phase = static_cast<VanPhase>(c.phase);
    // The rows share one fixture, so the hold flag, selection and key are reset before each hold.
    GameState::runHeldByPause = 0;
    GameState::selectionIndex = c.selected;
    GameState::parkedSelection = 9;
    GameState::pendingKey = '5';
    PausedRun::hold();
    EXPECT_EQ(GameState::parkedSelection, c.parkedAfter);
    EXPECT_EQ(GameState::selectionIndex, c.selectedAfter);
    EXPECT_EQ(GameState::runHeldByPause, c.held);
    EXPECT_EQ(GameState::pendingKey, c.running && c.state == GameState::stateLevel ? GameState::noKey : '5');
  }
  // Puts back the running flag, phase and hold flag that the rows changed.
  nvtest::writable(GameState::skipWorldLogic) = 0;
  WorldState::phase = VanPhase::walk;
  GameState::runHeldByPause = 0;
}

// A run a pause parked stands until the first key, whichever it is: that
// key only brings the parked person back, and the next one acts as usual.
TEST_F(KeysTest, AfterAPauseTheFirstKeyOnlyTakesTheRunOn) {
  for (const int32_t key : {int32_t{'5'}, int32_t{'6'}, int32_t{'9'}, int32_t{'0'}, KeyInput::softKeyRight}) {
    SCOPED_TRACE(key);
    TearDown();
    SetUp();
    // A 40 x 40 floor leaves room to scroll, so an unchanged mapOriginX shows that the first key
    // did not move the view.
    layFloor(40, 40, 2, 2);
    nvtest::writable(GameState::skipWorldLogic) = 1;
    nvtest::writable(DialogWindow::dialogId) = WindowId{255};
    press('0');
    // '0' selected person 2, so the hold parks index 1 and the tick then drops the selection
    // pointer.
    PausedRun::hold();
    ASSERT_EQ(GameState::runHeldByPause, 1);
    tick();
    ASSERT_FALSE(WorldState::selectedPerson);
    press(key);
    EXPECT_EQ(WorldState::selectedPerson.get(), person(2));
    EXPECT_EQ(GameState::runHeldByPause, 0);
    EXPECT_EQ(GameState::pendingKey, GameState::noKey);
    EXPECT_EQ(DialogWindow::dialogId, WindowId{255}) << "no window opened";
    EXPECT_EQ(WorldState::mapOriginX, 0) << "the view did not scroll";
    press('5');
    EXPECT_EQ(DialogWindow::dialogId, WindowId{2}) << "the next key acts";
  }
  nvtest::writable(GameState::skipWorldLogic) = 0;
}

TEST_F(KeysTest, StaleSelectionsSelectNobodyOutsideTheCrew) {
  walk('6');
  press('9');
  // Undo comes after '9' but before any tick, while the selection is parked, so the plan keeps its
  // two steps.
  press(undoKey);
  EXPECT_EQ(person(1)->steps->size(), 2) << "parked before the tick: no person at the index";
  tick();
  GameState::parkedSelection = 1;
  // The crew shrinks to one person, which leaves parked index 1 past its end.
  GameTables::activePersons->removeElement(person(2));
  press(10000);
  EXPECT_EQ(WorldState::selectedPerson.get(), person(1)) << "an index past the crew takes the first person";
}

TEST_F(KeysTest, ArrowsWithoutASelectionScrollHalfAView) {
  layFloor(40, 40, 2, 2);
  press('9');
  tick();
  // With no selection, '6' moves mapOriginX by half the 240 view width (-240 to -360), and '2'
  // raises mapOriginY by half the 290 view height (145).
  nvtest::writable(WorldState::mapOriginX) = nvtest::writable(WorldState::mapOriginY) = -240;
  press('6');
  EXPECT_EQ(WorldState::mapOriginX, -360);
  press('2');
  EXPECT_EQ(WorldState::mapOriginY, -240 + 145);
}

TEST_F(KeysTest, WalkingRecordsOneStepAtATimeAndUndoTakesItBack) {
  walk('6');
  walk('6');
  walk('2');
  // Each move adds a step, so three walks give four steps from (4, 4); undo drops the last one,
  // and the step that becomes last gets action 0.
  EXPECT_EQ(planOf(*person(1)), "4,4:1 5,4:1 6,4:1 6,3:0");
  EXPECT_EQ(WorldState::stepIndex, 3);
  EXPECT_EQ(person(1)->x, 6);
  EXPECT_EQ(person(1)->y, 3);
  press(undoKey);
  EXPECT_EQ(planOf(*person(1)), "4,4:1 5,4:1 6,4:0");
  EXPECT_EQ(WorldState::stepIndex, 2);
  EXPECT_EQ(person(1)->y, 4);
}

TEST_F(KeysTest, WalkStopsAtTheLastPlanStep) {
  // At the last plan step neither walking nor waiting adds a step, even after the 13 ticks a walk
  // takes.
  WorldState::stepIndex = Person::lastPlanStep;
  press('6');
  tick(13);
  EXPECT_EQ(person(1)->x, 4);
  press(waitKey);
  EXPECT_EQ(person(1)->steps->size(), 1);
}

TEST_F(KeysTest, HeldWaitAndUndoRepeatAtFourClockPhasesOnceTheCycleCountedToThree) {
  struct Case {
    int key, phase, cycle;
    bool acts;
  };
  // Wait acts at phases 0, 3 and 9 and undo at 0 and 6, each only with a halfSecondCount of 3 or
  // more; phase 1 or 4, or a count of 2 or 1, leaves the plan as it was.
  const Case cases[] = {
      {waitKey, 0, 3, true},
      {waitKey, 3, 5, true},
      {waitKey, 9, 12, true},
      {waitKey, 1, 3, false},
      {waitKey, 0, 2, false},
      {waitKey, 6, 1, false},
      {undoKey, 6, 3, true},
      {undoKey, 0, 4, true},
      {undoKey, 4, 3, false},
      {undoKey, 3, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " phase " + std::to_string(c.phase) + " cycle " + std::to_string(c.cycle));
    TearDown();
    SetUp();
    // After this wait the plan has 2 steps: an acting wait makes 3, an acting undo 1, and any
    // other case stays at 2.
    press(waitKey);
    ASSERT_EQ(GameState::halfSecondCount, 1) << "a delivered key restarts the repeat gate";
    GameState::pendingKey = c.key;
    nvtest::writable(GameState::clockPhase) = static_cast<int8_t>(c.phase);
    GameState::halfSecondCount = static_cast<int8_t>(c.cycle);
    LevelKeys::planKeys();
    const int expected = c.key == waitKey ? (c.acts ? 3 : 2) : (c.acts ? 1 : 2);
    EXPECT_EQ(person(1)->steps->size(), expected);
  }
}

TEST_F(KeysTest, HoldingTheWaitKeyRecordsAWaitAtEachDeliveryOfTheFrameStep) {
  wce::ManualClock clock{10000};
  wce::ScopedClockSource clockScope(clock);
  // Both frame times start at the clock's 10000 ms, so elapsed time counts from the first frame.
  nvtest::writable(FrameClock::keyRepeatTime) = nvtest::writable(FrameClock::lastFrameTime) = 10000;
  gamelib::ScreenCanvas::lastKeyCode = waitKey;
  gamelib::ScreenCanvas::keyPressedFlag = 1;
  // 1 s of frames 50 ms apart: deliveries more than 200 ms apart.
  for (int frame = 0; frame < 20; ++frame) {
    clock.advanceMillis(50);
    FrameClock::step();
  }
  // Releasing the key and stepping one more frame leaves no key pending.
  gamelib::ScreenCanvas::keyPressedFlag = 0;
  clock.advanceMillis(50);
  FrameClock::step();
  EXPECT_EQ(GameState::pendingKey, GameState::noKey);
  EXPECT_EQ(person(1)->steps->size(), 1 + 4) << "deliveries at 250, 500, 750 and 1000 ms";
  EXPECT_EQ(WorldState::stepIndex, 4);
}

TEST_F(KeysTest, HeldKeysDoNotRepeatWhileRunning) {
  nvtest::writable(GameState::skipWorldLogic) = 1;
  GameState::pendingKey = waitKey;
  // A count of 5 passes the repeat gate in planning, but while running planKeys adds nothing.
  GameState::halfSecondCount = 5;
  LevelKeys::planKeys();
  EXPECT_EQ(person(1)->steps->size(), 1);
}

TEST_F(KeysTest, SelectingMovesTheStepToTheEndOfThatPlanAndShowsTheOthersThere) {
  walk('6');
  walk('6');
  walk('6');
  // Selecting person 2, who has no moves, sets stepIndex to 0 and shows person 1 where its plan
  // starts.
  press('0');
  EXPECT_EQ(WorldState::stepIndex, 0) << "person 2 has planned nothing";
  EXPECT_EQ(person(1)->x, 4) << "person 1 stands where its plan starts";
  walk('2');
  EXPECT_EQ(WorldState::stepIndex, 1);
  EXPECT_EQ(person(1)->x, 5);
  // Back on person 1, stepIndex jumps to its 3 planned moves; person 2's plan has one move, so it
  // stays on (6, 3).
  press('0');
  EXPECT_EQ(WorldState::stepIndex, 3);
  EXPECT_EQ(person(1)->x, 7);
  EXPECT_EQ(person(2)->y, 3) << "person 2 stays on its last cell";
}

}  // namespace
}  // namespace nvx
