/*
 * Runs the startup splash and its helpers on a 240x320 view through the shared fixture. The tests
 * cover the paint sequence with its loading bar, step 0 taking the canvas size, and the grey
 * fallback without a splash picture. They also cover the option and save record stores read at
 * startup and picture-set swapping. SplashSoundTest covers pausing, resuming and shutting down
 * sounds over a manual wave-out driver and clock. Tests write GameState statics directly, so SetUp
 * clears the splash and back images and saveExists, and TearDown releases MainCanvas::instance
 * before the fixture's cleanup.
 */
#include "gamelib/SoundManager.h"
#include "guilib/GUIEngine.h"
#include "microedition/media/DManager.h"
#include "microedition/rms/DRecordStore.h"
#include "nvx/src/game/NightvaultGame.h"
#include "nvx/src/game/StateMachine.h"
#include "nvx/src/screens/SplashScreen.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/Person.h"
#include "platform/system/Clock.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/ManualWaveOutDriver.h"
#include "platform/waveout/WaveOutDriver.h"
#include "tests/projects/nvx/screens/startup/SplashFixture.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"

namespace nvx {
namespace {

using qel::lcdui::DImagePtr;
using Bytes = std::vector<uint8_t>;

class SplashScreenTest : public SplashFixture {
protected:
  void SetUp() override {
    SplashFixture::SetUp();
    // View and screen sizes are both set, since the splash paints from these fields and not from
    // the canvas.
    nvtest::writable(GameState::viewWidth) = nvtest::writable(GameState::screenWidth) = 240;
    nvtest::writable(GameState::viewHeight) = nvtest::writable(GameState::screenHeight) = 320;
    GameState::saveExists = 0;
    // Dropping both images keeps a picture made by an earlier test out of this one's paint.
    nvtest::writable(GameState::splashImage).release();
    nvtest::writable(GameState::backImage).release();
  }
  void TearDown() override {
    // The canvas goes first, before the fixture releases fonts, language info and the folder.
    MainCanvas::instance.release();
    SplashFixture::TearDown();
  }

  // The bar's fill inside its one-pixel edges, on the row above the bottom.
  static int32_t barWidth(const DImagePtr& panel) {
    // Counts pixels of the fill colour 0xB2003E on that row and adds 2 for the edges, so an empty
    // bar measures 2.
    int32_t fill = 0;
    for (int32_t x = 0; x < panel->getWidth(); ++x)
      if (nvtest::pixel(panel, x, panel->getHeight() - 2) == 0xB2003Eu) ++fill;
    return fill + 2;
  }

