#pragma once

namespace nvx {

// The main menu's Continue, as a static of MainCanvas.
struct ContinuedGame {
  // A saved game continued: loaded with its level in progress, no level's
  // result pending and the map opening as at start-up.
  static void continueGame();
};

}  // namespace nvx
