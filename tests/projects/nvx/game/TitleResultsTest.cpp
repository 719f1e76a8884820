/*
 * Tests how DialogResults::dispatchDialogResult turns the closing of each title-menu window into
 * the next window, state or transition, and what it stores. The fixture's close helper opens a
 * window with a given id, sets its result and dispatches, so every case follows the same path. A
 * list choice is a DShort item id, a text answer is a DString, and a cancel is null. Other tests
 * drive key sequences through StateMachine::update and check the records that GameStore writes for
 * options, saves and best results.
 */
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "lang/DShort.h"
#include "lang/DString.h"
#include "nvx/src/game/DialogResults.h"
#include "nvx/src/game/NightvaultGame.h"
#include "nvx/src/game/StateMachine.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"
#include "tests/projects/nvx/screens/menus/MenusFixture.h"
#include "tests/projects/nvx/world/DemoLevels.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"

namespace nvx {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies a short array into a vector so the ids compare and print element by element. A null array
// gives an empty vector.
std::vector<int> idsOf(const qel::lang::DshortArrayPtr& ids) {
  if (!ids) return {};
  return std::vector<int>(ids->data(), ids->data() + ids->length());
}

// The same copy for glyph text, so that two texts compare glyph by glyph.
std::vector<int> glyphs(const qel::lang::DshortArrayPtr& text) {
  if (!text) return {};
  return std::vector<int>(text->data(), text->data() + text->length());
}

// Builds results in the form the dispatcher receives them: a boxed short for a list item, or a
// string for a text answer.
qel::lang::DObjectPtr item(int16_t id) { return new qel::lang::DShort(id); }
qel::lang::DObjectPtr text(const char16_t* t) { return new qel::lang::DString(t); }

class TitleResultsTest : public MenusTest {
protected:
  // A window of the title menus closed with the result.
  void close(int32_t dialogId, const qel::lang::DObjectPtr& result) {
    // The remaining window arguments are the same for every case, so only the id and the result
    // vary.
    DialogWindow::openDialog(
        static_cast<WindowId>(dialogId), nullptr, 1, nullptr, new qel::lang::DshortArray(1, 0, 126), 129);
    DialogWindow::result = result;
    DialogResults::dispatchDialogResult();
  }
};

// What each choice of the title menus opens or starts, and what it stores.
TEST_F(TitleResultsTest, EachTitleMenuChoiceLeadsToItsNextWindowOrState) {
  // Each case gives the window id, its result, a setup step, the expected next window, its item
  // ids where listed, and the expected state and transition.
  struct Case {
    const char* what;
    int32_t dialog;
    qel::lang::DObjectPtr result;
    std::function<void()> before;
    int32_t nextDialog;  // -1: no window is open afterwards
    std::vector<int> items;
    int32_t state;
    int32_t transition;
  };
  const int dialogState = GameState::stateDialog;
  // Notable outcomes: new game opens window 37 when nothing is saved and window 27 over a save.
  // Unknown item 999 leaves no window and returns to splash. The third best-results entry requests
  // transition 4 while staying in the dialog state.
  const Case cases[] = {
      {"new game, nothing saved",
       22,
       item(200),
       [] { GameState::saveExists = 0; },
       37,
       {201, 195, 196, 197},
       dialogState,
       0},
      {"new game over a saved one", 22, item(200), [] { GameState::saveExists = 1; }, 27, {193, 194}, dialogState, 0},
      {"best results", 22, item(203), [] {}, 45, {214, 215}, dialogState, 0},
      {"best results with the third entry",
       22,
       item(203),
       [] { nvtest::writable(GameState::bestResultsExtra) = 1; },
       45,
       {214, 215, 216},
       dialogState,
       0},
      {"options", 22, item(208), [] {}, 4, {212, -2, -1}, dialogState, 0},
      {"help", 22, item(209), [] {}, 0, {}, dialogState, 0},
      {"info", 22, item(210), [] {}, 21, {}, dialogState, 0},
      {"about", 22, item(202), [] {}, 21, {}, dialogState, 0},
      {"info picture", 22, item(301), [] {}, 21, {}, dialogState, 0},
      {"an unknown item", 22, item(999), [] {}, -1, {}, GameState::stateSplash, 0},
      {"info closed", 21, text(u"126"), [] {}, 22, {}, dialogState, 0},
      {"options closed", 4, text(u"true;true;true;"), [] {}, 22, {}, dialogState, 0},
      {"continue refused: new game", 27, item(194), [] {}, 37, {201, 195, 196, 197}, dialogState, 0},
      {"difficulty list cancelled", 37, nullptr, [] {}, -1, {}, GameState::stateSplash, 0},
      {"show the best results", 45, item(214), [] {}, -1, {}, GameState::stateBestResults, 0},
      {"reset the best results", 45, item(215), [] {}, -1, {}, GameState::stateBestResults, 0},
      {"the third best-results entry", 45, item(216), [] {}, -1, {}, dialogState, 4},
      {"best-results menu cancelled", 45, nullptr, [] {}, 22, {}, dialogState, 0},
      {"start question answered no", 48, text(u"127"), [] {}, 22, {}, dialogState, 0},
      {"start question on the first run",
       48,
       text(u"127"),
       [] { GameState::optionsMissing = 1; },
       21,
       {},
       dialogState,
       0},
      {"help closed", 0, text(u"126"), [] {}, -1, {}, GameState::stateSplash, 0},
  };
  // Resets the state, the transition and the three flags before every case, since each dispatch
  // and setup step leaves them changed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nvtest::writable(GameState::gameState) = GameState::stateSplash;
    GameState::pendingTransition = Transition{0};
    GameState::saveExists = 0;
    nvtest::writable(GameState::bestResultsExtra) = 0;
    GameState::optionsMissing = 0;
    c.before();
    close(c.dialog, c.result);
    EXPECT_EQ(GameState::gameState, c.state);
    EXPECT_EQ(static_cast<int>(GameState::pendingTransition), c.transition);
    // When a window follows, it must return to splash once closed. Its item list is compared only
    // where the case gives items.
    if (c.nextDialog >= 0) {
      EXPECT_EQ(static_cast<int>(DialogWindow::dialogId), c.nextDialog);
      EXPECT_EQ(GameState::dialogReturnState, GameState::stateSplash);
      if (!c.items.empty()) {
        EXPECT_EQ(idsOf(DialogWindow::itemIds), c.items);
      }
    }
  }
}

