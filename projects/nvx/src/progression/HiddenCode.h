#pragma once

#include <cstdint>

namespace nvx {

// What the hidden code, typed into a text window, asks of the game, as
// statics of MainCanvas.
struct HiddenCode {
  static constexpr int32_t grantedMoney = 1000000;

  // Acts once on what the window left (DialogWindow::codeRequest and
  // codeLevel): the money or a difficulty set, or the level picked started.
  // After a game's end both act as after a fresh start
  // (LevelStart::leaveEndedGame).
  static void actOnAnswer();
};

}  // namespace nvx
