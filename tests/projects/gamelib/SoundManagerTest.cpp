/*
 * Tests SoundManager on the real media players, with a manual wave-out driver and a manual clock
 * that starts at 5000 ms. SetUp installs the driver before the sound system opens and archives
 * three copies of one WAV file plus a ".mod" entry that holds no module. The helper `made`
 * initialises five sounds, the last with no entry, either lazily or eagerly. TearDown releases the
 * manager before the sound system, then removes the driver.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "GameFolder.h"
#include "gamelib/GameLib.h"
#include "gamelib/PlayerInfo.h"
#include "gamelib/SoundManager.h"
#include "io/DArchive.h"
#include "lang/DExceptionBase.h"
#include "lang/DObjectArray.h"
#include "lang/DintArray.h"
#include "microedition/media/DManager.h"
#include "microedition/media/DPlayer.h"
#include "platform/system/Clock.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/ManualWaveOutDriver.h"
#include "platform/waveout/WaveOutDriver.h"
#include "tests/support/ZipBytes.h"

using gamelib::SoundManager;
using qel::lang::DintArray;
using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::media::DManager;
using qel::media::DPlayerPtr;

namespace {

// Builds a DObjectArray of DStrings from UTF-16 literals.
DObjectArrayPtr names(std::initializer_list<const char16_t*> list) {
  DObjectArrayPtr array = new DObjectArray(static_cast<int32_t>(list.size()));
  int32_t i = 0;
  for (const char16_t* name : list) array->at(i++) = new qel::lang::DString(name);
  return array;
}

// Builds a DintArray from the given values.
qel::lang::DintArrayPtr ints(std::initializer_list<int> list) {
  qel::lang::DintArrayPtr array = new DintArray(static_cast<int32_t>(list.size()));
  int32_t i = 0;
  for (int v : list) array->at(i++) = v;
  return array;
}

// Sounds on the real players, the sound system on the deterministic wave-out.
class SoundManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The driver must be installed before initSoundSystem so the system opens on it.
    wce::installWaveOutDriver(driver);
    DManager::initSoundSystem();
    ASSERT_TRUE(DManager::isOpened());
    beep = GameFolder::contentOf(NV_TEST_DATA_DIR "/beep.wav");
    folder.addEntry("snd/a.wav", beep);
    folder.addEntry("snd/b.wav", beep);
    folder.addEntry("snd/c.wav", beep);
    folder.addEntry("snd/tune.mod", "not really a module");
    folder.openArchive();
  }
  void TearDown() override {
    // Players are released while the sound system still exists.
    sounds.release();
    DManager::releaseSoundSystem();
    wce::installWaveOutDriver(nullptr);
  }

  SoundManager& made(bool lazy) {
    sounds = new SoundManager();
    sounds->init(names({u"snd/a", u"snd/b", u"snd/c", u"snd/tune", u"snd/none"}),
                 ints({0, 0, 1, 1, 0}),
                 ints({0, 0, 0, 1, 0}),
                 2,
                 lazy);
    return *sounds;
  }

  std::shared_ptr<wce::ManualWaveOutDriver> driver = std::make_shared<wce::ManualWaveOutDriver>();
  // The clock is declared before clockScope, so it already exists when the scope installs it, for
  // the fixture's whole life.
  wce::ManualClock clock{5000};
  wce::ScopedClockSource clockScope{clock};
  GameFolder folder;
  std::string beep;
  qel::lang::DPtr<SoundManager> sounds;
};

TEST_F(SoundManagerTest, FilesResolveToWavThenModWithTheirSizes) {
  SoundManager& s = made(true);
  // A name is looked up with ".wav" first, then ".mod"; "snd/none" has neither, so it gets no file
  // name and size 0.
  EXPECT_EQ(text(s.info(0)->fileName), "snd/a.wav");
  EXPECT_EQ(s.info(0)->size, static_cast<int32_t>(beep.size()));
  EXPECT_EQ(text(s.info(3)->fileName), "snd/tune.mod");
  EXPECT_EQ(s.info(4)->fileName, nullptr);
  EXPECT_EQ(s.info(4)->size, 0);
  EXPECT_FALSE(s.hasPlayer(0));  // lazy: nothing made yet
}

TEST_F(SoundManagerTest, PlayStartsLoopsAndRecordsTheTime) {
  SoundManager& s = made(true);
  clock.setMillis(7000);
  // Looping gives loop count -1, and startTime takes the clock's 7000 ms.
  DPlayerPtr looping = s.play(0, true, 0);
  ASSERT_NE(looping, nullptr);
  EXPECT_EQ(looping->getLoopCount(), -1);
  EXPECT_EQ(s.info(0)->startTime, 7000);
  EXPECT_TRUE(s.isPlaying(0));
  DPlayerPtr once = s.playOnce(1, 0);
  ASSERT_NE(once, nullptr);
  EXPECT_EQ(once->getLoopCount(), 1);

  s.stop(1, false);  // kind 1: neither a nor b
  EXPECT_TRUE(s.isPlaying(0));
  // stop(0) also ends sound 1, which shares kind 0 with sound 0.
  s.stop(0, false);
  EXPECT_FALSE(s.isPlaying(0));
  EXPECT_FALSE(s.isPlaying(1));
}

TEST_F(SoundManagerTest, NothingPlaysWithoutAFileDisabledOrOutOfRange) {
  // A manager that was never initialised plays nothing, and stop(-1) on it does not fail.
  SoundManager unset;
  EXPECT_EQ(unset.play(0, false, 0), nullptr);
  EXPECT_FALSE(unset.isPlaying(0));
  unset.stop(-1, false);
  SoundManager& s = made(true);
  EXPECT_EQ(s.play(4, false, 0), nullptr);
  EXPECT_EQ(s.play(3, false, 0), nullptr);  // a damaged module makes no player
  EXPECT_EQ(s.play(-1, false, 0), nullptr);
  // Indices -1 and 5 lie outside the five sounds.
  EXPECT_EQ(s.play(5, false, 0), nullptr);
  // Switching off the bypass makes the group switches count, and group 0 starts off.
  s.setGroupBypass(false);
  EXPECT_EQ(s.play(0, false, 0), nullptr);  // group 0 is off
  s.setGroupSwitch(0, 1);
  EXPECT_NE(s.play(0, false, 0), nullptr);
  // After release, even a sound that played before gives no player.
  s.release();
  EXPECT_EQ(s.play(0, false, 0), nullptr);
}

TEST_F(SoundManagerTest, TheBudgetDropsTheEarliestStartedIdlePlayer) {
  SoundManager& s = made(true);
  ASSERT_TRUE(s.loadSound(0));
  ASSERT_TRUE(s.loadSound(1));
  s.info(0)->startTime = 100;
  s.info(1)->startTime = 50;
  const int32_t size = s.info(0)->size;
  // Each of the three sizes is set to LazyBudget/2 - 10: two fit (LazyBudget - 20) and three do
  // not. Loading sound 2 therefore drops sound 1, which has the earlier startTime (50 against
  // 100).
  for (int i = 0; i < 3; ++i) s.info(i)->size = gamelib::SoundManager::LazyBudget / 2 - 10;
  EXPECT_TRUE(s.loadSound(2));
  EXPECT_TRUE(s.hasPlayer(0));
  EXPECT_FALSE(s.hasPlayer(1));
  // The real size is kept to show that the file had one before it was overwritten.
  EXPECT_GT(size, 0);

  ASSERT_NE(s.play(0, true, 0), nullptr);
  ASSERT_NE(s.play(2, true, 0), nullptr);
  // Both loaded sounds are playing, so neither can be dropped to make room.
  EXPECT_FALSE(s.loadSound(1));  // both loaded sounds are playing
  s.info(1)->size = gamelib::SoundManager::LazyBudget + 1;
  s.stop(-1, false);
  EXPECT_FALSE(s.loadSound(1));  // larger than the whole budget
}

TEST_F(SoundManagerTest, APlayerThatGetsNoChannelPlaysNothing) {
  SoundManager& s = made(true);
  ASSERT_TRUE(s.loadSound(0));
  // With the sound system gone, the player gets no channel, play returns null and startTime stays
  // 0.
  DManager::releaseSoundSystem();
  EXPECT_EQ(s.play(0, true, 0), nullptr);
  EXPECT_EQ(s.info(0)->startTime, 0);
}

// The game goes on without a sound that is missing, said once at init, and
// one that is there but cannot be played (no sound in it, or an entry the
// archive cannot read), said once when first played; the archive is not
// taken for damaged.
TEST_F(SoundManagerTest, ASoundThatCannotBePlayedIsSaidOnceAndStaysSilent) {
  folder.addEntry("snd/d.wav", beep);
  folder.writeArchive();
  std::string zip = GameFolder::contentOf(folder.program() / "game.dat");
  // One data byte of "snd/d.wav" is flipped, and the archive is reopened so that the damaged copy
  // is the one read.
  ASSERT_TRUE(nvtest::damageZipEntry(zip, "snd/d.wav"));
  std::ofstream(folder.program() / "game.dat", std::ios::binary) << zip;
  qel::io::DArchive::close();
  qel::io::DArchive::open(u"game.dat", u"");

  ::testing::internal::CaptureStderr();
  sounds = new SoundManager();
  // Only "snd/none" is reported at init: it has no entry at all.
  sounds->init(names({u"snd/a", u"snd/tune", u"snd/d", u"snd/none"}), ints({0, 0, 0, 0}), ints({0, 0, 0, 0}), 1, true);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "game.dat: no entry for the sound snd/none; the game goes on without it\n");
  ::testing::internal::CaptureStderr();
  // Two rounds yield one line each for "tune" and "d": a fault is reported on first play and not
  // again. "none", already reported at init, adds no further line.
  for (int round = 0; round < 2; ++round)
    for (int32_t silent : {1, 2, 3}) EXPECT_EQ(sounds->play(silent, false, 0), nullptr) << silent;
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "game.dat: entry snd/tune.mod: no sound it can play; the game goes on without it\n"
            "game.dat: zip entry snd/d.wav: bad CRC; the game goes on without it\n");
  EXPECT_NE(sounds->play(0, false, 0), nullptr);
  // None of these faults marks the archive as damaged.
  EXPECT_FALSE(gamelib::GameLib::archiveFailure());
}

TEST_F(SoundManagerTest, EagerModeLoadsEverySoundAtOnce) {
  SoundManager& s = made(false);
  EXPECT_TRUE(s.hasPlayer(0));
  EXPECT_TRUE(s.hasPlayer(2));
  // Eager mode loads everything at init, except index 4, which has no file.
  EXPECT_FALSE(s.hasPlayer(4));
}

TEST_F(SoundManagerTest, VolumesAreClampedAndListsMustMatch) {
  SoundManager s;
  // Volumes are clamped to 0..64, and the music volume is passed to DManager.
  s.setSfxVolume(-5);
  s.setMusicVolume(100);
  EXPECT_EQ(s.sfxVolume(), 0);
  EXPECT_EQ(s.musicVolume(), 64);
  EXPECT_EQ(DManager::getMusicVolume(), 64);
  try {
    // One name list of length 2 against an int list of length 1 is refused with IllegalArgument.
    s.init(names({u"a", u"b"}), ints({0}), ints({0, 0}), 1, true);
    ADD_FAILURE() << "no exception";
  } catch (qel::lang::DExceptionBase& e) {
    EXPECT_EQ(e.code(), qel::lang::ExceptionCode::IllegalArgument);
  }
}

}  // namespace
