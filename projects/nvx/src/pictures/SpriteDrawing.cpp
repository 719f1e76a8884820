/*
 * Draws sprite frames cut out of sheet pictures, outline shapes scaled into one cell, and bevelled
 * boxes onto a given graphics context. Each call sets the clip itself, and the clip stays set for
 * whoever draws next.
 */
#include "nvx/src/pictures/SpriteDrawing.h"

#include <algorithm>

#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/tables/TableData.h"

namespace nvx {

using qel::lcdui::DGraphicsPtr;
using qel::lcdui::DImage;

namespace {

DImage* pictureOf(int32_t index) {
  // Null for an unloaded table, an index out of range or an entry that is not an image.
  if (!GameState::pictures || index < 0 || index >= GameState::pictures->length()) return nullptr;
  return dynamic_cast<DImage*>(GameState::pictures->at(index).get());
}

}  // namespace

void SpriteDrawing::drawSprite(const DGraphicsPtr& g, int32_t set, int32_t frame, int32_t x, int32_t y, int32_t cutLeft,
                               int32_t cutRight, int32_t cutTop, int32_t cutBottom) {
  auto row = GameTables::spriteTable->at(set);
  int32_t w = row[tables::spriteWidthColumn];
  int32_t h = row[tables::spriteHeightColumn];
  int32_t sw = GameState::screenWidth;
  int32_t sh = GameState::screenHeight;
  // A sprite wholly off screen returns before the clip is touched.
  if (x + w <= 0 || x >= sw || y + h <= 0 || y >= sh) return;
  // Off-screen parts widen the cuts: x = -5, w = 16 and cutLeft = 2 give cutLeft 5, so with
  // cutRight 0 the clip starts at x = 0 with width 11.
  if (x < 0) cutLeft = std::max(cutLeft, -x);
  if (x + w - sw > 0) cutRight = std::max(cutRight, x + w - sw);
  if (y < 0) cutTop = std::max(cutTop, -y);
  if (y + h - sh > 0) cutBottom = std::max(cutBottom, y + h - sh);
  g->setClip(x + cutLeft, y + cutTop, w - cutLeft - cutRight, h - cutTop - cutBottom);
  int32_t perRow = row[tables::spriteFramesPerRowColumn];
  DImage* picture = pictureOf(row[tables::spritePictureColumn]);
  if (!picture || perRow <= 0) return;
  int32_t column = frame % perRow;
  int32_t line = frame / perRow;
  g->drawImage(qel::lcdui::DImagePtr(picture),
               x - w * column - row[tables::spriteXColumn],
               y - h * line - row[tables::spriteYColumn],
               0,
               0);
}

void SpriteDrawing::drawSpriteFrame(const DGraphicsPtr& g, int32_t set, int32_t frame, int32_t x, int32_t y) {
  drawSprite(g, set, frame, x, y, 0, 0, 0, 0);
}

void SpriteDrawing::drawShape(const DGraphicsPtr& g, int32_t shape, int32_t quarterTurns, int32_t x, int32_t y,
                              int32_t colour) {
  if (shape < 0) return;
  auto rects = GameTables::pictureAreas->at(shape);
  int32_t cell = GameState::cellSize;
  g->setColor(static_cast<uint32_t>(colour));
  g->setClip(x, y, cell, cell);
  // Negative turns draw unturned; 5 turns act as 1.
  int32_t turns = quarterTurns > 0 ? quarterTurns % 4 : 0;
  for (int32_t i = 0; i + 3 < rects->length(); i += 4) {
    // Area values are in 128ths of a cell: 64 in a 16-pixel cell is 8.
    int32_t x0 = rects[i] * cell >> 7, y0 = rects[i + 1] * cell >> 7;
    int32_t x1 = rects[i + 2] * cell >> 7, y1 = rects[i + 3] * cell >> 7;
    for (int32_t t = 0; t < turns; ++t) {
      // Each pass turns the rectangle a quarter clockwise within the cell and keeps x0 below x1:
      // in a 16-pixel cell, (2,4)-(6,10) becomes (5,2)-(11,6).
      int32_t nx0 = cell - y1 - 1, ny0 = x0, nx1 = cell - y0 - 1, ny1 = x1;
      x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
    }
    g->drawRect(x + x0, y + y0, x1 - x0, y1 - y0);
  }
}

void SpriteDrawing::drawBevelBox(const DGraphicsPtr& g, int32_t x, int32_t y, int32_t w, int32_t h, bool pressed,
                                 int32_t fill, int32_t lightColour, int32_t darkColour) {
  g->setClip(x, y, w, h);
  if (fill >= 0) {
    g->setColor(static_cast<uint32_t>(fill));
    g->fillRect(x, y, w - 1, h - 1);
  }
  g->setColor(static_cast<uint32_t>(pressed ? darkColour : lightColour));
  // drawRect with w - 1 and h - 1 outlines exactly w by h pixels, one more each way than the fill
  // covers.
  g->drawRect(x, y, w - 1, h - 1);
  // The top and left edges then take the other colour, so pressed swaps which colour lies
  // top-left. The left line stops one pixel above the bottom row, leaving that corner in the
  // outline colour.
  g->setColor(static_cast<uint32_t>(pressed ? lightColour : darkColour));
  g->drawLine(x, y, x + w - 1, y);
  g->drawLine(x, y, x, y + h - 2);
}

void SpriteDrawing::drawButtonBox(const DGraphicsPtr& g, int32_t x, int32_t y, int32_t w, int32_t h, bool pressed,
                                  int32_t fill) {
  drawBevelBox(g, x, y, w, h, pressed, fill, buttonLight, buttonDark);
}

}  // namespace nvx
