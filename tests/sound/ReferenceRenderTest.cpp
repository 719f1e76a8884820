#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "ModBuilder.h"
#include "SoundTestSupport.h"
#include "sound/PeriodTables.h"
#include "sound/SoundModule.h"
#include "sound/SoundSample.h"

// Our render of small one-effect songs against two other players. The references
// use the 3546895 Hz clock, ProTracker's tick of 882 frames and their own scaling,
// so features are compared (onsets, pitch, volume envelope), not samples.
namespace nv::sound {
namespace {

using test::ModBuilder;

constexpr uint32_t kRate = 44100;
constexpr uint32_t kOurRow = 5299;  // 6 ticks of 883 frames + 1
constexpr uint32_t kTheirRow = 5292;

std::vector<int8_t> square() {
  std::vector<int8_t> s(32, 64);
  std::fill(s.begin() + 16, s.end(), -64);
  return s;
}

struct Render {
  std::vector<int16_t> samples;
  uint32_t rowFrames = 0;
};

class ReferenceRender : public ::testing::TestWithParam<std::string> {
protected:
  void SetUp() override {
    if (std::system(("command -v " + GetParam() + " >/dev/null 2>&1").c_str()) != 0) {
      GTEST_SKIP() << GetParam() << " is not installed";
    }
  }

