/*
 * Paints the pieces of the game's dialog windows as DialogWindow members: a tiled backdrop, the
 * framed window with its shadow and title bar, the soft-key bar along the bottom with up to two
 * buttons, and a scroll bar or scroll arrows beside the content. The methods read the window's
 * layout fields (contentY, visibleHeight, scrollBarX, lineCount, softKeys) and the GameState
 * screen size. Most of them finish by resetting the clip to the whole screen, so the next painter
 * starts unclipped. Soft-key buttons also record their rectangles as KeyInput hot zones.
 */
#include <algorithm>
#include <cstdlib>

#include "microedition/lcdui/DGraphics.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

using qel::lcdui::DGraphicsPtr;

namespace {

constexpr int32_t bodyColour = 0x8C8C8C;
constexpr int32_t panelColour = 0xAEA79F;
constexpr int32_t titleBarColour = 0x63767B;
// Smallest thumb height in pixels, so that a long list still leaves a thumb big enough to see.
constexpr int32_t minimumThumb = 4;

void clipToScreen(const DGraphicsPtr& g) { g->setClip(0, 0, GameState::screenWidth, GameState::screenHeight); }

}  // namespace

// Grey that pulses with the clock. The distance of clockPhase from 12, scaled by 510/24, is
// multiplied by 0x010101 to copy it into the red, green and blue bytes. A clockPhase of 0 gives
// 255 (white), 12 gives 0 (black) and 6 gives 127.
int32_t DialogWindow::pulseGrey() {
  const int32_t level = std::abs(12 - GameState::clockPhase) * 510 / 24;
  return level * 0x010101;
}

void DialogWindow::paintTiledBackground(const DGraphicsPtr& g) {
  const int32_t cell = GameState::cellSize;
  // A zero cell size would divide by zero below, so nothing is drawn.
  if (cell <= 0) return;
  const int32_t columns = GameState::screenWidth / cell;
  const int32_t rows = GameState::screenHeight / cell;
  // One extra column and row past the count cover the partial cell at the right and bottom edges.
  // For example, a 176-pixel width with 16-pixel cells gives 11 columns, drawn as columns 0 to 12.
  for (int32_t column = 0; column <= columns + 1; ++column)
    for (int32_t row = 0; row <= rows + 1; ++row)
      SpriteDrawing::drawSpriteFrame(g, backgroundTileSprite, 0, column * cell, row * cell);
}

void DialogWindow::paintWindowFrame(const DGraphicsPtr& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t b,
                                    int32_t t, bool background) {
  if (background) paintTiledBackground(g);
  // The clip is set to the full screen first, so no clip left over from the backdrop or earlier
  // painting cuts off the shadow.
  clipToScreen(g);
  g->setColor(0u);
  // The black shadow is shadowDepth nested outlines, each shifted shadowDepth+i down and right and
  // shrunk by 2i. Their right and bottom edges fill the strip from the window's edge out to
  // shadowDepth past it.
  for (int32_t i = 1; i <= shadowDepth; ++i)
    g->drawRect(x + shadowDepth + i, y + shadowDepth + i, w - 2 * i, h - 2 * i);
  // The outer raised box takes the body colour when there is a border (b at least 1). Otherwise it
  // takes the panel colour, since it is then the panel itself.
  SpriteDrawing::drawButtonBox(g, x, y, w, h, true, b >= 1 ? bodyColour : panelColour);
  if (b > 0) SpriteDrawing::drawButtonBox(g, x + b, y + b, w - 2 * b, h - 2 * b, false, panelColour);
  // The title bar is t pixels high along the top of the inner area, with the ornament sprite 2
  // pixels in from each end.
  SpriteDrawing::drawButtonBox(g, x + b, y + b, w - 2 * b, t, false, titleBarColour);
  SpriteDrawing::drawSpriteFrame(g, titleOrnamentSprite, 0, x + b + 2, y + b + 2);
  SpriteDrawing::drawSpriteFrame(
      g, titleOrnamentSprite, 0, x + w - b - SpriteRows::spriteWidth(titleOrnamentSprite) - 2, y + b + 2);
  clipToScreen(g);
}

void DialogWindow::paintSoftKeyBar(const DGraphicsPtr& g) {
  const int32_t tileWidth = SpriteRows::spriteWidth(barTileSprite);
  const int32_t tileTop = GameState::screenHeight - SpriteRows::spriteHeight(barTileSprite);
  for (int32_t x = 0; tileWidth > 0 && x < GameState::screenWidth; x += tileWidth)
    SpriteDrawing::drawSpriteFrame(g, barTileSprite, 0, x, tileTop);
  // Empties barClearedZone to a zero-size rectangle on every paint.
  KeyInput::setHotZone(barClearedZone, 0, 0, 0, 0);
  const int32_t y = GameState::screenHeight - softKeyBarHeight + buttonOffset;
  // A null softKeys list means no buttons. The first key goes at the left margin; the second is
  // right-aligned the same margin from the screen edge.
  const int32_t keys = softKeys ? softKeys->length() : 0;
  // The arrow frame is the key's code minus softKeyAccept, so softKeyAccept itself shows frame 0.
  if (keys > 0) paintSoftKeyButton(g, softKeyMargin, y, softKeys->at(0) - softKeyAccept, leftSoftKeyZone);
  if (keys > 1)
    paintSoftKeyButton(g,
                       GameState::screenWidth - SpriteRows::spriteWidth(softKeyButtonSprite) - softKeyMargin,
                       y,
                       softKeys->at(1) - softKeyAccept,
                       rightSoftKeyZone);
  clipToScreen(g);
}

