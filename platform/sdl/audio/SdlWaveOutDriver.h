#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/sdl/SdlSubsystem.h"
#include "platform/sdl/audio/QuietAlsa.h"
#include "platform/waveout/WaveOutDriver.h"

namespace wce::sdl {

// Plays wave-out through SDL audio (one device: SDL's default output). SDL
// converts the format when the device wants another; SDL_AUDIODRIVER picks the
// driver (dummy and disk work without a sound card). When SDL's audio does not
// start or its device does not open, one line on standard error says that the
// game plays silent, once; libasound's own lines are kept off it.
class SdlWaveOutDriver : public WaveOutDriver {
public:
  SdlWaveOutDriver();
  SdlWaveOutDriver(const SdlWaveOutDriver&) = delete;
  SdlWaveOutDriver& operator=(const SdlWaveOutDriver&) = delete;

  // 1 when SDL's audio started, else 0.
  uint32_t deviceCount() const override;
  std::unique_ptr<WaveOutPort> open(uint32_t deviceId, WaveOutStream& stream) override;

private:
  void reportSilence();

  // SDL's audio, quit with this driver; none when it could not start.
  std::optional<SdlSubsystem> audio_;
  QuietAlsa quietAlsa_;
  std::atomic<bool> silenceReported_{false};
};

}  // namespace wce::sdl
