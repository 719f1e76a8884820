/*
 * Lays out the modal window before it is painted. prepareDialog derives the line height, the
 * height left on screen and a starting width in characters, then hands off to the text or list
 * layout. Each of those sizes the content, decides whether it scrolls and calls placeDialog to
 * centre the window. The title and scroll-bar positions come last because they read windowX and
 * windowWidth. Every step writes the private statics behind DialogWindow's read-only references,
 * which later steps read, and firstShownItem also runs at paint time to pick the page that holds
 * the selection.
 */
#include <algorithm>

#include "gamelib/ScreenCanvas.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/Rounding.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

using qel::lang::DbyteArray;
using qel::lang::DbyteArrayPtr;
using qel::lang::DintArray;

namespace {

// Integer quotient, raised by one where Rounding::roundsUp(a, b) holds; a zero divisor yields 0
// instead of dividing.
int32_t roundedDivide(int32_t a, int32_t b) {
  if (b == 0) return 0;
  return a / b + (Rounding::roundsUp(a, b) ? 1 : 0);
}

// Item i's itemIcons entry as a byte array {sprite set, frame}; callers test it for null before
// reading it.
DbyteArrayPtr iconOf(int32_t i) { return qel::lang::dynamicPtrCast<DbyteArray>(DialogWindow::itemIcons->at(i)); }

// Pixels the soft-key bar takes from the bottom of the screen: 0 for the frameless menu, which
// paints no bar, otherwise 29 - 4 = 25, the bar less barOverlap.
int32_t bottomBar() {
  return DialogWindow::dialogId == DialogWindow::frameLessMenu
             ? 0
             : DialogWindow::softKeyBarHeight - DialogWindow::barOverlap;
}

// Vertical pixels of the window that are not content rows; the window's height is this plus
// visibleHeight. It reads titleHeight, so prepareDialog must set titleHeight_ before calling it.
int32_t chromeHeight() {
  return DialogWindow::getTitleIconHeight() + 2 * DialogWindow::border + DialogWindow::bottomInset +
         DialogWindow::topInset + DialogWindow::titleHeight;
}

}  // namespace

int32_t DialogWindow::itemPictureWidth() {
  for (int32_t i = itemIcons->length() - 1; i >= 0; --i)
    if (DbyteArrayPtr icon = iconOf(i)) return SpriteRows::spriteWidth(icon->at(0));
  return 0;
}

int32_t DialogWindow::charsForWidth(int32_t pixels) { return roundedDivide(pixels, GameState::textCharWidth); }

// Uses the current lineHeight, so the list layout calls it only after adding its row spacing.
int32_t DialogWindow::fittingLines() { return roundedDivide(availableHeight, lineHeight); }

void DialogWindow::prepareDialog(int32_t minChars) {
  gamelib::ScreenCanvas::resetKeys();
  // Cleared while the layout changes and set again at the end, marking the new layout for
  // painting; the text and list painters clear it after drawing.
  dialogDirty_ = 0;
  int32_t availableWidth = GameState::screenWidth - shadowDepth;
  // Screen margins apply only when the window does not return to the splash state.
  if (GameState::dialogReturnState != GameState::stateSplash) availableWidth -= screenMarginLeft + screenMarginRight;
  lineHeight_ = static_cast<uint8_t>(textLine(GameState::textLineHeight));
  titleHeight_ = lineHeight + titleInset;
  availableHeight_ = GameState::screenHeight - bottomBar() - screenMarginTop - screenMarginBottom - chromeHeight();
  // Here windowWidth_ counts characters, not pixels: the text layout starts its search from it and
  // the list layout widens it to the longest item, and both then replace it with a pixel width.
  windowWidth_ = minChars > 0 ? minChars : titleText->length() + titleWidthAllowance;
  if (dialogKind == kindText)
    layoutTextDialog(availableWidth);
  else
    layoutListDialog(availableWidth);
  // Centred across the window, titlePictureInset below the title bar; it needs windowX, so it
  // follows the layout.
  if (titleIcons) {
    titleIconX_ = windowX + (windowWidth - SpriteRows::spriteWidth(titleIcons->at(0))) / 2;
    titleIconY_ = windowY + titleHeight + titlePictureInset;
  }
  // E.g. a 120-pixel window with a 10-character title of width 6 puts the text at windowX + (120 -
  // 60) / 2 = windowX + 30.
  titleTextX_ = windowX + (windowWidth - GameState::textCharWidth * titleText->length()) / 2;
  titleTextY_ = windowY + border + (titleHeight - GameState::textLineHeight) / 2;
  if (scrolls) {
    // The bar sits one pixel inside the right border, and its track leaves out the top and bottom
    // end pieces.
    scrollBarX_ = windowX + windowWidth - scrollBarWidth - border - 1;
    scrollTrackHeight_ = visibleHeight - 2 * SpriteRows::spriteHeight(scrollPieceSprite);
  }
  ready_ = 1;
  dialogDirty_ = 1;
}

