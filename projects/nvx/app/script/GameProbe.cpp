/*
 * Answers the value that a script's "until" condition names, read at the moment of the call from
 * the static state of GameState, WorldState and DialogWindow. An unknown name gives none rather
 * than a number.
 */
#include "nvx/app/script/GameProbe.h"

#include "nvx/src/state/GameState.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

std::optional<int32_t> gameValue(const std::string& name) {
  if (name == "state") return GameState::gameState;
  if (name == "splash") return GameState::splashStep;
  // Outside the dialog state this is -1, whatever dialog id was last set.
  if (name == "dialog")
    return GameState::gameState == GameState::stateDialog ? static_cast<int32_t>(DialogWindow::dialogId) : -1;
  if (name == "level") return GameState::levelNumber;
  if (name == "language") return GameState::languageIndex;
  if (name == "transition") return static_cast<int32_t>(GameState::pendingTransition);
  if (name == "money") return GameState::money;
  if (name == "retries") return GameState::retriesLeft;
  if (name == "step") return WorldState::stepIndex;
  // This is the number of steps until policeStep: with policeStep 40 and stepIndex 25 it gives 15,
  // and it goes negative once stepIndex passes policeStep.
  if (name == "left") return GameState::policeStep - WorldState::stepIndex;
  if (name == "phase") return static_cast<int32_t>(WorldState::phase);
  if (name == "alarm") return WorldState::alarmRaised;
  if (name == "hint") return GameState::hintPending;
  return std::nullopt;
}

}  // namespace nvx
