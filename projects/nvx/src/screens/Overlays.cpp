/*
 * Paints the map and level overlays, reading GameState and in places writing it. The speech bubble
 * lays a chain of dots from a point toward the view's middle, then draws a box and moves the
 * ticker's window (left, y, width) into that box, so the ticker line appears inside the bubble.
 * The money bar grows leftward with filler pieces for longer amounts. It first repaints the top
 * bar's tiles to its left, so a shorter amount does not leave part of an older, wider bar showing.
 */
#include "nvx/src/screens/Overlays.h"

#include "lang/DInteger.h"
#include "microedition/lcdui/DGraphics.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/screens/Ticker.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

using qel::lcdui::DGraphicsPtr;

// Points at y 60 or above step down by bubbleRise and the rest step up by it. For example, y 40
// gives 14 and y 100 gives -14.
int32_t Overlays::bubbleStep(int32_t y) { return y < 61 ? bubbleRise : -bubbleRise; }

void Overlays::paintSpeechBubble(const DGraphicsPtr& g, int32_t x, int32_t y, bool atCursorOnly) {
  if (!GameState::tickerRunning || !GameState::tickerText) return;
  if (atCursorOnly && !Ticker::cursorAt(x, y)) return;
  const int32_t dy = bubbleStep(y);
  const int32_t middleX = GameState::viewWidth >> 1;
  // Dots are drawn from the last row back to spriteBubbleDot, and each step halves the horizontal
  // distance left to the middle. For example, x 0 with middleX 120 moves to 60, then 90, then 105,
  // while y moves by dy each time.
  for (int32_t k = bubbleSteps - 1; k >= 0; --k) {
    x += (middleX - x) >> 1;
    y += dy;
    const int32_t row = SpriteRows::spriteBubbleDot + k;
    // Each dot is centred on (x, y) using its own row's size.
    SpriteDrawing::drawSpriteFrame(
        g, row, 0, x - (SpriteRows::spriteWidth(row) >> 1), y - (SpriteRows::spriteHeight(row) >> 1));
  }
  const int32_t s = SpriteRows::spriteWidth(SpriteRows::spriteBubbleMiddle);
  const int32_t endWidth = SpriteRows::spriteWidth(SpriteRows::spriteBubbleEnd);
  const int32_t endHeight = SpriteRows::spriteHeight(SpriteRows::spriteBubbleEnd);
  const int32_t boxWidth = bubbleMiddles * s;
  const int32_t bx = middleX - (boxWidth >> 1);
  // The box sits one more step past the last dot and is vertically centred on that point.
  const int32_t by = y - (endHeight >> 1) + dy;
  GameState::tickerLeft_ = bx;
  // The text line is centred vertically within the end cap's height.
  GameState::tickerY_ = by + ((endHeight - GameState::textLineHeight) >> 1);
  GameState::tickerWidth_ = boxWidth;
  // A line still waiting to the right of the new box is pulled in to the box's right edge, so it
  // starts inside the window.
  if (GameState::tickerX > bx + boxWidth) GameState::tickerX_ = bx + boxWidth;
  // The two end caps are centred on the box's left and right edges, and the middles tile between
  // them.
  SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteBubbleEnd, 0, bx - (endWidth >> 1), by);
  SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteBubbleEnd, 0, bx + boxWidth - (endWidth >> 1), by);
  for (int32_t j = 0; j < bubbleMiddles; ++j)
    SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteBubbleMiddle, 0, bx + j * s, by);
}

void Overlays::paintHintBlink(const DGraphicsPtr& g) {
  // The button shows only while pulsePhase is above 12, so it blinks with the pulse. It is never
  // shown in the shop.
  if (!GameState::hintPending || GameState::shopMode || GameState::pulsePhase <= 12) return;
  // It also shows only while the cursor stands at the place the hint line was set for.
  if (!Ticker::cursorAt(GameState::tickerPlaceX, GameState::tickerPlaceY)) return;
  // x leaves room for an item line sprite plus 2 pixels from the screen's right edge. y is the
  // bottom bar's height above viewHeight, shifted by cursorOffsetY.
  const int32_t x = GameState::screenWidth - SpriteRows::spriteWidth(SpriteRows::spriteItemLine) - 2;
  const int32_t y =
      GameState::cursorOffsetY - SpriteRows::spriteHeight(SpriteRows::spriteBottomBar) + GameState::viewHeight;
  DialogWindow::paintSoftKeyButton(g, x, y, hintIcon, hintZone);
}

