/*
 * Plays sound through the waveOut calls backed by SdlWaveOutDriver and checks what SDL outputs.
 * DiskAudio points SDL's disk driver at a temporary file. A test can then compare the nonzero
 * 16-bit samples written there with the ones it queued, either as raw buffers or as a SoundSystem
 * mix. SilentAudio picks a driver that cannot play, captures standard error and checks that
 * exactly one line reports that the game plays without sound.
 */
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/sdl/audio/SdlWaveOutDriver.h"
#include "platform/threads/Semaphore.h"
#include "platform/threads/Wait.h"
#include "platform/waveout/WaveOut.h"
#include "sound/SoundSample.h"
#include "sound/SoundSystem.h"

namespace wce::sdl {
namespace {

// Runs SDL's disk driver into a temporary file for one test.
class DiskAudio : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps the file apart from other test processes running at the same time.
    path_ = ::testing::TempDir() + "nv_disk_audio_" + std::to_string(getpid()) + ".raw";
    // Both variables are set before the driver is made and installed, since SDL reads them when
    // its audio starts.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    driver_ = std::make_shared<SdlWaveOutDriver>();
    installWaveOutDriver(driver_);
    ASSERT_EQ(waveOutGetNumDevs(), 1u);
  }
  void TearDown() override {
    installWaveOutDriver(nullptr);
    driver_.reset();
    std::remove(path_.c_str());
    // Later tests get SDL's dummy driver instead of the disk file.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // The 16-bit samples written to the file, silent frames left out.
  std::vector<int16_t> soundWritten() {
    std::ifstream in(path_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples;
    // Bytes are paired little-endian, and a trailing odd byte is ignored. Zero samples are dropped
    // so that silence written around the queued sound does not count, which is why the tests queue
    // no zeros.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
      int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
      if (s != 0) {
        samples.push_back(s);
      }
    }
    return samples;
  }

  std::string path_;
  std::shared_ptr<SdlWaveOutDriver> driver_;
};

// Each WOM_DONE releases the semaphore passed as the instance value, so the test can wait for one
// release per finished buffer.
void countDone(HWAVEOUT, uint32_t message, uintptr_t instance, uintptr_t, uintptr_t) {
  if (message == WOM_DONE) {
    reinterpret_cast<Semaphore*>(instance)->ReleaseSemaphore(1);
  }
}

TEST_F(DiskAudio, PlaysEveryBufferOnceInOrder) {
  // Mono, 22050 frames a second at 16 bits: 44100 bytes a second and 2 bytes a frame.
  WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
  Semaphore done(0, 100);
  HWAVEOUT handle = nullptr;
  ASSERT_EQ(waveOutOpen(&handle, 0, &format, &countDone, reinterpret_cast<uintptr_t>(&done), CALLBACK_FUNCTION),
            MMSYSERR_NOERROR);
  constexpr int kBuffers = 8;
  constexpr int kSamples = 700;
  std::vector<std::vector<int16_t>> data(kBuffers, std::vector<int16_t>(kSamples));
  std::vector<WAVEHDR> headers(kBuffers);
  std::vector<int16_t> expected;
  for (int b = 0; b < kBuffers; ++b) {
    for (int i = 0; i < kSamples; ++i) {
      // Values 1 to 5600 are never zero and all differ, so any loss, repeat or reordering shows in
      // the comparison.
      data[b][i] = static_cast<int16_t>(1 + b * kSamples + i);
      expected.push_back(data[b][i]);
    }
    headers[b].data = reinterpret_cast<uint8_t*>(data[b].data());
    // bufferLength is in bytes: 700 samples of 2 bytes each make 1400.
    headers[b].bufferLength = kSamples * 2;
    ASSERT_EQ(waveOutPrepareHeader(handle, &headers[b], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutWrite(handle, &headers[b], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  }
  for (int b = 0; b < kBuffers; ++b) {
    ASSERT_EQ(done.WaitForSingleObject(10000), WAIT_OBJECT_0);
  }
  for (WAVEHDR& h : headers) {
    EXPECT_EQ(waveOutUnprepareHeader(handle, &h, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  }
  EXPECT_EQ(waveOutClose(handle), MMSYSERR_NOERROR);
  EXPECT_EQ(soundWritten(), expected);
}

TEST_F(DiskAudio, SoundSystemToneEqualsTheOfflineMix) {
  // A 16-bit mono ramp that never mixes to 0, played once on a centred full-volume channel.
  constexpr int kFrames = 4000;
  std::vector<uint8_t> wav = {'R',  'I',  'F', 'F', 0, 0, 0,  0, 'W', 'A', 'V',  'E',  'f', 'm',
                              't',  ' ',  16,  0,   0, 0, 1,  0, 1,   0,   0x22, 0x56, 0,   0,
                              0x44, 0xAC, 0,   0,   2, 0, 16, 0, 'd', 'a', 't',  'a'};
  // The data chunk's length, 8000 bytes, is appended little-endian after the "data" tag.
  uint32_t dataBytes = kFrames * 2;
  for (int i = 0; i < 4; ++i) {
    wav.push_back(static_cast<uint8_t>(dataBytes >> (8 * i)));
  }
  for (int i = 0; i < kFrames; ++i) {
    // The ramp runs from 200 to 28193, inside the 16-bit range.
    int16_t v = static_cast<int16_t>(200 + 7 * i);
    wav.push_back(static_cast<uint8_t>(v & 0xFF));
    wav.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
  }
  nv::sound::SoundSample sample;
  ASSERT_EQ(sample.loadWav(wav.data(), wav.size(), false), 0);
  std::vector<int16_t> expected;
  for (int i = 0; i < kFrames; ++i) {
    // For the first frame, (64 * 200) >> 7 gives 100; no expected value is zero, so none is lost
    // to the silence filter.
    expected.push_back(static_cast<int16_t>((64 * (200 + 7 * i)) >> 7));
  }
  {
    nv::sound::SoundSystem system;
    ASSERT_EQ(system.open(22050, 16, 0, 1, 8), 0);
    int handle = system.playSample(&sample, nv::sound::SoundSystem::kFreeChannel);
    ASSERT_GE(handle, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (system.getChannel(handle)->isPlaying() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(system.getChannel(handle)->isPlaying());
    // Let the ring play out what was mixed.
    while (soundWritten().size() < expected.size() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    system.close();
  }
  EXPECT_EQ(soundWritten(), expected);
}

// Runs one test with SDL_AUDIODRIVER naming `driver`, standard error kept.
class SilentAudio : public ::testing::Test {
protected:
  void start(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    ::testing::internal::CaptureStderr();
    driver_ = std::make_shared<SdlWaveOutDriver>();
    installWaveOutDriver(driver_);
  }
  // Opens a device and closes it again; whether it opened.
  bool openOnce() {
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    HWAVEOUT handle = nullptr;
    if (waveOutOpen(&handle, 0, &format, nullptr, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return false;
    waveOutClose(handle);
    return true;
  }
  std::string errors() { return ::testing::internal::GetCapturedStderr(); }
  void TearDown() override {
    installWaveOutDriver(nullptr);
    driver_.reset();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  std::shared_ptr<SdlWaveOutDriver> driver_;
};

// One line of ours: "nightvault: no sound device (SDL's reason); the game plays silent".
bool saysTheGamePlaysSilentOnce(const std::string& errors) {
  // A single newline means nothing else, such as a library's message, reached standard error.
  return errors.starts_with("nightvault: no sound device (") && errors.ends_with("); the game plays silent\n") &&
         std::count(errors.begin(), errors.end(), '\n') == 1;
}

TEST_F(SilentAudio, AnAudioDriverThatDoesNotStartIsToldOnce) {
  start("nv_no_such_driver");
  EXPECT_EQ(waveOutGetNumDevs(), 0u);
  EXPECT_FALSE(openOnce());
  const std::string told = errors();
  EXPECT_TRUE(saysTheGamePlaysSilentOnce(told)) << told;
}

// SDL's ALSA driver on a machine without a sound card: libasound's eight
// lines of each failed open stay off standard error, and one line of ours
// says it all.
TEST_F(SilentAudio, ADeviceThatDoesNotOpenIsToldOnceWithoutLibasoundsLines) {
  start("alsa");
  // The test needs the ALSA driver to start but its device to fail to open; errors() is called
  // before skipping to end the capture.
  if (waveOutGetNumDevs() == 0 || openOnce()) {
    errors();
    GTEST_SKIP() << "SDL's ALSA driver does not start, or this machine has a sound device";
  }
  EXPECT_FALSE(openOnce());
  const std::string told = errors();
  EXPECT_TRUE(saysTheGamePlaysSilentOnce(told)) << told;
  // The line carries SDL's reason, which here comes from its ALSA driver.
  EXPECT_NE(told.find("(ALSA: "), std::string::npos) << told;
}

}  // namespace
}  // namespace wce::sdl
