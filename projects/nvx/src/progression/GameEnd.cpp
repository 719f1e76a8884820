#include "nvx/src/progression/GameEnd.h"

#include "nvx/src/screens/BestResults.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/store/GameStore.h"

namespace nvx {

void GameEnd::endGame() {
  GameStore::deleteSave();
  GameStore::setLevelInProgressAside();
  if (!GameState::training()) BestResults::enterResult();
}

}  // namespace nvx
