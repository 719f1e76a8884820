/*
 * Alarm and noise rules for a run. They pull GameState::policeStep earlier, the step that
 * departure measures the crew's distance against. Flags in WorldState make each kind of event
 * count only once per run, and clearRunFlags resets those flags for a fresh run.
 */
#include <algorithm>

#include "gamelib/SoundManager.h"
#include "lang/DInteger.h"
#include "microedition/media/DPlayer.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/RandomDraws.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DHashtable.h"

namespace nvx {

namespace {

constexpr int32_t soundSignalAlarm = 8;

}  // namespace

void WorldRules::clearRunFlags() {
  WorldState::alarmRaised = 0;
  WorldState::loudNoiseMade = 0;
  WorldState::noiseMade = 0;
  WorldState::alarmSounding_ = 0;
  WorldState::latePenalty_ = 0;
  WorldState::arrestsMade_ = 0;
}

void WorldRules::triggerAlarm(const qel::lang::DIntegerPtr& key) {
  // Only keys listed in alarmLinks raise the alarm. In training, any such alarm fails the run at
  // once.
  if (!GameTables::alarmLinks->containsKey(key)) return;
  if (GameState::training()) {
    GameState::levelEndFlag = LevelEnd::trainingFailed;
    GameState::resultDecided = 1;
    DialogWindow::openDialog(WindowId::trainingAlarm, nullptr, 156, nullptr, DialogWindow::softKeysFor(1), 137);
    return;
  }
  // Outside training, only the first alarm has an effect.
  if (WorldState::alarmRaised) return;
  // The police now come within a draw of 20 to 30 steps from the current step. The min keeps any
  // earlier arrival that is already set.
  GameState::policeStep = std::min(GameState::policeStep, WorldState::stepIndex + RandomDraws::randomInRange(20, 30));
  WorldState::alarmRaised = 1;
  DialogWindow::openDialog(WindowId::notice, nullptr, 146, nullptr, DialogWindow::softKeysFor(1), 137);
  if (GameState::sounds) GameState::sounds->playOnce(soundSignalAlarm, 0);
}

void WorldRules::makeNoise(bool loud) {
  if (WorldState::alarmRaised) return;
  if (loud) {
    // A loud noise counts only once. It takes 30 to 50 steps off the police time, or only 0 to 30
    // more if a quiet noise came first. A quiet noise takes 10 to 30 steps and is ignored after
    // any earlier noise.
    if (WorldState::loudNoiseMade) return;
    GameState::policeStep -=
        WorldState::noiseMade ? RandomDraws::randomInRange(0, 30) : RandomDraws::randomInRange(30, 50);
    WorldState::loudNoiseMade = 1;
  } else if (!WorldState::noiseMade && !WorldState::loudNoiseMade) {
    GameState::policeStep -= RandomDraws::randomInRange(10, 30);
    WorldState::noiseMade = 1;
  }
}

}  // namespace nvx
