/*
 * Tests StateMachine's painting, transitions, splash key handling and splash steps, and
 * DialogWindow's handling of a window opened over another. Its work runs on global statics, with
 * no canvas instance by default. StateMachineTest puts the statics into a known 240 x 320 state.
 * SplashTest adds an archive of small pictures whose sizes the steps can be checked against, plus
 * the device's font. Each test drives paint, update, advanceSplash or runPendingTransition
 * directly and then reads the statics or pixels back. TearDown releases every picture and puts the
 * statics back, because all of them are shared between tests.
 */
#include <gtest/gtest.h>

#include "gamelib/LangInfo.h"
#include "gamelib/ScreenCanvas.h"
#include "lang/DExceptionBase.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/game/StateMachine.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"
#include "platform/system/Clock.h"
#include "platform/testing/ManualClock.h"
#include "tests/projects/gamelib/GameFolder.h"
#include "tests/projects/gamelib/Pixels.h"
#include "tests/projects/gamelib/TestPng.h"
#include "tests/support/DemoData.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"
#include "util/DVector.h"

using nvx::DialogWindow;
using nvx::GameState;
using nvx::GameTables;
using nvx::KeyInput;
using nvx::LanguageTexts;
using nvx::MainCanvas;
using nvx::SpriteRows;
using nvx::StateMachine;
using nvx::Transition;
using nvx::WorldState;
using qel::lcdui::DImage;
using qel::lcdui::DImagePtr;

namespace {

// Returns the code of a DExceptionBase thrown by the action, or 0 when nothing is thrown;
// exceptions of other types propagate.
uint32_t codeOf(void (*action)()) {
  try {
    action();
  } catch (const qel::lang::DExceptionBase& e) {
    return e.code();
  }
  return 0;
}

// The game's tables on a 240 x 320 view; no instance, no transition, no
// dialog. What the screens do over the game's data is in StateScreensTest.
class StateMachineTest : public ::testing::Test {
protected:
  // initStatics comes first so the values set after it override its defaults. halfSecondCount 1
  // keeps the logo at step 5 waiting until a test raises it to 2.
  void SetUp() override {
    MainCanvas::initStatics();
    nvtest::writable(GameState::screenWidth) = nvtest::writable(GameState::viewWidth) = 240;
    nvtest::writable(GameState::screenHeight) = nvtest::writable(GameState::viewHeight) = 320;
    GameState::pendingTransition = Transition{0};
    nvtest::writable(GameState::transitionArmed) = 0;
    nvtest::writable(GameState::loadingPictures) = 0;
    nvtest::writable(GameState::skipWorldLogic) = 0;
    GameState::introShown = GameState::optionsMissing = 0;
    nvtest::writable(GameState::dialogReturnState) = 0;
    GameState::halfSecondCount = 1;
  }
  // Releases the canvas and pictures before releaseStatics, then restores the statics other
  // fixtures expect, such as state 254 and zero sizes.
  void TearDown() override {
    MainCanvas::instance.release();
    nvtest::writable(GameState::splashImage).release();
    nvtest::writable(GameState::backImage).release();
    nvtest::writable(GameState::backGraphics).release();
    MainCanvas::releaseStatics();
    nvtest::writable(GameState::gameState) = 254;
    GameState::splashStep = 0;
    GameState::pendingTransition = Transition{0};
    nvtest::writable(GameState::transitionArmed) = 0;
    GameState::pendingKey = GameState::noKey;
    nvtest::writable(GameState::screenWidth) = nvtest::writable(GameState::screenHeight) =
        nvtest::writable(GameState::viewWidth) = nvtest::writable(GameState::viewHeight) = 0;
    gamelib::LangInfo::releaseInstance();
  }