void DialogWindow::layoutTextDialog(int32_t availableWidth) {
  // Characters that fit between the borders and insets, at least one even on a narrow screen.
  const int32_t maxChars =
      std::max(1, (availableWidth - 2 * border - rightInset - leftInset) / GameState::textCharWidth);
  const int32_t maxLines = std::max(1, fittingLines());
  const int32_t length = bodyText->length();
  wrapChars_ = maxChars;
  // If the text could fit unscrolled at full size, grow a box from the starting width and one
  // line, one character and one line per step, until its area holds the text or both limits are
  // reached. E.g. start 12, maxChars 30, maxLines 8, 100 characters: 12x1, 13x2 up to 17x6 = 102
  // stops with wrapChars 17. Only wrapChars outlives this; visibleLines is set again below.
  if (length <= maxLines * maxChars) {
    wrapChars_ = windowWidth;
    visibleLines_ = 1;
    for (;;) {
      wrapChars_ = std::min(wrapChars, maxChars);
      visibleLines_ = std::min(visibleLines, maxLines);
      if (length <= visibleLines * wrapChars || (wrapChars == maxChars && visibleLines == maxLines)) break;
      ++wrapChars_;
      ++visibleLines_;
    }
  }
  // The box only compares character counts; the lines the text really wraps to at wrapChars decide
  // scrolling.
  lineCount_ = BitmapText::countLines(bodyText, wrapChars);
  contentWidth_ = GameState::textCharWidth * wrapChars;
  // Too many lines: the scroll bar's width comes out of the text, a full page is shown and the
  // text is rewrapped narrower.
  if (lineCount > maxLines) {
    contentWidth_ -= scrollBarWidth;
    visibleLines_ = maxLines;
    wrapChars_ = charsForWidth(contentWidth);
    lineCount_ = BitmapText::countLines(bodyText, wrapChars);
    scrolls_ = 1;
  } else {
    scrolls_ = 0;
    visibleLines_ = lineCount;
  }
  // When scrolling, the width taken for the scroll bar is added back, so the window keeps its
  // unscrolled width, within availableWidth.
  windowWidth_ =
      std::min(contentWidth + 2 * border + rightInset + leftInset + (scrolls ? scrollBarWidth : 0), availableWidth);
  visibleHeight_ = lineHeight * visibleLines;
  windowHeight_ = chromeHeight() + visibleHeight;
  placeDialog();
}

void DialogWindow::layoutListDialog(int32_t availableWidth) {
  // The row spacing goes into lineHeight_ itself, so row heights, fittingLines and the painted
  // rows all include it.
  lineHeight_ = static_cast<uint8_t>(lineHeight + (plainList ? plainRowSpacing : menuRowSpacing));
  // With touch input a single-line row is twice a line high; 0 means ordinary rows.
  touchRowHeight_ = static_cast<uint8_t>(GameState::touchInput ? 2 * lineHeight : 0);
  const int32_t items = itemIds->length();
  itemLines_ = new DintArray(items);
  const int32_t pictureWidth = (hasToggles ? SpriteRows::spriteWidth(checkBoxSprite) + checkBoxGap : 0) +
                               (itemIcons ? itemPictureWidth() + iconGap : 0);
  // Borders, insets and pictures in character columns, so they can be added to item lengths.
  const int32_t pictureColumns = charsForWidth(rightInset + 2 * border + leftInset + pictureWidth);
  // The width in characters becomes the larger of the title-based width plus 2 and the longest
  // item plus its picture columns plus one; only then is it turned into pixels and capped.
  windowWidth_ += 2;
  for (int32_t i = 0; i < items; ++i)
    windowWidth_ = std::max(windowWidth, getItemText(i)->length() + pictureColumns + 1);
  windowWidth_ = std::min(GameState::textCharWidth * windowWidth, availableWidth);
  const int32_t textWidth = windowWidth - pictureColumns * GameState::textCharWidth;
  scrolls_ = 0;
  // Rows that overflow the page make the list scroll, and the items are measured again one
  // character narrower to leave room for the bar.
  if (measureItems(textWidth) > fittingLines()) {
    scrolls_ = 1;
    measureItems(textWidth - GameState::textCharWidth);
  }
  lineCount_ = items;
  visibleLines_ = fittingLines();
  visibleHeight_ = 0;
  // Whole rows are summed until their lines reach visibleLines; the row that reaches or passes it
  // is still counted, e.g. visibleLines 5 with 2-line rows gives three rows.
  for (int32_t i = 0, lines = 0; i < items && lines < visibleLines; lines += rowLines(i), ++i)
    visibleHeight_ += itemRowHeight(i);
  windowHeight_ = chromeHeight() + visibleHeight;
  placeDialog();
  // placeDialog put contentX at the inner edge; the text starts after the check box and picture
  // column.
  contentX_ += pictureWidth;
  contentWidth_ = textWidth - (scrolls ? GameState::textCharWidth : 0);
  wrapChars_ = charsForWidth(contentWidth);
  // Called for pageItems; the first item it returns is not needed here.
  firstShownItem();
}

