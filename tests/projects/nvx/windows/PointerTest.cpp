/*
 * Tests how DialogWindow::dialogPointer turns a press at screen coordinates into a change of the
 * open window: a row picked in a list, a value set on an options bar, or a key code sent to the
 * canvas for a scrolling text. Each test opens a window, calls dialogPointer and then reads
 * DialogWindow's static state (selection, dialogDirty, item values) or the canvas's last key code.
 */
#include "gamelib/SoundManager.h"
#include "lang/DShort.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/windows/DialogWindow.h"
#include "tests/projects/gamelib/HostDouble.h"
#include "tests/projects/nvx/windows/WindowFixture.h"
#include "tests/support/Writable.h"

namespace nvx {
namespace {

using qel::lang::DbyteArray;
using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::lang::DshortArray;

class PointerTest : public WindowFixture {
protected:
  // The plain flag is written to plainList before the list opens; selection starts at 1 and
  // dialogDirty at 0, so a test can tell whether a press moved the selection or asked for a
  // repaint.
  void openMenu(bool plain) {
    nvtest::writable(DialogWindow::plainList) = plain ? 1 : 0;
    DialogWindow::openListDialog(WindowId{3},
                                 DialogWindow::kindList,
                                 nullptr,
                                 new DshortArray(3, 0, 190, 209, 199),
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 128,
                                 2);
    DialogWindow::selection = 1;
    nvtest::writable(DialogWindow::dialogDirty) = 0;
  }
  // The selection after a press at (x, y), or -1 when the press hit nothing.
  int hitAt(int x, int y) {
    // Starting from -1 means a press that hits nothing leaves -1, which the cases read as no row.
    DialogWindow::selection = -1;
    DialogWindow::dialogPointer(x, y);
    return DialogWindow::selection;
  }
};

TEST_F(PointerTest, APressHitsTheRowItLiesInWithinTwoPixelsBesideTheColumns) {
  // Rows are touchRowHeight tall with touch input and lineHeight tall without, so the row bounds
  // are worked out again for each mode.
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch);
    nvtest::writable(GameState::touchInput) = touch ? 1 : 0;
    openMenu(false);
    const int row = touch ? DialogWindow::touchRowHeight : DialogWindow::lineHeight;
    const int left = DialogWindow::contentX, right = DialogWindow::contentX + DialogWindow::contentWidth;
    const int top = DialogWindow::contentY;
    // Each case probes an edge: two pixels left of contentX or right of the content's right edge
    // still hit, three do not; top + row - 1 is the last pixel of row 0 and top + row the first of
    // row 1; top + 3 * row lies below the third and last item, and top - 1 above the first.
    struct Case {
      int x, y, item;
    } cases[] = {
        {left, top, 0},
        {left - 2, top, 0},
        {left - 3, top, -1},
        {right + 2, top, 0},
        {right + 3, top, -1},
        {left, top + row - 1, 0},
        {left, top + row, 1},
        {left, top + 3 * row - 1, 2},
        {left, top + 3 * row, -1},
        {left, top - 1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(hitAt(c.x, c.y), c.item) << c.x << "," << c.y;
  }
}

TEST_F(PointerTest, AHitSelectsAndRepaintsAPlainListTakesNoHits) {
  openMenu(false);
  // contentY + 2 * lineHeight is the first pixel of the third row, so item 2 is picked and a
  // repaint is asked for.
  DialogWindow::dialogPointer(DialogWindow::contentX, DialogWindow::contentY + 2 * DialogWindow::lineHeight);
  EXPECT_EQ(DialogWindow::selection, 2);
  EXPECT_EQ(DialogWindow::dialogDirty, 1);

  // In a plain list the same kind of press changes nothing: selection stays at openMenu's 1 and
  // dialogDirty at 0.
  openMenu(true);
  DialogWindow::dialogPointer(DialogWindow::contentX, DialogWindow::contentY);
  EXPECT_EQ(DialogWindow::selection, 1);
  EXPECT_EQ(DialogWindow::dialogDirty, 0);
}

TEST_F(PointerTest, RowsOfAScrolledListStartAtTheFirstShownItem) {
  nvtest::writable(DialogWindow::plainList) = 0;
  // Forty items overflow the visible rows, so selecting the last one scrolls the list and
  // firstShownItem is above 0; the press on the top row must pick that item, not item 0.
  qel::lang::DshortArrayPtr items = new DshortArray(40);
  for (int i = 0; i < 40; ++i) items[i] = 190;
  DialogWindow::openListDialog(WindowId{3}, DialogWindow::kindList, nullptr, items, nullptr, nullptr, nullptr, 128, 2);
  DialogWindow::selection = 39;
  const int first = DialogWindow::firstShownItem();
  ASSERT_GT(first, 0);
  DialogWindow::dialogPointer(DialogWindow::contentX, DialogWindow::contentY);
  EXPECT_EQ(DialogWindow::selection, first);
}

TEST_F(PointerTest, APressOnAValueBarSetsTheValueFromItsPlace) {
  // A SoundManager is needed because a bar press with the sound on passes the new volume to it; it
  // is released after both passes.
  GameState::sounds = new gamelib::SoundManager();
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn);
    openOptionsWindow(soundOn, 4, 4);
    const int width = DialogWindow::contentWidth;
    // The effects bar is item 1 and lies one lineHeight below the first item's row, the sound
    // switch.
    const int barRow = DialogWindow::contentY + DialogWindow::itemRowHeight(0) + DialogWindow::lineHeight;
    struct Case {
      int x, value;
    } cases[] = {{DialogWindow::contentX - 2, 0},
                 {DialogWindow::contentX + width / 2, 4},
                 {DialogWindow::contentX + width, 8},
                 {DialogWindow::contentX + width + 2, 8}};
    for (const Case& c : cases) {
      // The value is set back to 4 before each press, so a press that changes nothing reads 4.
      // Values run 0 to 8 across contentWidth: two pixels left clamps to 0, the middle gives 4,
      // the right edge and beyond give 8; sfxVolume is 8 times the value, e.g. 4 gives 32.
      DialogWindow::setItemValue(1, 4);
      DialogWindow::dialogPointer(c.x, barRow);
      EXPECT_EQ(DialogWindow::selection, 1);
      EXPECT_EQ(DialogWindow::itemValue(1), soundOn ? c.value : 4) << c.x;
      if (soundOn) {
        EXPECT_EQ(GameState::sounds->sfxVolume(), 8 * c.value);
      }
    }
  }
  GameState::sounds.release();
}

