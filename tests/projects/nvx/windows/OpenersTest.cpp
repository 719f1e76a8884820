/*
 * Checks what each DialogWindow opener stores before anything is drawn. This covers the switch to
 * stateDialog and the state to return to, the id and kind, and title and body texts filled in from
 * language texts and parameters. It also covers pictures, soft keys, item arrays and copies of the
 * checks. Texts are compared with LanguageTexts::getText or BitmapText::formatText, so the tests
 * hold whatever the language data says. Item texts, the title picture's height and softKeysFor are
 * checked directly.
 */
#include "lang/DExceptionBase.h"
#include "lang/DInteger.h"
#include "lang/DShort.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"
#include "tests/projects/nvx/windows/WindowFixture.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"

namespace nvx {
namespace {

using qel::lang::DbyteArray;
using qel::lang::DbyteArrayPtr;
using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::lang::DshortArray;
using qel::lang::DshortArrayPtr;

// The window fixture with nothing added.
class OpenersTest : public WindowFixture {};

// openDialog formats body text 144 with the parameters and takes title 202 as it is. It keeps the
// same picture array and leaves the window ready and dirty. The return state is the fixture's
// stateLanguage.
TEST_F(OpenersTest, MessageWindowTakesItsTextsKeysAndPictureAndEntersTheDialogState) {
  DObjectArrayPtr params = new DObjectArray(2);
  params[0] = new qel::lang::DString(u"1.0");
  params[1] = new qel::lang::DString(u"help@example.org");
  DbyteArrayPtr picture = new DbyteArray(2, 0, SpriteRows::spritePictureBox, 6);
  DialogWindow::openDialog(WindowId{21}, picture, 144, params, new DshortArray(2, 0, 126, 127), 202);

  EXPECT_EQ(GameState::gameState, GameState::stateDialog);
  EXPECT_EQ(GameState::dialogReturnState, GameState::stateLanguage);
  EXPECT_EQ(DialogWindow::dialogId, WindowId{21});
  EXPECT_EQ(DialogWindow::dialogKind, DialogWindow::kindText);
  EXPECT_EQ(spelled(DialogWindow::titleText), spelled(LanguageTexts::getText(202)));
  EXPECT_EQ(spelled(DialogWindow::bodyText), spelled(BitmapText::formatText(144, params)));
  EXPECT_NE(spelled(DialogWindow::bodyText).find(u"help@example.org"), std::u16string::npos);
  EXPECT_EQ(DialogWindow::titleIcons.get(), picture.get());
  ASSERT_EQ(DialogWindow::softKeys->length(), 2);
  EXPECT_EQ(DialogWindow::softKeys[1], 127);
  EXPECT_EQ(DialogWindow::ready, 1);
  EXPECT_EQ(DialogWindow::dialogDirty, 1);
}

// The second window does not return to stateDialog but to the map screen that was under the first.
TEST_F(OpenersTest, AWindowOpenedFromAWindowReturnsToTheStateUnderTheFirst) {
  nvtest::writable(GameState::gameState) = GameState::stateMapScreen;
  DialogWindow::openDialog(WindowId{42}, nullptr, 8, nullptr, new DshortArray(1, 0, 126), 135);
  DialogWindow::openMenu(
      WindowId{3}, nullptr, {MenuItem{190}, MenuItem{209}, MenuItem{199}}, LanguageTexts::getText(128), 2);
  EXPECT_EQ(GameState::dialogReturnState, GameState::stateMapScreen);
  EXPECT_EQ(GameState::gameState, GameState::stateDialog);
}

// One check for three items is copied into a new three-byte array, with the unnamed items 0.
// Changing the caller's array afterwards leaves the window's own array as it was.
TEST_F(OpenersTest, ListWindowCopiesItsChecksIntoOneBytePerItem) {
  DbyteArrayPtr checks = new DbyteArray(1, 0, 1);
  DObjectArrayPtr values = new DObjectArray(3);
  for (int i = 1; i < 3; ++i) {
    DObjectArrayPtr value = new DObjectArray(1);
    value[0] = new qel::lang::DShort(static_cast<int16_t>(3 + i));
    values[i] = value;
  }
  DialogWindow::openListDialog(WindowId{4},
                               DialogWindow::kindOptions,
                               nullptr,
                               new DshortArray(3, 0, 212, -2, -1),
                               nullptr,
                               values,
                               checks,
                               208,
                               1);

  EXPECT_EQ(DialogWindow::dialogKind, DialogWindow::kindOptions);
  EXPECT_EQ(DialogWindow::hasToggles, 1);
  ASSERT_EQ(DialogWindow::itemToggles->length(), 3);
  EXPECT_NE(DialogWindow::itemToggles.get(), checks.get());
  EXPECT_EQ(DialogWindow::itemToggles[0], 1);
  EXPECT_EQ(DialogWindow::itemToggles[2], 0);
  EXPECT_EQ(DialogWindow::softKeys->length(), 1);
  EXPECT_EQ(DialogWindow::noFrame, 0);
  EXPECT_EQ(spelled(DialogWindow::titleText), spelled(LanguageTexts::getText(208)));
}

// plainList survives the new opener. The selection, body text and checks from the window before it
// do not.
TEST_F(OpenersTest, ListWindowKeepsAPlainListSetBeforeItAndStartsEverythingElseAfresh) {
  DialogWindow::openDialog(WindowId{0}, nullptr, 8, nullptr, new DshortArray(1, 0, 126), 135);
  DialogWindow::selection = 3;
  nvtest::writable(DialogWindow::plainList) = 1;
  DialogWindow::openListDialog(
      WindowId{20}, DialogWindow::kindList, nullptr, new DshortArray(1, 0, 229), nullptr, nullptr, nullptr, 143, 2);
  EXPECT_EQ(DialogWindow::plainList, 1);
  EXPECT_EQ(DialogWindow::selection, 0);
  EXPECT_FALSE(DialogWindow::bodyText);
  EXPECT_EQ(DialogWindow::hasToggles, 0);
  EXPECT_FALSE(DialogWindow::itemToggles);
}

// Window 22 with one soft key has no frame and keeps the caller's title array itself; window 3
// with two soft keys has a frame.
TEST_F(OpenersTest, TheMainMenuHasNoFrameAndTakesItsTitleAsGiven) {
  DshortArrayPtr title = LanguageTexts::getText(129);
  DialogWindow::openMenu(WindowId{22}, nullptr, {MenuItem{200}, MenuItem{211}}, title, 1);
  EXPECT_EQ(DialogWindow::noFrame, 1);
  EXPECT_EQ(DialogWindow::dialogKind, DialogWindow::kindList);
  EXPECT_EQ(DialogWindow::titleText.get(), title.get());
  EXPECT_FALSE(DialogWindow::itemIcons);

  DialogWindow::openMenu(WindowId{3}, nullptr, {MenuItem{190}}, title, 2);
  EXPECT_EQ(DialogWindow::noFrame, 0);
  EXPECT_EQ(DialogWindow::softKeys->length(), 2);
}

// openValueMenu makes an options window that is also a plain list. It keeps the caller's value and
// picture arrays themselves, and has no checks when none are given.
TEST_F(OpenersTest, ValueWindowsAreOptionsWindowsAndTheValueMenuIsAPlainList) {
  DObjectArrayPtr values = new DObjectArray(2);
  DObjectArrayPtr kindAndCount = new DObjectArray(2);
  kindAndCount[0] = new qel::lang::DShort(51);
  kindAndCount[1] = new qel::lang::DInteger(3);
  values[1] = kindAndCount;
  DObjectArrayPtr icons = new DObjectArray(2);
  icons[1] = new DbyteArray(2, 0, SpriteRows::spritePersonIcon, 1);
  DialogWindow::openValueMenu(WindowId{0},
                              new DbyteArray(2, 0, SpriteRows::spritePictureBox, 5),
                              new DshortArray(2, 0, 81, 82),
                              values,
                              icons,
                              nullptr,
                              104,
                              1);
  EXPECT_EQ(DialogWindow::dialogKind, DialogWindow::kindOptions);
  EXPECT_EQ(DialogWindow::plainList, 1);
  EXPECT_EQ(DialogWindow::itemParams.get(), values.get());
  EXPECT_EQ(DialogWindow::itemIcons.get(), icons.get());
  EXPECT_EQ(DialogWindow::hasToggles, 0);
  EXPECT_EQ(DialogWindow::softKeys->length(), 1);
  EXPECT_EQ(spelled(DialogWindow::titleText), spelled(LanguageTexts::getText(104)));

  // Once the menu has closed, a value dialog is no plain list; its checks
  // are copied.
  DialogWindow::resetDialog();
  DbyteArrayPtr checks = new DbyteArray(1, 0, 1);
  // openValueDialog after a reset is not a plain list, has no item pictures, and copies its checks
  // into one byte per item.
  DialogWindow::openValueDialog(
      WindowId{4}, nullptr, new DshortArray(3, 0, 212, -2, -1), values, nullptr, checks, 208, 2);
  EXPECT_EQ(DialogWindow::dialogKind, DialogWindow::kindOptions);
  EXPECT_EQ(DialogWindow::plainList, 0);
  EXPECT_EQ(DialogWindow::itemParams.get(), values.get());
  EXPECT_FALSE(DialogWindow::itemIcons);
  ASSERT_EQ(DialogWindow::itemToggles->length(), 3);
  EXPECT_NE(DialogWindow::itemToggles.get(), checks.get());
  EXPECT_EQ(DialogWindow::itemToggles[0], 1);
  EXPECT_EQ(DialogWindow::softKeys->length(), 2);
}

// openMessageDialog2 fills title 134 with its parameters before layout. So its title position and
// width match a window that was titled afterwards and laid out again.
TEST_F(OpenersTest, AMessageWithTitleParametersIsLaidOutForItsFilledTitle) {
  DObjectArrayPtr params = new DObjectArray(3);
  for (int i = 0; i < 3; ++i) params[i] = new qel::lang::DInteger(i + 1);
  DObjectArrayPtr titleParams = new DObjectArray(1);
  titleParams[0] = new qel::lang::DInteger(12345);
  DbyteArrayPtr picture = new DbyteArray(2, 0, SpriteRows::spritePictureBox, 5);
  DialogWindow::openMessageDialog2(WindowId{41}, picture, 14, params, new DshortArray(1, 0, 126), 134, titleParams);

  EXPECT_EQ(DialogWindow::dialogId, WindowId{41});
  EXPECT_EQ(DialogWindow::dialogKind, DialogWindow::kindText);
  EXPECT_EQ(spelled(DialogWindow::titleText), spelled(BitmapText::formatText(134, titleParams)));
  EXPECT_NE(spelled(DialogWindow::titleText).find(u"12345"), std::u16string::npos);
  EXPECT_EQ(spelled(DialogWindow::bodyText), spelled(BitmapText::formatText(14, params)));
  EXPECT_EQ(DialogWindow::titleIcons.get(), picture.get());
  const int32_t titleTextX = DialogWindow::titleTextX;
  const int32_t windowWidth = DialogWindow::windowWidth;

  // The same window titled after it opened and laid out again.
  DialogWindow::openDialog(WindowId{41}, picture, 14, params, new DshortArray(1, 0, 126), 134);
  DialogWindow::setDialogTitle(134, titleParams);
  DialogWindow::prepareDialog(0);
  EXPECT_EQ(DialogWindow::titleTextX, titleTextX);
  EXPECT_EQ(DialogWindow::windowWidth, windowWidth);
}

// getItemText gives id -1 an empty text and formats an item with its parameters when itemParams
// has some. Item 2 lies past the two parameter slots and fails with a code holding the index bit.
TEST_F(OpenersTest, ItemTextsAreTheirLanguageTextsWithTheirParameters) {
  DialogWindow::resetDialog();
  nvtest::writable(DialogWindow::itemIds) = new DshortArray(3, 0, 229, -1, 46);
  EXPECT_EQ(spelled(DialogWindow::getItemText(0)), spelled(LanguageTexts::getText(229)));
  EXPECT_EQ(DialogWindow::getItemText(1)->length(), 0);

  nvtest::writable(DialogWindow::itemParams) = new DObjectArray(2);
  DObjectArrayPtr money = new DObjectArray(1);
  money[0] = new qel::lang::DInteger(30000);
  DialogWindow::itemParams[0] = money;
  EXPECT_EQ(spelled(DialogWindow::getItemText(0)), spelled(BitmapText::formatText(229, money)));
  try {
    DialogWindow::getItemText(2);
    FAIL() << "an item beyond its parameters";
  } catch (const qel::lang::DExceptionBase& e) {
    EXPECT_EQ(e.code() & qel::lang::ExceptionCode::IndexOutOfBounds, qel::lang::ExceptionCode::IndexOutOfBounds);
  }
}

// Without a title picture the height is 0. Otherwise it is the sprite table's column 3 for the
// picture's row plus titlePictureInset.
TEST_F(OpenersTest, TitlePictureHeightIsItsFrameHeightAndTheInset) {
  DialogWindow::resetDialog();
  EXPECT_EQ(DialogWindow::getTitleIconHeight(), 0);
  nvtest::writable(DialogWindow::titleIcons) = new DbyteArray(2, 0, SpriteRows::spritePictureBox, 5);
  EXPECT_EQ(DialogWindow::getTitleIconHeight(),
            GameTables::spriteTable[SpriteRows::spritePictureBox][3] + DialogWindow::titlePictureInset);
}

// softKeysFor(1) gives only accept, and softKeysFor(2) gives accept and then back.
TEST_F(OpenersTest, NoticesAcceptWithOneSoftKeyAndQuestionsGoBackWithTheSecond) {
  const qel::lang::DshortArrayPtr notice = DialogWindow::softKeysFor(1);
  ASSERT_EQ(notice->length(), 1);
  EXPECT_EQ(notice[0], DialogWindow::softKeyAccept);
  const qel::lang::DshortArrayPtr question = DialogWindow::softKeysFor(2);
  ASSERT_EQ(question->length(), 2);
  EXPECT_EQ(question[0], DialogWindow::softKeyAccept);
  EXPECT_EQ(question[1], DialogWindow::softKeyBack);
}

}  // namespace
}  // namespace nvx