  static std::optional<Bytes> record(const char16_t* store) {
    // Opens without creating. A missing store or record throws DExceptionBase, which becomes
    // nullopt, so a test can check that nothing was written.
    try {
      qel::lang::DbyteArrayPtr data = qel::rms::DRecordStore::openRecordStore(store, false)->getRecord(1);
      const auto* first = reinterpret_cast<const uint8_t*>(data->data());
      return Bytes(first, first + data->length());
    } catch (qel::lang::DExceptionBase&) {
      return std::nullopt;
    }
  }
};

// The whole splash as the state machine runs it, painted into a 240 x 320
// panel: the loading bar grows by a tenth of the width at each odd step.
TEST_F(SplashScreenTest, SequencePaintsTheGrowingBarThenTheTitle) {
  MainCanvas::instance = new MainCanvas();
  nvtest::writable(GameState::gameState) = GameState::stateSplash;
  GameState::splashStep = 0;
  const DImagePtr panel = screen();
  const qel::lcdui::DGraphicsPtr g = panel->getGraphics();
  std::vector<int32_t> widths;
  // The bar is pressed in: dark outline, light top and left edges.
  std::vector<uint32_t> edges;
  // At most 100 frames; the loop stops at step 26 or breaks at 25 after dumping the panel.
  for (int frame = 0; frame < 100 && GameState::splashStep != 26; ++frame) {
    const int8_t step = GameState::splashStep;
    StateMachine::paint(g);
    // Each odd step from 7 to 23 paints one more bar segment and moves the step on by one. Nine
    // such steps give 24 up to 216 pixels, a tenth of 240 each time.
    if (step >= 7 && step <= 23 && step % 2 == 1) {
      EXPECT_EQ(GameState::splashStep, step + 1);
      widths.push_back(barWidth(panel));
    }
    if (step == 23) {
      // At step 23 the bar is sampled: light at its left edge (0,318) and along its top, dark on
      // the bottom row and at its right end (215,318).
      const int32_t top = 320 - SplashScreen::progressHeight;
      edges = {nvtest::pixel(panel, 0, 318),
               nvtest::pixel(panel, 5, top),
               nvtest::pixel(panel, 5, 319),
               nvtest::pixel(panel, 215, 318)};
    }
    if (step == 25) {
      nvtest::dumpPng(panel, "splash-step-25");
      break;
    }
    // halfSecondCount is preset to 2 before each advanceSplash call, as the loop runs on no clock.
    GameState::halfSecondCount = 2;
    StateMachine::advanceSplash();
  }
  EXPECT_EQ(widths, (std::vector<int32_t>{24, 48, 72, 96, 120, 144, 168, 192, 216}));
  EXPECT_EQ(edges, (std::vector<uint32_t>{0xBEBCBCu, 0xBEBCBCu, 0x424242u, 0x424242u}));
  EXPECT_EQ(GameState::splashStep, 26);
  // By the end the persons are loaded and sound is left off.
  EXPECT_TRUE(GameTables::persons[4]);
  EXPECT_FALSE(GameState::sounds->isEnabled());
}

TEST_F(SplashScreenTest, StepZeroTakesTheCanvasSize) {
  // The canvas size differs from the 240x320 panel, to show that step 0 takes its sizes from the
  // canvas.
  gamelib::ScreenCanvas::screenWidth = 176;
  gamelib::ScreenCanvas::screenHeight = 208;
  GameState::splashStep = 0;
  const DImagePtr panel = screen();
  SplashScreen::paintSplash(panel->getGraphics());
  EXPECT_EQ(GameState::splashStep, 1);
  EXPECT_EQ(GameState::viewWidth, 176);
  EXPECT_EQ(GameState::screenHeight, 208);
  EXPECT_EQ(nvtest::pixel(panel, 239, 319), 0xFFFFFFu);
}

TEST_F(SplashScreenTest, WithoutSplashImageTheScreenIsGreyWithTheOverlayCentred) {
  // Step 3 without a splash image fills grey (0xC0C0C0) and centres backImage. A 20x10 image on
  // 240x320 covers x 110 to 129 and y 155 to 164, so (130,165) is grey again.
  nvtest::writable(GameState::backImage) = qel::lcdui::DImage::createImage(20, 10);
  const qel::lcdui::DGraphicsPtr overlay = GameState::backImage->getGraphics();
  overlay->setColor(0x00FF00u);
  overlay->fillRect(0, 0, 20, 10);
  const DImagePtr panel = screen();
  GameState::splashStep = 3;
  SplashScreen::paintSplash(panel->getGraphics());
  EXPECT_EQ(nvtest::pixel(panel, 5, 5), 0xC0C0C0u);
  const uint32_t green = nvtest::pixel(GameState::backImage, 0, 0);
  EXPECT_EQ(nvtest::pixel(panel, 110, 155), green);
  EXPECT_EQ(nvtest::pixel(panel, 129, 164), green);
  EXPECT_EQ(nvtest::pixel(panel, 130, 165), 0xC0C0C0u);
  // Step 3 does not advance the step itself.
  EXPECT_EQ(GameState::splashStep, 3);

  // Step 2 paints only while there is a splash picture.
  GameState::splashStep = 2;
  // A panel prefilled with 0x123456 shows that step 2 draws nothing here.
  const DImagePtr untouched = screen();
  const qel::lcdui::DGraphicsPtr background = untouched->getGraphics();
  background->setColor(0x123456u);
  background->fillRect(0, 0, 240, 320);
  SplashScreen::paintSplash(untouched->getGraphics());
  EXPECT_EQ(nvtest::pixel(untouched, 5, 5), 0x123456u);
}

TEST_F(SplashScreenTest, FirstStartWritesTheDefaultOptionsAndFindsEitherSlot) {
  // Two records in save2 make a save found. With no option store, startup writes the defaults: 16
  // zero bytes with byte 2 set, then 30 and 50, and it sets optionsMissing.
  qel::rms::DRecordStore::openRecordStore(u"save2", true)
      ->addRecord(new qel::lang::DbyteArray(7, 0, 0, 9, 0, 0, 0, 0, 0), 0, 7);
  qel::rms::DRecordStore::openRecordStore(u"save2", true)->addRecord(new qel::lang::DbyteArray(1, 0, 3), 0, 1);
  SplashScreen::startupLoad(new MainCanvas());
  Bytes defaults(16, 0);
  defaults[2] = 1;
  defaults.push_back(30);
  defaults.push_back(50);
  EXPECT_EQ(record(u"option"), defaults);
  EXPECT_EQ(GameState::optionsMissing, 1);
  EXPECT_EQ(GameState::saveExists, 1);
  EXPECT_EQ(GameState::mapPlace, 0);
  ASSERT_EQ(GameState::sounds->soundCount(), 18);
  EXPECT_FALSE(GameState::sounds->isEnabled());
  // Persons 0 to 4 each carry an id equal to their slot.
  for (int32_t id = 0; id < 5; ++id) EXPECT_EQ(static_cast<Person*>(GameTables::persons[id].get())->id, id);
  EXPECT_TRUE(GameState::tickerText);
  // The ticker's x is taken from the first map place's x column.
  EXPECT_EQ(GameState::tickerPlaceX, GameTables::mapPlaces->at(0)->at(GameState::placeXColumn));
}

TEST_F(SplashScreenTest, StoredOptionsAreReadAndKeptAsTheyAre) {
  // Byte 5 turns on option 5, and the last two bytes become the effect and music volumes, 10 and
  // 64. The record is left byte for byte as stored.
  Bytes stored(16, 0);
  stored[5] = 1;
  stored.push_back(10);
  stored.push_back(64);
  qel::lang::DbyteArrayPtr data = new qel::lang::DbyteArray(18);
  // Copies into the signed-byte array; every value here fits in int8_t.
  for (int32_t i = 0; i < 18; ++i) data[i] = static_cast<int8_t>(stored[static_cast<size_t>(i)]);
  qel::rms::DRecordStore::openRecordStore(u"option", true)->addRecord(data, 0, 18);
  SplashScreen::startupLoad(new MainCanvas());
  EXPECT_EQ(GameState::optionsMissing, 0);
  EXPECT_TRUE(GameTables::options[5]);
  EXPECT_FALSE(GameTables::options[2]);
  EXPECT_EQ(GameState::sounds->sfxVolume(), 10);
  EXPECT_EQ(GameState::sounds->musicVolume(), 64);
  EXPECT_FALSE(GameState::sounds->isEnabled());
  EXPECT_EQ(GameState::saveExists, 0);
  EXPECT_EQ(record(u"option"), stored);
}

// An option record that cannot be rewritten (a folder where its value is
// kept) leaves every start looking like the first: after one failed
// rewrite of the defaults the game goes on to its main menu, without the
// first-start information and without writing the default best results.
TEST_F(SplashScreenTest, OptionRecordThatCannotBeRewrittenIsNotAFirstStart) {
  qel::rms::DRecordStore::openRecordStore(u"option", true)->addRecord(new qel::lang::DbyteArray(18), 0, 18);
  std::filesystem::path value;
  // Finds the file that holds the option record's value and replaces it with a directory, so
  // rewriting it fails.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_->user()))
    if (entry.path().filename() == "k.option") value = entry.path() / "v.1";
  ASSERT_TRUE(std::filesystem::remove(value));
  std::filesystem::create_directory(value);

  // Texts are loaded before startup, and introShown is set, before afterSplash. Window 22 and an
  // empty winner store are what follows.
  LanguageTexts::loadLanguage();
  SplashScreen::startupLoad(new MainCanvas());
  GameState::introShown = 1;
  StateMachine::afterSplash();
  EXPECT_EQ(DialogWindow::dialogId, WindowId{22});
  EXPECT_FALSE(record(u"winner"));
}

TEST_F(SplashScreenTest, PictureSetsLoadTheirPicturesOnce) {
  // One set is loaded at a time: set 2 holds picture 2, set 0 pictures 4 to 6, set 1 picture 3.
  // Asking for the loaded set again, or for 7, keeps the same picture object and leaves no load
  // pending.
  SplashScreen::swapPictures(2);
  EXPECT_TRUE(GameState::pictures[2]);
  SplashScreen::swapPictures(0);
  EXPECT_FALSE(GameState::pictures[2]);
  for (int32_t i : {4, 5, 6}) EXPECT_TRUE(GameState::pictures[i]) << i;
  SplashScreen::swapPictures(1);
  EXPECT_TRUE(GameState::pictures[3]);
  for (int32_t i : {2, 4, 5, 6}) EXPECT_FALSE(GameState::pictures[i]) << i;
  const qel::lang::DObjectPtr planning = GameState::pictures[3];
  SplashScreen::swapPictures(1);
  EXPECT_EQ(GameState::pictures[3].get(), planning.get());
  SplashScreen::swapPictures(7);
  EXPECT_EQ(GameState::pictures[3].get(), planning.get());
  EXPECT_EQ(GameState::loadingPictures, 0);
}

// The sounds on the real players over the deterministic wave-out.
class SplashSoundTest : public SplashScreenTest {
protected:
  // The driver and sound system are set up before the fixture, so loadSounds makes players on
  // them. Sound is enabled here, since startup leaves it off.
  void SetUp() override {
    wce::installWaveOutDriver(driver_);
    qel::media::DManager::initSoundSystem();
    SplashScreenTest::SetUp();
    SplashScreen::loadSounds();
    GameState::sounds->setEnabled(true);
  }
  void TearDown() override {
    // Teardown runs in reverse: fixture first, then the sound system, then the driver.
    SplashScreenTest::TearDown();
    qel::media::DManager::releaseSoundSystem();
    wce::installWaveOutDriver(nullptr);
  }

