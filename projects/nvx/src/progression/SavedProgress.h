#pragma once

#include <cstdint>

namespace nvx {

// What the saved game and the level in progress hold as the game goes on.
// Each outcome is settled in the saved game when the game reaches it, so
// that a close never decides one: a close, like the map menu's save and the
// van's departure, only keeps the work done since. A game continued from a
// saved game without an identity takes one before anything of it is saved.
// Statics of MainCanvas.
struct SavedProgress {
  // A run's result once level play decided it (resultDecided): a failed run
  // spends a retry, or ends the game when none is left (gameOver); any
  // other result saves the next level, or past the last level ends the game
  // with its best result entered.
  static void settleResult();
  // The level-end menu's retry: the retry is spent and the saved game goes
  // back to the level as its run set out; a game ended by this level's
  // result is open again, and its best result given up once the game and
  // its level in progress are saved again (until then its end stands).
  static void settleRetry();

  // The level in progress (the map screen's work and the plans) written
  // when the saved game is the game's own to belong to: a new game whose
  // save failed leaves the old game's level in progress as it was.
  static void keepLevelInProgress();
  // Whether a close of the window keeps the level in progress: on the map
  // screen or planning, but neither a run, which was kept as it set out,
  // nor its result, settled when it was reached.
  static bool closeKeepsLevelInProgress();

  // What the saved game settled that the game has not taken up yet: the
  // next level after a run's result, or the level again after a failed run
  // with a retry left or the level-end menu's retry. The level-end menu or
  // the retry notice takes it up; so does the start of any level.
  enum class Pending : uint8_t { none, nextLevel, retry };
  static inline Pending pending = Pending::none;

private:
  static void settleFailure();
  static void settleNextLevel();
};

}  // namespace nvx
