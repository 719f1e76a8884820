#pragma once

namespace nvx {

// The end of the training or of the game, as a static of MainCanvas.
struct GameEnd {
  // The training or the game is over as soon as its end is reached: a
  // game's best result is entered, and its saved game and level in progress
  // are deleted, so no start continues it.
  static void endGame();
};

}  // namespace nvx
