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

  // Dialog 22: New game, Options, Help, Info, Best results, About, the
  // info picture while infoImage is loaded, Exit. Closing a window back
  // into state 0 then shows it again.
  static void showMainMenu();
  // The main menu from any screen: the title state comes back under it, so
  // its result reaches the title menus.
  static void returnToMainMenu();
  // Dialog 48: play with sound?
  static void showStartQuestion();
  // Dialog 21: the information text, or the information picture.
  static void showInfoText();
  static void showInfoPicture();
  // Dialog 0: the help text.
  static void showHelp();
  // Dialog 4: the sound switch and the two volumes in eighths.
  static void showSoundOptions();
  // Dialog 45: show or reset the best results (and the third entry while
  // bestResultsExtra is set).
  static void showBestResultsMenu();
  // Dialog 14: next level, and retry while retries are left outside
  // training.
  static void showGameMenu();
  // Dialog 35: the retry's notice with the count of retries left it is
  // given, or, where retries cost nothing, saying so.
  static void showRetryNotice(int32_t retriesLeft);
  // Dialog 32: the game is over.
  static void showGameOver();
  // Dialog 41: the level's briefing with its time as minutes, tens and
  // seconds; the ticking starts unless it plays.
  static void showLevelBriefing();
  // Dialog 42, hint body text hint - 1 (hint + 289 with a touch screen) with
  // the picture (set, frame), none for set -1. Unless forced only once, and
  // only in training; the flag is stored with the options. On the map
  // screen every sound stops first and the ticking starts, unless it plays.
  // True when shown.
  static bool showHint(int32_t hint, int32_t set, int32_t frame, bool force);
  // Dialog 20, the tips list: the level's tips still for sale, by name;
  // false, and nothing opens, without one.
  static bool showTips();
  // Dialog 29: the persons under arrest with their bail.
  static void showTeam();
  // Dialog 3: options, help, save the plan.
  static void showMapMenu();
  // Dialog 0: the notice of a failed save owed first, which is then shown.
  static void showSaveFailedNotice();
};

}  // namespace nvx
