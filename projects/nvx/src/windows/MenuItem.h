#pragma once

#include <cstdint>

namespace nvx {

// An item of the game's menus: the id of the text it shows, which the menu
// answers when the item is chosen (DialogWindow::resultItem).
enum class MenuItem : int16_t {
  // The sound options' value items, drawn as bars of eighths.
  effectsVolume = -2,
  musicVolume = -1,
  // No item: the window answered with something else, or nothing.
  none = 0,
  // The person menu in level play: running, then planning.
  leaveNow = 117,
  dropItems = 118,
  backToMap = 120,
  erasePlan = 121,
  // The person menu on the map.
  details = 122,
  dismiss = 123,
  hire = 124,
  equip = 125,
  // The main menu; help is the map menu's too.
  newGame = 200,
  options = 208,
  help = 209,
  info = 210,
  bestResults = 203,
  about = 202,
  infoPicture = 301,
  exit = 211,
  // New game's question over a saved game.
  continueGame = 193,
  newGameOverSaved = 194,
  // The difficulty window.
  training = 201,
  easy = 195,
  normal = 196,
  hard = 197,
  // The sound options' check box.
  soundSwitch = 212,
  // The best-results menu.
  showBestResults = 214,
  resetBestResults = 215,
  moreBestResults = 216,
  // The map menu.
  mapOptions = 190,
  savePlan = 199,
  // The level-end menu.
  nextLevel = 192,
  retry = 191,
  // The job menu.
  bailOut = 220,
  briefing = 217,
  alarmPlan = 218,
  jobSummary = 219,
};

}  // namespace nvx
