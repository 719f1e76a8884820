/*
 * Paints the open window each frame. paintDialog restores the kept backdrop, draws the frame,
 * title and title picture, then the body through paintTextWindow or paintListWindow, and last the
 * rating image or the soft-key bar. The list painter picks its page with firstShownItem on every
 * call and draws each row with paintItem, which places the check box, picture, text and value bar.
 * The selected row is marked afterwards. Helpers narrow the clip, so later steps reset it to the
 * full screen.
 */
#include <cstdlib>

#include "lang/DShort.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"
#include "microedition/raster/RasterSurface.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

using qel::lang::DbyteArray;
using qel::lang::DbyteArrayPtr;
using qel::lcdui::DGraphics;
using qel::lcdui::DGraphicsPtr;

namespace {

// Colours as 0xRRGGBB.
constexpr int32_t selectedBarColour = 0xFFFFFF;
constexpr int32_t barColour = 0x736D65;
constexpr int32_t barFillColour = 0x63767B;
constexpr int32_t separatorColour = 0x848484;
// Text ids of the value items' labels: id -2 shows effectsLabel, any other negative id musicLabel.
constexpr int32_t effectsLabel = 281;
constexpr int32_t musicLabel = 282;
// Pixels between the check box and the item picture.
constexpr int32_t checkBoxShift = 3;

void clipToScreen(const DGraphicsPtr& g) { g->setClip(0, 0, GameState::screenWidth, GameState::screenHeight); }

void copyPicture(const DGraphicsPtr& to, const DGraphicsPtr& from) {
  clipToScreen(to);
  // Copies from's whole surface onto to at the origin, clipped to the screen.
  to->surface().drawSurface(0, 0, from->surface(), nullptr, qel::raster::RT_NONE);
}

// Where a text line of the font sits in a line of height h.
int32_t textTop(int32_t top, int32_t h) { return top + (h - GameState::textLineHeight) / 2; }

void paintValueBar(const DGraphicsPtr& g, int32_t item, int32_t lineTop) {
  using W = DialogWindow;
  clipToScreen(g);
  // White outline on the selected item.
  g->setColor(static_cast<uint32_t>(item == W::selection ? selectedBarColour : barColour));
  g->drawRect(W::contentX - 1, lineTop - 1, W::contentWidth, W::lineHeight - 3);
  g->setColor(static_cast<uint32_t>(barFillColour));
  // The fill takes a share of the inner width, e.g. contentWidth 100 and value 4 give 96 * 4 / 8 =
  // 48 pixels.
  g->fillRect(
      W::contentX + 1, lineTop + 1, (W::contentWidth - 4) * W::itemValue(item) / W::valueSteps, W::lineHeight - 7);
}

void paintItem(const DGraphicsPtr& g, int32_t item, int32_t top, int32_t height) {
  using W = DialogWindow;
  const int32_t left = W::windowX + W::leftInset;
  // The check box column, when the list has toggles, comes before the picture.
  const int32_t checkWidth = W::hasToggles ? SpriteRows::spriteWidth(W::checkBoxSprite) + checkBoxShift : 0;
  int32_t textX = W::contentX;
  if (W::itemIcons) {
    if (DbyteArrayPtr icon = qel::lang::dynamicPtrCast<DbyteArray>(W::itemIcons->at(item))) {
      // A plain list draws room-object pictures as their outline shapes; other sets (the jail
      // list's person icons) have no shape and show their frame.
      if (W::plainList && icon->at(0) == W::objectIconSprite)
        SpriteDrawing::drawShape(g, icon->at(1), 1, left + checkWidth, top, 0);
      else
        SpriteDrawing::drawSpriteFrame(g, icon->at(0), icon->at(1), left + checkWidth, top);
    } else {
      // An item with no picture in a list that has pictures moves its text half a picture column
      // left.
      textX -= (W::itemPictureWidth() + W::iconGap) / 2;
    }
  }
  const int32_t id = W::itemIds->at(item);
  // Value items get no check box.
  if (W::hasToggles && id >= 0) {
    // Centred on a one-line touch row, otherwise one pixel below the row's top.
    const int32_t checkTop = W::itemLines->at(item) == 1 && W::touchRowHeight
                                 ? top + (height - SpriteRows::spriteHeight(W::checkBoxSprite)) / 2
                                 : top + 1;
    SpriteDrawing::drawSpriteFrame(g, W::checkBoxSprite, W::itemToggles->at(item) ? 1 : 0, left, checkTop);
  }
  // A value item shows its label on its first line and its bar on the second, the two lines
  // measureItems gave it.
  if (id < 0) {
    BitmapText::drawText(
        g, LanguageTexts::getText(id == -2 ? effectsLabel : musicLabel), textX, textTop(top, W::lineHeight));
    paintValueBar(g, item, top + W::lineHeight);
    return;
  }
  qel::lang::DshortArrayPtr text = W::getItemText(item);
  // Text shorter than the wrap width is centred, except in an options window, where it stays
  // left-aligned.
  if (text->length() < W::wrapChars && W::dialogKind != W::kindOptions)
    textX += (W::contentWidth - text->length() * GameState::textCharWidth) / 2;
  // A single line is centred in the row's full height, which may be a touch row; wrapped text
  // starts from the first lineHeight.
  if (W::itemLines->at(item) == 1)
    BitmapText::drawText(g, text, textX, textTop(top, height));
  else
    BitmapText::drawWrapped(
        g, text, 0, textX, textTop(top, W::lineHeight), W::wrapChars, W::itemLines->at(item), W::lineHeight);
}

void paintMenuArrows(const DGraphicsPtr& g, int32_t top, int32_t height) {
  using W = DialogWindow;
  const int32_t arrowWidth = SpriteRows::spriteWidth(W::listArrowSprite);
  // d is the clock phase's distance from 12; it is added on the left and subtracted on the right,
  // so the two arrows move toward and away from the row together.
  const int32_t d = std::abs(12 - GameState::clockPhase);
  // Without a scroll bar the row is 3 pixels wider.
  const int32_t rowWidth = W::contentWidth + (W::scrolls ? 0 : 3);
  const int32_t y = top + (height - SpriteRows::spriteHeight(W::listArrowSprite)) / 2 - 4;
  SpriteDrawing::drawSpriteFrame(g, W::listArrowSprite, 0, W::contentX - 2 * arrowWidth + d, y);
  SpriteDrawing::drawSpriteFrame(g, W::listArrowSprite, 0, W::contentX + rowWidth + arrowWidth / 2 - d, y);
}

}  // namespace

