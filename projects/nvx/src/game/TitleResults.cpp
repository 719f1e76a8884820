/*
 * Routes the answer of a title-screen window to its next step. titleDialogResult picks a handler
 * by DialogWindow::dialogId, and each handler reads DialogWindow::resultItem or
 * DialogWindow::result to open the next window, change GameState or start play. A new game first
 * asks whether to overwrite a save when GameState::saveExists, then asks for the difficulty, which
 * restarts the game. The menu handlers return false for an item they do not know, and
 * titleDialogResult returns false for an unknown window, so the caller can treat the answer as
 * unhandled.
 */
#include "gamelib/GameLib.h"
#include "gamelib/StringManager.h"
#include "lang/DString.h"
#include "nvx/src/game/DialogResults.h"
#include "nvx/src/game/StateMachine.h"
#include "nvx/src/progression/ContinuedGame.h"
#include "nvx/src/progression/LevelStart.h"
#include "nvx/src/screens/BestResults.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::lang::DStringPtr;

namespace {

// Opened only when a save exists; its answer comes back through newGameResult.
void openNewGameQuestion() {
  DialogWindow::openMenu(WindowId::newGameQuestion,
                         nullptr,
                         {MenuItem::continueGame, MenuItem::newGameOverSaved},
                         LanguageTexts::getText(130),
                         2);
}

// Answered by difficultyResult, which maps these four items in this order to Difficulty values.
void openDifficultyChoice() {
  DialogWindow::openMenu(WindowId::difficultyChoice,
                         nullptr,
                         {MenuItem::training, MenuItem::easy, MenuItem::normal, MenuItem::hard},
                         LanguageTexts::getText(198),
                         2);
}

void openAbout() {
  DStringPtr address;
  // Without the texts table the address stays null, and the dialog gets a null second parameter.
  if (GameState::texts) address = GameState::texts->getString(new qel::lang::DString(u"REGMSG_SUPPORT_EMAIL"));
  // The dialog text takes two parameters: the library version first, then the looked-up address.
  DObjectArrayPtr params = new DObjectArray(2);
  params->at(0) = gamelib::GameLib::getVersion();
  params->at(1) = address;
  DialogWindow::openDialog(WindowId::info, nullptr, 144, params, DialogWindow::softKeysFor(1), 202);
}

bool mainMenuResult() {
  switch (DialogWindow::resultItem()) {
    case MenuItem::newGame:
      // With a save present the player first chooses between continuing and overwriting; otherwise
      // the difficulty menu opens at once.
      if (GameState::saveExists) {
        openNewGameQuestion();
      } else {
        openDifficultyChoice();
      }
      return true;
    case MenuItem::bestResults: GameDialogs::showBestResultsMenu(); return true;
    case MenuItem::options: GameDialogs::showSoundOptions(); return true;
    case MenuItem::help: GameDialogs::showHelp(); return true;
    case MenuItem::info: GameDialogs::showInfoText(); return true;
    case MenuItem::about: openAbout(); return true;
    case MenuItem::infoPicture: GameDialogs::showInfoPicture(); return true;
    case MenuItem::exit: gamelib::GameLib::exitApp(); return true;
    default: return false;
  }
}

bool newGameResult() {
  switch (DialogWindow::resultItem()) {
    case MenuItem::continueGame: ContinuedGame::continueGame(); return true;
    case MenuItem::newGameOverSaved: openDifficultyChoice(); return true;
    default: return false;
  }
}

bool difficultyResult() {
  switch (DialogWindow::resultItem()) {
    case MenuItem::training: GameState::difficulty = Difficulty::training; break;
    case MenuItem::easy: GameState::difficulty = Difficulty::easiest; break;
    case MenuItem::normal: GameState::difficulty = Difficulty::normal; break;
    case MenuItem::hard: GameState::difficulty = Difficulty::hardest; break;
    default: return false;
  }
  LevelStart::restartGame();
  return true;
}

bool bestResultsMenuResult() {
  // A null result means the menu was dismissed, which leads back to the main menu before any item
  // is read.
  if (!DialogWindow::result) {
    GameDialogs::showMainMenu();
    return true;
  }
  switch (DialogWindow::resultItem()) {
    case MenuItem::showBestResults: BestResults::showBestResults(-1); return true;
    case MenuItem::resetBestResults:
      // After clearing, the emptied table is shown at once.
      BestResults::resetBestResults();
      BestResults::showBestResults(-1);
      return true;
    // Only records the transition in GameState; no window opens here.
    case MenuItem::moreBestResults: GameState::pendingTransition = Transition::bestResults; return true;
    default: return false;
  }
}

void startUpAnswer() {
  // Music starts only on an accepted answer and when a sound manager exists; the splash sequence
  // continues either way.
  if (DialogWindow::resultAccepted() && GameState::sounds) {
    GameState::sounds->setEnabled(true);
    GameState::sounds->play(GameDialogs::titleMusic, true, 0);
  }
  StateMachine::afterSplash();
}

}  // namespace

bool DialogResults::titleDialogResult() {
  switch (DialogWindow::dialogId) {
    case WindowId::soundOptions:
      // Options are stored only when the window closed with a result; the main menu returns in
      // both cases.
      if (DialogWindow::result) GameStore::saveOptions();
      GameDialogs::showMainMenu();
      return true;
    case WindowId::info: GameDialogs::showMainMenu(); return true;
    case WindowId::mainMenu: return mainMenuResult();
    case WindowId::newGameQuestion: return newGameResult();
    case WindowId::difficultyChoice: return difficultyResult();
    case WindowId::bestResultsMenu: return bestResultsMenuResult();
    case WindowId::startQuestion: startUpAnswer(); return true;
    default: return false;
  }
}

}  // namespace nvx
