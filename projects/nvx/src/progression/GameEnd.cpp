#include "nvx/src/progression/GameEnd.h"

#include "nvx/src/screens/BestResults.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/store/GameStore.h"

namespace nvx {

// The best result goes first: stored, it names the game as ended, so that a
// saved game an end cut short leaves behind is not continued. One that could
// not be stored leaves the game saved as it was.
void GameEnd::endGame() {
  reached = true;
  if (!GameState::training() && !BestResults::enterResult()) return;
  GameStore::deleteSave();
  GameStore::setLevelInProgressAside();
}

}  // namespace nvx
