/*
 * Runs the scrolling text line, keeping all of its state in GameState's ticker fields. setTicker,
 * which showPlaceHint and showItemLine also go through, loads a text and a window. tickTicker
 * moves the text left one pixel per call and wraps or ends it, and paintTicker draws it clipped to
 * the window. The line's place (tickerPlaceX and tickerPlaceY) ties it to a cursor position:
 * outside level play, it is painted only while the cursor is there.
 */
#include "nvx/src/screens/Ticker.h"

#include "lang/DInteger.h"
#include "lang/DObjectArray.h"
#include "lang/DShort.h"
#include "microedition/lcdui/DGraphics.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/ItemCodes.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/world/Person.h"

namespace nvx {

using qel::lang::DshortArray;
using qel::lang::DshortArrayPtr;

void Ticker::setTicker(const DshortArrayPtr& text, int32_t x, int32_t y, int32_t width, int8_t loops) {
  GameState::tickerText = text;
  GameState::tickerLoops_ = loops;
  GameState::tickerLeft_ = x;
  GameState::tickerY_ = y;
  GameState::tickerWidth_ = width;
  // The text starts at the window's right edge, so it scrolls in from the right.
  GameState::tickerX_ = x + width;
}

// Only the text is dropped; the window and loop count stay. tickTicker and paintTicker both return
// early when there is no text.
void Ticker::clearTicker() { GameState::tickerText.release(); }

int32_t Ticker::tickerTextWidth() {
  return GameState::tickerText ? GameState::textCharWidth * GameState::tickerText->length() : 0;
}

bool Ticker::cursorAt(int32_t x, int32_t y) { return GameState::cursorTargetX == x && GameState::cursorTargetY == y; }

void Ticker::placeAtCursor() {
  GameState::tickerPlaceX_ = GameState::cursorTargetX;
  GameState::tickerPlaceY_ = GameState::cursorTargetY;
}

void Ticker::tickTicker() {
  if (!GameState::tickerText || !(GameState::tickerRunning || GameState::shopMode)) return;
  const int32_t width = tickerTextWidth();
  // Once tickerPassCount is above 3, a waiting line turns into a scroll-in-once line; this method
  // does not change the count itself.
  if (GameState::tickerLoops == waitThenScroll && GameState::tickerPassCount > 3)
    GameState::tickerLoops_ = scrollInOnce;
  const int32_t right = GameState::tickerLeft + GameState::tickerWidth;
  // A scroll-in-once line stops when its end is inside the window. For example, with left 0,
  // window width 100 and text width 60, it stops once tickerX drops below 40.
  if (GameState::tickerLoops == scrollInOnce && GameState::tickerX + width < right) return;
  // A waiting line stays where it is.
  if (GameState::tickerLoops != waitThenScroll) --GameState::tickerX_;
  // When the text's right end passes the window's left edge, it wraps back to the right edge.
  // Counted loops (0 or more) lose one per wrap, and when none are left the text is dropped and
  // the ticker stops; loops 1 therefore ends after the first full pass. The negative modes never
  // end here.
  if (GameState::tickerX + width < GameState::tickerLeft) {
    GameState::tickerX_ = right;
    if (GameState::tickerLoops >= 0 && --GameState::tickerLoops_ < 1) {
      GameState::tickerText.release();
      GameState::tickerRunning_ = 0;
    }
  }
}

void Ticker::paintTicker(const qel::lcdui::DGraphicsPtr& g) {
  if (!GameState::tickerText || !(GameState::tickerRunning || GameState::shopMode)) return;
  // In level play, the line is drawn wherever the cursor is.
  if (GameState::gameState != GameState::stateLevel && !cursorAt(GameState::tickerPlaceX, GameState::tickerPlaceY))
    return;
  // The last two arguments bound the drawing, so only the part inside the window shows.
  BitmapText::drawGlyphs(g,
                         GameState::tickerText,
                         GameState::tickerX,
                         GameState::tickerY,
                         GameState::tickerLeft,
                         GameState::tickerLeft + GameState::tickerWidth);
}

void Ticker::showPlaceHint() {
  // hintPending starts cleared and is set again only for a place whose hint has not been seen, in
  // training.
  GameState::hintPending = 0;
  DshortArrayPtr text = new DshortArray(1);
  if (!GameState::shopMode) {
    GameState::placeLineX_ = 0;
    GameState::placeLineWidth_ = GameState::viewWidth;
    GameState::placeLineY_ = GameState::viewHeight - GameState::textLineHeight - 2;
    // Column 2 of the place row gives the text number, and placeXColumn and placeYColumn give the
    // place's position.
    const qel::lang::DintArray& place = *GameTables::mapPlaces->at(GameState::mapPlace);
    text = LanguageTexts::getText(place.at(2));
    GameState::tickerPlaceX_ = place.at(GameState::placeXColumn);
    GameState::tickerPlaceY_ = place.at(GameState::placeYColumn);
    // Each place has its own hint flag among the options; for example, place 3 uses option 10.
    const int32_t option = GameState::mapPlace + firstPlaceHintOption;
    if (!GameTables::options->at(option) && GameState::training()) GameState::hintPending = 1;
    // If the line is already running, the hint counts as shown: its flag is set at once and
    // nothing stays pending.
    if (GameState::tickerRunning && GameState::hintPending) {
      GameTables::options->at(option) = 1;
      GameState::hintPending = 0;
    }
  }
  // The place line makes one pass through its window.
  setTicker(text, GameState::placeLineX, GameState::placeLineY, GameState::placeLineWidth, 1);
}

void Ticker::showItemLine() {
  // shopGrid is indexed by column first, then by row.
  const int32_t letter = GameTables::shopGrid->at(GameState::shopColumn)->at(GameState::shopRow);
  // An empty cell or an empty pocket leaves the current line unchanged.
  if (letter == 0 || letter == ItemCodes::emptyPocket) return;
  const qel::lang::DshortArray& item = *GameTables::itemTable->at(ItemCodes::itemIndex(letter));
  qel::lang::DObjectArrayPtr params = new qel::lang::DObjectArray(3);
  // The three parameters are the item letter, the price as a string and the weight as an integer.
  params->at(0) = new qel::lang::DShort(static_cast<int16_t>(letter));
  params->at(1) = qel::lang::DInteger::toString(item.at(tables::itemPriceColumn));
  params->at(2) = new qel::lang::DInteger(item.at(tables::itemWeightColumn));
  const DshortArrayPtr text = BitmapText::formatText(itemLineText, params);
  // The count is reset so a waiting line waits again for this item.
  GameState::tickerPassCount = 0;
  placeAtCursor();
  setTicker(text, GameState::shopLineX, GameState::shopLineY, GameState::shopLineWidth, waitThenScroll);
  // Unlike setTicker's start at the right edge, the item line starts at the window's left edge, so
  // it can be read while it waits.
  GameState::tickerX_ = GameState::shopLineX;
}

}  // namespace nvx