void Overlays::paintRetries(const DGraphicsPtr& g) {
  if (!GameState::retriesCounted()) return;
  const int32_t y = GameState::viewHeight - GameState::textLineHeight - 3;
  const qel::lang::DshortArrayPtr label = LanguageTexts::getText(retriesText);
  // The label starts 3 pixels from the left. The count starts at 3 plus the label's glyph count
  // times textCharWidth, which lands right after the label when every glyph is textCharWidth wide.
  BitmapText::drawText(g, label, 3, y);
  // The count follows the label.
  BitmapText::drawString(
      g, qel::lang::DInteger::toString(GameState::retriesLeft), GameState::textCharWidth * label->length() + 3, y);
}

void Overlays::paintTopBarTiles(const DGraphicsPtr& g, int32_t left, int32_t right) {
  // The caller's clip is saved here and restored at the end, because clipRect only narrows the
  // clip and later drawing needs the full area back.
  const int32_t clipX = g->getClipX(), clipY = g->getClipY();
  const int32_t clipWidth = g->getClipWidth(), clipHeight = g->getClipHeight();
  // clipRect intersects with the current clip, so tiles outside left..right and below the bar's
  // height are cut off.
  g->clipRect(left, 0, right - left, SpriteRows::spriteHeight(SpriteRows::spriteTopBar));
  const int32_t leftWidth = SpriteRows::spriteWidth(SpriteRows::spriteTopLeft);
  const int32_t tileWidth = SpriteRows::spriteWidth(SpriteRows::spriteTopBar);
  // Tiles are laid on a fixed grid starting just right of the top-left corner, so redrawn tiles
  // line up with the ones already there. Only tiles overlapping left..right are drawn. A zero tile
  // width skips the loop instead of looping forever.
  for (int32_t x = leftWidth; tileWidth > 0 && x < right; x += tileWidth)
    if (x + tileWidth > left) SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteTopBar, 0, x, 0);
  g->setClip(clipX, clipY, clipWidth, clipHeight);
}

void Overlays::paintMoneyBar(const DGraphicsPtr& g) {
  const qel::lang::DshortArrayPtr digits =
      LanguageTexts::stringToGlyphs(qel::lang::DInteger::toString(GameState::money));
  const int32_t textWidth = GameState::textCharWidth * digits->length();
  // right is the left edge of the top-right corner, and the bar ends there.
  const int32_t right = GameState::viewWidth - SpriteRows::spriteWidth(SpriteRows::spriteTopRight);
  const int32_t leftLimit = SpriteRows::spriteWidth(SpriteRows::spriteTopLeft);
  const int32_t barHeight = SpriteRows::spriteHeight(spriteMoneyBar);
  // This centres the bar vertically within the top bar.
  const int32_t top = (SpriteRows::spriteHeight(SpriteRows::spriteTopBar) - barHeight) >> 1;
  int32_t x = right - SpriteRows::spriteWidth(spriteMoneyBar);
  // Tiles from the top-left corner up to the bar's left edge are redrawn first, covering any wider
  // bar left by an earlier, longer amount.
  paintTopBarTiles(g, leftLimit, x);
  SpriteDrawing::drawSpriteFrame(g, spriteMoneyBar, 0, x, top);
  const int32_t filler = SpriteRows::spriteWidth(spriteMoneyFiller);
  // Filler pieces are added leftward until the span from x to right holds the text plus 8 pixels,
  // stopping before any piece would cross the top-left corner. For example, with a bar 20 wide,
  // filler 6 wide and text 30 wide, 38 pixels are needed, so three fillers are drawn (26, 32, 38).
  while (filler > 0 && right - x < textWidth + 8 && x - filler >= leftLimit) {
    x -= filler;
    SpriteDrawing::drawSpriteFrame(g, spriteMoneyFiller, 0, x, top);
  }
  // The separator goes just left of the leftmost piece and is centred vertically in the bar.
  const int32_t dot = SpriteRows::spriteWidth(spriteMoneyDot);
  SpriteDrawing::drawSpriteFrame(
      g, spriteMoneyDot, 0, x - dot, top + ((barHeight - SpriteRows::spriteHeight(spriteMoneyDot)) >> 1));
  // The digits are right-aligned 4 pixels inside the bar's right end and centred vertically in the
  // bar.
  BitmapText::drawText(g, digits, right - 4 - textWidth, top + ((barHeight - GameState::textLineHeight) >> 1));
}

}  // namespace nvx
