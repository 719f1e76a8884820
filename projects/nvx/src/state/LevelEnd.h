#pragma once

#include <cstdint>

namespace nvx {

// How a run ended (GameState::levelEndFlag). A run that fails was busted (the
// police caught the leader or came for the crew) or missed the training's
// goal; the others bring the loot home: the crew left together, as the
// leader asked, or after a departure the leader ordered, paying for late
// pick-ups, or the training's goal was reached.
enum class LevelEnd : uint8_t {
  // The run has not ended.
  none = 0,
  leftWithCrew = 1,
  busted = 2,
  departed = 3,
  trainingGoalReached = 4,
  trainingFailed = 5,
};

}  // namespace nvx
