#pragma once

#include <cstdint>

namespace nvx {

// A change of state requested for the first frame that has shown the wait
// box (GameState::pendingTransition): the level's run set up, planning
// entered, the map screen or the best results entered.
enum class Transition : uint8_t {
  none = 0,
  levelSetUp = 1,
  planning = 2,
  mapScreen = 3,
  bestResults = 4,
};

}  // namespace nvx
