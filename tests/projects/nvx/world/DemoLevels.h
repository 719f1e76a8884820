#pragma once

#include "nvx/src/progression/LevelStart.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/support/LevelReach.h"

namespace nvx {

// A level of the demo data set by its number, loaded as the game loads it,
// and noted for scripts/level-reach as a scenario notes the levels it plays:
// a change to the level's source reaches the running test.
inline bool loadDemoLevel(int level) {
  nvtest::LevelReach::noteLevel(level);
  return WorldRules::loadLevel(level);
}

// A level of the demo data set by its number, started as the game starts a
// level, and noted as loadDemoLevel notes it.
inline void startDemoLevel(int level) {
  nvtest::LevelReach::noteLevel(level);
  LevelStart::startLevel(level);
}

// A new game started as the game starts one, at the first level of the
// training or of the jobs by the difficulty, its level noted as
// loadDemoLevel notes it.
inline void restartDemoGame() {
  LevelStart::restartGame();
  nvtest::LevelReach::noteLevel(GameState::levelNumber);
}

}  // namespace nvx
