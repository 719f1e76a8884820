#pragma once

#include <cstdint>

#include "nvx/src/windows/MenuItem.h"

namespace nvx {

class Person;

// What a person's item does to the room object in front, and the commands
// of level play's windows, as statics of MainCanvas.
struct LevelCommands {
  // Results of itemAction besides the actions 4 (work) and 5 (plant).
  static constexpr int32_t itemDoesNotApply = -1;
  static constexpr int32_t wrongSide = -2;

  // 4 (work) or 5 (plant) for an item of itemClass on p's target, -1 when the
  // item does not apply, -2 when p stands on a closed side.
  static int32_t itemAction(const Person& p, int32_t itemClass);

  // The answer of WindowId::objectUse (the chosen entry n), of
  // WindowId::personMenu (the command) and of WindowId::leaveQuestion (leave
  // with the whole crew).
  static void useChosenEntry(int32_t n);
  static void runPersonCommand(MenuItem command);
  static void leaveWithCrew();
  // WindowId::runFailed and trainingAlarm (a failed level): the retry's
  // notice, or the game's over, as the failed run settled them
  // (SavedProgress::settleResult).
  static void failLevel();
  // WindowId::gameOver: the best results follow the game's end.
  static void endGame();

private:
  static void useItem(Person& p, int32_t slot);
};

}  // namespace nvx