// The codes a press sends reach the canvas's key queue.
TEST_F(PointerTest, APressOnAScrollingTextSendsUpInItsUpperHalfAndDownInItsLowerHalf) {
  // Starting the app on the host double, with a clock that moves on by itself, gives a current
  // ScreenCanvas whose key queue receives what a press sends.
  HostDouble host;
  host.clock.setAutoAdvance(1);
  qel::io::DArchive::close();
  host.app->startApp();
  ASSERT_TRUE(gamelib::ScreenCanvas::current());
  DialogWindow::openDialog(WindowId{0}, nullptr, 8, nullptr, new DshortArray(1, 0, 126), 209);
  std::u16string text;
  // 1500 glyphs of "xxxx " wrap to more lines than the window shows, so the text scrolls.
  for (int i = 0; i < 1500; ++i) text += (i % 5 == 4) ? u' ' : u'x';
  DialogWindow::bodyText = glyphs(text.c_str());
  DialogWindow::prepareDialog(0);
  ASSERT_EQ(DialogWindow::scrolls, 1);
  // Presses above middle expect 38 and at or below it 40; the window's own left and right edges
  // still count, one pixel outside sends nothing, code 0.
  const int middle = DialogWindow::contentY + DialogWindow::visibleHeight / 2;
  struct Case {
    int x, y, code;
  } cases[] = {{DialogWindow::windowX, middle - 1, 38},
               {DialogWindow::windowX + DialogWindow::windowWidth, middle, 40},
               {DialogWindow::windowX - 1, middle - 1, 0},
               {DialogWindow::windowX + DialogWindow::windowWidth + 1, middle, 0}};
  for (const Case& c : cases) {
    // Queue and last code are cleared before each press and one event pumped after it, so
    // lastKeyCode holds only this press's code, or stays 0.
    gamelib::ScreenCanvas::clearQueue();
    gamelib::ScreenCanvas::lastKeyCode = 0;
    DialogWindow::dialogPointer(c.x, c.y);
    gamelib::ScreenCanvas::pumpKeyEvent();
    EXPECT_EQ(gamelib::ScreenCanvas::lastKeyCode, c.code) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace nvx
