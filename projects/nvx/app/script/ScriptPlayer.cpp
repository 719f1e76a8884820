/*
 * Plays parsed steps against time. Each advance call plays the current step until it reports
 * itself done, then moves on, so steps that finish at once, such as a checkpoint or an until
 * already met, chain within one pass. Key, hold, tap and away share the press sequence of down,
 * held, up and quiet, tracked in phase_ and phaseStart_; wait and until use only the quiet phase.
 * A failure set by stop makes finished() true, which ends the loop in advance.
 */
#include "nvx/app/script/ScriptPlayer.h"

#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Windows.h"

namespace nvx {

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, Probe probe, Checkpoint checkpoint)
    : steps_(std::move(steps)), probe_(std::move(probe)), checkpoint_(std::move(checkpoint)) {}

void ScriptPlayer::advance(uint64_t nowMillis, wce::HWND window) {
  while (!finished() && play(steps_[next_], nowMillis, window)) moveOn();
}

void ScriptPlayer::moveOn() {
  ++next_;
  phase_ = Phase::Start;
}

void ScriptPlayer::stop(const ScriptStep& step, const std::string& message) {
  failure_ = "line " + std::to_string(step.line) + ": " + message;
}

bool ScriptPlayer::play(const ScriptStep& step, uint64_t now, wce::HWND window) {
  switch (step.verb) {
    // A key is pressed at time t, released on the first pass at least 42 ms later, and done once
    // 250 ms of quiet passed: about 292 ms or more per key.
    case ScriptVerb::Key: return press(step, now, window, framePeriodMs, keyIdleMs);
    case ScriptVerb::Hold: return press(step, now, window, step.millis, keyIdleMs);
    case ScriptVerb::Tap: return press(step, now, window, framePeriodMs, tapIdleMs);
    // Away posts a deactivation as its press and a reactivation as its release, with no quiet
    // after.
    case ScriptVerb::Away: return press(step, now, window, step.millis, 0);
    case ScriptVerb::Wait:
      if (phase_ == Phase::Start) {
        phase_ = Phase::Quiet;
        phaseStart_ = now;
      }
      return now - phaseStart_ >= step.millis;
    case ScriptVerb::Until: {
      if (phase_ == Phase::Start) {
        phase_ = Phase::Quiet;
        phaseStart_ = now;
      }
      std::optional<int32_t> value = probe_ ? probe_(step.name) : std::nullopt;
      if (!value) {
        stop(step, "the game has no value \"" + step.name + "\"");
        return false;
      }
      // The value is checked before the timeout, so a match on the very pass the timeout falls
      // still succeeds.
      if (*value == step.value) return true;
      if (now - phaseStart_ >= step.millis)
        stop(step,
             step.name + " is " + std::to_string(*value) + ", not " + std::to_string(step.value) + ", after " +
                 std::to_string(step.millis) + " ms");
      return false;
    }
    case ScriptVerb::Checkpoint:
      if (checkpoint_) checkpoint_(step.name);
      return true;
  }
  return true;
}

bool ScriptPlayer::press(const ScriptStep& step, uint64_t now, wce::HWND window, uint32_t downMillis,
                         uint32_t idleMillis) {
  switch (phase_) {
    case Phase::Start:
      post(window, step, true);
      phase_ = Phase::Down;
      phaseStart_ = now;
      return false;
    case Phase::Down:
      if (now - phaseStart_ < downMillis) return false;
      post(window, step, false);
      phase_ = Phase::Quiet;
      phaseStart_ = now;
      return false;
    case Phase::Quiet: return now - phaseStart_ >= idleMillis;
  }
  return true;
}

void ScriptPlayer::post(wce::HWND window, const ScriptStep& step, bool down) const {
  if (step.verb == ScriptVerb::Away) {
    wce::deliverActivation(window, !down);
    return;
  }
  if (step.verb == ScriptVerb::Tap) {
    wce::PostMessageW(window,
                      down ? wce::WM_LBUTTONDOWN : wce::WM_LBUTTONUP,
                      down ? wce::MK_LBUTTON : 0,
                      wce::MAKELPARAM(step.x, step.y));
    return;
  }
  // Key-up messages carry a repeat count of 1 with these flag bits set; bit 31 is the transition
  // bit of a Win32 key message's lParam.
  const wce::LPARAM released = wce::KF_REPEAT_BIT | (wce::LPARAM{1} << 31);
  wce::PostMessageW(window, down ? wce::WM_KEYDOWN : wce::WM_KEYUP, step.virtualKey, down ? 1 : 1 | released);
}

}  // namespace nvx
