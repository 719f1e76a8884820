/*
 * Drives FrameClock::step under a manual clock and reads its effects through the first glyph of
 * the top best-results name, the map cursor, the message line and the game's counters. Each test
 * sets the shared statics that step reads, advances the clock by chosen milliseconds, then steps.
 * SetUp and TearDown reset those statics because every test shares them. The cases cover key and
 * pointer repeat timing, phase changes and the state work they trigger, counter wrap, stalls, the
 * wrap of the low 32 clock bits, and exiting.
 */
#include <gtest/gtest.h>

#include "gamelib/GameLib.h"
#include "gamelib/ScreenCanvas.h"
#include "lang/DObjectArray.h"
#include "lang/DintArray.h"
#include "lang/DshortArray.h"
#include "nvx/src/game/FrameClock.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/game/StateMachine.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/screens/BestResults.h"
#include "nvx/src/screens/MapScreen.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "platform/system/Clock.h"
#include "platform/testing/ManualClock.h"
#include "tests/support/Writable.h"
#include "util/DVector.h"

using gamelib::ScreenCanvas;
using nvx::BestResults;
using nvx::FrameClock;
using nvx::GameState;
using nvx::GameTables;
using nvx::KeyInput;
using nvx::MainCanvas;
using nvx::MapScreen;
using nvx::StateMachine;
using nvx::Transition;
using nvx::WorldState;

namespace {

// Both the manual clock and lastFrameTime start here, so the first step in a test measures zero
// elapsed ms.
constexpr uint64_t start = 100000;

constexpr int32_t downKey = 56;

// The best results under a manual clock, with a name being typed in the top
// row: each delivery of the down key moves its first letter on by one. The
// key and pointer state of the canvas cleared.
class FrameClockTest : public ::testing::Test {
protected:
  void SetUp() override {
    MainCanvas::initStatics();
    qel::lang::DObjectArrayPtr names = new qel::lang::DObjectArray(BestResults::resultRows);
    for (int32_t i = 0; i < BestResults::resultRows; ++i)
      names[i] = new qel::lang::DshortArray(BestResults::nameLength);
    // Element 0 holds the names and element 1 the amounts; typedLetter reads element 0, so the
    // order matters.
    GameTables::bestResults = new qel::util::DVector(2);
    GameTables::bestResults->addElement(names);
    GameTables::bestResults->addElement(new qel::lang::DintArray(BestResults::resultRows));
    GameState::winnerRow = 0;
    nvtest::writable(GameState::letterCursor) = 0;
    nvtest::writable(GameState::gameState) = GameState::stateBestResults;
    nvtest::writable(FrameClock::lastFrameTime) = static_cast<int64_t>(start);
    // Repeat times of 0 lie far more than 200 ms before the start, so a key or pointer already
    // held fires on the first step.
    nvtest::writable(FrameClock::keyRepeatTime) = nvtest::writable(FrameClock::pointerRepeatTime) = 0;
    nvtest::writable(FrameClock::clockAccum) = 0;
    nvtest::writable(GameState::clockPhase) = nvtest::writable(FrameClock::clockPrevPhase) =
        nvtest::writable(GameState::clockTick) = 0;
    GameState::halfSecondCount = 1;
    nvtest::writable(GameState::pulsePhase) = 1;
    GameState::pendingTransition = Transition{0};
    nvtest::writable(GameState::transitionArmed) = 0;
    ScreenCanvas::resetKeys();
    nvtest::writable(gamelib::GameLib::exiting) = false;
    nvtest::writable(gamelib::GameLib::pausedOnce) = false;
  }
  // Clears the pending key that step leaves set while a key is held, along with the other statics
  // the tests change.
  void TearDown() override {
    ScreenCanvas::resetKeys();
    nvtest::writable(GameState::gameState) = 254;
    GameState::pendingKey = GameState::noKey;
    GameState::winnerRow = 0;
    MainCanvas::releaseStatics();
  }

  // The glyph starts at 0 after SetUp and each delivered down key adds one, so its value counts
  // the deliveries.
  static int typedLetter() {
    auto* names = static_cast<qel::lang::DObjectArray*>(GameTables::bestResults->elementAt(0));
    return static_cast<qel::lang::DshortArray*>(names->at(0).get())->at(0);
  }

  // The map cursor on its way to a place to the right.
  static void sendTheMapCursor() {
    // The cursor starts at 0 with its target at 200, so any glide leaves cursorX above 0; tests
    // read that as the sign that the map screen's work ran.
    nvtest::writable(MapScreen::cursorX) = 0;
    GameState::cursorTargetX = 200;
    nvtest::writable(MapScreen::cursorY) = GameState::cursorTargetY = 50;
  }

  // Steps every period ms until elapsed ms have passed; the first step at once.
  void stepFor(uint64_t elapsed, uint64_t period) {
    // Steps before advancing: 1000 ms at 42 ms steps at 0, 42, ..., 966, which is 24 steps.
    for (uint64_t t = 0; t < elapsed; t += period) {
      FrameClock::step();
      clock.advanceMillis(period);
    }
  }