  Render reference(const ModBuilder& builder) {
    std::string base = ::testing::TempDir() + "nv_ref_" + std::to_string(getpid()) + "_" + GetParam();
    std::string mod = base + ".mod";
    std::string wav = base + ".wav";
    std::vector<uint8_t> bytes = builder.build();
    std::ofstream(mod, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string command = GetParam() == "xmp"
                              ? "xmp --norc -q -e protracker -i nearest -m -f 44100 -o " + wav + " " + mod
                              : "openmpt123 -q --render --force --samplerate 44100 --no-float --filter 1 "
                                "--ramping 0 --channels 1 " +
                                    mod + " && mv " + mod + ".wav " + wav;
    EXPECT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
    std::vector<uint8_t> file = test::readFile(wav);
    std::remove(mod.c_str());
    std::remove(wav.c_str());
    SoundSample sample;
    EXPECT_EQ(sample.loadWav(file.data(), file.size(), true), 0);
    Render render;
    render.rowFrames = kTheirRow;
    const uint8_t* p = sample.data();
    for (uint32_t i = 0; p != nullptr && i < sample.lengthFrames(); ++i) {
      render.samples.push_back(static_cast<int16_t>(p[2 * i] | p[2 * i + 1] << 8));
    }
    return render;
  }

  static Render ours(const ModBuilder& builder, uint32_t rows) {
    std::vector<uint8_t> bytes = builder.build();
    SoundModule module;
    EXPECT_EQ(module.load(bytes.data(), bytes.size(), false), 0);
    test::OfflineMixer mixer(kRate, 16, 0);
    EXPECT_EQ(mixer.system().playModule(&module, SoundSystem::kFreeChannel), 0);
    Render render;
    render.rowFrames = kOurRow;
    render.samples = mixer.render16(rows * kOurRow);
    return render;
  }
};

// Rising zero crossings per second over rows [first, last).
double frequency(const Render& r, uint32_t first, uint32_t last) {
  uint32_t from = first * r.rowFrames + r.rowFrames / 8;
  uint32_t to = std::min<size_t>(last * r.rowFrames, r.samples.size());
  uint32_t firstRise = 0;
  uint32_t lastRise = 0;
  int rises = 0;
  for (uint32_t i = from + 1; i < to; ++i) {
    if (r.samples[i - 1] <= 0 && r.samples[i] > 0) {
      if (rises == 0) {
        firstRise = i;
      }
      lastRise = i;
      ++rises;
    }
  }
  return rises < 2 ? 0.0 : (rises - 1) * static_cast<double>(kRate) / (lastRise - firstRise);
}

double rms(const Render& r, uint32_t from, uint32_t count) {
  double sum = 0;
  for (uint32_t i = from; i < from + count && i < r.samples.size(); ++i) {
    sum += static_cast<double>(r.samples[i]) * r.samples[i];
  }
  return std::sqrt(sum / count);
}

// First frame at or after `from` where the sound starts or stops (by 5 ms windows).
uint32_t edge(const Render& r, uint32_t from, bool sounding) {
  const uint32_t window = 220;
  for (uint32_t i = from; i + window < r.samples.size(); i += 8) {
    if ((rms(r, i, window) > 100) == sounding) {
      return i;
    }
  }
  return static_cast<uint32_t>(r.samples.size());
}

// Pitch a note of period p plays at, by our step table and by the references' clock.
double ourPitch(int period) {
  PeriodTables tables(kRate);
  return tables.step(period) * static_cast<double>(kRate) / 4096.0 / 32.0;
}
double theirPitch(int period) { return 3546895.0 / period / 32.0; }

TEST_P(ReferenceRender, NotesOnsetsAndPitch) {
  ModBuilder mod;
  mod.sample(1, square(), 64, 0, 0, 16);
  mod.cell(0, 0, 0, {1, 428, 0, 0})
      .cell(0, 4, 0, {1, 214, 0, 0})
      .cell(0, 8, 0, {0, 0, 12, 0})
      .cell(0, 12, 0, {1, 320, 0, 0});
  Render theirs = reference(mod);
  Render mine = ours(mod, 16);
  ASSERT_GT(theirs.samples.size(), 16u * kTheirRow);
  for (auto [period, first] : {std::pair{428, 0u}, std::pair{214, 4u}, std::pair{320, 12u}}) {
    SCOPED_TRACE(period);
    double ratio = frequency(mine, first, first + 4) / frequency(theirs, first, first + 4);
    EXPECT_NEAR(ratio, ourPitch(period) / theirPitch(period), 0.003);
  }
  // The cut at row 8 and the note at row 12, within 0.2 % and 1 ms of the row length.
  for (auto [row, sounding] : {std::pair{8u, false}, std::pair{12u, true}}) {
    SCOPED_TRACE(row);
    double ourRows = edge(mine, (row - 1) * kOurRow, sounding) / static_cast<double>(kOurRow);
    double theirRows = edge(theirs, (row - 1) * kTheirRow, sounding) / static_cast<double>(kTheirRow);
    EXPECT_NEAR(ourRows, theirRows, 0.002 * row + 44.0 / kTheirRow);
  }
}

TEST_P(ReferenceRender, VolumeSlideEnvelope) {
  ModBuilder mod;
  mod.sample(1, square(), 64, 0, 0, 16);
  mod.cell(0, 0, 0, {1, 428, 10, 0x04}).cell(0, 1, 0, {0, 0, 10, 0x04}).cell(0, 2, 0, {0, 0, 10, 0x30});
  Render theirs = reference(mod);
  Render mine = ours(mod, 4);
  // Loudness at the end of each row against the start: 64 - 5 * 4 = 44, 24, then 24 + 5 * 3 = 39.
  double ourStart = rms(mine, 100, 700);
  double theirStart = rms(theirs, 100, 700);
  for (uint32_t row : {0u, 1u, 2u}) {
    SCOPED_TRACE(row);
    double ourLevel = rms(mine, (row + 1) * kOurRow - 800, 700) / ourStart;
    double theirLevel = rms(theirs, (row + 1) * kTheirRow - 800, 700) / theirStart;
    EXPECT_NEAR(ourLevel, theirLevel, 0.03);
  }
}

// Pitch effects that both players apply alike: per row, our mean pitch over theirs
// stays near the clock ratio (about 1.008 to 1.010 over these periods).
TEST_P(ReferenceRender, PitchEffectsFollowTheReferences) {
  struct Case {
    const char* what;
    int period;
    int effect;
    int parameter;
  };
  const Case cases[] = {
      {"1xx slide up", 428, 1, 0x08},
      {"2xx slide down", 254, 2, 0x06},
      {"0xy arpeggio", 428, 0, 0x47},
      {"4xy vibrato", 320, 4, 0x48},
      {"3xx tone portamento", 214, 3, 0x10},
      {"9xx offset with a note", 428, 9, 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModBuilder mod;
    std::vector<int8_t> wave;
    for (int i = 0; i < 16; ++i) {
      std::vector<int8_t> s = square();
      wave.insert(wave.end(), s.begin(), s.end());
    }
    mod.sample(1, wave, 64, 0, 0, 256);
    mod.cell(0, 0, 0, {1, c.period, 0, 0});
    // The effect runs on rows 1 and 2 (tone portamento glides to the note of row 1).
    int notePeriod = c.effect == 3 ? 428 : 0;
    mod.cell(0, 1, 0, {0, notePeriod, c.effect, c.parameter})
        .cell(0, 2, 0, {0, 0, c.effect, c.effect == 9 ? 0 : c.parameter});
    mod.cell(0, 3, 0, {0, 0, 12, 0});
    if (c.effect == 9) {
      mod.cell(0, 1, 0, {1, c.period, 9, c.parameter});
    }
    Render theirs = reference(mod);
    Render mine = ours(mod, 4);
    // xmp's arpeggio parts from both ProTracker's order and openmpt123's; ours follows those.
    bool comparable = !(c.effect == 0 && GetParam() == "xmp");
    for (uint32_t row : {1u, 2u}) {
      double ratio = frequency(mine, row, row + 1) / frequency(theirs, row, row + 1);
      if (c.effect == 4 && row == 2) {
        // Departure: a vibrato parameter restarts the wave on every row, so row 2 repeats row 1.
        EXPECT_NEAR(frequency(mine, 2, 3) / frequency(mine, 1, 2), 1.0, 0.001);
      } else if (comparable) {
        EXPECT_NEAR(ratio, 1.009, 0.006) << "row " << row;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Players, ReferenceRender, ::testing::Values("xmp", "openmpt123"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace nv::sound
