/*
 * Runs once per frame: resumes paused sounds, repeats a held key or pointer on their own timers,
 * then advances the 500 ms game clock. tickClock turns the accumulated elapsed time into one of 12
 * phases. Only a phase change runs onPhaseChange, which counts ticks, may show the failed-save
 * notice, does the current state's periodic work, then ticks the ticker and runs any pending
 * transition. The repeat times and the last frame time stay in the class's statics between calls.
 */
#include "nvx/src/game/FrameClock.h"

#include <algorithm>

#include "gamelib/GameLib.h"
#include "gamelib/ScreenCanvas.h"
#include "lang/DSystem.h"
#include "nvx/src/game/Pointer.h"
#include "nvx/src/game/StateMachine.h"
#include "nvx/src/play/Keys.h"
#include "nvx/src/progression/SavedProgress.h"
#include "nvx/src/screens/BestResults.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/screens/MapScreen.h"
#include "nvx/src/screens/SplashScreen.h"
#include "nvx/src/screens/Ticker.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/store/SaveFailures.h"
#include "nvx/src/world/WorldRules.h"

namespace nvx {

using gamelib::GameLib;
using gamelib::ScreenCanvas;

namespace {

int64_t now() { return qel::lang::DSystem::currentTimeMillis(0); }

// More than period milliseconds since last, and the clock did not go back.
bool due(int64_t at, int64_t last, int64_t period) {
  // Strictly more than period: with 200 ms, an elapsed 200 is not due and 201 is; a negative
  // elapsed never is.
  const int64_t elapsed = at - last;
  return elapsed >= 0 && elapsed > period;
}

// The training's hints of level play, shown once the world ticked.
constexpr int32_t planningHint = 4;
constexpr int32_t runningHint = 6;

}  // namespace

void FrameClock::step() {
  const int64_t at = now();
  // A run the pause holds starts its sounds again when it goes on.
  if (GameLib::pausedOnce && !GameState::runWaitsAfterPause()) SplashScreen::restartPausedSounds();
  if (ScreenCanvas::keyPressedFlag) {
    if (due(at, keyRepeatTime, keyRepeatMs)) {
      keyRepeatTime_ = at;
      StateMachine::update(ScreenCanvas::lastKeyCode);
    }
  } else {
    GameState::pendingKey = GameState::noKey;
  }
  if (ScreenCanvas::pointerHeld && due(at, pointerRepeatTime, pointerRepeatMs)) {
    pointerRepeatTime_ = at;
    Pointer::handlePointer(ScreenCanvas::pointerX, ScreenCanvas::pointerY);
  }
  // The clock gets the previous frame's time before lastFrameTime_ moves to now.
  if (!GameLib::exiting) tickClock(static_cast<int32_t>(lastFrameTime));
  lastFrameTime_ = at;
}

void FrameClock::tickClock(int32_t previousFrameTime) {
  // Subtracting the low 32 bits as unsigned stays right across their wraparound: from 0xFFFFFF00
  // to 0x64 gives 356 ms.
  const uint32_t elapsed = static_cast<uint32_t>(now()) - static_cast<uint32_t>(previousFrameTime);
  clockAccum_ = static_cast<int32_t>(static_cast<uint32_t>(clockAccum) + elapsed);
  if (clockAccum > cycleMs) clockAccum_ = 0;
  // An accumulated 250 ms gives phase 250 * 12 / 500 = 6; exactly 500 gives 12, clamped to 11;
  // more than 500 was reset to 0 above.
  const int64_t phase = std::min<int64_t>(int64_t{clockAccum} * phasesPerCycle / cycleMs, phasesPerCycle - 1);
  GameState::clockPhase_ = static_cast<int8_t>(phase);
  if (GameState::clockPhase == clockPrevPhase) return;
  clockPrevPhase_ = GameState::clockPhase;
  onPhaseChange();
}

void FrameClock::onPhaseChange() {
  if (++GameState::clockTick_ >= phasesPerCycle) {
    GameState::clockTick_ = 0;
    // halfSecondCount runs 1 to 12 and wraps, advancing once every 12 phase changes; pulsePhase
    // below runs 1 to 24.
    GameState::halfSecondCount =
        static_cast<int8_t>(GameState::halfSecondCount >= phasesPerCycle ? 1 : GameState::halfSecondCount + 1);
  }
  GameState::pulsePhase_ = static_cast<int8_t>(GameState::pulsePhase >= 24 ? 1 : GameState::pulsePhase + 1);
  if (SaveFailures::noticeOwed() && StateMachine::readyForNotice()) GameDialogs::showSaveFailedNotice();
  switch (GameState::gameState) {
    case GameState::stateSplash: StateMachine::advanceSplash(); break;
    case GameState::stateLevel:
      LevelKeys::planKeys();
      if (WorldRules::worldTick())
        GameDialogs::showHint(GameState::runMode() ? runningHint : planningHint, -1, 0, false);
      if (GameState::resultDecided) SavedProgress::settleResult();
      break;
    case GameState::stateMapScreen: MapScreen::tickMapScreen(); break;
    case GameState::stateBestResults: BestResults::bestResultsClock(); break;
    default: break;
  }
  Ticker::tickTicker();
  ++GameState::tickerPassCount;
  // Runs last, so a transition requested by this tick's state work takes effect in the same phase
  // change.
  StateMachine::runPendingTransition();
}

}  // namespace nvx
