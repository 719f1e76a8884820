/*
 * Tests the state machine's per-frame key dispatch, its deferred screen transitions and the step
 * that follows the splash, all through shared static game state. Each test sets GameState,
 * WorldState and DialogWindow fields by hand, using nvtest::writable where a field is otherwise
 * read-only. It then calls StateMachine::update, runPendingTransition, paint or advanceSplash and
 * checks the fields that call changed. A transition takes two calls: a request runs only after
 * paint has armed it, so the wait box is on screen for at least one frame first. Loops reset every
 * field they touch before each case, because static state carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include "nvx/src/game/StateMachine.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/screens/Ticker.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/windows/DialogWindow.h"
#include "tests/projects/nvx/screens/menus/MenusFixture.h"
#include "tests/projects/nvx/world/DemoLevels.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"

namespace nvx {
namespace {

// The state machine over the game's own screens, just after the splash.
using StateScreensTest = MenusTest;

// Table-driven: each case puts the machine in one state, feeds one key and checks that the state's
// handler acted. The first two cases differ only in skipWorldLogic. With 1 the police offset stays
// at its reset value of 1000. With 0 world logic runs and moves it.
TEST_F(StateScreensTest, UpdatesGoToTheCurrentStateWithTheKeyPending) {
  struct Case {
    const char* what;
    uint8_t state;
    uint8_t skipWorldLogic;
    int32_t key;
    // prepare runs before the state is forced, and handled judges the outcome after update.
    void (*prepare)();
    bool (*handled)();
  };
  const Case cases[] = {
      {"level play without a crew leaves for the map",
       GameState::stateLevel,
       1,
       KeyInput::softKeyLeft,
       [] {},
       [] { return GameState::pendingTransition == Transition{3} && WorldState::policeOffset == 1000; }},
      {"while planning the vehicle stands by too",
       GameState::stateLevel,
       0,
       KeyInput::softKeyLeft,
       [] {},
       [] { return GameState::pendingTransition == Transition{3} && WorldState::policeOffset != 1000; }},
      {"a window moves its selection",
       GameState::stateDialog,
       0,
       '8',
       [] { GameDialogs::showMainMenu(); },
       [] { return DialogWindow::dialogId == WindowId{22} && DialogWindow::selection == 1; }},
      {"the map screen starts its message line",
       GameState::stateMapScreen,
       0,
       KeyInput::softKeyRight,
       [] {},
       [] { return GameState::tickerRunning == 1; }},
      {"the best results go back to the main menu",
       GameState::stateBestResults,
       0,
       KeyInput::softKeyLeft,
       [] { GameState::winnerRow = -1; },
       [] { return GameState::gameState == GameState::stateDialog && DialogWindow::dialogId == WindowId{22}; }},
      {"the language screen moves to the next language",
       GameState::stateLanguage,
       0,
       '8',
       [] {},
       [] { return GameState::languageIndex == 1; }},
      {"nothing in another state", 255, 0, '8', [] {}, [] { return GameState::gameState == 255; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets the state and the fields below before every case, since each update leaves its
    // changes in static state.
    nvtest::writable(GameState::gameState) = GameState::stateSplash;
    // An empty crew with no selected person sends both level cases down the leave-for-map path,
    // which requests transition 3.
    GameTables::activePersons->removeAllElements();
    WorldState::selectedPerson = nullptr;
    WorldState::phase = VanPhase::walk;
    GameState::pendingTransition = Transition{0};
    nvtest::writable(WorldState::policeOffset) = 1000;
    nvtest::writable(GameState::tickerRunning) = 0;
    GameState::languageIndex = 0;
    c.prepare();
    // The dialog case keeps the state that showMainMenu set when it opened window 22, and forcing
    // it here would skip that. Every other case forces its state, including 255, which no handler
    // owns, so update must leave it unchanged.
    if (c.state != GameState::stateDialog) nvtest::writable(GameState::gameState) = c.state;
    nvtest::writable(GameState::skipWorldLogic) = c.skipWorldLogic;
    StateMachine::update(c.key);
    EXPECT_TRUE(c.handled());
  }
  // Clears the request and ticker left by the cases so that later tests start without them.
  GameState::pendingTransition = Transition{0};
  nvtest::writable(GameState::tickerRunning) = 0;
  Ticker::clearTicker();
}

// On its own, runPendingTransition leaves an unarmed request waiting. One paint arms it, and the
// next call switches to the map screen (request 3) and clears both the request and the arm flag.
TEST_F(StateScreensTest, ATransitionRunsOnlyAfterAFrameShowedTheWaitBox) {
  // An off-screen 240x320 image, used only to give paint a Graphics object to draw on.
  const qel::lcdui::DImagePtr screen = qel::lcdui::DImage::createImage(240, 320);
  GameState::pendingTransition = Transition{3};
  StateMachine::runPendingTransition();
  EXPECT_EQ(GameState::gameState, GameState::stateSplash);
  StateMachine::paint(screen->getGraphics());
  EXPECT_EQ(GameState::transitionArmed, 1);
  StateMachine::runPendingTransition();
  EXPECT_EQ(GameState::gameState, GameState::stateMapScreen);
  EXPECT_EQ(GameState::pendingTransition, Transition{0});
  EXPECT_EQ(GameState::transitionArmed, 0);
}

// Forces the arm flag so each request runs at once, then checks the resulting state, whether level
// play runs or plans, and that only request 4 clears winnerRow. Request 9 matches no screen, so
// the state stays at splash, yet the request is still cleared.
TEST_F(StateScreensTest, ArmedTransitionsReachTheirScreens) {
  GameState::difficulty = Difficulty{0};
  // A demo level and one crew member in activePersons let requests 1 and 2 enter level play.
  startDemoLevel(1);
  GameTables::activePersons->addElement(GameTables::persons[1]);
  struct Case {
    uint8_t transition;
    uint8_t state;
    // Expected: level play running (1), planning (0), or no level play (-1).
    int running;
  };
  for (const Case& c : {Case{1, GameState::stateLevel, 1},
                        Case{2, GameState::stateLevel, 0},
                        Case{3, GameState::stateMapScreen, -1},
                        Case{4, GameState::stateBestResults, -1},
                        Case{9, GameState::stateSplash, -1}}) {
    SCOPED_TRACE(int(c.transition));
    nvtest::writable(GameState::gameState) = GameState::stateSplash;
    GameState::winnerRow = 2;
    GameState::pendingTransition = static_cast<Transition>(c.transition);
    nvtest::writable(GameState::transitionArmed) = 1;
    StateMachine::runPendingTransition();
    EXPECT_EQ(GameState::gameState, c.state);
    // skipWorldLogic is checked only for the two level requests, and a value of -1 leaves it
    // unchecked.
    if (c.running >= 0) {
      EXPECT_EQ(GameState::skipWorldLogic, c.running);
    }
    EXPECT_EQ(GameState::winnerRow, c.transition == 4 ? -1 : 2) << "the best results only shown";
    // An unknown request is dropped, so no wait box stays on the screen.
    EXPECT_EQ(GameState::pendingTransition, Transition{0});
    EXPECT_EQ(GameState::transitionArmed, 0);
  }
}

// advanceSplash at step 26 opens one of three windows. Window 48 (the start question) opens when
// the intro has not been shown. Window 22 (the main menu) opens when it has and the options exist.
// Window 21 (the first-run text) opens when the intro has been shown but the options are missing.
// Only that last case rewrites the winner record to its 90-byte default and clears optionsMissing.
TEST_F(StateScreensTest, AfterTheSplashComesTheQuestionThenTheMenuOrTheFirstRunText) {
  struct Case {
    uint8_t introShown, optionsMissing;
    int window;
    uint8_t optionsMissingAfter;
  };
  for (const Case& c : {Case{0, 1, 48, 1}, Case{1, 0, 22, 0}, Case{1, 1, 21, 0}}) {
    SCOPED_TRACE(c.window);
    // A 3-byte winner record shows whether the first-run path replaced it.
    writeRecord(u"winner", {1, 2, 3});
    GameState::introShown = c.introShown;
    GameState::optionsMissing = c.optionsMissing;
    // A small splash image that the test can watch advanceSplash release.
    nvtest::writable(GameState::splashImage) = qel::lcdui::DImage::createImage(2, 2);
    nvtest::writable(GameState::gameState) = GameState::stateSplash;
    GameState::splashStep = 26;
    StateMachine::advanceSplash();
    EXPECT_EQ(GameState::gameState, GameState::stateDialog);
    EXPECT_EQ(static_cast<int>(DialogWindow::dialogId), c.window);
    EXPECT_EQ(recordOf(u"winner").size(), c.window == 21 ? 90u : 3u) << "the first run resets the best results";
    EXPECT_EQ(GameState::introShown, 1);
    EXPECT_EQ(GameState::optionsMissing, c.optionsMissingAfter);
    EXPECT_EQ(GameState::splashStep, 25) << "the title screen painted again under the window";
    EXPECT_FALSE(GameState::splashImage);
  }
}

}  // namespace
}  // namespace nvx