  // The scoped source is built after the clock it refers to and is destroyed before it.
  wce::ManualClock clock{start};
  wce::ScopedClockSource useClock{clock};
};

TEST_F(FrameClockTest, AHeldKeyIsDeliveredOnceThenEveryFrameMoreThan200MsLater) {
  ScreenCanvas::keyPressedFlag = 1;
  ScreenCanvas::lastKeyCode = downKey;
  // A repeat needs more than 200 ms since the last delivery. The step at 168 ms is too early and
  // the one at 210 fires; each later delivery lands 210 ms after the previous one, and 1050 falls
  // outside the run.
  stepFor(1000, 42);
  // At 0, 210, 420, 630 and 840 ms: the press and four repeats.
  EXPECT_EQ(typedLetter(), 5);
  // The key stays pending between deliveries while held; releasing it clears it on the next step.
  EXPECT_EQ(GameState::pendingKey, downKey);

  ScreenCanvas::keyPressedFlag = 0;
  FrameClock::step();
  EXPECT_EQ(GameState::pendingKey, GameState::noKey);
}

TEST_F(FrameClockTest, KeyRepeatNeedsMoreThan200MsAndNeverFiresWhenTheClockWentBack) {
  struct Case {
    int64_t sinceLastDelivery;
    int deliveries;
  };
  ScreenCanvas::lastKeyCode = downKey;
  // sinceLastDelivery is now minus keyRepeatTime. Exactly 200 does not fire, 201 does, and a
  // negative gap (a repeat time ahead of the clock) never fires.
  for (const Case& c : {Case{200, 0}, Case{201, 1}, Case{-1, 0}, Case{-5000, 0}}) {
    const int before = typedLetter();
    ScreenCanvas::keyPressedFlag = 1;
    nvtest::writable(FrameClock::keyRepeatTime) = static_cast<int64_t>(clock.peekMillis()) - c.sinceLastDelivery;
    FrameClock::step();
    EXPECT_EQ(typedLetter() - before, c.deliveries) << c.sinceLastDelivery;
  }
}

// Held on the touch zone of the down key.
TEST_F(FrameClockTest, AHeldPointerActsAtMostOnceEvery101Ms) {
  // Places zone 7, whose key code is the down key, so that the pointer at (30, 70) falls inside
  // it.
  KeyInput::setHotZone(7, 0, 0, 100, 100);
  ASSERT_EQ(GameTables::keyCodeList[7], downKey);
  ScreenCanvas::pointerHeld = 1;
  ScreenCanvas::pointerX = 30;
  ScreenCanvas::pointerY = 70;
  // A pointer repeat needs more than 100 ms, so the step at 100 ms is too early and 110 fires. The
  // ten deliveries up to 990 bring the letter to 10.
  stepFor(1000, 10);
  // At 0, 110, 220, ..., 990 ms.
  EXPECT_EQ(typedLetter(), 10);
}

// Each change of phase runs the state's work, then moves the message line on:
// the map cursor glides, level play takes the world's pending notice, the
// best results restart their half-second count at phases 0 and 6.
TEST_F(FrameClockTest, PhaseChangesRunTheStateWorkThenTheMessageLine) {
  // A three-glyph message line at x 100; one change of phase moves it one pixel to 99.
  GameState::tickerText = new qel::lang::DshortArray(3);
  nvtest::writable(GameState::tickerRunning) = 1;
  nvtest::writable(GameState::tickerLoops) = 5;
  nvtest::writable(GameState::tickerLeft) = 0;
  nvtest::writable(GameState::tickerWidth) = 240;
  nvtest::writable(GameState::tickerX) = 100;
  nvtest::writable(GameState::gameState) = GameState::stateMapScreen;
  sendTheMapCursor();
  clock.advanceMillis(42);  // 42 * 12 / 500 = phase 1
  FrameClock::step();
  EXPECT_EQ(GameState::clockPhase, 1);
  const int32_t glided = MapScreen::cursorX;
  EXPECT_GT(glided, 0);
  EXPECT_EQ(GameState::tickerX, 99);
  clock.advanceMillis(1);  // still phase 1: nothing runs
  FrameClock::step();
  EXPECT_EQ(MapScreen::cursorX, glided);
  EXPECT_EQ(GameState::tickerX, 99);

  struct Case {
    uint8_t state;
    bool glides, takesNotice;
    int8_t halfSecondCountAfter;
  };
  // Only state 1 takes the notice (resetting it to -1), only state 3 glides the cursor, and only
  // state 4 sets the half-second count to 3; the others leave it at 5.
  for (const Case& c : {Case{1, false, true, 5},
                        Case{2, false, false, 5},
                        Case{3, true, false, 5},
                        Case{4, false, false, 3},
                        Case{5, false, false, 5}}) {
    SCOPED_TRACE(int(c.state));
    nvtest::writable(GameState::gameState) = c.state;
    sendTheMapCursor();
    nvtest::writable(WorldState::pendingNotice) = 185;
    GameState::halfSecondCount = 5;
    nvtest::writable(GameState::tickerX) = 100;
    // Phase 5 to phase 6.
    nvtest::writable(FrameClock::clockAccum) = 0;
    nvtest::writable(GameState::clockPhase) = nvtest::writable(FrameClock::clockPrevPhase) = 5;
    clock.advanceMillis(250);
    FrameClock::step();
    ASSERT_EQ(GameState::clockPhase, 6);
    EXPECT_EQ(MapScreen::cursorX > 0, c.glides);
    EXPECT_EQ(WorldState::pendingNotice == -1, c.takesNotice);
    EXPECT_EQ(GameState::halfSecondCount, c.halfSecondCountAfter);
    EXPECT_EQ(GameState::tickerX, 99);
  }
  // TearDown does not reset these statics, so the test clears them itself.
  nvtest::writable(WorldState::pendingNotice) = -1;
  GameState::tickerText.release();
  nvtest::writable(GameState::tickerRunning) = 0;
}

// Each counter starts close to the end of its cycle, so two 42 ms steps are enough to show its
// wrap.
TEST_F(FrameClockTest, CountersWrapAtTheEndOfTheirCycles) {
  GameState::halfSecondCount = 12;
  nvtest::writable(GameState::pulsePhase) = 23;
  nvtest::writable(GameState::clockTick) = 10;
  GameState::tickerPassCount = 0;
  for (int i = 0; i < 2; ++i) {
    clock.advanceMillis(42);
    FrameClock::step();
  }
  EXPECT_EQ(GameState::clockTick, 0);
  EXPECT_EQ(GameState::halfSecondCount, 1);
  EXPECT_EQ(GameState::pulsePhase, 1);
  EXPECT_EQ(GameState::tickerPassCount, 2);
}

TEST_F(FrameClockTest, AStallRestartsTheCycleAtPhaseZero) {
  nvtest::writable(GameState::gameState) = GameState::stateMapScreen;
  sendTheMapCursor();
  // 300 already accumulated plus 600 elapsed is 900 ms, more than the 500 ms cycle. The
  // accumulator drops to 0 and the phase restarts at 0, yet the change from phase 7 still runs the
  // map screen's work.
  nvtest::writable(FrameClock::clockAccum) = 300;
  nvtest::writable(GameState::clockPhase) = nvtest::writable(FrameClock::clockPrevPhase) = 7;
  clock.advanceMillis(600);
  FrameClock::step();
  EXPECT_EQ(FrameClock::clockAccum, 0);
  EXPECT_EQ(GameState::clockPhase, 0);
  const int32_t glided = MapScreen::cursorX;
  EXPECT_GT(glided, 0) << "the map screen's work ran";

  // Frames longer than a cycle: always phase 0, the periodic work never runs.
  for (int i = 0; i < 5; ++i) {
    clock.advanceMillis(520);
    FrameClock::step();
  }
  EXPECT_EQ(GameState::clockPhase, 0);
  EXPECT_EQ(MapScreen::cursorX, glided);
}

TEST_F(FrameClockTest, TheClockRunsAcrossTheWrapOfTheLow32Bits) {
  // (2^32 + 10) - (2^32 - 32) = 42 ms, so the step across the wrap measures an ordinary frame:
  // accumulator 42 and phase 1.
  clock.setMillis((uint64_t{1} << 32) + 10);
  nvtest::writable(FrameClock::lastFrameTime) = static_cast<int64_t>((uint64_t{1} << 32) - 32);
  FrameClock::step();
  EXPECT_EQ(FrameClock::clockAccum, 42);
  EXPECT_EQ(GameState::clockPhase, 1);
}

// The pause mark is the game library's to clear, once the whole step ran.
TEST_F(FrameClockTest, NoClockWhileExitingAndThePauseMarkIsLeftToTheLibrary) {
  nvtest::writable(GameState::gameState) = GameState::stateMapScreen;
  sendTheMapCursor();
  // While exiting, the step records the frame time but adds nothing to the accumulator and runs no
  // state work.
  nvtest::writable(gamelib::GameLib::exiting) = true;
  nvtest::writable(gamelib::GameLib::pausedOnce) = true;
  clock.advanceMillis(42);
  FrameClock::step();
  EXPECT_EQ(FrameClock::clockAccum, 0);
  EXPECT_EQ(MapScreen::cursorX, 0);
  EXPECT_TRUE(gamelib::GameLib::pausedOnce);
  EXPECT_EQ(FrameClock::lastFrameTime, static_cast<int64_t>(start + 42));
  nvtest::writable(gamelib::GameLib::exiting) = false;
}

}  // namespace