  // A fresh 240 x 320 target for each test; the checks sample its middle, (120, 160), and the
  // point (1, 100).
  DImagePtr screen = DImage::createImage(240, 320);
};

// Three paints that each do nothing: one in state 255, one with no graphics context, one while
// pictures are loading. Transition 3 stays pending throughout, yet transitionArmed stays 0 and the
// middle pixel stays blank.
TEST_F(StateMachineTest, NothingIsPaintedWhileShutDownLoadingOrWithoutAContext) {
  const uint32_t blank = ImagePixels(screen).at(120, 160);
  GameState::pendingTransition = Transition{3};
  nvtest::writable(GameState::gameState) = 255;
  StateMachine::paint(screen->getGraphics());
  nvtest::writable(GameState::gameState) = 3;
  StateMachine::paint(nullptr);
  nvtest::writable(GameState::loadingPictures) = 1;
  StateMachine::paint(screen->getGraphics());
  EXPECT_EQ(GameState::transitionArmed, 0);
  EXPECT_EQ(ImagePixels(screen).at(120, 160), blank);
}

// Any request shows the pressed-in wait box, and arms it; an unknown one
// is then dropped, so that no wait box stays on the screen.
TEST_F(StateMachineTest, AFrameWithARequestShowsThePressedInWaitBox) {
  nvtest::writable(GameState::gameState) = 254;
  // An unknown request while in state 254, which still shows the wait box.
  GameState::pendingTransition = Transition{9};
  StateMachine::paint(screen->getGraphics());
  EXPECT_EQ(GameState::transitionArmed, 1);
  const ImagePixels box(screen);
  EXPECT_EQ(box.at(120, 160), through565(0xB2003E));
  // Pressed in: dark outline, light top and left edges.
  const int32_t letters = LanguageTexts::getText(130)->length();
  const int32_t left = 120 - GameState::textCharWidth * letters / 2 - 8;
  const int32_t right = left + GameState::textCharWidth * letters + 15;
  const int32_t top = 160 - GameState::textLineHeight / 2 - 4;
  const int32_t bottom = top + GameState::textLineHeight + 7;
  // Two pixels in from each corner: light on the left and top edges, dark on the right and bottom,
  // which is how the box looks pressed in.
  EXPECT_EQ(box.at(left, top + 2), through565(0xBEBCBC));
  EXPECT_EQ(box.at(left + 2, top), through565(0xBEBCBC));
  EXPECT_EQ(box.at(right, top + 2), through565(0x424242));
  EXPECT_EQ(box.at(left + 2, bottom), through565(0x424242));
  // The unknown transition is dropped, so both the request and its arming clear and no wait box is
  // left behind.
  StateMachine::runPendingTransition();
  EXPECT_EQ(GameState::pendingTransition, Transition{0});
  EXPECT_EQ(GameState::transitionArmed, 0);
}

TEST_F(StateMachineTest, TheMapScreenTransitionNeedsTheInstance) {
  GameState::pendingTransition = Transition{3};
  nvtest::writable(GameState::transitionArmed) = 1;
  // An armed map-screen transition with no MainCanvas instance throws NullPointer instead of being
  // skipped.
  EXPECT_EQ(codeOf([] { StateMachine::runPendingTransition(); }), qel::lang::ExceptionCode::NullPointer);
}

TEST_F(StateMachineTest, SplashKeysAreSwallowedAndAdvanceOnlyStepFive) {
  nvtest::writable(GameState::gameState) = 0;
  // Key 53 is consumed at every step, but only step 5 moves on, to 6; steps 4 and 6 keep their
  // value.
  for (int8_t step : {4, 5, 6}) {
    GameState::splashStep = step;
    StateMachine::update(53);
    EXPECT_EQ(GameState::pendingKey, GameState::noKey);
    EXPECT_EQ(GameState::splashStep, step == 5 ? 6 : step);
  }
}

TEST_F(StateMachineTest, ADialogOverADialogKeepsTheStateUnderTheFirst) {
  // Gives the window texts, a hot zone and a ticker, so the test can see what entering the dialog
  // clears.
  nvtest::writable(DialogWindow::titleText) = new qel::lang::DshortArray(4);
  DialogWindow::bodyText = new qel::lang::DshortArray(10);
  nvtest::writable(GameState::gameState) = 3;
  KeyInput::setHotZone(4, 0, 0, 10, 10);
  GameState::tickerText = new qel::lang::DshortArray(3);
  DialogWindow::backdropPending = 0;
  // The first window moves the state from 3 to 2, remembers 3, clears hot zones and ticker, and
  // asks for the screen under it to be kept.
  DialogWindow::enterDialog();
  EXPECT_EQ(GameState::gameState, 2);
  EXPECT_EQ(GameState::dialogReturnState, 3);
  EXPECT_EQ(KeyInput::hotZoneAt(5, 5), -1);
  EXPECT_FALSE(GameState::tickerText);
  EXPECT_EQ(DialogWindow::ready, 1) << "the window is laid out";
  EXPECT_EQ(DialogWindow::backdropPending, 1) << "the screen under it is still to be kept";
  // Clears both flags and opens a second window from state 2. The return state stays 3 rather than
  // becoming 2, and no new backdrop is requested.
  nvtest::writable(DialogWindow::ready) = DialogWindow::backdropPending = 0;
  DialogWindow::enterDialog();
  EXPECT_EQ(GameState::dialogReturnState, 3);
  EXPECT_EQ(DialogWindow::ready, 1);
  EXPECT_EQ(DialogWindow::backdropPending, 0) << "the first window's backdrop is kept";
  // Clears the dialog's texts so later tests start without a window.
  DialogWindow::resetDialog();
}

// The splash pictures, and what the screens read, come from a real archive.
class SplashTest : public StateMachineTest {
protected:
  void SetUp() override {
    StateMachineTest::SetUp();
    // The pictures have sizes the steps can be told apart by: the logos are 4 wide, the title 8,
    // and pic2 200.
    folder.addEntry("prov.png", solidPng(4, 4, 0x00FF00));
    folder.addEntry("logo2.png", solidPng(4, 4, 0x0000FF));
    folder.addEntry("title.png", solidPng(8, 8, 0xFF0000));
    folder.addEntry("pic2.png", solidPng(200, 10, 0xFFFFFF));
    // The device's font, for the language screen.
    for (const char* name : {"game_0", "game_0.png"}) {
      const nv::demodata::ArchiveEntry* font = nvtest::demoData().find(std::string("240x320/") + name);
      folder.addEntry(name, std::string(font->data.begin(), font->data.end()));
    }
    folder.openArchive();
    // State 0 is the splash that advanceSplash works in.
    nvtest::writable(GameState::gameState) = 0;
  }

