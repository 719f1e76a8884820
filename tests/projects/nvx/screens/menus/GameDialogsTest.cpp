/*
 * Checks the game's dialogs over the menus fixture's loaded demo data: each test sets game
 * statics, calls a dialog's show method, then reads back the item ids, texts, title icons and soft
 * keys the dialog window holds. Expected texts are built the same way the window's texts are, from
 * language text ids or formatted texts with matching parameters, and compared as plain glyph
 * numbers. Sound checks read what the fixture's deterministic wave-out is playing. Hint tests run
 * in training on the map screen unless a test changes that.
 */
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "lang/DInteger.h"
#include "lang/DShort.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"

namespace nvx {
namespace {

// A null array gives an empty vector, so a text the window does not hold compares as empty instead
// of failing on null.
std::vector<int> numbers(const qel::lang::DshortArrayPtr& a) {
  if (!a) return {};
  return std::vector<int>(a->data(), a->data() + a->length());
}

// Wraps each number in an integer object, the parameter form the formatted texts below are built
// with.
qel::lang::DObjectArrayPtr ints(std::initializer_list<int> values) {
  qel::lang::DObjectArrayPtr a = new qel::lang::DObjectArray(static_cast<int32_t>(values.size()));
  int32_t i = 0;
  for (int v : values) a->at(i++) = new qel::lang::DInteger(v);
  return a;
}

using GameDialogsTest = MenusTest;

// Item 301 is offered only once an info picture is loaded, and it goes before 211, the last item.
TEST_F(GameDialogsTest, TheMainMenuOffersTheInfoPictureOnlyWhileItIsLoaded) {
  GameState::infoImage.release();
  GameDialogs::showMainMenu();
  EXPECT_EQ(numbers(DialogWindow::itemIds), (std::vector<int>{200, 208, 209, 210, 203, 202, 211}));
  EXPECT_EQ(DialogWindow::noFrame, 1);
  GameState::infoImage = qel::lcdui::DImage::createImage(30, 20);
  // The second menu is opened from the splash state again.
  nvtest::writable(GameState::gameState) = GameState::stateSplash;
  GameDialogs::showMainMenu();
  EXPECT_EQ(numbers(DialogWindow::itemIds), (std::vector<int>{200, 208, 209, 210, 203, 202, 301, 211}));
  EXPECT_EQ(GameState::splashStep, 25);
  EXPECT_EQ(numbers(DialogWindow::softKeys), (std::vector<int>{126}));

  // The sprite row takes the loaded picture's 30 x 20 size, and picture slot 7 holds that same
  // image.
  GameDialogs::showInfoPicture();
  EXPECT_EQ(GameTables::spriteTable[SpriteRows::spriteInfoPicture][2], 30);
  EXPECT_EQ(GameTables::spriteTable[SpriteRows::spriteInfoPicture][3], 20);
  EXPECT_EQ(GameState::pictures->at(7).get(), GameState::infoImage.get());
  EXPECT_EQ(numbers(DialogWindow::bodyText), numbers(LanguageTexts::getText(302)));
}

// The volumes are shown in eighths: 63 gives 7 and 8 gives 1, as integer division by 8 does.
TEST_F(GameDialogsTest, TheSoundOptionsShowTheSwitchAndTheVolumesInEighths) {
  GameState::sounds->setSfxVolume(63);
  GameState::sounds->setMusicVolume(8);
  GameDialogs::showSoundOptions();
  EXPECT_EQ(DialogWindow::dialogId, WindowId{4});
  EXPECT_EQ(DialogWindow::dialogKind, DialogWindow::kindOptions);
  EXPECT_EQ(numbers(DialogWindow::itemIds), (std::vector<int>{212, -2, -1}));
  EXPECT_EQ(DialogWindow::itemToggles->at(0), 1);
  auto value = [](int item) {
    auto* params = dynamic_cast<qel::lang::DObjectArray*>(DialogWindow::itemParams->at(item).get());
    return dynamic_cast<qel::lang::DShort*>(params->at(0).get())->shortValue();
  };
  EXPECT_EQ(value(1), 7);
  EXPECT_EQ(value(2), 1);
  // With sound off, the switch at item 0 shows as off.
  GameState::sounds->setEnabled(false);
  GameDialogs::showSoundOptions();
  EXPECT_EQ(DialogWindow::itemToggles->at(0), 0);
}

// The level time in seconds becomes three parameters: 125 gives 2, 0, 5 and 59 gives 0, 5, 9, i.e.
// minutes, then the tens and the units of the seconds; 600 gives 10, 0, 0. Level 7 takes title 134
// with parameter 1, the others title 133.
TEST_F(GameDialogsTest, TheBriefingShowsTheLevelTimeAndItsTitle) {
  struct Case {
    int level;
    bool touch;
    int time;
    std::vector<int> params;
    int titleId;
    int titleParam;
    int body;
  };
  // Body ids are read before the loop; the loop writes only column 0 of each level's row.
  const int body1 = GameTables::levelTable[0][25];
  const int body7 = GameTables::levelTable[6][25];
  const Case cases[] = {
      {1, false, 125, {2, 0, 5}, 133, -1, body1},
      {1,
       true,
       59,
       {0, 5, 9},
       133,
       -1,
       body1 == 9    ? 299
       : body1 == 13 ? 300
                     : body1},
      {7, false, 600, {10, 0, 0}, 134, 1, body7},
  };
  // With touch input, body text 9 is swapped for 299 and 13 for 300, as the touch case expects.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    nvtest::writable(GameState::gameState) = GameState::stateMapScreen;
    GameState::levelNumber = static_cast<int8_t>(c.level);
    nvtest::writable(GameState::touchInput) = c.touch ? 1 : 0;
    GameTables::levelTable[c.level - 1][0] = static_cast<int16_t>(c.time);
    GameDialogs::showLevelBriefing();
    EXPECT_EQ(DialogWindow::dialogId, WindowId{41});
    EXPECT_EQ(numbers(DialogWindow::bodyText),
              numbers(BitmapText::formatText(c.body, ints({c.params[0], c.params[1], c.params[2]}))));
    EXPECT_EQ(numbers(DialogWindow::titleText),
              numbers(c.titleParam < 0 ? LanguageTexts::getText(c.titleId)
                                       : BitmapText::formatText(c.titleId, ints({c.titleParam}))));
    EXPECT_TRUE(playing(GameDialogs::hintTicking));
  }
}

// Training difficulty, on the map, with dialogs returning to the map.
class HintTest : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    GameState::difficulty = Difficulty{-1};
    nvtest::writable(GameState::gameState) = GameState::stateMapScreen;
    nvtest::writable(GameState::dialogReturnState) = GameState::stateMapScreen;
  }
};

