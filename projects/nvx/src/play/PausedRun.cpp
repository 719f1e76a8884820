/*
 * Holds a run at a pause and takes it on at the next key. hold parks the selection and sets
 * runHeldByPause; release clears it, restores the parked person and restarts the paused sounds.
 */
#include "nvx/src/play/PausedRun.h"

#include "nvx/src/play/Keys.h"
#include "nvx/src/screens/SplashScreen.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/WorldState.h"

namespace nvx {

void PausedRun::hold() {
  if (GameState::runWaitsAfterPause()) return;
  if (GameState::gameState != GameState::stateLevel || !GameState::runMode()) return;
  GameState::pendingKey = GameState::noKey;
  // Any run drops the key, but only a walking crew with someone selected is parked and held.
  if (WorldState::phase != VanPhase::walk || GameState::nobodySelected()) return;
  GameState::parkedSelection = GameState::selectionIndex;
  GameState::selectionIndex = GameState::noSelection;
  GameState::runHeldByPause = 1;
}

bool PausedRun::release() {
  if (!GameState::runWaitsAfterPause()) return false;
  GameState::runHeldByPause = 0;
  LevelKeys::returnToParked();
  SplashScreen::restartPausedSounds();
  return true;
}

}  // namespace nvx
