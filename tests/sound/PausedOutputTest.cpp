#include <chrono>
#include <gtest/gtest.h>
#include <vector>

#include "ModBuilder.h"
#include "SoundTestSupport.h"
#include "WavBuilder.h"
#include "sound/SoundModule.h"
#include "sound/SoundSample.h"

namespace nv::sound {
namespace {

using namespace std::chrono_literals;

// 8000 Hz 16-bit mono: 180 ms of output are six buffers of 240 frames.
constexpr int kRate = 8000;
constexpr size_t kBuffers = 6;
constexpr size_t kFramesPerBuffer = 240;
constexpr int kRampFrames = 8000;

// The ramp plays frame i as i (its samples are 2i, halved by the mix at full
// volume); the constant plays as 10000 on top of it.
std::vector<int> rampSamples() {
  std::vector<int> samples;
  for (int i = 0; i < kRampFrames; ++i) {
    samples.push_back(2 * i);
  }
  return samples;
}

struct LoopedSample {
  explicit LoopedSample(const std::vector<int>& samples) : bytes(test::makeWav(16, 1, kRate, samples)) {
    EXPECT_EQ(sample.loadWav(bytes.data(), bytes.size(), false), 0);
    sample.setLoop(true);
  }
  std::vector<uint8_t> bytes;
  SoundSample sample;
};

struct LoopedSong {
  LoopedSong() {
    test::ModBuilder builder;
    builder.sample(1, std::vector<int8_t>(64, 50), 64, 0, 0, 32).cell(0, 0, 0, {1, 428, 0, 0});
    bytes = builder.build();
    EXPECT_EQ(module.load(bytes.data(), bytes.size(), false), 0);
    module.setLoop(true);
  }
  std::vector<uint8_t> bytes;
  SoundModule module;
};

// Plays the driver's next buffer once the feeder has queued one.
void playBuffers(wce::ManualWaveOutDriver& driver, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    ASSERT_TRUE(driver.waitForQueued(1, 5s));
    ASSERT_TRUE(driver.completeNextBuffer());
  }
}

std::vector<int16_t> framesFrom(const std::vector<uint8_t>& played, size_t firstFrame) {
  std::vector<int16_t> frames;
  for (size_t byte = 2 * firstFrame; byte + 1 < played.size(); byte += 2) {
    frames.push_back(static_cast<int16_t>(played[byte] | played[byte + 1] << 8));
  }
  return frames;
}

// What the channels hold while the output is paused.
enum class WhilePaused { Nothing, ConstantPaused, ConstantStopped, AllSamplesStopped, AllStopped };
// What the buffers completed after the resume carry.
enum class Heard { BothUninterrupted, RampAlone, Silence };

struct Case {
  const char* what;
  WhilePaused whilePaused;
  bool song;
  Heard heard;
};

// A ramp and a constant (and a song) play, the queue full of their mix; the
// output pauses, the channels are silenced as the case says, the output
// resumes, and twice the queue is played.
void playThroughAPause(const Case& c) {
  test::ManualDriverScope scope;
  wce::ManualWaveOutDriver& driver = scope.driver();
  LoopedSample ramp(rampSamples());
  LoopedSample constant(std::vector<int>(64, 20000));
  LoopedSong song;
  SoundSystem system;
  ASSERT_EQ(system.open(kRate, 16, 0, 1, 8), 0);
  ASSERT_GE(system.playSample(&ramp.sample, SoundSystem::kFreeChannel), 0);
  const int constantHandle = system.playSample(&constant.sample, SoundSystem::kFreeChannel);
  ASSERT_GE(constantHandle, 0);
  if (c.song) {
    ASSERT_GE(system.playModule(&song.module, SoundSystem::kFreeChannel), 0);
  }
  // The silent buffers of the open, then a whole queue of the mix.
  playBuffers(driver, kBuffers + 1);
  ASSERT_TRUE(driver.waitForQueued(kBuffers, 5s));

  system.pause();
  switch (c.whilePaused) {
    case WhilePaused::Nothing: break;
    case WhilePaused::ConstantPaused: system.getChannel(constantHandle)->pause(); break;
    case WhilePaused::ConstantStopped: system.getChannel(constantHandle)->stop(); break;
    case WhilePaused::AllStopped: system.stopAllModules(); [[fallthrough]];
    case WhilePaused::AllSamplesStopped: system.stopAllSamples(); break;
  }
  EXPECT_FALSE(driver.completeNextBuffer());
  system.resume();
  const size_t resumedAt = driver.played().size() / 2;
  playBuffers(driver, 2 * kBuffers);
  const std::vector<uint8_t> played = driver.played();
  EXPECT_EQ(system.close(), 0);

  const std::vector<int16_t> after = framesFrom(played, resumedAt);
  ASSERT_EQ(after.size(), 2 * kBuffers * kFramesPerBuffer);
  switch (c.heard) {
    case Heard::BothUninterrupted: {
      const std::vector<int16_t> mixed = framesFrom(played, kBuffers * kFramesPerBuffer);
      for (size_t i = 0; i < mixed.size(); ++i) {
        ASSERT_EQ(mixed[i], static_cast<int>(i % kRampFrames) + 10000) << "frame " << i;
      }
      break;
    }
    case Heard::RampAlone:
      for (size_t i = 0; i < after.size(); ++i) {
        ASSERT_GE(after[i], 0) << "frame " << i;
        ASSERT_LT(after[i], kRampFrames) << "frame " << i;
        if (i > 0) {
          ASSERT_EQ(after[i], (after[i - 1] + 1) % kRampFrames) << "frame " << i;
        }
      }
      break;
    case Heard::Silence: EXPECT_EQ(after, std::vector<int16_t>(after.size(), 0)); break;
  }
}

// The window loses the focus and the game silences some of its sounds: what
// fell silent is not heard after the resume, what was kept plays on, and
// with nothing silenced the output goes on where it stood.
TEST(PausedOutput, WhatFellSilentWhilePausedIsNotHeardAfterTheResume) {
  for (const Case& c :
       {Case{"nothing silenced", WhilePaused::Nothing, false, Heard::BothUninterrupted},
        Case{"the constant paused, as a player's stop", WhilePaused::ConstantPaused, false, Heard::RampAlone},
        Case{"the constant stopped", WhilePaused::ConstantStopped, false, Heard::RampAlone},
        Case{"every sample stopped", WhilePaused::AllSamplesStopped, false, Heard::Silence},
        Case{"the song and every sample stopped", WhilePaused::AllStopped, true, Heard::Silence}}) {
    SCOPED_TRACE(c.what);
    playThroughAPause(c);
  }
}

}  // namespace
}  // namespace nv::sound
