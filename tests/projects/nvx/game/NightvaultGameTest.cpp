/*
 * Tests the game's start-up in two ways: one full run through the real host engine, and unit tests
 * that call the game's start-up steps one by one. In the full run, WatchingDevice's pollEvents
 * records each new splash step and quits the application once the start-up question opens. The
 * unit tests build a GameFolder archive, call initStatics, load res.dat and derive the layout or
 * call init, then check the GameState statics. These statics are global and outlive each test, so
 * every test and TearDown puts them back to the values the other tests assume.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "gamelib/GameLib.h"
#include "gamelib/LangInfo.h"
#include "gamelib/ScreenCanvas.h"
#include "microedition/host/ApplicationFactory.h"
#include "microedition/host/GameEngine.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/game/NightvaultGame.h"
#include "nvx/src/game/StateMachine.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/windows/DialogWindow.h"
#include "platform/driver/DeviceDriver.h"
#include "platform/driver/MemoryDriver.h"
#include "platform/system/Clock.h"
#include "platform/testing/ManualClock.h"
#include "tests/projects/gamelib/GameFolder.h"
#include "tests/projects/gamelib/TestPng.h"
#include "tests/support/DemoData.h"
#include "tests/support/Writable.h"
#include "util/DStringManager.h"

using gamelib::GameLib;
using nvx::DialogWindow;
using nvx::GameState;
using nvx::GameTables;
using nvx::MainCanvas;
using nvx::StateMachine;

namespace {

// The device of the run: each look at its events notes the splash step the
// game is on, and once the start-up question is open the application ends.
class WatchingDevice final : public wce::MemoryDriver {
public:
  // The engine calls this from its loop. A step is recorded only when it differs from the last one
  // recorded, so 0,0,1,1,2 is stored as 0,1,2. A step that came back later would be stored again,
  // and that is what lets is_sorted catch it.
  void pollEvents() override {
    if (GameState::gameState == GameState::stateSplash &&
        (splashSteps.empty() || splashSteps.back() != GameState::splashStep))
      splashSteps.push_back(GameState::splashStep);
    // Checking exiting means exitApp is requested only once, even though polls go on while the
    // application winds down.
    if (GameState::gameState == GameState::stateDialog && DialogWindow::dialogId == startUpQuestion &&
        !GameLib::exiting) {
      askedToStart = true;
      GameLib::exitApp();
    }
  }
  // Returns at once instead of waiting, so the auto-advancing clock and the polls alone drive the
  // run.
  void waitEvents(uint32_t) override {}

  // The dialog id that ends the run when it appears; pollEvents compares it with
  // DialogWindow::dialogId.
  static constexpr nvx::WindowId startUpQuestion{48};
  std::vector<int> splashSteps;
  bool askedToStart = false;
};

TEST(NightvaultGameTest, TheRealHostRunsTheGameFromStartToTheStartUpQuestion) {
  GameFolder folder;
  // Points the 240x320 run, the size passed to engine.run, at the hi/ folder for its pictures and
  // tables.
  folder.addEntry("240x320.dat", "PATH=hi/\n");
  folder.addEntry("hi/logo1.png", solidPng(20, 10, 0xFF0000));
  // One language, and the pictures every screen draws from, the game's font
  // and the language's first.
  folder.addEntry("lang.dat", recordLines({"LANG=English", "ID=en"}));
  // Every picture is a plain 8 x 8 image, because only whether it loads matters here.
  for (const char* picture : {"game_0", "abc_en", "pic1", "pic2"})
    folder.addEntry("hi/" + std::string(picture) + ".png", solidPng(8, 8, 0));
  folder.addEntry("hi/game_0", threeGlyphs());
  // Its texts: the mode byte, an alphabet of the space alone and one text
  // of it.
  folder.addEntry("hi/lng_en.dat", std::string("\0\0\1 \0\1\0", 7));
  // The buttons' image set: no frames, no animations.
  folder.addEntry("img/gui.bin", std::string(4, '\0'));
  folder.addEntry("img/gui.png", solidPng(2, 2, 0));
  // The levels and the layout tables of the demo data set.
  for (const auto& [demoName, name] : {std::pair{"m", "m"}, std::pair{"240x320/res.dat", "hi/res.dat"}}) {
    const nv::demodata::ArchiveEntry* demo = nvtest::demoData().find(demoName);
    folder.addEntry(name, std::string(demo->data.begin(), demo->data.end()));
  }
  // Written out for the engine to open, where the unit tests below call openArchive themselves.
  folder.writeArchive();
  // Starts the clock at 1000, and the auto-advance of 1 moves time on without any real waiting.
  wce::ManualClock clock{1000};
  clock.setAutoAdvance(1);
  wce::ScopedClockSource clockScope(clock);
  WatchingDevice device;
  wce::DeviceDriverScope deviceScope(device);
  // Registers the game before the factory is installed, because the factory only asks GameLib to
  // create the application.
  nvx::NightvaultGame::registerWithGameLib();
  qel::host::installApplicationFactory(
      +[]() -> qel::midlet::DMIDletPtr { return gamelib::GameLib::createApplication(); });
  {
    qel::host::GameEngine engine(new qel::util::DStringManager(0));
    engine.run(nullptr, 240, 320);
  }
  // Undoes every global registration so that later tests start without the game, its search path
  // or its language.
  qel::host::installApplicationFactory(nullptr);
  GameLib::registerGame(nullptr);
  GameLib::setSearchPath(nullptr);
  gamelib::LangInfo::releaseInstance();

  // The one language applied, every step of the splash in order, then the question.
  ASSERT_FALSE(device.splashSteps.empty());
  // The splash starts at step 0 and reaches step 26 without ever going back.
  EXPECT_EQ(device.splashSteps.front(), 0);
  EXPECT_TRUE(std::is_sorted(device.splashSteps.begin(), device.splashSteps.end()));
  EXPECT_EQ(device.splashSteps.back(), 26);
  EXPECT_TRUE(device.askedToStart);
  // exitApp from pollEvents leaves the game shut down, which proves the run ended at the question
  // and not elsewhere.
  EXPECT_EQ(GameState::gameState, GameState::stateShutDown);
  EXPECT_EQ(GameState::splashStep, 26);
  EXPECT_EQ(GameState::introShown, 1);
  EXPECT_EQ(GameState::pendingKey, GameState::noKey);
  // 254 is the state every fixture's TearDown restores; the other statics go back to zero because
  // the run set them.
  nvtest::writable(GameState::gameState) = 254;
  GameState::splashStep = 0;
  GameState::languageIndex = 0;
  nvtest::writable(GameState::screenWidth) = nvtest::writable(GameState::screenHeight) =
      nvtest::writable(GameState::viewWidth) = nvtest::writable(GameState::viewHeight) = 0;
}

// Each value becomes one byte, so values 0 to 255 keep their exact bit pattern.
std::string bytesOf(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

class NightvaultGameUnitTest : public ::testing::Test {
protected:
  void SetUp() override { gamelib::LangInfo::releaseInstance(); }
  // Releases the statics, the language and the canvas, then restores the layout bytes that res.dat
  // overwrote. These are the defaults WithoutResDat checks: cellSize 24, textCharWidth 7,
  // textLineHeight 9.
  void TearDown() override {
    game.releaseStatics();
    gamelib::LangInfo::releaseInstance();
    MainCanvas::instance.release();
    nvtest::writable(GameState::gameState) = 254;
    GameState::languageIndex = 0;
    nvtest::writable(GameState::cellSize) = 24;
    nvtest::writable(GameState::barButtonX) = nvtest::writable(GameState::barButtonY) = 2;
    nvtest::writable(GameState::overlayAX) = nvtest::writable(GameState::overlayBX) = 17;
    nvtest::writable(GameState::overlayAY) = 19;
    nvtest::writable(GameState::overlayBY) = 5;
    nvtest::writable(GameState::textCharWidth) = 7;
    nvtest::writable(GameState::textLineHeight) = 9;
  }

  GameFolder folder;
  nvx::NightvaultGame game;
};

TEST_F(NightvaultGameUnitTest, ResDatOverwritesTheLayoutBytesAndTheGamesOwnTables) {
  // Nine bytes, one row of map places {50, 60}, no other rows.
  folder.addEntry("res.dat", bytesOf({3, 4, 16, 10, 11, 12, 13, 6, 8, 1, 2, 0, 0, 0, 50, 0, 0, 0, 60, 0, 0, 0}));
  folder.openArchive();
  // The order matters: initStatics makes the tables, loadResData fills them from the archive, and
  // setDerivedLayout works on the filled tables.
  game.initStatics();
  GameLib::loadResData(game.layoutTables());
  game.setDerivedLayout(5, 6, 7);
  // The nine layout statics, in the order the expectation below gives res.dat's first nine bytes.
  const int32_t bytes[] = {GameState::barButtonX,
                           GameState::barButtonY,
                           GameState::cellSize,
                           GameState::overlayAX,
                           GameState::overlayAY,
                           GameState::overlayBX,
                           GameState::overlayBY,
                           GameState::textCharWidth,
                           GameState::textLineHeight};
  EXPECT_EQ(std::vector<int32_t>(std::begin(bytes), std::end(bytes)),
            (std::vector<int32_t>{3, 4, 16, 10, 11, 12, 13, 6, 8}));
  EXPECT_EQ(GameTables::mapPlaces->at(0)->at(0), 50);
  EXPECT_EQ(GameTables::mapPlaces->at(0)->at(1), 60);
  EXPECT_EQ(GameTables::mapPlaces->at(0)->at(2), 242);
  // setDerivedLayout(5, 6, 7) stores its first argument in cursorOffsetY and its third in
  // layoutValue3.
  EXPECT_EQ(GameState::cursorOffsetY, 5);
  EXPECT_EQ(GameState::layoutValue3, 7);
}

// The derived values are measured on the tables res.dat filled, and the
// layout bytes it gave stay (the demo's glyph cell is narrower than the default).
TEST_F(NightvaultGameUnitTest, TheDerivedLayoutKeepsTheLayoutBytesOfResDat) {
  const nv::demodata::ArchiveEntry* res = nvtest::demoData().find("240x320/res.dat");
  ASSERT_NE(res, nullptr);
  // Byte 7 of res.dat holds textCharWidth, as the order checked in the first test shows. It is
  // read as signed, the way the game stores it.
  const int textCharWidth = static_cast<int8_t>(res->data.at(7));
  ASSERT_NE(textCharWidth, 7) << "the demo's glyph cell differs from the default";
  folder.addEntry("res.dat", std::string(res->data.begin(), res->data.end()));
  folder.openArchive();
  game.initStatics();
  gamelib::ResTables& tables = game.layoutTables();
  GameLib::loadResData(tables);
  GameLib::deriveLayout(game, tables);
  EXPECT_EQ(GameState::textCharWidth, textCharWidth);
  // The derived value comes from row 44, column 2 of the sprite table that res.dat filled.
  EXPECT_EQ(GameState::layoutValue3, tables.spriteTable->at(44)->at(2));
}

// Without "res.dat" the game ends on its damaged data, the layout bytes
// keeping their defaults.
TEST_F(NightvaultGameUnitTest, WithoutResDatTheLayoutBytesKeepTheirDefaults) {
  folder.openArchive();
  game.initStatics();
  GameLib::loadResData(game.layoutTables());
  // A missing entry is recorded instead of thrown; clearing the record keeps it from reaching
  // TearDown or later tests.
  EXPECT_EQ(GameLib::archiveFailure(), u"entry res.dat: missing");
  GameLib::forgetArchiveFailure();
  game.setDerivedLayout(0, 0, 0);
  EXPECT_EQ(GameState::cellSize, 24);
  EXPECT_EQ(GameState::barButtonX, 2);
  EXPECT_EQ(GameState::overlayBY, 5);
  EXPECT_EQ(GameState::textCharWidth, 7);
  EXPECT_EQ(GameState::textLineHeight, 9);
}

TEST_F(NightvaultGameUnitTest, WithTwoLanguagesTheGameStartsOnTheLanguageScreen) {
  folder.addEntry("lang.dat", recordLines({"LANG=English;Deutsch", "ID=en;de"}));
  // The stored language choice; the 1 in it comes back as languageIndex 1, the second language.
  folder.writeProgramFile("langid", bytesOf({0, 0, 0, 1}));
  folder.addEntry("img/gui.bin", bytesOf({0, 0, 0, 0}));
  folder.addEntry("img/gui.png", solidPng(2, 2, 0));
  // The device's font, which lays the language screen out.
  for (const char* name : {"game_0", "game_0.png"}) {
    const nv::demodata::ArchiveEntry* font = nvtest::demoData().find(std::string("240x320/") + name);
    ASSERT_NE(font, nullptr) << name;
    folder.addEntry(name, std::string(font->data.begin(), font->data.end()));
  }
  folder.openArchive();
  // The fonts and screen size must be set before init, because init lays out the language screen
  // with them.
  gamelib::ScreenCanvas::loadFonts(u"");
  gamelib::ScreenCanvas::screenWidth = 240;
  gamelib::ScreenCanvas::screenHeight = 320;
  game.initStatics();
  // Zeroed so that a width above zero proves init did the layout.
  nvtest::writable(GameState::langPanelWidth) = 0;
  game.init();
  gamelib::ScreenCanvas::releaseFonts();
  EXPECT_GT(GameState::langPanelWidth, 0) << "the language screen is laid out";
  EXPECT_EQ(GameState::gameState, 5);
  EXPECT_EQ(GameState::languageIndex, 1);
  EXPECT_TRUE(MainCanvas::instance);
  EXPECT_TRUE(GameState::guiImages);
  EXPECT_EQ(GameState::pendingKey, GameState::noKey);
}

}  // namespace
