#pragma once

#include <cstdint>

namespace nvx {

// Starting a level, a new game and the next level, as statics of
// MainCanvas. Levels 1 to 6 are the training, 7 to 26 the game; every start
// asks for the map screen (Transition::mapScreen) and leaves gameState
// alone.
struct LevelStart {
  static constexpr int8_t firstTrainingLevel = 1;
  static constexpr int8_t lastTrainingLevel = 6;
  static constexpr int8_t firstGameLevel = 7;
  static constexpr int8_t lastLevel = 26;
  static constexpr int32_t trainingMoney = 50;
  static constexpr int32_t gameMoney = 4000;
  // Map messages: training begins, training done, the game completed.
  static constexpr int16_t trainingStartMessage = 9;
  static constexpr int16_t gameCompletedMessage = 164;
  static constexpr int16_t trainingDoneMessage = 165;

  // Loads level n. Past the last level only the completion message is set:
  // the current level, its data and the outcome its end settled
  // (SavedProgress::pending), still to be taken up, stay. Every person's
  // plan is reset (a plan belongs to its level); the first level of the
  // training or of the game also empties the crew and the jailed and
  // unloads every person.
  static void startLevel(int32_t n);
  // The current level loaded again for a retry (beginLevel).
  static void reloadLevel();
  // The level the hidden code asks for, saved as the next level is, with
  // the retries it gives, under a new identity as a new game is. The
  // outcome the saved game settled is taken up first, as the game's own way
  // out takes it (takeUpSettledOutcome): a failed run's arrests never reach
  // the code's level. What was bought for the level left is given back and
  // the crew let go; the difficulty and the money are the game's, but a
  // training's, or a game's that ended (leaveEndedGame), are no game's:
  // their place is taken by what a start before any game has, the easiest
  // difficulty (or the one the code asked for), a new game's money and its
  // three retries. No game ends and no saved game is deleted: past the last
  // level the game's completion shows (completeByCode), a way to look at
  // the end, not to reach it.
  static void startCodeLevel(int32_t n);
  // A game over or completed (GameEnd::reached) is over like a training:
  // before the hidden code acts on it, it gives way to what a start before
  // any game has, its level's offers all on sale, the easiest difficulty, a
  // new game's money, three retries and nobody on the crew, in jail or
  // carrying anything. Any other game is left as it is.
  static void leaveEndedGame();
  // A new game of the chosen difficulty and a new identity from its first
  // level, saved over the old one, which stays until the new save is
  // complete (and is deleted when no level starts).
  static void restartGame();
  // The level after the current one, with an empty crew and empty pockets;
  // the game is saved. Past the last level of the training or of the game
  // the game's end was settled when it was reached.
  static void nextLevel();
  // Whether level n lies past the end of the training or of the game.
  static bool pastTheEnd(int32_t n);
  // Every person's plan as a level's start leaves it: a plan belongs to its
  // level.
  static void resetPlans();

private:
  // The outcome the saved game settled and the game has not taken up
  // (SavedProgress::pending) taken up as the level-end menu or the retry
  // notice takes it, short of what the code's level replaces: the next
  // level entered, unsaved, or the run's set-up restored, with no reload.
  static void takeUpSettledOutcome();
  // nextLevel without its save; true when the level entered lies before the
  // end, where nextLevel saves it.
  static bool enterNextLevel();
  // startLevel; a retry keeps the plans, the crew, the jailed and the
  // persons of the episode's first level as it restored them.
  static void beginLevel(int32_t n, bool retry);
  // Whether the level played is the training's, or its end was reached.
  static bool playsTraining();
  // The completion past the last level, over the best results as they
  // stand: a game that goes on enters no result. The saved game stays as it
  // is, and the work a close would keep now is kept.
  static void completeByCode(int32_t n);
};

}  // namespace nvx
