#pragma once

namespace nvx {

// A level played again, as statics of MainCanvas.
struct LevelRetry {
  // The current level again, with the money, crew, jailed, the leader's
  // pockets, the police time, the planned stamps and bombs, the loot and the
  // offers and the alarm plan bought it had when its run was set up, on the map
  // screen. The saved game took the retry when it was decided (SavedProgress).
  // Closing the retry notice (WindowId::retryNotice), over the map screen's
  // level-end menu or over level play after a failed run, does this.
  static void retryLevel();
  // The money, crew, jailed and the leader's pockets as the level's run was
  // set up, the run's loot and arrests taken back: the part of retryLevel
  // that holds for any level started next.
  static void restoreRunSetUp();
  // The level-end menu's retry, settled in the saved game at once: a retry
  // that counts opens the notice of the retries left before it, whose
  // closing retries the level; any other retries the level now. True when
  // the notice opened.
  static bool retryFromLevelEnd();
};

}  // namespace nvx
