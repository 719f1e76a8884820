/*
 * Paints the best-results screen in two layers. composeBestResults draws the title picture, the
 * heading, each row's name and dollar amount, and the soft-key bar into backGraphics.
 * paintBestResults copies backImage to the screen on each paint and draws the row being entered on
 * top. The composed layer is redrawn only while bestResultsRepaint is set, and composing clears
 * that flag. The entered row is left out of the composed layer, so its changing name and cursor
 * are drawn fresh over the copy.
 */
#include "lang/DString.h"
#include "lang/DintArray.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/screens/BestResults.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

using qel::lang::DshortArrayPtr;
using qel::lcdui::DGraphicsPtr;

namespace {

// Sets the whole screen as clip; used before each layer so later text keeps the full area.
void clipToScreen(const DGraphicsPtr& g) { g->setClip(0, 0, GameState::screenWidth, GameState::screenHeight); }

// Element 0 of bestResults is the object array of names; the row is not range-checked here.
DshortArrayPtr nameOf(int32_t row) {
  auto* names = dynamic_cast<qel::lang::DObjectArray*>(GameTables::bestResults->elementAt(0));
  return DshortArrayPtr(dynamic_cast<qel::lang::DshortArray*>(names->at(row).get()));
}

int32_t amountOf(int32_t row) {
  return dynamic_cast<qel::lang::DintArray*>(GameTables::bestResults->elementAt(1))->at(row);
}

}  // namespace

// Centres a row of bestRowChars characters in the view, e.g. viewWidth 176 and 6-pixel characters
// give 88 - 48 = 40.
int32_t BestResults::bestRowX() { return GameState::viewWidth / 2 - bestRowChars * GameState::textCharWidth / 2; }

// With winnerRow set, that row moves down half a line and later rows move further, leaving room
// for the cursor glyph under it. With l = 10 and winnerRow 2: row 2 = first + 26 + 6, and row 3 =
// first + 39 + 6 + 7.
int32_t BestResults::bestRowY(int32_t row) {
  const int32_t l = GameState::textLineHeight;
  int32_t y = GameState::bestFirstRowY + row * (l + 3);
  if (GameState::winnerRow >= 0 && row >= GameState::winnerRow) y += l / 2 + 1;
  if (GameState::winnerRow >= 0 && row > GameState::winnerRow) y += l / 2 + 2;
  return y;
}

void BestResults::composeBestResults() {
  const DGraphicsPtr& g = GameState::backGraphics;
  const int32_t c = GameState::textCharWidth;
  clipToScreen(g);
  const int32_t topBarHeight = SpriteRows::spriteHeight(SpriteRows::spriteTopBar);
  // Black fill only when the title picture is shifted right or below the top bar; otherwise it is
  // drawn straight over the old contents.
  if (GameState::layoutX >= 1 || GameState::layoutY > topBarHeight) {
    g->setColor(0);
    g->fillRect(0, 0, GameState::viewWidth, GameState::viewHeight);
  }
  SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteTitle, 0, GameState::layoutX, GameState::layoutY);
  clipToScreen(g);
  const DshortArrayPtr title = LanguageTexts::getText(bestTitleText);
  BitmapText::drawText(g, title, GameState::viewWidth / 2 - title->length() * c / 2, GameState::bestTableTop);
  const int32_t left = bestRowX();
  for (int32_t row = 0; row < resultRows; ++row) {
    const int32_t y = bestRowY(row);
    // The row being entered is skipped here; paintBestResults draws its name on each paint.
    if (row != GameState::winnerRow) BitmapText::drawText(g, nameOf(row), left, y);
    // "$" plus the amount, right-aligned to column 16, e.g. "$100000" (7 glyphs) starts at left +
    // 9 characters.
    const DshortArrayPtr amount =
        LanguageTexts::stringToGlyphs(qel::lang::DString::concat(u"$", qel::lang::DString::valueOf(amountOf(row))));
    BitmapText::drawText(g, amount, left + (bestRowChars - amount->length()) * c, y);
  }
  DialogWindow::softKeys = DialogWindow::softKeysFor(1);
  DialogWindow::paintSoftKeyBar(g);
  // The composed picture is reused until something sets the flag again.
  GameState::bestResultsRepaint_ = 0;
}

void BestResults::paintBestResults(const DGraphicsPtr& g) {
  // Nothing is drawn until the back image, its graphics and the table all exist.
  if (!GameState::backImage || !GameState::backGraphics || !GameTables::bestResults) return;
  if (GameState::bestResultsRepaint) composeBestResults();
  clipToScreen(g);
  g->drawImage(GameState::backImage, 0, 0, 0, 0);
  if (GameState::winnerRow < 0) return;
  const int32_t c = GameState::textCharWidth;
  const int32_t l = GameState::textLineHeight;
  const int32_t x = bestRowX();
  const int32_t y = bestRowY(GameState::winnerRow);
  BitmapText::drawText(g, nameOf(GameState::winnerRow), x, y);
  // The cursor glyph sits half a line plus 2 below the letter being edited and is drawn only while
  // pulsePhase is above 12.
  const int32_t letterX = x + GameState::letterCursor * c;
  if (GameState::pulsePhase > 12)
    BitmapText::drawText(g, LanguageTexts::getText(letterCursorText), letterX, y + l / 2 + 2);
  // Touch zones: 6 is two lines above the letter, 7 is two lines from one line below it, 8 is two
  // characters to its left, and 9 is two characters to its right.
  if (GameState::touchInput) {
    KeyInput::setHotZone(6, letterX, y - 2 * l, c, 2 * l);
    KeyInput::setHotZone(7, letterX, y + l, c, 2 * l);
    KeyInput::setHotZone(8, letterX - 2 * c, y, 2 * c, l);
    KeyInput::setHotZone(9, letterX + c, y, 2 * c, l);
  }
}

}  // namespace nvx