int32_t DialogWindow::measureItems(int32_t width) {
  const int32_t cells = charsForWidth(width);
  int32_t total = 0;
  for (int32_t i = 0; i < itemIds->length(); ++i) {
    // A value item (negative id) takes two lines, its label and its bar; a text item takes at
    // least one.
    int32_t lines = itemIds->at(i) >= 0 ? std::max(1, BitmapText::countLines(getItemText(i), cells)) : 2;
    if (itemIcons) {
      DbyteArrayPtr icon = iconOf(i);
      const int32_t pictureHeight = icon ? SpriteRows::spriteHeight(icon->at(0)) : 1;
      // A picture's height in lines, rounded up: 20 pixels with lineHeight 12 gives (20 + 11) / 12
      // = 2. An entry with no picture counts as one pixel, so one line.
      lines = std::max(lines, (pictureHeight + lineHeight - 1) / lineHeight);
    }
    itemLines->at(i) = lines;
    // rowLines reads the entry just stored, so the store must come first.
    total += rowLines(i);
  }
  return total;
}

void DialogWindow::placeDialog() {
  windowX_ = (GameState::screenWidth - windowWidth) / 2;
  contentX_ = windowX + leftInset + border;
  windowY_ = (GameState::screenHeight - bottomBar() - windowHeight) / 2;
  contentY_ = windowY + border + topInset + titleHeight + getTitleIconHeight();
}

int32_t DialogWindow::itemRowHeight(int32_t i) {
  const int32_t lines = itemLines->at(i);
  // E.g. lineHeight 15 with touch rows: a one-line row is 30 pixels, a three-line row 45.
  if (lines == 1) return touchRowHeight ? touchRowHeight : lineHeight;
  return lineHeight * lines;
}

int32_t DialogWindow::rowLines(int32_t i) {
  const int32_t lines = itemLines->at(i);
  // E.g. touchRowHeight 30 and lineHeight 15 give (30 + 14) / 15 = 2 lines.
  if (lines == 1 && touchRowHeight) return (touchRowHeight + lineHeight - 1) / lineHeight;
  return lines;
}

int32_t DialogWindow::firstShownItem() {
  const int32_t items = itemIds ? itemIds->length() : 0;
  if (!scrolls) {
    pageItems_ = items;
    return 0;
  }
  // Start at the selection and walk back while earlier rows still fit with it, so the selection
  // ends as the page's last row. E.g. visibleLines 6, 2-line rows, selection 5: first goes 5, 4, 3
  // and stops, since a fourth row would need 8 lines.
  int32_t first = std::clamp(selection, 0, std::max(0, items - 1));
  for (int32_t lines = rowLines(first); first > 0 && lines + rowLines(first - 1) <= visibleLines;)
    lines += rowLines(--first);
  pageItems_ = 0;
  // Count the rows that fit wholly from first; at least one, so a row taller than the page is
  // still shown.
  for (int32_t i = first, lines = 0; i < items && lines + rowLines(i) <= visibleLines; lines += rowLines(i), ++i)
    ++pageItems_;
  pageItems_ = std::max(pageItems, 1);
  return first;
}

}  // namespace nvx