  // Steps until the splash painter has to move on, or 30 times.
  void advanceToPainterStep() {
    // Stops at the first odd step from 7 up, where the splash waits for its painter. The cap of 30
    // ends the loop if that step is never reached.
    for (int i = 0; i < 30 && !(GameState::splashStep >= 7 && (GameState::splashStep & 1)); ++i)
      StateMachine::advanceSplash();
  }

  GameFolder folder;
};

// Each state's painter shows what it keeps: the splash without its picture a
// grey view, level play its scene picture, a window the frame kept under it,
// the map screen and the best results their composed back picture, the
// language screen a black screen around its panel.
TEST_F(SplashTest, EachStatePaintsItsScreen) {
  constexpr uint32_t kept = 0x3060A0;
  const auto keptPicture = [] {
    DImagePtr picture = DImage::createImage(240, 320);
    const qel::lcdui::DGraphicsPtr g = picture->getGraphics();
    g->setColor(kept);
    g->fillRect(0, 0, 240, 320);
    return picture;
  };
  struct Case {
    uint8_t state;
    void (*prepare)(const DImagePtr& picture);
    uint32_t shown;
  };
  // The splash at step 3 has no picture and shows grey. The language screen shows black at (1,
  // 100), outside its panel. The other states show the kept picture.
  const Case cases[] = {
      {0, [](const DImagePtr&) { GameState::splashStep = 3; }, 0xC0C0C0},
      {1,
       [](const DImagePtr& picture) {
         WorldState::trailImage = picture;
         WorldState::trailGraphics = picture->getGraphics();
       },
       kept},
      {2,
       [](const DImagePtr& picture) {
         nvtest::writable(GameState::backGraphics) = picture->getGraphics();
         nvtest::writable(GameState::dialogReturnState) = 3;
         nvtest::writable(DialogWindow::ready) = 1;
         nvtest::writable(DialogWindow::noFrame) = 1;
         DialogWindow::bodyText = new qel::lang::DshortArray(0);
       },
       kept},
      {3,
       [](const DImagePtr& picture) {
         nvtest::writable(GameState::backImage) = picture;
         nvtest::writable(GameState::backGraphics) = picture->getGraphics();
         nvtest::writable(GameState::mapFullRepaint) = 0;
       },
       kept},
      {4,
       [](const DImagePtr& picture) {
         nvtest::writable(GameState::backImage) = picture;
         nvtest::writable(GameState::backGraphics) = picture->getGraphics();
         GameTables::bestResults = new qel::util::DVector(2);
         nvtest::writable(GameState::bestResultsRepaint) = 0;
         GameState::winnerRow = -1;
       },
       kept},
      {5,
       [](const DImagePtr&) {
         gamelib::ScreenCanvas::loadFonts(u"");
         gamelib::ScreenCanvas::screenWidth = 240;
         gamelib::ScreenCanvas::screenHeight = 320;
       },
       0x000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.state));
    // White first, so a painter that draws nothing shows up as a wrong colour.
    const qel::lcdui::DGraphicsPtr blank = screen->getGraphics();
    blank->setColor(0xFFFFFFu);
    blank->fillRect(0, 0, 240, 320);
    nvtest::writable(GameState::gameState) = c.state;
    c.prepare(keptPicture());
    StateMachine::paint(screen->getGraphics());
    EXPECT_EQ(ImagePixels(screen).at(1, 100), through565(c.shown));
    // Every picture, table and font a case set up is released before the next case.
    WorldState::trailImage.release();
    WorldState::trailGraphics.release();
    nvtest::writable(GameState::backImage).release();
    nvtest::writable(GameState::backGraphics).release();
    GameTables::bestResults.release();
    DialogWindow::resetDialog();
    gamelib::ScreenCanvas::releaseFonts();
  }
}