// Hint 5 shows text 4 under title 135, and its shown flag is byte 5 of the 18-byte option record.
TEST_F(HintTest, AHintOnTheMapStopsTheMusicStartsTheTickingAndIsShownOnce) {
  GameState::sounds->play(GameDialogs::titleMusic, true, 0);
  ASSERT_TRUE(playing(GameDialogs::titleMusic));
  EXPECT_TRUE(GameDialogs::showHint(5, SpriteRows::spritePersonIcon, 2, false));
  EXPECT_FALSE(playing(GameDialogs::titleMusic));
  EXPECT_TRUE(playing(GameDialogs::hintTicking));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{42});
  EXPECT_EQ(numbers(DialogWindow::bodyText), numbers(LanguageTexts::getText(4)));
  EXPECT_EQ(numbers(DialogWindow::titleText), numbers(LanguageTexts::getText(135)));
  EXPECT_EQ(DialogWindow::titleIcons->at(0), SpriteRows::spritePersonIcon);
  EXPECT_EQ(DialogWindow::titleIcons->at(1), 2);
  // The flag is stored with the options, so the hint stays shown after a restart.
  const std::vector<uint8_t> option = recordOf(u"option");
  ASSERT_EQ(option.size(), 18u);
  EXPECT_EQ(option[5], 1);

  // An unforced second showing is refused; a forced one opens without title icons when the icon is
  // -1.
  EXPECT_FALSE(GameDialogs::showHint(5, -1, 0, false));
  EXPECT_TRUE(GameDialogs::showHint(5, -1, 0, true));
  EXPECT_FALSE(DialogWindow::titleIcons);
}

