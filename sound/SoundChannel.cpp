/*
 * Keeps the shared play state of a sound channel: every public call holds the owning system's
 * device lock for its whole duration, through the Lock guard. start clears stopped and sets paused
 * as asked. stop and pause first report a channel that was playing to the owner and only then
 * change state, so that queued output can be dropped on resume.
 */
#include "sound/SoundChannel.h"

#include "sound/SoundSystem.h"

namespace nv::sound {

// A channel without an owner takes no lock.
SoundChannel::Lock::Lock(const SoundChannel& channel) : owner_(channel.owner_) {
  if (owner_ != nullptr) {
    owner_->lock();
  }
}

SoundChannel::Lock::~Lock() {
  if (owner_ != nullptr) {
    owner_->unlock();
  }
}

void SoundChannel::start(bool paused) {
  Lock guard(*this);
  stopped_ = false;
  paused_ = paused;
}

void SoundChannel::stop() {
  Lock guard(*this);
  // fallSilent runs before stopLocked, while playingLocked still reports the old state.
  fallSilent();
  stopLocked();
}

void SoundChannel::pause() {
  Lock guard(*this);
  if (!stopped_) {
    fallSilent();
    paused_ = true;
  }
}

void SoundChannel::fallSilent() {
  if (owner_ != nullptr && playingLocked()) {
    owner_->channelSilenced();
  }
}

void SoundChannel::resume() {
  Lock guard(*this);
  if (!stopped_) {
    // A stopped channel stays stopped here; only start can play it again.
    paused_ = false;
  }
}

bool SoundChannel::isPlaying() const {
  Lock guard(*this);
  return playingLocked();
}

bool SoundChannel::isFree() const {
  Lock guard(*this);
  return freeLocked();
}

void SoundChannel::setLooping(bool loop) {
  Lock guard(*this);
  loop_ = loop;
}

bool SoundChannel::isLooping() const {
  Lock guard(*this);
  return loop_;
}

uint32_t SoundChannel::getMixVolume() const {
  Lock guard(*this);
  return mixVolume_;
}

uint32_t SoundChannel::volume() const {
  Lock guard(*this);
  return volume_;
}

uint32_t SoundChannel::panning() const {
  Lock guard(*this);
  return panning_;
}

}  // namespace nv::sound