TEST_F(SplashTest, TheLogoWaitsForAHalfSecondThenDropsBothPictures) {
  GameState::splashStep = 1;
  // Step 1 loads a 4-wide logo and jumps to step 4; step 4 loads the 8-wide title and moves to 5.
  StateMachine::advanceSplash();
  ASSERT_TRUE(GameState::splashImage);
  EXPECT_EQ(GameState::splashImage->getWidth(), 4);
  EXPECT_EQ(GameState::splashStep, 4);
  StateMachine::advanceSplash();
  ASSERT_TRUE(GameState::backImage);
  EXPECT_EQ(GameState::backImage->getWidth(), 8);
  EXPECT_EQ(GameState::splashStep, 5);

  // Step 5 waits while halfSecondCount is 1. At 2 it moves to 6, drops both pictures and resets
  // the count to 1.
  StateMachine::advanceSplash();
  EXPECT_EQ(GameState::splashStep, 5);
  GameState::halfSecondCount = 2;
  StateMachine::advanceSplash();
  EXPECT_EQ(GameState::splashStep, 6);
  EXPECT_FALSE(GameState::splashImage);
  EXPECT_FALSE(GameState::backImage);
  EXPECT_EQ(GameState::halfSecondCount, 1);
}

TEST_F(SplashTest, MissingLogosGoStraightOnAndOddStepsWaitForThePainter) {
  // With the archive closed no logo loads, so the steps run straight from 1 to 7 and stay there.
  qel::io::DArchive::close();
  GameState::splashStep = 1;
  advanceToPainterStep();
  EXPECT_EQ(GameState::splashStep, 7);
  EXPECT_FALSE(GameState::splashImage);
  StateMachine::advanceSplash();
  EXPECT_EQ(GameState::splashStep, 7);
}

