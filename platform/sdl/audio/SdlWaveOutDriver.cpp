/*
 * Opens SDL's default audio device for a wave-out stream. The stream's format becomes the wanted
 * spec, SDL's callback pulls samples straight from the stream, and the returned port pauses or
 * closes the device. A failure to start audio or to open the device prints one silence notice.
 */
#include "platform/sdl/audio/SdlWaveOutDriver.h"

#include <SDL.h>
#include <cstdio>

#include "platform/waveout/WaveOutStream.h"

namespace wce::sdl {

namespace {

// Frames per device buffer; at 44100 Hz one callback covers about 23 ms.
constexpr Uint16 kDeviceFrames = 1024;

class SdlPort : public WaveOutPort {
public:
  SdlPort(SDL_AudioDeviceID device) : device_(device) {}
  // Closing waits for a running callback, so the stream is no longer used after this.
  ~SdlPort() override { SDL_CloseAudioDevice(device_); }
  void paused(bool isPaused) override { SDL_PauseAudioDevice(device_, isPaused ? 1 : 0); }

  static void SDLCALL pull(void* user, Uint8* out, int length) {
    static_cast<WaveOutStream*>(user)->pull(out, static_cast<size_t>(length));
  }

private:
  SDL_AudioDeviceID device_;
};

}  // namespace

SdlWaveOutDriver::SdlWaveOutDriver() : audio_(SdlSubsystem::start(SDL_INIT_AUDIO)) {
  if (!audio_) reportSilence();
}

void SdlWaveOutDriver::reportSilence() {
  // exchange lets only the first failure print, even when several threads fail at once.
  if (silenceReported_.exchange(true)) return;
  std::fprintf(stderr, "nightvault: no sound device (%s); the game plays silent\n", SDL_GetError());
}

uint32_t SdlWaveOutDriver::deviceCount() const { return audio_ ? 1 : 0; }

std::unique_ptr<WaveOutPort> SdlWaveOutDriver::open(uint32_t deviceId, WaveOutStream& stream) {
  if (!audio_ || deviceId != 0) {
    return nullptr;
  }
  const WAVEFORMATEX& format = stream.format();
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(format.samplesPerSec);
  // Any depth other than 8 bits is asked for as signed 16-bit little-endian.
  want.format = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  want.channels = static_cast<Uint8>(format.channels);
  want.samples = kDeviceFrames;
  want.callback = &SdlPort::pull;
  // The callback reads the stream through this pointer until the port closes the device.
  want.userdata = &stream;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    reportSilence();
    return nullptr;
  }
  SDL_PauseAudioDevice(device, stream.paused() ? 1 : 0);
  return std::make_unique<SdlPort>(device);
}

}  // namespace wce::sdl