void DialogWindow::paintDialog(const DGraphicsPtr& back, const DGraphicsPtr& g) {
  // Nothing is drawn before a layout has run, or without a target.
  if (!ready || !g) return;
  GameState::mapPainting = 1;
  if (back) {
    // On the first frame after opening, the screen under the window is kept in back, except over
    // the splash state; every frame then copies it to g before the window is drawn over it.
    if (backdropPending && GameState::dialogReturnState != GameState::stateSplash) copyPicture(back, g);
    backdropPending = 0;
    copyPicture(g, back);
  }
  g->setColor(0u);
  if (!noFrame) {
    paintWindowFrame(g, windowX, windowY, windowWidth, windowHeight, border, titleHeight, true);
    BitmapText::drawText(g, titleText, titleTextX, titleTextY);
    if (titleIcons) {
      // A three-byte picture draws its second frame first, under the main one.
      if (titleIcons->length() == 3)
        SpriteDrawing::drawSpriteFrame(g, titleIcons->at(0), titleIcons->at(2), titleIconX, titleIconY);
      SpriteDrawing::drawSpriteFrame(g, titleIcons->at(0), titleIcons->at(1), titleIconX, titleIconY);
    }
  }
  clipToScreen(g);
  g->setColor(0u);
  if (dialogKind == kindText)
    paintTextWindow(g);
  else
    paintListWindow(g);
  clipToScreen(g);
  // The frameless menu shows the rating image in the top-right corner and has no soft-key bar.
  if (dialogId == frameLessMenu && GameState::rateImage)
    g->drawImage(GameState::rateImage, GameState::screenWidth, 0, DGraphics::TOP | DGraphics::RIGHT, 0);
  if (dialogId != frameLessMenu) paintSoftKeyBar(g);
  clipToScreen(g);
  GameState::mapPainting = 0;
}

void DialogWindow::paintTextWindow(const DGraphicsPtr& g) {
  if (scrolls) paintScrollBar(g, visibleLines, selection);
  // Here selection is the first visible line, so drawWrapped starts from it.
  BitmapText::drawWrapped(
      g, bodyText, selection, contentX, textTop(contentY, lineHeight), wrapChars, visibleLines, lineHeight);
  dialogDirty_ = 0;
  if (scrolls) paintWindowScrollArrows(g, visibleLines, selection);
}

void DialogWindow::paintListWindow(const DGraphicsPtr& g) {
  clipToScreen(g);
  // Recomputed on each paint, so the page follows the selection as it moves.
  const int32_t first = firstShownItem();
  if (scrolls) paintScrollBar(g, pageItems, first);
  int32_t top = contentY;
  int32_t selectedTop = -1, selectedHeight = 0;
  for (int32_t i = first; i < first + pageItems; ++i) {
    const int32_t height = itemRowHeight(i);
    // Plain lists separate rows with a line one pixel above each row after the first, clipped to
    // the window.
    if (plainList && i > first) {
      g->setClip(windowX, windowY, windowWidth, windowHeight);
      g->setColor(static_cast<uint32_t>(separatorColour));
      g->drawLine(windowX + border + 1, top - 1, windowX + windowWidth - border - 2, top - 1);
    }
    paintItem(g, i, top, height);
    if (i == selection) {
      selectedTop = top;
      selectedHeight = height;
    }
    top += height;
  }
  clipToScreen(g);
  dialogDirty_ = 0;
  if (scrolls) paintWindowScrollArrows(g, pageItems, first);
  // No row on the page is selected, so there is nothing to mark.
  if (selectedTop < 0) return;
  // The frameless menu marks the selection with moving arrows and other non-plain lists with a
  // bevel box in the pulsing grey; plain lists get no marker.
  if (dialogId == frameLessMenu) {
    paintMenuArrows(g, selectedTop, selectedHeight);
  } else if (!plainList) {
    const int32_t grey = pulseGrey();
    SpriteDrawing::drawBevelBox(g, contentX - 2, selectedTop, contentWidth + 4, selectedHeight, false, -1, grey, grey);
  }
  clipToScreen(g);
}

}  // namespace nvx