  std::shared_ptr<wce::ManualWaveOutDriver> driver_ = std::make_shared<wce::ManualWaveOutDriver>();
  // A manual clock starting at 5000 stands in for the system clock while the test runs; the scope
  // is declared after the clock, so the clock is built first.
  wce::ManualClock clock_{5000};
  wce::ScopedClockSource clockScope_{clock_};
};

TEST_F(SplashSoundTest, PauseRemembersTheFirstTuneThatPlaysAndTheSirenAndStopsEverything) {
  // With 17, 15 and 0 playing on the map screen, onPause keeps 15 as the tune to resume (not 17),
  // records sound 0 as resumeAlarm 1, stops map painting and stops all three.
  ASSERT_TRUE(GameState::sounds->play(17, true, 0));
  ASSERT_TRUE(GameState::sounds->play(15, true, 0));
  ASSERT_TRUE(GameState::sounds->play(0, true, 0));
  nvtest::writable(GameState::gameState) = GameState::stateMapScreen;
  GameState::mapPainting = 1;
  SplashScreen::onPause();
  EXPECT_EQ(GameState::resumeSound, 15);
  EXPECT_EQ(GameState::resumeAlarm, 1);
  EXPECT_EQ(GameState::mapPainting, 0);
  for (int32_t i : {0, 15, 17}) EXPECT_FALSE(GameState::sounds->isPlaying(i)) << i;
  // A second pause finds nothing playing and clears both.
  SplashScreen::onPause();
  EXPECT_EQ(GameState::resumeSound, -1);
  EXPECT_EQ(GameState::resumeAlarm, 0);
}

// A second focus change while the run stands finds nothing playing: the
// tune and the siren of the first are still the ones that come back.
TEST_F(SplashSoundTest, APauseWhileTheRunStandsKeepsTheSoundsOfTheFirst) {
  // In a level with world logic skipped, two game pauses run. The second finds nothing playing yet
  // keeps the first's sounds, and selection 1 is parked.
  ASSERT_TRUE(GameState::sounds->play(16, true, 0));
  ASSERT_TRUE(GameState::sounds->play(0, true, 0));
  nvtest::writable(GameState::gameState) = GameState::stateLevel;
  nvtest::writable(GameState::skipWorldLogic) = 1;
  WorldState::phase = VanPhase::walk;
  GameState::selectionIndex = 1;
  NightvaultGame game;
  game.onPause();
  game.onPause();
  EXPECT_EQ(GameState::parkedSelection, 1);
  // Restarting plays both sounds again and then forgets them.
  SplashScreen::restartPausedSounds();
  EXPECT_TRUE(GameState::sounds->isPlaying(16));
  EXPECT_TRUE(GameState::sounds->isPlaying(0));
  EXPECT_EQ(GameState::resumeSound, -1) << "started once, then forgotten";
  EXPECT_EQ(GameState::resumeAlarm, 0);
  // Clears the statics the pauses left set, so later tests start from the fixture's state.
  nvtest::writable(GameState::skipWorldLogic) = 0;
  GameState::runHeldByPause = 0;
}

TEST_F(SplashSoundTest, ShutdownReleasesSoundsPicturesAndTheWidgetEngine) {
  // Shutdown stores the previous state in savedGameState, frees the sounds and both images, and
  // destroys the GUI engine created by getInstance.
  ASSERT_TRUE(GameState::sounds->play(14, true, 0));
  guilib::GUIEngine::getInstance();
  GameState::rateImage = screen(4, 4);
  GameState::infoImage = screen(4, 4);
  nvtest::writable(GameState::gameState) = GameState::stateMapScreen;
  SplashScreen::shutdown();
  EXPECT_EQ(GameState::gameState, GameState::stateShutDown);
  EXPECT_EQ(GameState::savedGameState, GameState::stateMapScreen);
  EXPECT_FALSE(GameState::sounds);
  EXPECT_FALSE(GameState::rateImage);
  EXPECT_FALSE(GameState::infoImage);
  EXPECT_EQ(guilib::GUIEngine::existingInstance(), nullptr);
}

}  // namespace
}  // namespace nvx
