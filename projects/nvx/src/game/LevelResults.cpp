/*
 * Acts on a closed window's result during level play, sending each window id to its level command.
 */
#include "lang/DExceptionBase.h"
#include "lang/DShort.h"
#include "lang/DString.h"
#include "nvx/src/game/DialogResults.h"
#include "nvx/src/play/Commands.h"
#include "nvx/src/progression/LevelRetry.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

namespace {

// The index an options window answers with; -1 when the text is no number.
int32_t chosenIndex(const qel::lang::DObjectPtr& result) {
  // A result that is not a string gives -1; a number-format failure from parseByte also gives -1,
  // while any other exception passes on.
  const auto* text = dynamic_cast<const qel::lang::DString*>(result.get());
  if (!text) return -1;
  try {
    return qel::lang::DShort::parseByte(const_cast<qel::lang::DString*>(text));
  } catch (qel::lang::DExceptionBase& e) {
    e.rethrowUnless(qel::lang::ExceptionCode::NumberFormat);
    return -1;
  }
}

}  // namespace

bool DialogResults::levelDialogResult() {
  // Set before the null check, so the scene repaints even when the window closed with no result.
  WorldState::sceneDirty = 1;
  const qel::lang::DObjectPtr result = DialogWindow::result;
  if (!result) return false;
  const WindowId answered = DialogWindow::dialogId;
  switch (answered) {
    case WindowId::personMenu: LevelCommands::runPersonCommand(DialogWindow::resultItem()); break;
    case WindowId::objectUse:
      if (const int32_t n = chosenIndex(result); n >= 0) LevelCommands::useChosenEntry(n);
      break;
    case WindowId::leaveQuestion:
      if (DialogWindow::resultAccepted()) LevelCommands::leaveWithCrew();
      break;
    case WindowId::gameOver: LevelCommands::endGame(); break;
    case WindowId::retryNotice: LevelRetry::retryLevel(); break;
    case WindowId::runFailed:
    case WindowId::trainingAlarm: LevelCommands::failLevel(); break;
    // Other windows, like a null result, return false, which lets dispatchDialogResult re-enter
    // the level state if nothing changed the state.
    default: return false;
  }
  // True when the handling opened a further window.
  return GameState::gameState == GameState::stateDialog && DialogWindow::dialogId != answered;
}

}  // namespace nvx
