#include "nvx/src/game/DialogResults.h"

#include "gamelib/ScreenCanvas.h"
#include "nvx/src/progression/HiddenCode.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

void DialogResults::takeAnswer() {
  HiddenCode::actOnAnswer();
  if (!DialogWindow::answered) return;
  DialogWindow::answered = 0;
  dispatchDialogResult();
}

void DialogResults::dispatchDialogResult() {
  DialogWindow::plainList_ = 0;
  DialogWindow::noFrame_ = 0;
  const uint8_t before = GameState::gameState;
  bool handled = false;
  switch (GameState::dialogReturnState) {
    case GameState::stateSplash: handled = titleDialogResult(); break;
    case GameState::stateLevel: handled = levelDialogResult(); break;
    case GameState::stateMapScreen: handled = mapDialogResult(); break;
    default: break;
  }
  if (!handled && GameState::gameState == before) GameState::enter(GameState::dialogReturnState);
  gamelib::ScreenCanvas::resetKeys();
  GameState::pendingKey = GameState::noKey;
}

}  // namespace nvx
