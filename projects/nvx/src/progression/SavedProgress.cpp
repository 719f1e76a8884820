#include "nvx/src/progression/SavedProgress.h"

#include "nvx/src/progression/GameEnd.h"
#include "nvx/src/progression/LevelStart.h"
#include "nvx/src/screens/BestResults.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/IdentityDraw.h"
#include "nvx/src/store/GameStore.h"

namespace nvx {

namespace {

// The level as its run set out: the level in progress written then holds
// the rest.
GameStore::SavedGame retriedGame() {
  return {GameState::levelNumber, GameState::moneyAtRunSetUp, GameTables::jailedAtRunSetUp, GameState::retriesLeft};
}

// A game continued from a saved game without an identity takes one before
// anything of it is saved: its saved game is written again under it as it
// is stored, so that from then on its end is recorded as a new game's is.
void identifyOlderGame() {
  if (GameState::identifies(GameState::gameIdentity) || !GameStore::holdsGameInProgress()) return;
  const int32_t taken = IdentityDraw::olderGame({GameStore::endedGame()});
  if (GameStore::identifySavedGame(taken)) GameState::gameIdentity = taken;
}

}  // namespace

void SavedProgress::settleResult() {
  GameState::resultDecided = 0;
  identifyOlderGame();
  if (GameState::levelEndFlag == LevelEnd::busted || GameState::levelEndFlag == LevelEnd::trainingFailed)
    settleFailure();
  else
    settleNextLevel();
}

void SavedProgress::settleFailure() {
  GameState::gameOver = !GameState::retryLeft();
  if (GameState::gameOver) {
    GameEnd::endGame();
    return;
  }
  GameState::spendRetry();
  GameStore::saveGame(retriedGame());
  pending = Pending::retry;
}

void SavedProgress::settleNextLevel() {
  if (GameState::levelNumber < 1) return;
  const int32_t next = GameState::levelNumber + 1;
  if (LevelStart::pastTheEnd(next)) {
    GameEnd::endGame();
    return;
  }
  GameStore::saveGame(
      {static_cast<int8_t>(next), GameState::money, GameTables::jailedPersons, GameState::retriesForNextLevel()});
  pending = Pending::nextLevel;
}

void SavedProgress::settleRetry() {
  identifyOlderGame();
  GameState::spendRetry();
  pending = Pending::retry;
  if (!LevelStart::pastTheEnd(GameState::levelNumber + 1)) {
    GameStore::saveGame(retriedGame());
    return;
  }
  // The result of the last level ended the game; the retry opens it again,
  // the level as the van left it too. The game's end stands in the stores
  // until the best result is given up, once both are saved again.
  GameEnd::reached = false;
  if (GameStore::putLevelInProgressBack() && GameStore::saveGame(retriedGame())) BestResults::withdrawResult();
}

void SavedProgress::keepLevelInProgress() {
  if (!GameStore::holdsGameInProgress()) return;
  identifyOlderGame();
  GameStore::saveLevelState();
}

bool SavedProgress::closeKeepsLevelInProgress() {
  const uint8_t screen =
      GameState::gameState == GameState::stateDialog ? GameState::dialogReturnState : GameState::gameState;
  const bool inLevel = screen == GameState::stateLevel;
  if (!inLevel && screen != GameState::stateMapScreen) return false;
  return !(inLevel && GameState::runMode()) && GameState::levelEndFlag == LevelEnd::none;
}

}  // namespace nvx
