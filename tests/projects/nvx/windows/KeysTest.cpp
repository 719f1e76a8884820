/*
 * Checks how DialogWindow turns key actions into scrolling, selection moves, check flips, volume
 * steps and answers. Each helper opens a text, list or options window and then sets
 * DialogWindow::result to the marker "(open)", so a test can tell a window that has not answered
 * from one that answered or cancelled (a null result). Most tests call textDialogKey or
 * listDialogKey with an action directly. rawKey and dialogStep instead go through
 * GameState::pendingKey and KeyInput::keyAction. The hidden-code tests leave an answer in the
 * window and apply it to GameState only through DialogResults::takeAnswer.
 */
#include <string>

#include "gamelib/SoundManager.h"
#include "lang/DShort.h"
#include "nvx/src/game/DialogResults.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/Person.h"
#include "tests/projects/nvx/windows/WindowFixture.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"

namespace nvx {
namespace {

using qel::lang::DbyteArray;
using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::lang::DshortArray;
using qel::lang::DshortArrayPtr;

// These are the action numbers the key handlers take. Actions 0 and 1 are the first and second
// soft keys, and the cases below show 10000 and 10001 answering the same way.
constexpr int up = 2, down = 3, left = 4, right = 5, fire = 10, pageUp = 7, pageDown = 9;

class KeysTest : public WindowFixture {
protected:
  // A result the window has not replaced yet.
  void markResult() { DialogWindow::result = new qel::lang::DString(u"(open)"); }

  // Opens a text window with one soft key or two, then puts `text` in as the body and lays it out
  // again. The body that openDialog laid out came from message 8, not from `text`.
  void openText(const std::u16string& text, int softKeyCount) {
    DialogWindow::openDialog(WindowId{0},
                             nullptr,
                             8,
                             nullptr,
                             softKeyCount > 1 ? new DshortArray(2, 0, 126, 127) : new DshortArray(1, 0, 126),
                             135);
    DialogWindow::bodyText = glyphs(text.c_str());
    DialogWindow::prepareDialog(0);
    markResult();
  }

  // Items get the text ids 190, 191, and so on, so the answer tells which row was chosen; item 2
  // answers 192. plainList is set before openListDialog because the opener keeps it and lays the
  // list out with it.
  void openMenu(int count, bool plain, int softKeyCount = 1) {
    DshortArrayPtr items = new DshortArray(count);
    for (int i = 0; i < count; ++i) items[i] = static_cast<int16_t>(190 + i);
    nvtest::writable(DialogWindow::plainList) = plain ? 1 : 0;
    DialogWindow::openListDialog(
        WindowId{3}, DialogWindow::kindList, nullptr, items, nullptr, nullptr, nullptr, 128, softKeyCount);
    markResult();
  }

  void openOptions(bool soundOn, int effects, int music) {
    openOptionsWindow(soundOn, effects, music);
    markResult();
  }

