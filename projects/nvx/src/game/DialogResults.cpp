#include "nvx/src/game/DialogResults.h"

#include "gamelib/ScreenCanvas.h"
#include "nvx/src/progression/HiddenCode.h"
#include "nvx/src/screens/Overlays.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

namespace {

// A window opened by the answer to another over the map stands over the map
// as it was painted before the first: its money bar is painted again, so
// that it shows what the answer paid.
void showMoneyUnderNextWindow() {
  if (GameState::gameState == GameState::stateDialog && GameState::backGraphics)
    Overlays::paintMoneyBar(GameState::backGraphics);
}

}  // namespace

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
    case GameState::stateMapScreen:
      handled = mapDialogResult();
      if (handled) showMoneyUnderNextWindow();
      break;
    default: break;
  }
  if (!handled && GameState::gameState == before) GameState::enter(GameState::dialogReturnState);
  gamelib::ScreenCanvas::resetKeys();
  GameState::pendingKey = GameState::noKey;
}

}  // namespace nvx