// About (202) opens window 21, whose body is text 144 formatted with two parameters and whose
// title is text 202. The expected body is built the same way and compared glyph by glyph.
TEST_F(TitleResultsTest, AboutShowsTheVersionAndTheSupportAddress) {
  close(22, item(202));
  ASSERT_EQ(DialogWindow::dialogId, WindowId{21});
  qel::lang::DObjectArrayPtr params = new qel::lang::DObjectArray(2);
  params->at(0) = new qel::lang::DString(u"v1.1");
  params->at(1) = new qel::lang::DString(u"help@nv.invalid");
  EXPECT_EQ(glyphs(DialogWindow::bodyText), glyphs(BitmapText::formatText(144, params)));
  EXPECT_EQ(glyphs(DialogWindow::titleText), glyphs(LanguageTexts::getText(202)));
}

// Exit (211) sets GameLib's exiting flag. closeKeepsWork still reports false, even with saveOnExit
// set and a save present.
TEST_F(TitleResultsTest, ExitFromTheMainMenuEndsWithoutSavingTheLevelInProgress) {
  GameState::saveOnExit = 1;
  GameState::saveExists = 1;
  close(22, item(211));
  EXPECT_TRUE(gamelib::GameLib::exiting);
  EXPECT_FALSE(NightvaultGame().closeKeepsWork());
}