// Hiring closes the person's window over the map and shows its hint from
// there: the map's music goes on.
TEST_F(HintTest, AHintFromAWindowOverTheMapKeepsTheMusic) {
  // Opened from a window over the map, the hint leaves the title music on and starts no ticking.
  nvtest::writable(GameState::gameState) = GameState::stateDialog;
  GameState::sounds->play(GameDialogs::titleMusic, true, 0);
  EXPECT_TRUE(GameDialogs::showHint(5, SpriteRows::spritePersonIcon, 2, false));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{42});
  EXPECT_TRUE(playing(GameDialogs::titleMusic));
  EXPECT_FALSE(playing(GameDialogs::hintTicking));
}

// When the ticking already plays, other sounds are not stopped.
TEST_F(HintTest, TheTickingAlreadyPlayingKeepsTheOtherSounds) {
  GameState::sounds->play(GameDialogs::hintTicking, true, 0);
  GameState::sounds->play(0, true, 0);
  EXPECT_TRUE(GameDialogs::showHint(3, -1, 0, false));
  EXPECT_TRUE(playing(0));
  EXPECT_TRUE(playing(GameDialogs::hintTicking));
}

// Outside training an unforced hint opens nothing; a forced one during level play with touch uses
// text 296 and keeps sound 15 without ticking.
TEST_F(HintTest, OutsideTrainingOnlyForcedHintsShowAndLevelPlayKeepsItsSounds) {
  GameState::difficulty = Difficulty{1};
  nvtest::writable(DialogWindow::dialogId) = WindowId{0};
  EXPECT_FALSE(GameDialogs::showHint(4, -1, 0, false));
  EXPECT_NE(DialogWindow::dialogId, WindowId{42});
  nvtest::writable(GameState::gameState) = GameState::stateLevel;
  nvtest::writable(GameState::touchInput) = 1;
  GameState::sounds->play(15, true, 0);
  EXPECT_TRUE(GameDialogs::showHint(7, -1, 0, true));
  EXPECT_EQ(numbers(DialogWindow::bodyText), numbers(LanguageTexts::getText(296)));
  EXPECT_TRUE(playing(15));
  EXPECT_FALSE(playing(GameDialogs::hintTicking));
}

// Retry, item 191, appears only with retries left and a difficulty other than training (-1).
TEST_F(GameDialogsTest, TheGameMenuOffersARetryOnlyWithRetriesLeftOutsideTraining) {
  struct Case {
    int difficulty;
    int retries;
    std::vector<int> items;
  };
  const Case cases[] = {{0, 3, {192, 191}}, {2, 1, {192, 191}}, {1, 0, {192}}, {-1, 3, {192}}};
  for (const Case& c : cases) {
    GameState::difficulty = static_cast<Difficulty>(c.difficulty);
    GameState::retriesLeft = static_cast<int8_t>(c.retries);
    GameDialogs::showGameMenu();
    EXPECT_EQ(DialogWindow::dialogId, WindowId{14});
    EXPECT_EQ(numbers(DialogWindow::itemIds), c.items) << c.difficulty << " " << c.retries;
  }
  // The fixture's teardown does not reset the retries, so the test restores them.
  GameState::retriesLeft = 3;
}

// With every price zero no list opens and the state stays at the splash; prices at indexes 2 and 6
// give items 230 and 234, and item 1 shows its price of 300.
TEST_F(GameDialogsTest, TheTipsListHoldsOnlyOffersWithAPriceAndOpensNothingWithoutOne) {
  for (int i = 0; i < GameTables::offerPrices->length(); ++i) GameTables::offerPrices[i] = 0;
  nvtest::writable(DialogWindow::dialogId) = WindowId{0};
  EXPECT_FALSE(GameDialogs::showTips());
  EXPECT_EQ(GameState::gameState, GameState::stateSplash);
  GameTables::offerPrices[2] = 1500;
  GameTables::offerPrices[6] = 300;
  EXPECT_TRUE(GameDialogs::showTips());
  EXPECT_EQ(DialogWindow::dialogId, WindowId{20});
  EXPECT_EQ(numbers(DialogWindow::itemIds), (std::vector<int>{230, 234}));
  EXPECT_EQ(numbers(DialogWindow::getItemText(1)), numbers(BitmapText::formatText(234, ints({300}))));
}

}  // namespace
}  // namespace nvx
