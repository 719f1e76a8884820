#pragma once

#include <cstdint>

namespace nvx {

// The window's id (DialogWindow::dialogId): which of the game's windows is
// open, and so what its answer leads to.
enum class WindowId : uint8_t {
  // A notice, the help, a person's details, a shop item's uses or the tools
  // for the object in front: its answer leads nowhere.
  notice = 0,
  personMenu = 2,
  mapMenu = 3,
  soundOptions = 4,
  jobMenu = 6,
  objectUse = 8,
  // A run's result on the map: loot taken, or taken after a late pick-up.
  payOut = 11,
  arrests = 13,
  gameMenu = 14,
  gameCompleted = 15,
  leaveQuestion = 17,
  tipsList = 20,
  info = 21,
  mainMenu = 22,
  jobSummary = 25,
  offer = 26,
  newGameQuestion = 27,
  alarmPlan = 28,
  team = 29,
  bail = 30,
  // A run's result on the map: nothing taken.
  noLoot = 31,
  gameOver = 32,
  // Planning chosen on the first job with nobody hired.
  nobodyHired = 33,
  insideStory = 34,
  retryNotice = 35,
  // A run failed: the crew caught, or the training's goal missed.
  runFailed = 36,
  difficultyChoice = 37,
  // A run's result on the map: the training's goal reached.
  trainingGoal = 38,
  // The alarm went off in the training.
  trainingAlarm = 39,
  trainingDone = 40,
  briefing = 41,
  hint = 42,
  bestResultsMenu = 45,
  startQuestion = 48,
};

}  // namespace nvx