// In the options window (4), the first key 5 stops the title music and the second starts it again.
// The later keys leave both volumes at 32 before the left soft key closes back to the main menu.
// The stored record holds the 16 option flags followed by the two volumes. loadOptions then
// restores both volumes over the 64 and 0 set just before.
TEST_F(TitleResultsTest, OptionsChosenByKeysAreStoredAndReadBack) {
  GameState::sounds->setSfxVolume(30);
  GameState::sounds->setMusicVolume(50);
  GameState::sounds->play(GameDialogs::titleMusic, true, 0);
  close(22, item(208));
  ASSERT_EQ(DialogWindow::dialogId, WindowId{4});
  // The switch off stops the music; on again, it starts once more.
  StateMachine::update('5');
  EXPECT_FALSE(playing(GameDialogs::titleMusic));
  StateMachine::update('5');
  EXPECT_TRUE(playing(GameDialogs::titleMusic));
  StateMachine::update('8');
  StateMachine::update('6');
  StateMachine::update('8');
  StateMachine::update('4');
  StateMachine::update('4');
  StateMachine::update(KeyInput::softKeyLeft);
  EXPECT_EQ(DialogWindow::dialogId, WindowId{22});

  // The expected flags are read from the options table as it stands after the keys, so the test
  // need not know which flags the keys changed.
  std::vector<uint8_t> expected(16, 0);
  for (int i = 0; i < 16; ++i) expected[i] = GameTables::options->at(i) ? 1 : 0;
  expected.push_back(32);
  expected.push_back(32);
  EXPECT_EQ(recordOf(u"option"), expected);

  GameState::sounds->setSfxVolume(64);
  GameState::sounds->setMusicVolume(0);
  GameStore::loadOptions();
  EXPECT_EQ(GameState::sounds->sfxVolume(), 32);
  EXPECT_EQ(GameState::sounds->musicVolume(), 32);
}

// Saves a game with difficulty 1, level 9, 5000 money and 2 retries, then saves a level state
// holding 4321 money. It clears those fields and takes continue (193) from window 27. All four
// values come back, with money taken from the level state, and transition 3 is requested.
TEST_F(TitleResultsTest, ContinueLoadsTheSavedGameAndTheLevelInProgressForTheMapScreen) {
  GameState::difficulty = Difficulty{1};
  GameState::levelNumber = 9;
  GameState::money = 5000;
  GameState::retriesLeft = 2;
  GameStore::saveGame();
  ASSERT_TRUE(loadDemoLevel(9));
  GameState::money = 4321;
  // The level state is saved after the game with different money, so the test can tell which
  // record the loaded money came from.
  GameStore::saveLevelState();

  GameState::difficulty = Difficulty{0};
  GameState::levelNumber = -1;
  GameState::money = 0;
  GameState::retriesLeft = 3;
  GameState::saveExists = 1;
  close(22, item(200));
  ASSERT_EQ(DialogWindow::dialogId, WindowId{27});
  close(27, item(193));
  EXPECT_EQ(GameState::difficulty, Difficulty{1});
  EXPECT_EQ(GameState::levelNumber, 9);
  EXPECT_EQ(GameState::retriesLeft, 2);
  // The level in progress holds the money of the plan being made.
  EXPECT_EQ(GameState::money, 4321);
  EXPECT_EQ(GameState::pendingTransition, Transition{3});
}

// Each difficulty item from window 37 sets the difficulty, first level and money. Item 201 gives
// -1, level 1 and 50. The other three items give 0 to 2, level 7 and 4000. Every start writes an
// 11-byte save1 record whose identity must be nonzero and different for each start.
TEST_F(TitleResultsTest, ADifficultyStartsANewGameFromItsFirstLevel) {
  struct Case {
    int16_t item;
    int difficulty;
    int level;
    int money;
  };
  const Case cases[] = {{201, -1, 1, 50}, {195, 0, 7, 4000}, {196, 1, 7, 4000}, {197, 2, 7, 4000}};
  std::set<std::vector<uint8_t>> identities;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    nvtest::writable(GameState::gameState) = GameState::stateSplash;
    GameState::pendingTransition = Transition{0};
    close(37, item(c.item));
    EXPECT_EQ(static_cast<int>(GameState::difficulty), c.difficulty);
    EXPECT_EQ(GameState::levelNumber, c.level);
    EXPECT_EQ(GameState::money, c.money);
    EXPECT_EQ(GameState::pendingTransition, Transition{3});
    // Each game saved with an identity of its own, never 0.
    const std::vector<uint8_t> saved = recordOf(u"save1");
    ASSERT_EQ(saved.size(), 11u);
    // The identity is taken from the last four bytes of the record.
    const std::vector<uint8_t> identity(saved.end() - 4, saved.end());
    EXPECT_NE(identity, std::vector<uint8_t>(4));
    // insert returns false for an identity already seen, which fails the test.
    EXPECT_TRUE(identities.insert(identity).second);
  }
}

