#pragma once

#include <cstdint>
#include <optional>

#include "nvx/src/windows/MenuItem.h"

namespace nvx {

// The game's menus, questions and messages, each filled into the window
// model and opened. Statics of MainCanvas.
struct GameDialogs {
  // The tips list's items: offer n is item tipItemFirst + n.
  static constexpr int32_t tipItemFirst = 228;
  static MenuItem tipItem(int32_t offer);
  // The offer of a tips list's item; none for an item at or below
  // tipItemFirst.
  static std::optional<int32_t> tipOffer(MenuItem item);
  // The sounds the openers start: the menu music and the ticking.
  static constexpr int32_t titleMusic = 14;
  static constexpr int32_t hintTicking = 17;
  // The bodies of the notices of failed saves: the game not saved, the saved
  // game not deleted, the options not saved.
  static constexpr int32_t saveFailedText = 303;
  static constexpr int32_t saveNotDeletedText = 304;
  static constexpr int32_t optionsNotSavedText = 305;

  // WindowId::mainMenu: New game, Options, Help, Info, Best results, About, the
  // info picture while infoImage is loaded, Exit. Closing a window back
  // into state 0 then shows it again.
  static void showMainMenu();
  // The main menu from any screen: the title state comes back under it, so
  // its result reaches the title menus.
  static void returnToMainMenu();
  // WindowId::startQuestion: play with sound?
  static void showStartQuestion();
  // WindowId::info: the information text, or the information picture.
  static void showInfoText();
  static void showInfoPicture();
  // WindowId::notice: the help text.
  static void showHelp();
  // WindowId::soundOptions: the sound switch and the two volumes in eighths.
  static void showSoundOptions();
  // WindowId::bestResultsMenu: show or reset the best results (and the third
  // entry while bestResultsExtra is set).
  static void showBestResultsMenu();
  // WindowId::gameMenu: next level, and retry while retries are left outside
  // training.
  static void showGameMenu();
  // WindowId::retryNotice: the retry's notice with the count of retries left it
  // is given, or, where retries cost nothing, saying so.
  static void showRetryNotice(int32_t retriesLeft);
  // WindowId::gameOver: the game is over.
  static void showGameOver();
  // WindowId::briefing: the level's briefing with its time as minutes, tens and
  // seconds; the ticking starts unless it plays.
  static void showLevelBriefing();
  // WindowId::hint, hint body text hint - 1 (hint + 289 with a touch screen)
  // with the picture (set, frame), none for set -1. Unless forced only once,
  // and only in training; the flag is stored with the options. On the map
  // screen every sound stops first and the ticking starts, unless it plays.
  // True when shown.
  static bool showHint(int32_t hint, int32_t set, int32_t frame, bool force);
  // WindowId::tipsList: the level's tips still for sale, by name;
  // false, and nothing opens, without one.
  static bool showTips();
  // WindowId::team: the persons under arrest with their bail.
  static void showTeam();
  // WindowId::mapMenu: options, help, save the plan.
  static void showMapMenu();
  // WindowId::notice: the notice of a failed save owed first, which is then
  // shown.
  static void showSaveFailedNotice();
};

}  // namespace nvx
