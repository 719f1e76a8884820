/*
 * Applies what the code window left in DialogWindow once: each field is reset to none or 0 as it
 * is read, so a second call does nothing.
 */
#include "nvx/src/progression/HiddenCode.h"

#include <utility>

#include "nvx/src/progression/LevelStart.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

void HiddenCode::actOnAnswer() {
  using Request = DialogWindow::CodeRequest;
  const Request request = std::exchange(DialogWindow::codeRequest, Request::none);
  if (request != Request::none) LevelStart::leaveEndedGame();
  switch (request) {
    case Request::money: GameState::money = grantedMoney; break;
    case Request::easy: GameState::difficulty = Difficulty::easiest; break;
    case Request::normal: GameState::difficulty = Difficulty::normal; break;
    case Request::none: break;
  }
  // A level of 0 means none was picked. Any other value goes to startCodeLevel, which also resets
  // an ended game itself.
  if (const int8_t level = std::exchange(DialogWindow::codeLevel, 0)) LevelStart::startCodeLevel(level);
}

}  // namespace nvx
