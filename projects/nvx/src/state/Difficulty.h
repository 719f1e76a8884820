#pragma once

#include <cstdint>

namespace nvx {

// The difficulty of the game in progress (GameState::difficulty): the
// training's, then the game's from the easiest to the hardest.
enum class Difficulty : int8_t {
  training = -1,
  easiest = 0,
  normal = 1,
  hardest = 2,
};

}  // namespace nvx
