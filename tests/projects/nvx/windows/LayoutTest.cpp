/*
 * Checks the sizes and positions that prepareDialog and openListDialog work out on the fixture's
 * 240 x 320 screen with a 7 x 9 font. For text windows it covers the smallest box that holds the
 * text, the full-width scrolling box and its centring above the soft-key bar, and the wider limit
 * used from the title screens. For lists it covers the row heights of menu, plain and touch rows,
 * and paging of long lists. It also covers the space taken by checks and pictures, and the
 * rounding of pixels to cells.
 */
#include <string>

#include "lang/DShort.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/windows/DialogWindow.h"
#include "tests/projects/nvx/windows/WindowFixture.h"
#include "tests/support/Writable.h"

namespace nvx {
namespace {

using qel::lang::DbyteArray;
using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::lang::DshortArray;
using qel::lang::DshortArrayPtr;

// A text of length letters in words of four and a space.
std::u16string wordsOf(int length) {
  std::u16string text;
  // Repeats "abcd " until length characters, so words have four letters and wrap evenly.
  for (int i = 0; i < length; ++i) text += (i % 5 == 4) ? u' ' : u"abcd"[i % 5];
  return text;
}

class LayoutTest : public WindowFixture {
protected:
  // A text window titled "Ab" (the minimum box is 8 cells wide).
  void openText(const std::u16string& text, int minChars = 0) {
    // Clears the previous case's fields before the new title, body and soft keys are set; the
    // minimum width comes from the title.
    DialogWindow::resetDialog();
    nvtest::writable(DialogWindow::titleText) = glyphs(u"Ab");
    DialogWindow::bodyText = glyphs(text.c_str());
    DialogWindow::softKeys = new DshortArray(1, 0, 126);
    DialogWindow::prepareDialog(minChars);
  }
};

// On 240 x 320 with the 7 x 9 font: 29 cells and 26 lines fit.
TEST_F(LayoutTest, ATextThatFitsGetsTheSmallestBoxGrownOneCellAndOneLineAtATime) {
  // A box w cells wide holds w - 7 lines. The smallest w whose w * (w - 7) cells hold the text is
  // chosen. For example, 20 letters: 9 x 2 = 18 is too few, and 10 x 3 = 30 holds them.
  struct Case {
    int length, minChars, wrapChars;
  } cases[] = {
      {1, 0, 8},     // the minimum width: the title and its allowance
      {8, 0, 8},     // exactly one line of the minimum
      {9, 0, 9},     // (8 x 1) is too small, (9 x 2) holds it
      {20, 0, 10},   // (10 x 3)
      {100, 0, 15},  // (14 x 7) = 98 is too small, (15 x 8) holds it
      {10, 20, 20},  // a minimum width given by the opener
      {700, 0, 29},  // the width stops growing at 29 cells
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    openText(wordsOf(c.length), c.minChars);
    EXPECT_EQ(DialogWindow::scrolls, 0);
    EXPECT_EQ(DialogWindow::wrapChars, c.wrapChars);
    // Each cell is 7 pixels wide. The window adds two borders and both insets to the content.
    EXPECT_EQ(DialogWindow::contentWidth, 7 * c.wrapChars);
    EXPECT_EQ(DialogWindow::windowWidth,
              7 * c.wrapChars + 2 * DialogWindow::border + DialogWindow::leftInset + DialogWindow::rightInset);
    EXPECT_EQ(DialogWindow::lineCount, BitmapText::countLines(DialogWindow::bodyText, c.wrapChars));
    // A box that fits shows every line, so its visible height is all lines at lineHeight.
    EXPECT_EQ(DialogWindow::visibleLines, DialogWindow::lineCount);
    EXPECT_EQ(DialogWindow::visibleHeight, DialogWindow::visibleLines * DialogWindow::lineHeight);
  }
}

// 1500 letters need more than 26 lines of 29 cells. The text then scrolls, and the scroll bar's
// width is taken from the content, leaving 27 cells to wrap in.
TEST_F(LayoutTest, ALongTextTakesTheAvailableWidthWithAScrollBarAndIsCentredAboveTheSoftKeyBar) {
  openText(wordsOf(1500));
  EXPECT_EQ(DialogWindow::scrolls, 1);
  EXPECT_EQ(DialogWindow::visibleLines, 26);
  EXPECT_EQ(DialogWindow::contentWidth, 29 * 7 - DialogWindow::scrollBarWidth);
  EXPECT_EQ(DialogWindow::wrapChars, 27);
  EXPECT_EQ(DialogWindow::lineCount, BitmapText::countLines(DialogWindow::bodyText, 27));
  // 240 less the shadow and both screen margins, to a whole cell.
  EXPECT_EQ(DialogWindow::windowWidth, 221);
  // The window is centred across the screen: (240 - 221) / 2 = 9.
  EXPECT_EQ(DialogWindow::windowX, (240 - 221) / 2);
  // Only the part of the soft-key bar not overlapped counts, and the window is centred in the
  // height above it.
  const int bar = DialogWindow::softKeyBarHeight - DialogWindow::barOverlap;
  EXPECT_EQ(DialogWindow::windowY, (320 - bar - DialogWindow::windowHeight) / 2);
  EXPECT_EQ(DialogWindow::contentY,
            DialogWindow::windowY + DialogWindow::border + DialogWindow::topInset + DialogWindow::titleHeight);
  // The scroll bar sits inside the right border, one pixel in from it.
  EXPECT_EQ(DialogWindow::scrollBarX,
            DialogWindow::windowX + 221 - DialogWindow::scrollBarWidth - DialogWindow::border - 1);
  EXPECT_GT(DialogWindow::scrollTrackHeight, 0);
}

TEST_F(LayoutTest, TheTitleWindowsUseTheScreenMarginsToo) {
  nvtest::writable(GameState::dialogReturnState) = GameState::stateSplash;
  openText(wordsOf(1500));
  // Opened from the title screens only the shadow is kept free: 31 cells.
  const int chrome = 2 * DialogWindow::border + DialogWindow::leftInset + DialogWindow::rightInset;
  // The content is 31 cells less the scroll bar, and the bar is added back with the chrome, so the
  // width is 31 * 7 plus the chrome.
  EXPECT_EQ(DialogWindow::windowWidth, 31 * 7 - DialogWindow::scrollBarWidth + chrome + DialogWindow::scrollBarWidth);
  // Restores stateLanguage, the return state the other tests see.
  nvtest::writable(GameState::dialogReturnState) = GameState::stateLanguage;
}

// A text window with no body, or a list with no items, fails with the null-reference code and
// stays not ready.
TEST_F(LayoutTest, MissingTextsOrItemsRaiseTheNullReference) {
  for (uint8_t kind : {DialogWindow::kindText, DialogWindow::kindList}) {
    DialogWindow::resetDialog();
    nvtest::writable(DialogWindow::titleText) = glyphs(u"Ab");
    nvtest::writable(DialogWindow::dialogKind) = kind;
    try {
      DialogWindow::prepareDialog(0);
      ADD_FAILURE() << "kind " << int(kind);
    } catch (const qel::lang::DExceptionBase& e) {
      EXPECT_EQ(e.code(), qel::lang::ExceptionCode::NullPointer);
    }
    EXPECT_EQ(DialogWindow::ready, 0);
  }
}

class ListLayoutTest : public LayoutTest {
protected:
  // Items cycle through the ids 190 to 192, and the window has two soft keys.
  void openList(int count, bool plain) {
    DshortArrayPtr items = new DshortArray(count);
    for (int i = 0; i < count; ++i) items[i] = static_cast<int16_t>(190 + i % 3);
    nvtest::writable(DialogWindow::plainList) = plain ? 1 : 0;
    DialogWindow::openListDialog(
        WindowId{3}, DialogWindow::kindList, nullptr, items, nullptr, nullptr, nullptr, 128, 2);
  }
};

// Menu rows are 10 plus menuRowSpacing high and plain rows are 10 plus plainRowSpacing. Touch
// input adds a row height twice the menu line, and that height sets the visible height.
TEST_F(ListLayoutTest, RowsAreOneLineHighUnlessTheyWrapAndTwiceThatOnATouchScreen) {
  openList(3, false);
  const int menuLine = 10 + DialogWindow::menuRowSpacing;
  EXPECT_EQ(DialogWindow::lineHeight, menuLine);
  EXPECT_EQ(DialogWindow::touchRowHeight, 0);
  EXPECT_EQ(DialogWindow::scrolls, 0);
  EXPECT_EQ(DialogWindow::visibleHeight, 3 * menuLine);
  EXPECT_EQ(DialogWindow::pageItems, 3);

  openList(3, true);
  EXPECT_EQ(DialogWindow::lineHeight, 10 + DialogWindow::plainRowSpacing);

  nvtest::writable(GameState::touchInput) = 1;
  openList(3, false);
  EXPECT_EQ(DialogWindow::touchRowHeight, 2 * menuLine);
  EXPECT_EQ(DialogWindow::visibleHeight, 3 * 2 * menuLine);
}

// 40 rows do not fit, so the list scrolls and a page holds the rows that fit. firstShownItem keeps
// the selection on screen: selection 39 shows from 40 - fit, and selection 5 shows from 0.
TEST_F(ListLayoutTest, ALongListScrollsAndShowsTheItemsThatFit) {
  openList(40, false);
  EXPECT_EQ(DialogWindow::scrolls, 1);
  EXPECT_EQ(DialogWindow::lineCount, 40);
  const int fit = DialogWindow::visibleLines;
  EXPECT_LT(fit, 40);
  EXPECT_EQ(DialogWindow::pageItems, fit);
  EXPECT_EQ(DialogWindow::visibleHeight, fit * DialogWindow::lineHeight);
  DialogWindow::selection = 39;
  EXPECT_EQ(DialogWindow::firstShownItem(), 40 - fit);
  DialogWindow::selection = 5;
  EXPECT_EQ(DialogWindow::firstShownItem(), 0);
}

// Touch rows are twice as high: a page holds half as many, so that a long
// list still fits above the soft-key bar.
TEST_F(ListLayoutTest, ALongListOfTouchRowsFitsTheScreen) {
  openList(40, false);
  const int mousePage = DialogWindow::pageItems;
  nvtest::writable(GameState::touchInput) = 1;
  openList(40, false);
  EXPECT_EQ(DialogWindow::scrolls, 1);
  // Each touch row takes two lines, so a page is half the visible lines.
  EXPECT_EQ(DialogWindow::pageItems, DialogWindow::visibleLines / 2);
  EXPECT_LT(DialogWindow::pageItems, mousePage);
  // The whole window stays on screen and above the part of the soft-key bar not overlapped.
  EXPECT_LE(DialogWindow::windowY + DialogWindow::windowHeight,
            320 - (DialogWindow::softKeyBarHeight - DialogWindow::barOverlap));
  EXPECT_GE(DialogWindow::windowY, 0);
  DialogWindow::selection = 39;
  EXPECT_EQ(DialogWindow::firstShownItem(), 40 - DialogWindow::pageItems);
}

TEST_F(ListLayoutTest, ChecksAndItemPicturesWidenTheWindowAndMoveTheTextRight) {
  DObjectArrayPtr icons = new DObjectArray(2);
  icons[0] = new DbyteArray(2, 0, SpriteRows::spritePictureBox, 1);
  DialogWindow::openListDialog(WindowId{29},
                               DialogWindow::kindOptions,
                               nullptr,
                               new DshortArray(2, 0, 47, 48),
                               icons,
                               nullptr,
                               new DbyteArray(2, 0, 1, 0),
                               46,
                               2);
  // The last item has no picture: the width is the last picture's.
  const int icon = GameTables::spriteTable[SpriteRows::spritePictureBox][2];
  // The text moves right by the check box sprite's width and its gap, plus the picture's width and
  // its gap.
  const int pictures = GameTables::spriteTable[DialogWindow::checkBoxSprite][2] + DialogWindow::checkBoxGap + icon +
                       DialogWindow::iconGap;
  EXPECT_EQ(DialogWindow::contentX, DialogWindow::windowX + DialogWindow::leftInset + DialogWindow::border + pictures);
  // The 38-pixel picture takes three rows of 16.
  EXPECT_EQ(DialogWindow::itemLines[0], 3);
  EXPECT_EQ(DialogWindow::itemLines[1], 1);
  // The wrap width is the content width in whole cells.
  EXPECT_EQ(DialogWindow::wrapChars, DialogWindow::charsForWidth(DialogWindow::contentWidth));
}

TEST_F(ListLayoutTest, ValueItemsTakeTwoLinesAndItemTextsWrapAtTheContentWidth) {
  DObjectArrayPtr values = new DObjectArray(2);
  DObjectArrayPtr value = new DObjectArray(1);
  value[0] = new qel::lang::DShort(4);
  values[1] = value;
  DialogWindow::openListDialog(WindowId{4},
                               DialogWindow::kindOptions,
                               nullptr,
                               new DshortArray(2, 0, 212, -2),
                               nullptr,
                               values,
                               new DbyteArray(2, 0, 1, 1),
                               208,
                               1);
  // Item -2 with a value takes two lines. So the list is item 0's row plus two lines high.
  EXPECT_EQ(DialogWindow::itemLines[1], 2);
  EXPECT_EQ(DialogWindow::visibleHeight, DialogWindow::itemRowHeight(0) + 2 * DialogWindow::lineHeight);
}

// charsForWidth rounds pixels to the nearest 7-pixel cell. For example, 4 is over half a cell and
// gives 1, 10 is about 1.4 cells and gives 1, and 11 gives 2. Negative widths give 0.
TEST_F(ListLayoutTest, RoundedDivisionRoundsHalvesUp) {
  struct Case {
    int pixels, chars;
  } cases[] = {{0, 0}, {3, 0}, {4, 1}, {7, 1}, {10, 1}, {11, 2}, {-4, 0}};
  for (const Case& c : cases) EXPECT_EQ(DialogWindow::charsForWidth(c.pixels), c.chars) << c.pixels;
}

}  // namespace
}  // namespace nvx