void DialogWindow::paintSoftKeyButton(const DGraphicsPtr& g, int32_t x, int32_t y, int32_t arrowFrame, int32_t zone) {
  const int32_t w = SpriteRows::spriteWidth(softKeyButtonSprite);
  const int32_t h = SpriteRows::spriteHeight(softKeyButtonSprite);
  SpriteDrawing::drawSpriteFrame(g, softKeyButtonSprite, 0, x, y);
  // The arrow is centred on the button; an odd size difference rounds toward the top left.
  SpriteDrawing::drawSpriteFrame(g,
                                 softKeyArrowSprite,
                                 arrowFrame,
                                 x + (w - SpriteRows::spriteWidth(softKeyArrowSprite)) / 2,
                                 y + (h - SpriteRows::spriteHeight(softKeyArrowSprite)) / 2);
  // The touch zone is exactly the drawn button's rectangle.
  KeyInput::setHotZone(zone, x, y, w, h);
}

void DialogWindow::paintScrollBar(const DGraphicsPtr& g, int32_t visible, int32_t first) {
  const int32_t piece = SpriteRows::spriteHeight(scrollPieceSprite);
  const int32_t bottom = contentY + visibleHeight - piece;
  // Frame 0 is the top cap, frame 2 the repeated middle and frame 1 the bottom cap. The bottom cap
  // is drawn last, over any middle piece that runs into it.
  SpriteDrawing::drawSpriteFrame(g, scrollPieceSprite, 0, scrollBarX, contentY);
  for (int32_t y = contentY + piece; y < bottom; y += piece)
    SpriteDrawing::drawSpriteFrame(g, scrollPieceSprite, 2, scrollBarX, y);
  SpriteDrawing::drawSpriteFrame(g, scrollPieceSprite, 1, scrollBarX, bottom);
  // Treats the list as at least one line, so an empty list does not divide by zero.
  const int32_t total = std::max(lineCount, 1);
  const int32_t track = scrollTrackHeight;
  // Fixed-point share of the list that is in view. For example, 5 of 20 lines on a 100-pixel track
  // gives a 25-pixel thumb, which is never allowed below minimumThumb.
  const int32_t ratio = thumbScale * visible / total;
  const int32_t thumb = std::max(track * ratio / thumbScale, minimumThumb);
  // Once the lines from first to the end all fit in view, the thumb sits at the foot of the track.
  // Otherwise it is placed by first's share of the list, capped at the foot. With 20 lines, 5
  // visible and a 100-pixel track, first 10 puts it 50 down and first 15 puts it at 75.
  const int32_t offset = total - first <= visible
                             ? track - thumb
                             : std::min(track - thumb, track * (thumbScale * first / total) / thumbScale);
  const int32_t thumbTop = contentY + piece + offset;
  SpriteDrawing::drawButtonBox(g, scrollBarX + 1, thumbTop, scrollBarWidth - 2, thumb, true, titleBarColour);
  SpriteDrawing::drawSpriteFrame(g,
                                 scrollGripSprite,
                                 0,
                                 scrollBarX + 1 + (scrollBarWidth - 2 - SpriteRows::spriteWidth(scrollGripSprite)) / 2,
                                 thumbTop + (thumb - SpriteRows::spriteHeight(scrollGripSprite)) / 2);
  clipToScreen(g);
}

void DialogWindow::paintWindowScrollArrows(const DGraphicsPtr& g, int32_t visible, int32_t first) {
  const int32_t w = SpriteRows::spriteWidth(scrollPieceSprite);
  const int32_t h = SpriteRows::spriteHeight(scrollPieceSprite);
  const bool text = dialogKind == kindText;
  // Text windows that cannot scroll draw their arrows in black; every other window pulses them.
  const int32_t colour = text && !scrolls ? 0 : pulseGrey();
  // Text windows show the up arrow only when scrolled past the top, and the down arrow only while
  // lines remain below the view. Other kinds of window always show both.
  if (!text || first > 0) SpriteDrawing::drawBevelBox(g, scrollBarX, contentY, w, h, false, -1, colour, colour);
  if (!text || lineCount - first > visible)
    SpriteDrawing::drawBevelBox(g, scrollBarX, contentY + visibleHeight - h, w, h, false, -1, colour, colour);
  clipToScreen(g);
}

}  // namespace nvx