TEST_F(SplashTest, StepTenLaysTheScreenOutAroundTheTitlePicture) {
  // Read before step 10, because step 10 shifts the map places and points in place by the layout
  // offset.
  const int32_t placeX = GameTables::mapPlaces->at(0)->at(0);
  const int32_t placeY = GameTables::mapPlaces->at(0)->at(1);
  const int32_t pointX = GameTables::mapPoints->at(0)->at(0);
  const int32_t titleH = GameTables::spriteTable->at(SpriteRows::spriteTitle)->at(3);
  const int32_t topH = GameTables::spriteTable->at(SpriteRows::spriteTopBar)->at(3);
  const int32_t bottomH = GameTables::spriteTable->at(SpriteRows::spriteBottomBar)->at(3);
  GameState::splashStep = 10;
  StateMachine::advanceSplash();
  EXPECT_EQ(GameState::splashStep, 11);
  EXPECT_EQ(GameTables::spriteTable->at(SpriteRows::spriteTitle)->at(2), 200);
  // 20 is (240 - 200) / 2, which centres the 200-wide title, just as layoutY centres it between
  // the top and bottom bars.
  EXPECT_EQ(GameState::layoutX, 20);
  EXPECT_EQ(GameState::layoutY, ((320 - titleH - topH) >> 1) + topH);
  EXPECT_EQ(GameState::layoutBottom, 320 - bottomH);
  EXPECT_EQ(GameTables::mapPlaces->at(0)->at(0), placeX + 20);
  EXPECT_EQ(GameTables::mapPlaces->at(0)->at(1), placeY + GameState::layoutY);
  EXPECT_EQ(GameTables::mapPoints->at(0)->at(0), pointX + 20);
  EXPECT_EQ(GameState::mapPlace, 0);
  EXPECT_EQ(GameState::cursorTargetX, placeX + 20);
  EXPECT_EQ(GameState::cursorTargetY, placeY + GameState::layoutY);
}

TEST_F(SplashTest, LaterStepsMakeTheBackImageAndLoadTheGame) {
  // Zeroed so that step 18 has to set them.
  nvtest::writable(WorldState::visibleColumns) = nvtest::writable(WorldState::visibleRows) = 0;
  GameState::splashStep = 18;
  StateMachine::advanceSplash();
  ASSERT_TRUE(GameState::backImage);
  EXPECT_EQ(GameState::backImage->getWidth(), 240);
  EXPECT_EQ(GameState::backImage->getHeight(), 320);
  EXPECT_TRUE(GameState::backGraphics);
  // With cellSize 24 this gives 240 / 24 = 10 columns and, rounding down, 320 / 24 = 13 rows.
  EXPECT_EQ(WorldState::visibleColumns, 240 / GameState::cellSize) << "the map's scale";
  EXPECT_EQ(WorldState::visibleRows, 320 / GameState::cellSize);

  GameState::splashStep = 22;
  // Step 22 needs the MainCanvas instance and throws NullPointer without one.
  EXPECT_EQ(codeOf([] { StateMachine::advanceSplash(); }), qel::lang::ExceptionCode::NullPointer);
  MainCanvas::instance = new MainCanvas();
  // Cleared so that the load at step 22 can be seen to refill it.
  GameTables::persons[0] = nullptr;
  StateMachine::advanceSplash();
  EXPECT_EQ(GameState::splashStep, 23);
  EXPECT_TRUE(GameState::sounds) << "the start-up load";
  EXPECT_TRUE(GameTables::persons[0]);
  // The loaded sounds are released and the pointer cleared, so they do not outlive the test.
  GameState::sounds->release();
  GameState::sounds.release();
}

}  // namespace