  // Feeds an action straight to the text handler, skipping the key mapping.
  static void key(int action) { DialogWindow::textDialogKey(action); }
  // Holds the raw code in GameState::pendingKey during the call, as the frame step would. It
  // clears the code afterwards so no later step takes it again.
  static void rawKey(int code) {
    GameState::pendingKey = code;
    DialogWindow::textDialogKey(KeyInput::keyAction(code));
    GameState::pendingKey = GameState::noKey;
  }
  // The eight actions that begin the hidden code. The next key or the two digits finish it.
  static void typeCode() {
    for (int action : {up, up, down, down, left, right, left, right}) key(action);
  }
};

// 1500 characters in words of four, enough that the text scrolls, as the test asserts.
std::u16string longText() {
  std::u16string text;
  for (int i = 0; i < 1500; ++i) text += (i % 5 == 4) ? u' ' : u'x';
  return text;
}

// With two soft keys, 0, 10000 and fire answer the first id and 1 and 10001 answer the second.
// With one soft key the second-key actions do nothing and the window stays open.
TEST_F(KeysTest, SoftKeysOfATextWindowAnswerTheirIds) {
  struct Case {
    int softKeys, action;
    std::u16string result;
  } cases[] = {
      {2, 0, u"126"},
      {2, 10000, u"126"},
      {2, fire, u"126"},
      {2, 1, u"127"},
      {2, 10001, u"127"},
      {1, 1, u"(open)"},
      {1, 10001, u"(open)"},
      {1, 0, u"126"},
  };
  for (const Case& c : cases) {
    openText(u"Short.", c.softKeys);
    key(c.action);
    EXPECT_EQ(resultText(), c.result) << c.softKeys << " keys, action " << c.action;
  }
}

// While a text scrolls, selection holds the first shown line.
TEST_F(KeysTest, ScrollingMovesTheFirstLineAndStopsWithAFullLastPage) {
  openText(longText(), 1);
  ASSERT_EQ(DialogWindow::scrolls, 1);
  // last is the first line of the final full page. For example, 40 lines with 26 visible gives 14.
  const int last = DialogWindow::lineCount - DialogWindow::visibleLines;
  const int page = DialogWindow::visibleLines;
  // last lies strictly between page + 1 and 2 * page. So the second pageDown from 1 + page would
  // pass last and is clamped to it. Likewise pageUp from last - page would pass 0 and is clamped
  // to it. The first up at 0 stays at 0.
  ASSERT_GT(last, page + 1);
  ASSERT_LT(last, 2 * page);
  struct Step {
    int action, first;
  } steps[] = {{up, 0},
               {down, 1},
               {down, 2},
               {up, 1},
               {pageDown, 1 + page},
               {pageDown, last},
               {down, last},
               {pageUp, last - page},
               {pageUp, 0}};
  for (const Step& s : steps) {
    key(s.action);
    EXPECT_EQ(DialogWindow::selection, s.first) << s.action;
  }
  // No scroll key answers, so the window stays open.
  EXPECT_EQ(resultText(), u"(open)");
}

// A text that fits has nothing to scroll, so neither down nor pageDown moves the first line from
// 0.
TEST_F(KeysTest, AShortTextDoesNotScroll) {
  openText(u"Short.", 1);
  key(down);
  key(pageDown);
  EXPECT_EQ(DialogWindow::selection, 0);
}

// After the eight code actions, the finishing key picks the effect: down gives the money, pageDown
// replaces the body, left sets difficulty 0 and right sets difficulty 1.
TEST_F(KeysTest, TheHiddenCodeAndItsEffects) {
  openText(u"Short.", 2);
  GameState::money = 50;
  typeCode();
  key(down);
  // The code only leaves an answer; money changes when takeAnswer applies it.
  EXPECT_EQ(GameState::money, 50) << "the window only leaves its answer";
  DialogResults::takeAnswer();
  EXPECT_EQ(GameState::money, 1000000);
  // A finished code starts over at position 0.
  EXPECT_EQ(DialogWindow::codePosition, 0);

  typeCode();
  key(pageDown);
  // pageDown acts inside the window at once, with no takeAnswer.
  EXPECT_EQ(spelled(DialogWindow::bodyText), u";)");

  GameState::difficulty = Difficulty{2};
  typeCode();
  key(left);
  DialogResults::takeAnswer();
  EXPECT_EQ(GameState::difficulty, Difficulty{0});
  typeCode();
  key(right);
  DialogResults::takeAnswer();
  EXPECT_EQ(GameState::difficulty, Difficulty{1});

  // A wrong action on the way starts again.
  GameState::money = 50;
  // The fourth action should be down, so up sends the position back to 0.
  for (int action : {up, up, down, up}) key(action);
  EXPECT_EQ(DialogWindow::codePosition, 0);
  // The code starts with up, so none of these restarts it, and there is no answer to apply.
  for (int action : {down, left, right, left, right, down}) key(action);
  DialogResults::takeAnswer();
  EXPECT_EQ(GameState::money, 50);

  // The code's keys are the window's keys too: accept still answers.
  typeCode();
  // Accept after a full code still answers the first soft key's id and resets the position.
  key(0);
  EXPECT_EQ(resultText(), u"126");
  EXPECT_EQ(DialogWindow::codePosition, 0);
}

// Jobs 1 to 20 are the levels 7 to 26; 21, past the last job, leaves the
// level as it is and shows the game completed (message 164).
TEST_F(KeysTest, TheHiddenCodeTakesTwoDigitsOfAJobFromOneToTwentyOne) {
  // For the digits 01 to 21, codeLevel is 6 plus the job. For example, "05" gives job 5, so
  // codeLevel is 11 and the level is 11. "21" gives 27: the level stays at -1, and message 164 is
  // shown. "00" and "22" set no codeLevel, so nothing is started.
  struct Case {
    char tens, units;
    int codeLevel;  // 0: none
    int level;
    int message;
  } cases[] = {{'0', '1', 7, 7, -1},
               {'0', '5', 11, 11, -1},
               {'1', '9', 25, 25, -1},
               {'2', '0', 26, 26, -1},
               {'2', '1', 27, -1, 164},
               {'0', '0', 0, -1, -1},
               {'2', '2', 0, -1, -1}};
  // The persons the start-up loading makes.
  for (int id = 0; id < GameTables::persons->length(); ++id) GameTables::persons[id] = new Person(id);
  // Each case resets the level, transition and map message so that it reads only what its own code
  // set.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tens << c.units);
    GameState::levelNumber = -1;
    GameState::pendingTransition = Transition{0};
    GameState::mapMessage = -1;
    openText(u"Short.", 2);
    typeCode();
    rawKey(c.tens);
    // The tens digit moves the position one step further; the units digit ends the code.
    EXPECT_EQ(DialogWindow::codePosition, 9);
    rawKey(c.units);
    EXPECT_EQ(DialogWindow::codePosition, 0);
    EXPECT_EQ(DialogWindow::codeLevel, c.codeLevel);
    // The game starts the level the code picked.
    DialogResults::takeAnswer();
    // takeAnswer uses the code level up and clears it.
    EXPECT_EQ(DialogWindow::codeLevel, 0);
    EXPECT_EQ(GameState::levelNumber, c.level);
    // A chosen level also queues transition 3; with no level the transition stays 0.
    EXPECT_EQ(GameState::pendingTransition, c.codeLevel > 0 ? Transition{3} : Transition{0});
    EXPECT_EQ(GameState::mapMessage, c.message);
    // The digit is taken by the code: the window stays open.
    EXPECT_EQ(resultText(), u"(open)");
  }
  // Puts back the globals the cases changed, so later tests start with no level and no transition.
  GameState::pendingTransition = Transition{0};
  GameState::levelNumber = -1;
}

// On the five items, a list that is not plain wraps at both ends, and a plain list stops at them.
// A pageDown past the end goes to item 0, even from item 1, and a pageUp from 0 goes to the last
// item.
TEST_F(KeysTest, MenuSelectionWrapsAPlainListStopsAtItsEnds) {
  struct Case {
    bool plain;
    int from, action, to;
  } cases[] = {
      {false, 0, up, 4},
      {false, 4, down, 0},
      {false, 2, down, 3},
      {false, 2, up, 1},
      {true, 0, up, 0},
      {true, 4, down, 4},
      {true, 2, down, 3},
      {false, 4, pageDown, 0},
      {false, 0, pageUp, 4},
      {false, 1, pageDown, 0},
  };
  for (const Case& c : cases) {
    openMenu(5, c.plain);
    DialogWindow::selection = c.from;
    DialogWindow::listDialogKey(c.action);
    EXPECT_EQ(DialogWindow::selection, c.to) << c.plain << " " << c.from << " " << c.action;
  }
}

// On a 40-item list, pageDown moves the selection by pageItems, and from the last item it wraps to
// 0.
TEST_F(KeysTest, PagesOfAScrollingList) {
  openMenu(40, false);
  const int page = DialogWindow::pageItems;
  ASSERT_LT(page, 40);
  DialogWindow::listDialogKey(pageDown);
  EXPECT_EQ(DialogWindow::selection, page);
  DialogWindow::selection = 39;
  DialogWindow::listDialogKey(pageDown);
  EXPECT_EQ(DialogWindow::selection, 0);

  // A plain list that scrolls turns its first page with one step down.
  openMenu(40, true);
  DialogWindow::selection = 0;
  DialogWindow::listDialogKey(down);
  // On a plain list that scrolls, one down from 0 jumps a whole page.
  EXPECT_EQ(DialogWindow::selection, DialogWindow::pageItems);
}

// With one soft key, neither cancel action answers. Fire answers a DShort holding the selected
// item's id, so item 2 answers 192.
TEST_F(KeysTest, AListAnswersTheChosenIdAndCancelsOnlyWithTwoSoftKeys) {
  openMenu(3, false, 1);
  DialogWindow::listDialogKey(1);
  DialogWindow::listDialogKey(10001);
  EXPECT_EQ(resultText(), u"(open)");
  DialogWindow::selection = 2;
  DialogWindow::listDialogKey(fire);
  auto chosen = qel::lang::dynamicPtrCast<qel::lang::DShort>(DialogWindow::result);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->shortValue(), 192);

