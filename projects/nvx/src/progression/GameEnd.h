#pragma once

namespace nvx {

// The end of the training or of the game, as a static of MainCanvas.
struct GameEnd {
  // The training or the game is over as soon as its end is reached: a
  // game's best result is entered, and its saved game and level in progress
  // are deleted, so no start continues it.
  static void endGame();
  // Whether the game in progress reached its end (endGame) and has not
  // begun anew, been continued or opened again by a retry since.
  static inline bool reached = false;
};

}  // namespace nvx
