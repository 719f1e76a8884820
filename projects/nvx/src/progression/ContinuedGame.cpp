#include "nvx/src/progression/ContinuedGame.h"

#include "nvx/src/progression/GameEnd.h"
#include "nvx/src/progression/LevelStart.h"
#include "nvx/src/progression/SavedProgress.h"
#include "nvx/src/screens/MapScreen.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/store/GameStore.h"

namespace nvx {

void ContinuedGame::continueGame() {
  // A level in progress restores its own result; without one the level
  // starts with none, whatever the last game of the sitting left.
  GameState::levelEndFlag = LevelEnd::none;
  GameEnd::reached = false;
  SavedProgress::pending = SavedProgress::Pending::none;
  GameStore::loadGame();
  // The level in progress brings back the plans of its own level.
  LevelStart::resetPlans();
  GameStore::loadLevelState();
  MapScreen::openAtJobMenu();
  GameState::pendingTransition = Transition::mapScreen;
}

}  // namespace nvx
