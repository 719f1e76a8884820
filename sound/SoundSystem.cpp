/*
 * Opens one audio output device and mixes music and effect channels into each buffer its fill
 * callback asks for. open builds the period tables and clamped counts of module and sample
 * players, then starts output; close and the destructor release them. The play calls pick a
 * channel under the device lock and return a handle, music channels first and effects after, which
 * getChannel maps back. Each fill gathers the playing channels and renders them in chunks into
 * music and effect accumulators. Effects are folded into music at 1/128, and the result is written
 * as unsigned 8-bit or little-endian 16-bit samples.
 */
#include "sound/SoundSystem.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "sound/SixteenBitOutput.h"
#include "sound/SoundModule.h"
#include "sound/SoundSample.h"

namespace nv::sound {

namespace {

// open clamps the requested channel counts to these ranges: asking for 0 effect channels gives 8.
constexpr int kMinMusic = 1;
constexpr int kMaxMusic = 64;
constexpr int kMinSfx = 8;
constexpr int kMaxSfx = 128;

int32_t clip(int32_t value, int32_t low, int32_t high) { return value < low ? low : (value > high ? high : value); }

// A value outside 0..64 means full volume: both -1 and 100 give 64.
uint32_t groupVolume(int volume) { return (volume < 0 || volume > 64) ? 64 : static_cast<uint32_t>(volume); }

}  // namespace

SoundSystem::SoundSystem() = default;

SoundSystem::~SoundSystem() { close(); }

int SoundSystem::open(int frequency, int bitsPerSample, int stereo, int musicChannels, int sfxChannels) {
  // A second open fails with -2 and leaves the running device alone.
  if (open_) {
    return -2;
  }
  try {
    device_ = std::make_unique<WaveOutDevice>();
  } catch (const std::bad_alloc&) {
    return -5;
  }
  OutputFormat format;
  format.rate = frequency > 0 ? static_cast<uint32_t>(frequency) : 0;
  format.channels = stereo == 1 ? 2 : 1;
  // Anything other than 8 bits opens as signed 16-bit, and output is stereo only when stereo is
  // exactly 1.
  format.flags = bitsPerSample == 8 ? (OutputFormat::k8Bit | OutputFormat::kUnsigned)
                                    : (OutputFormat::k16Bit | OutputFormat::kSigned);
  // The 64-bit product keeps kBufferMs * rate from overflowing; at 44100 Hz each millisecond gives
  // 44.1 frames, and the total is rounded down.
  const uint32_t bufferFrames = static_cast<uint32_t>(static_cast<uint64_t>(kBufferMs) * format.rate / 1000);
  int result = device_->open(&format, bufferFrames, &SoundSystem::fillCallback, this);
  if (result != 0) {
    device_.reset();
    return result;
  }
  outputRate_ = format.rate;
  channelsMinusOne_ = format.channels - 1;
  sixteenBit_ = (format.flags & OutputFormat::k16Bit) != 0;
  try {
    tables_ = std::make_unique<PeriodTables>(outputRate_);
    int musicCount = std::clamp(musicChannels, kMinMusic, kMaxMusic);
    music_.reserve(musicCount);
    for (int i = 0; i < musicCount; ++i) {
      music_.push_back(std::make_unique<ModulePlayer>(this));
    }
    activeMusic_.reserve(musicCount);
    musicVolume_ = 64;
    int sfxCount = std::clamp(sfxChannels, kMinSfx, kMaxSfx);
    sfx_.reserve(sfxCount);
    for (int i = 0; i < sfxCount; ++i) {
      sfx_.push_back(std::make_unique<SamplePlayer>(this));
    }
    activeSfx_.reserve(sfxCount);
    sfxVolume_ = 64;
  } catch (const std::bad_alloc&) {
    device_->close();
    device_.reset();
    releaseChannels();
    return -10;
  }
  // Output starts only after every channel exists.
  device_->resume();
  open_ = true;
  return 0;
}

void SoundSystem::releaseChannels() {
  music_.clear();
  activeMusic_.clear();
  sfx_.clear();
  activeSfx_.clear();
  tables_.reset();
}

// When not open, close still drops the device and channels; it always returns 0.
int SoundSystem::close() {
  if (open_) {
    device_->close();
    open_ = false;
    paused_ = false;
    silencedWhilePaused_ = false;
  }
  device_.reset();
  releaseChannels();
  return 0;
}

void SoundSystem::pause() {
  if (!open_) {
    return;
  }
  std::lock_guard<SoundSystem> guard(*this);
  device_->pause();
  paused_ = true;
}

void SoundSystem::resume() {
  if (!open_) {
    return;
  }
  std::lock_guard<SoundSystem> guard(*this);
  // A channel stopped or paused while output was paused is still heard in the buffers already
  // queued, so those are dropped and refilled from the current mix.
  if (silencedWhilePaused_) {
    device_->dropQueued();
  }
  silencedWhilePaused_ = false;
  paused_ = false;
  device_->resume();
}

// Reached from SoundChannel::fallSilent under the lock; it is recorded only while the whole output
// is paused.
void SoundSystem::channelSilenced() {
  if (paused_) {
    silencedWhilePaused_ = true;
  }
}

// Without a device, lock and unlock do nothing.
void SoundSystem::lock() {
  if (device_) {
    device_->lock();
  }
}

void SoundSystem::unlock() {
  if (device_) {
    device_->unlock();
  }
}

// Handles number the music channels first, then the effect channels: with 4 music channels, handle
// 4 is effect channel 0. A negative handle or one past the end gives null.
SoundChannel* SoundSystem::getChannel(int handle) {
  if (handle < 0) {
    return nullptr;
  }
  if (handle < musicChannelCount()) {
    return music_[handle].get();
  }
  if (handle < musicChannelCount() + sfxChannelCount()) {
    return sfx_[handle - musicChannelCount()].get();
  }
  return nullptr;
}

// With kFreeChannel, the last free channel is chosen, or the first free one when the sample has no
// limit (-1). A limit counts the channels that are not free and already use this sample's data;
// with limit 2 and two such channels, the call gives -1. With an explicit index in the low 16
// bits, that channel must be free, and the limit is checked against every channel that is not
// free, whatever it plays.
int SoundSystem::takeSfxChannel(const SoundSample& sample, uint32_t flags) {
  const int32_t limit = sample.instanceLimit();
  if ((flags & kFreeChannel) != 0) {
    int chosen = -1;
    int32_t sameSample = 0;
    for (int i = 0; i < sfxChannelCount(); ++i) {
      SamplePlayer& channel = *sfx_[i];
      if (channel.freeLocked()) {
        chosen = i;
        if (limit == -1) {
          return chosen;
        }
      } else if (channel.data_ == sample.data()) {
        ++sameSample;
      }
    }
    if (limit != -1 && sameSample >= limit) {
      return -1;
    }
    return chosen;
  }
  int index = static_cast<int>(flags & 0xFFFF);
  if (index >= sfxChannelCount() || !sfx_[index]->freeLocked()) {
    return -1;
  }
  if (limit != -1) {
    int32_t busy = 0;
    for (const auto& channel : sfx_) {
      busy += channel->freeLocked() ? 0 : 1;
    }
    if (busy >= limit) {
      return -1;
    }
  }
  return index;
}

int SoundSystem::playSample(const SoundSample* sample, uint32_t flags) {
  if (!open_ || sample == nullptr || sample->data() == nullptr) {
    return kNoChannel;
  }
  std::lock_guard<SoundSystem> guard(*this);
  int index = takeSfxChannel(*sample, flags);
  if (index < 0) {
    return kNoChannel;
  }
  SamplePlayer& channel = *sfx_[index];
  channel.setup(*sample);
  channel.start((flags & kStartPaused) != 0);
  // The effect index is offset by the music count, matching getChannel.
  return musicChannelCount() + index;
}

int SoundSystem::takeMusicChannel(uint32_t flags) {
  if ((flags & kFreeChannel) != 0) {
    for (int i = 0; i < musicChannelCount(); ++i) {
      if (music_[i]->freeLocked()) {
        return i;
      }
    }
    return -1;
  }
  int index = static_cast<int>(flags & 0xFFFF);
  if (index >= musicChannelCount() || !music_[index]->freeLocked()) {
    return -1;
  }
  return index;
}

int SoundSystem::playModule(const SoundModule* module, uint32_t flags) {
  if (!open_ || module == nullptr || module->bytes() == nullptr) {
    return kNoChannel;
  }
  int channels = module->channelCount();
  // A module is refused unless it has between 1 and kMaxModuleChannels channels.
  if (channels <= 0 || channels > kMaxModuleChannels) {
    return kNoChannel;
  }
  std::lock_guard<SoundSystem> guard(*this);
  int index = takeMusicChannel(flags);
  if (index < 0) {
    return kNoChannel;
  }
  ModulePlayer& channel = *music_[index];
  // Song, panning, loop and volume are all set under the lock before start, so a fill sees the
  // channel only once it is fully set up.
  channel.startSong(*module, *tables_, outputRate_);
  channel.setPanning(static_cast<int>(module->separation()));
  channel.setLooping(module->loop());
  channel.setVolume(static_cast<int>(module->volume()));
  channel.start((flags & kStartPaused) != 0);
  // Music handles are plain indices, below every effect handle.
  return index;
}

void SoundSystem::stopAllSamples() {
  if (!open_) {
    return;
  }
  std::lock_guard<SoundSystem> guard(*this);
  for (auto& channel : sfx_) {
    // stop takes the device lock again inside this one, so the device lock must allow being taken
    // again by the same thread.
    channel->stop();
  }
}

void SoundSystem::stopAllModules() {
  if (!open_) {
    return;
  }
  std::lock_guard<SoundSystem> guard(*this);
  for (auto& channel : music_) {
    channel->stop();
  }
}

void SoundSystem::setSfxVolume(int volume) {
  std::lock_guard<SoundSystem> guard(*this);
  sfxVolume_ = groupVolume(volume);
  for (auto& channel : sfx_) {
    // setVolume is called again with each channel's stored volume_ once the group value has
    // changed.
    channel->setVolume(static_cast<int>(channel->volume_));
  }
}

void SoundSystem::setMusicVolume(int volume) {
  std::lock_guard<SoundSystem> guard(*this);
  musicVolume_ = groupVolume(volume);
  for (auto& channel : music_) {
    channel->setVolume(static_cast<int>(channel->volume_));
  }
}

uint32_t SoundSystem::getSfxVolume() const { return sfxVolume_; }

uint32_t SoundSystem::getMusicVolume() const { return musicVolume_; }

// user is the SoundSystem passed to device_->open.
void SoundSystem::fillCallback(void* user, uint8_t* buffer, uint32_t byteCount) {
  if (user != nullptr) {
    static_cast<SoundSystem*>(user)->mix(buffer, byteCount);
  }
}

void SoundSystem::mix(uint8_t* buffer, uint32_t byteCount) {
  std::lock_guard<SoundSystem> guard(*this);
  // The active lists are rebuilt on every fill from the channels playing now; the reserve in open
  // keeps push_back within capacity here.
  activeMusic_.clear();
  for (auto& channel : music_) {
    if (channel->playingLocked()) {
      activeMusic_.push_back(channel.get());
    }
  }
  activeSfx_.clear();
  for (auto& channel : sfx_) {
    if (channel->playingLocked()) {
      activeSfx_.push_back(channel.get());
    }
  }
  if (activeMusic_.empty() && activeSfx_.empty()) {
    // Silence is 0 for signed 16-bit and 0x80, the midpoint, for unsigned 8-bit.
    std::memset(buffer, sixteenBit_ ? 0x00 : 0x80, byteCount);
    return;
  }
  // For example, 4096 bytes of 16-bit stereo give 2048 samples, or 1024 frames of 4 bytes each.
  const uint32_t samples = sixteenBit_ ? byteCount / 2 : byteCount;
  const uint32_t frames = samples / (channelsMinusOne_ + 1);
  const uint32_t frameBytes = (channelsMinusOne_ + 1) * (sixteenBit_ ? 2 : 1);
  // The buffer is mixed in chunks of kChunkFrames, with the last chunk taking whatever is left.
  for (uint32_t done = 0; done < frames; done += kChunkFrames) {
    mixChunk(buffer + static_cast<size_t>(done) * frameBytes, std::min(kChunkFrames, frames - done));
  }
  // Trailing bytes that make no whole frame are filled with silence.
  const size_t written = static_cast<size_t>(frames) * frameBytes;
  std::memset(buffer + written, sixteenBit_ ? 0x00 : 0x80, byteCount - written);
}

void SoundSystem::mixChunk(uint8_t* out, uint32_t frames) {
  const bool stereo = channelsMinusOne_ == 1;
  const bool effects = !activeSfx_.empty();
  // Mono output renders into the left buffers only; effect buffers are needed
  // only while effects play.
  std::fill_n(musicLeft_, frames, 0);
  if (stereo) std::fill_n(musicRight_, frames, 0);
  if (effects) {
    std::fill_n(sfxLeft_, frames, 0);
    if (stereo) std::fill_n(sfxRight_, frames, 0);
  }
  for (ModulePlayer* channel : activeMusic_) {
    // The check is repeated for each chunk, so a channel that stops within this fill is not
    // rendered in later chunks.
    if (channel->playingLocked()) {
      channel->render(musicLeft_, musicRight_, frames, stereo);
    }
  }
  for (SamplePlayer* channel : activeSfx_) {
    if (channel->playingLocked()) {
      channel->render(sfxLeft_, sfxRight_, frames, stereo, outputRate_);
    }
  }
  if (effects) {
    // Effects enter at 1/128 of their rendered level: an effect value of 25600 adds 200 to the
    // music sum.
    for (uint32_t i = 0; i < frames; ++i) musicLeft_[i] += sfxLeft_[i] >> 7;
    if (stereo) {
      for (uint32_t i = 0; i < frames; ++i) musicRight_[i] += sfxRight_[i] >> 7;
    }
  }
  if (sixteenBit_) {
    writeSixteenBit(out, frames, stereo);
  } else {
    writeEightBit(out, frames, stereo);
  }
}

void SoundSystem::writeSixteenBit(uint8_t* out, uint32_t frames, bool stereo) {
  int16_t* samples = outputSamples_;
  sixteenBitWriter()(samples, musicLeft_, musicRight_, frames, stereo);
  const uint32_t count = stereo ? 2 * frames : frames;
  // Output is little-endian 16-bit: copied as is on a little-endian host, and written byte by byte
  // otherwise.
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, samples, count * sizeof samples[0]);
  } else {
    for (uint32_t i = 0; i < count; ++i) {
      const auto v = static_cast<uint16_t>(samples[i]);
      out[2 * i] = static_cast<uint8_t>(v & 0xFF);
      out[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
  }
}

void SoundSystem::writeEightBit(uint8_t* out, uint32_t frames, bool stereo) const {
  if (stereo) {
    for (uint32_t i = 0; i < frames; ++i) {
      // The low 8 bits are dropped, the result is clipped to a signed byte and then shifted to
      // unsigned: 40000 >> 8 = 156 clips to 127 and is written as 255.
      out[2 * i] = static_cast<uint8_t>(clip(musicLeft_[i] >> 8, -128, 127) + 128);
      out[2 * i + 1] = static_cast<uint8_t>(clip(musicRight_[i] >> 8, -128, 127) + 128);
    }
  } else {
    for (uint32_t i = 0; i < frames; ++i) out[i] = static_cast<uint8_t>(clip(musicLeft_[i] >> 8, -128, 127) + 128);
  }
}

}  // namespace nv::sound