// Answer 126 to the start question (48) turns the sound on, starts the title music and opens the
// main menu.
TEST_F(TitleResultsTest, TheStartQuestionAnsweredYesTurnsTheSoundOnAndTheMenuMusicPlays) {
  GameState::sounds->setEnabled(false);
  close(48, text(u"126"));
  EXPECT_TRUE(GameState::sounds->isEnabled());
  EXPECT_TRUE(playing(GameDialogs::titleMusic));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{22});
}

// Answer 127 on a first run opens window 21 with text 1, writes the 90-byte default winner table
// and clears optionsMissing. Closing that window then leads to the main menu.
TEST_F(TitleResultsTest, TheFirstRunShowsTheInformationOverANewDefaultTable) {
  GameState::optionsMissing = 1;
  close(48, text(u"127"));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{21});
  EXPECT_EQ(glyphs(DialogWindow::bodyText), glyphs(LanguageTexts::getText(1)));
  EXPECT_EQ(recordOf(u"winner").size(), 90u);
  EXPECT_EQ(GameState::optionsMissing, 0);
  close(21, text(u"126"));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{22});
}

// A window over another screen goes back to it when no handler acts, with
// its list flags and the pending key cleared.
TEST_F(TitleResultsTest, AWindowNoHandlerActsOnReturnsToTheScreenUnderIt) {
  // The team window is opened over the map screen with plainList set, and plainList stays set
  // while it is open. A null result with no handler acting then restores the map screen and clears
  // plainList, noFrame and the pending key.
  nvtest::writable(GameState::gameState) = GameState::stateMapScreen;
  nvtest::writable(DialogWindow::plainList) = 1;
  GameDialogs::showTeam();
  EXPECT_EQ(GameState::gameState, GameState::stateDialog);
  EXPECT_EQ(DialogWindow::plainList, 1);
  DialogWindow::result = nullptr;
  GameState::pendingKey = '5';
  DialogResults::dispatchDialogResult();
  EXPECT_EQ(GameState::gameState, GameState::stateMapScreen);
  EXPECT_EQ(DialogWindow::plainList, 0);
  EXPECT_EQ(DialogWindow::noFrame, 0);
  EXPECT_EQ(GameState::pendingKey, GameState::noKey);
}

// What follows the training's end, a saved plan or a stored name: the main
// menu, whose choices reach the title menus whatever screen was under it.
TEST_F(TitleResultsTest, TheMainMenuFromAnotherScreenAnswersToTheTitleMenus) {
  // returnToMainMenu replaces the map menu's return state with splash. Help (209) is therefore
  // handled as a title-menu choice and opens window 0 with text 8.
  nvtest::writable(GameState::gameState) = GameState::stateMapScreen;
  GameDialogs::showMapMenu();
  ASSERT_EQ(GameState::dialogReturnState, GameState::stateMapScreen);
  GameDialogs::returnToMainMenu();
  EXPECT_EQ(DialogWindow::dialogId, WindowId{22});
  EXPECT_EQ(GameState::dialogReturnState, GameState::stateSplash);
  DialogWindow::result = item(209);
  DialogResults::dispatchDialogResult();
  EXPECT_EQ(DialogWindow::dialogId, WindowId{0});
  EXPECT_EQ(glyphs(DialogWindow::bodyText), glyphs(LanguageTexts::getText(8)));
}

// Fills the winner record with 90 bytes of 7, then reset (215) writes the default table. Byte 1 is
// the first glyph of text 251, and bytes 50 to 53 hold 100000 big-endian, which is 0x000186A0. The
// best-results screen then shows with no winner row marked.
TEST_F(TitleResultsTest, ResettingTheBestResultsWritesTheDefaultTable) {
  writeRecord(u"winner", std::vector<uint8_t>(90, 7));
  close(45, item(215));
  const std::vector<uint8_t> record = recordOf(u"winner");
  ASSERT_EQ(record.size(), 90u);
  EXPECT_EQ(record[1], static_cast<uint8_t>(glyphsOf(251)[0]));
  // 100000 as the first amount, big-endian.
  EXPECT_EQ(std::vector<uint8_t>(record.begin() + 50, record.begin() + 54), (std::vector<uint8_t>{0, 1, 0x86, 0xA0}));
  EXPECT_EQ(GameState::gameState, GameState::stateBestResults);
  EXPECT_EQ(GameState::winnerRow, -1);
}

}  // namespace
}  // namespace nvx