  openMenu(3, false, 2);
  // With two soft keys the second cancels and leaves a null result.
  DialogWindow::listDialogKey(10001);
  EXPECT_FALSE(DialogWindow::result);
}

// With checks, accept answers "true;" or "false;" for each item from itemToggles. Here item 0
// follows soundOn and item 2 was set by hand. The effects and music values don't appear in the
// answer.
TEST_F(KeysTest, OptionsWithChecksAnswerOneTruthPerItem) {
  openOptions(true, 3, 5);
  DialogWindow::itemToggles[2] = 1;
  DialogWindow::listDialogKey(0);
  EXPECT_EQ(resultText(), u"true;false;true;");

  openOptions(false, 3, 5);
  DialogWindow::listDialogKey(10000);
  EXPECT_EQ(resultText(), u"false;false;false;");
}

// Without a checks array, fire answers the selected index as text, and the second soft key cancels
// with null.
TEST_F(KeysTest, OptionsWithoutChecksAnswerTheSelectedIndex) {
  DialogWindow::openListDialog(WindowId{29},
                               DialogWindow::kindOptions,
                               nullptr,
                               new DshortArray(3, 0, 47, 48, 49),
                               nullptr,
                               nullptr,
                               nullptr,
                               46,
                               2);
  markResult();
  DialogWindow::selection = 2;
  DialogWindow::listDialogKey(fire);
  EXPECT_EQ(resultText(), u"2");
  markResult();
  DialogWindow::listDialogKey(1);
  EXPECT_FALSE(DialogWindow::result);
}

// Fire on item 0 flips its check and turns the sound manager on or off with it, without closing
// the window.
TEST_F(KeysTest, FireFlipsTheCheckAndTheSoundSwitchTurnsTheSoundOnAndOff) {
  GameState::sounds = new gamelib::SoundManager();
  openOptions(false, 3, 5);
  DialogWindow::listDialogKey(fire);
  EXPECT_EQ(DialogWindow::itemToggles[0], 1);
  EXPECT_TRUE(GameState::sounds->isEnabled());
  DialogWindow::listDialogKey(fire);
  EXPECT_EQ(DialogWindow::itemToggles[0], 0);
  EXPECT_FALSE(GameState::sounds->isEnabled());
  EXPECT_EQ(resultText(), u"(open)");
  // Drops the manager so later tests do not share it.
  GameState::sounds.release();
}

// Volume items hold steps from 0 to 8, and the manager gets step times 8; step 4 gives 32. Steps
// are clamped at 0 and 8. While the sound is off, nothing moves.
TEST_F(KeysTest, VolumesMoveInEighthsOnlyWhileTheSoundIsOn) {
  GameState::sounds = new gamelib::SoundManager();
  struct Case {
    bool soundOn;
    int item, from, action, to;
  } cases[] = {
      {true, 1, 3, right, 4},
      {true, 1, 3, left, 2},
      {true, 1, 0, left, 0},
      {true, 2, 8, right, 8},
      {true, 2, 7, right, 8},
      {false, 1, 3, right, 3},
      {false, 2, 3, left, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.soundOn << " item " << c.item << " from " << c.from);
    // Each case starts both volumes at 24 so that an untouched volume reads 24.
    GameState::sounds->setSfxVolume(24);
    GameState::sounds->setMusicVolume(24);
    openOptions(c.soundOn, c.from, c.from);
    DialogWindow::selection = c.item;
    DialogWindow::listDialogKey(c.action);
    EXPECT_EQ(DialogWindow::itemValue(c.item), c.to);
    const int effects = c.soundOn && c.item == 1 ? c.to * 8 : 24;
    const int music = c.soundOn && c.item == 2 ? c.to * 8 : 24;
    EXPECT_EQ(GameState::sounds->sfxVolume(), effects);
    EXPECT_EQ(GameState::sounds->musicVolume(), music);
  }
  GameState::sounds.release();
}

// Item -2 takes its value from itemParams. An empty array there makes the right key fail with the
// index exception.
TEST_F(KeysTest, AValueItemWithoutItsValueRaisesTheIndexException) {
  DialogWindow::openListDialog(WindowId{4},
                               DialogWindow::kindOptions,
                               nullptr,
                               new DshortArray(2, 0, 212, -2),
                               nullptr,
                               new DObjectArray(2),
                               new DbyteArray(1, 0, 1),
                               208,
                               1);
  DialogWindow::itemParams[1] = new DObjectArray(0);
  DialogWindow::selection = 1;
  EXPECT_THROW(DialogWindow::listDialogKey(right), qel::lang::DExceptionBase);
}

// dialogStep maps the pending '8' to down, moves one row, clears the key and marks the window
// dirty. A second step with no key changes nothing. 10004 then accepts row 1 and answers 191.
TEST_F(KeysTest, TheFrameStepHandlesThePendingKeyOnce) {
  openMenu(3, false, 2);
  nvtest::writable(DialogWindow::dialogDirty) = 0;
  GameState::pendingKey = '8';  // down
  DialogWindow::dialogStep();
  EXPECT_EQ(DialogWindow::selection, 1);
  EXPECT_EQ(GameState::pendingKey, GameState::noKey);
  EXPECT_EQ(DialogWindow::dialogDirty, 1);
  DialogWindow::dialogStep();
  EXPECT_EQ(DialogWindow::selection, 1);
  GameState::pendingKey = 10004;  // the left application key accepts
  DialogWindow::dialogStep();
  EXPECT_EQ(qel::lang::dynamicPtrCast<qel::lang::DShort>(DialogWindow::result)->shortValue(), 191);
}

}  // namespace
}  // namespace nvx
