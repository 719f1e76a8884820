/*
 * Formats, wraps, justifies and draws text held as arrays of glyph indices into the font sprite
 * row. formatText turns a text id and its parameters into glyphs. drawWrapped splits glyphs into
 * lines with lineEnd, which falls back on breakWord and hyphenate when no separator fits, then
 * stretches each line with justifyLine and draws it through drawText. countLines splits by the
 * same lineEnd, so its count follows the drawn lines. breakWord records the cells left after a
 * hyphen cut in TextState::hyphenCut_; drawWrapped resets that before each line and reads
 * TextState::hyphenCut to spread the line and add the hyphen.
 */
#include "nvx/src/text/BitmapText.h"

#include <algorithm>
#include <string>

#include "lang/DExceptionBase.h"
#include "lang/DInteger.h"
#include "lang/DShort.h"
#include "lang/DbyteArray.h"
#include "microedition/lcdui/DGraphics.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/text/TextState.h"

namespace nvx {

using qel::lang::DshortArray;
using qel::lang::DshortArrayPtr;
using qel::lang::DString;
using qel::lang::DStringPtr;
using qel::lcdui::DGraphicsPtr;
namespace ExceptionCode = qel::lang::ExceptionCode;

namespace {

// A null glyph array counts as empty, so the wrapping helpers accept null text.
int32_t lengthOf(const DshortArrayPtr& glyphs) { return glyphs ? glyphs->length() : 0; }

// The decimal number of text, or -1 when it is none.
int32_t placeholderNumber(const std::u16string& text) {
  // Only IllegalArgument, text that is not a number, gives -1; every other failure goes on up.
  try {
    return qel::lang::DInteger::parseInt(new DString(std::u16string_view(text)));
  } catch (qel::lang::DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::IllegalArgument);
    return -1;
  }
}

// A DShort is a text id, a byte array is byte glyphs converted to text, anything else gives its
// toString; null gives nothing, so its placeholder vanishes.
std::u16string parameterText(qel::lang::DObject* param) {
  if (!param) return {};
  DStringPtr text;
  if (auto* id = dynamic_cast<qel::lang::DShort*>(param))
    text = LanguageTexts::getTextString(id->shortValue());
  else if (auto* bytes = dynamic_cast<qel::lang::DbyteArray*>(param))
    text = LanguageTexts::byteGlyphsToString(bytes);
  else
    text = param->toString();
  return text ? std::u16string(text->view()) : std::u16string();
}

}  // namespace

bool BitmapText::isSeparator(int32_t glyph) {
  return glyph == TextState::spaceGlyph || glyph == TextState::lineBreakGlyph;
}

bool BitmapText::isFontGlyphA(int32_t glyph) {
  return glyph == 57 || glyph == 58 || (glyph >= 61 && glyph <= 70) || glyph == 75 || glyph == 76;
}

// These are the isFontGlyphA glyphs plus 79 to 93.
bool BitmapText::isFontGlyphB(int32_t glyph) { return (glyph >= 79 && glyph <= 93) || isFontGlyphA(glyph); }

bool BitmapText::drawsInWideFont(int32_t glyph, bool mixed) {
  // Glyphs 79 to 93 are always drawn in wide mode; isFontGlyphA glyphs only when the line holds
  // nothing outside isFontGlyphB.
  return (glyph >= 79 && glyph <= 93) || (!mixed && isFontGlyphA(glyph));
}

void BitmapText::drawGlyphs(const DGraphicsPtr& g, const DshortArrayPtr& glyphs, int32_t x, int32_t y, int32_t clipLeft,
                            int32_t clipRight) {
  if (!glyphs) return;
  int32_t cellW = GameState::textCharWidth;
  bool wide = TextState::wideTexts != 0;
  bool mixed = false;
  // Wide mode widens the clip to the whole screen and checks the line once; a line with any glyph
  // outside isFontGlyphB drops its isFontGlyphA glyphs.
  if (wide) {
    g->setClip(0, 0, GameState::screenWidth, GameState::screenHeight);
    for (int32_t i = 0; i < glyphs->length(); ++i) mixed = mixed || !isFontGlyphB(glyphs->at(i));
  }
  // A line wholly above or below the screen draws nothing.
  if (y + GameState::textLineHeight < 1 || y >= GameState::screenHeight) return;
  for (int32_t i = 0; i < glyphs->length(); ++i) {
    int32_t v = glyphs->at(i);
    // A skipped glyph still keeps its cell, so later glyphs stay in their columns.
    if (v == -1 || (wide && !drawsInWideFont(v, mixed))) continue;
    int32_t left = x + cellW * i;
    // Equal clip bounds mean the screen: a glyph shows if any part of its cell is on it; otherwise
    // the whole cell must lie between clipLeft and clipRight. With cell width 8 and x 0, glyph 3
    // starts at 24.
    bool shows = clipLeft == clipRight ? left + cellW >= 1 && left < GameState::screenWidth
                                       : left >= clipLeft && left + cellW <= clipRight;
    if (shows) SpriteDrawing::drawSpriteFrame(g, SpriteRows::fontSprite, v, left, y);
  }
}

void BitmapText::drawText(const DGraphicsPtr& g, const DshortArrayPtr& glyphs, int32_t x, int32_t y) {
  // Equal bounds 0, 0 select the screen test.
  drawGlyphs(g, glyphs, x, y, 0, 0);
}

void BitmapText::drawString(const DGraphicsPtr& g, const DStringPtr& text, int32_t x, int32_t y) {
  if (text) drawText(g, LanguageTexts::stringToGlyphs(text), x, y);
}

DshortArrayPtr BitmapText::formatText(int32_t id, const qel::lang::DObjectArrayPtr& params) {
  std::u16string text(LanguageTexts::getTextString(id)->view());
  int32_t count = params ? params->length() : 0;
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    char16_t c = text[i];
    if (c != u'{') {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t close = text.find(u'}', i + 1);
    size_t nextOpen = text.find(u'{', i + 1);
    // A '{' followed by another '{' before any '}' is copied as a literal '{'.
    if (nextOpen != std::u16string::npos && (close == std::u16string::npos || nextOpen < close)) {
      out.push_back(u'{');
      ++i;
      continue;
    }
    // A '{' without a '}', or with content that is no decimal number, copies '{' and the next
    // character as plain text.
    int32_t n = close == std::u16string::npos ? -1 : placeholderNumber(text.substr(i + 1, close - i - 1));
    if (n < 0) {
      out.append(text, i, 2);
      i += 2;
      continue;
    }
    // A number at or past the parameter count drops the placeholder: "Got {0} of {3}" with one
    // parameter gives "Got X of ".
    if (n < count) out += parameterText(params->at(n).get());
    i = close + 1;
  }
  return LanguageTexts::stringToGlyphs(new DString(std::move(out)));
}

// Returns the exclusive end of the line that starts at start; last is start + cellsPerLine - 1.
int32_t BitmapText::lineEnd(const DshortArrayPtr& glyphs, int32_t start, int32_t last, int32_t cellsPerLine) {
  int32_t len = lengthOf(glyphs);
  int32_t e = std::min(len - 1, last);
  // When the line's last cell reaches the text's end, the rest is one line: 5 glyphs, start 2, 10
  // cells give e 4 and end 5.
  if (e == len - 1) return e + 1;
  // A separator just past a full line is taken into it when a glyph still follows it.
  if (e + 2 < len && isSeparator(glyphs->at(e + 1))) return e + 2;
  // e falls below start only when cellsPerLine is below 1.
  if (e < start) return breakWord(start, e, cellsPerLine, glyphs);
  while (e > start && !isSeparator(glyphs->at(e))) --e;
  int32_t result;
  int32_t found = glyphs->at(e);
  // With no separator in the line, or a space while TextState::noSpaceWrap is set, the word is
  // cut. In "hello world again" with 10 cells the scan stops at the space at 5 and 6 is returned.
  if (!isSeparator(found) || (found == TextState::spaceGlyph && TextState::noSpaceWrap))
    result = breakWord(start, e, cellsPerLine, glyphs);
  else
    result = e + 1;
  return std::min(result, len);
}

int32_t BitmapText::breakWord(int32_t start, int32_t pos, int32_t cellsPerLine, const DshortArrayPtr& glyphs) {
  int32_t len = lengthOf(glyphs);
  // room is the count of cells on the line after pos.
  int32_t lastCell = start + cellsPerLine - 1;
  int32_t room = lastCell - pos;
  // Without an alphabet dot is 0, so every glyph ends the word and hyphenation is never tried.
  int32_t dot = TextState::alphabet ? TextState::alphabet->indexOf(u'.') : 0;
  // Hyphenation needs more than two free cells and a word longer than three glyphs; room - 1 keeps
  // a cell for the hyphen.
  if (room > 2) {
    int32_t wordLength = 0;
    for (int32_t i = pos + 1; i >= 0 && i < len; ++i) {
      int32_t v = glyphs->at(i);
      if (v == TextState::spaceGlyph || v >= dot) break;
      ++wordLength;
    }
    if (wordLength > 3) {
      int32_t b = hyphenate(glyphs, wordLength, room - 1, pos + 1);
      if (b != -1) {
        // Records the cells left after the cut, which drawWrapped spreads over the line.
        TextState::hyphenCut_ = lastCell - b;
        return b;
      }
    }
  }
  // With fewer than three cells left the line ends just after pos.
  if (room < 3) return pos + 1;
  // Otherwise the line ends after its last space or dot, or, with neither, at lastCell.
  for (int32_t k = std::min(lastCell, len - 1); k >= start && k >= 0; --k) {
    int32_t v = glyphs->at(k);
    if (v == TextState::spaceGlyph || v == dot) {
      if (k + 1 > start) return k + 1;
      break;
    }
  }
  return lastCell;
}

bool BitmapText::isVowelGlyph(int32_t glyph) {
  const DshortArrayPtr& vowels = TextState::specialGlyphs;
  for (int32_t i = 0; vowels && i < vowels->length(); ++i)
    if (vowels->at(i) == glyph) return true;
  return false;
}

int32_t BitmapText::countVowels(int32_t from, int32_t to, const DshortArrayPtr& glyphs) {
  int32_t count = 0;
  for (int32_t i = std::max(from, 0); i < std::min(to, lengthOf(glyphs)); ++i) count += isVowelGlyph(glyphs->at(i));
  return count;
}

// Returns the index that starts the word's second part, or -1 when no cut is allowed.
int32_t BitmapText::hyphenate(const DshortArrayPtr& glyphs, int32_t wordLength, int32_t room, int32_t wordStart) {
  int32_t end = std::min(wordStart + wordLength, lengthOf(glyphs));
  if (countVowels(wordStart, end, glyphs) < 2 || room <= 0) return -1;
  DshortArrayPtr noBreak = LanguageTexts::getText(LanguageTexts::noBreakText);
  auto breaksBefore = [&](int32_t glyph) {
    for (int32_t i = 0; i < noBreak->length(); ++i)
      if (noBreak->at(i) == glyph) return false;
    return true;
  };
  auto vowel = [&](int32_t i) { return i >= 0 && isVowelGlyph(glyphs->at(i)); };
  // Tries cuts from the farthest that fits back towards the word's start, so the first part is as
  // long as possible.
  for (int32_t p = std::min(wordStart + room, end - 1); p >= wordStart + 1; --p) {
    int32_t before = countVowels(wordStart, p, glyphs);
    int32_t after = countVowels(p, end, glyphs);
    // Each side needs a vowel but may not be vowels only, and the glyph after the cut must not
    // appear in the noBreak text.
    if (before == 0 || after == 0 || !breaksBefore(glyphs->at(p))) continue;
    if (before == p - wordStart || after == end - p) continue;
    bool previous = vowel(p - 1);
    bool here = vowel(p);
    // Accepts a cut between two vowels, between two consonants, or after a lone vowel before a
    // consonant; consonant-then-vowel cuts are passed over.
    if ((!vowel(p - 2) && previous && !here) || (previous && here) || (!previous && !here)) return p;
  }
  return -1;
}

int32_t BitmapText::countLines(const DshortArrayPtr& glyphs, int32_t cellsPerLine) {
  int32_t len = lengthOf(glyphs);
  int32_t pos = 0;
  int32_t lines = 0;
  while (pos < len) {
    int32_t end = lineEnd(glyphs, pos, pos + cellsPerLine - 1, cellsPerLine);
    for (int32_t k = pos; k < std::min(end, len); ++k)
      if (glyphs->at(k) == TextState::lineBreakGlyph) {
        end = k + 1;
        break;
      }
    // pos moves at least one glyph, so the loop ends even when lineEnd returns start.
    pos = std::max(pos + 1, std::min(len, end));
    ++lines;
  }
  return lines;
}

DshortArrayPtr BitmapText::justifyLine(int32_t start, int32_t end, int32_t hasBreak, const DshortArrayPtr& glyphs,
                                       int32_t count, int32_t extra) {
  // The trailing line-break glyph is left out of the gap count.
  int32_t rangeEnd = std::min(end - hasBreak, lengthOf(glyphs));
  int32_t gaps = 0;
  if (extra > 0) {
    bool seenWord = false;
    bool endsInGap = false;
    for (int32_t i = start; i < rangeEnd; ++i) {
      bool space = glyphs->at(i) == TextState::spaceGlyph;
      // A gap is a run of spaces after the first word; leading spaces make none, and a run at the
      // line's end is taken off below.
      if (space && seenWord && !endsInGap) ++gaps;
      endsInGap = space && seenWord;
      if (!space) seenWord = true;
    }
    if (endsInGap) --gaps;
  }
  // Prefilled with spaces, count + extra + 1 cells, so glyphs moved right leave spaces behind.
  DshortArrayPtr line = new DshortArray(std::max(count + std::max(extra, 0) + 1, 0));
  for (int32_t i = 0; i < line->length(); ++i) line->at(i) = TextState::spaceGlyph;
  // Each gap gets extra / gaps spaces and the first also the remainder: "ab cd ef" with extra 3
  // puts "cd" at 5 and "ef" at 9.
  int32_t q = gaps > 0 ? extra / gaps : 0;
  int32_t r = gaps > 0 ? extra % gaps : 0;
  int32_t out = 0;
  int32_t gapsPassed = 0;
  bool seenWord = false;
  bool inGap = false;
  for (int32_t i = start; i < start + count && i < lengthOf(glyphs); ++i) {
    int32_t v = glyphs->at(i);
    bool space = v == TextState::spaceGlyph;
    if (space && seenWord && !inGap && gapsPassed < gaps) {
      out += q + (gapsPassed == 0 ? r : 0);
      ++gapsPassed;
    }
    inGap = space && seenWord;
    if (!space) seenWord = true;
    // Glyphs pushed past the line's end are dropped.
    if (out < line->length()) line->at(out) = static_cast<int16_t>(v);
    ++out;
  }
  return line;
}

void BitmapText::drawWrapped(const DGraphicsPtr& g, const DshortArrayPtr& glyphs, int32_t firstLine, int32_t x,
                             int32_t y, int32_t cellsPerLine, int32_t lineCount, int32_t lineHeight) {
  int32_t len = lengthOf(glyphs);
  int32_t pos = 0;
  // Lines before firstLine are still split, to find where firstLine begins, but not drawn.
  for (int32_t k = 0; pos < len && k < firstLine + lineCount; ++k) {
    TextState::hyphenCut_ = -1;
    int32_t end = std::min(len, lineEnd(glyphs, pos, pos + cellsPerLine - 1, cellsPerLine));
    int32_t hasBreak = 0;
    for (int32_t i = pos; i < end; ++i)
      if (glyphs->at(i) == TextState::lineBreakGlyph) {
        end = i + 1;
        hasBreak = 1;
        break;
      }
    // A line always holds at least one glyph, so pos advances.
    end = std::max(end, pos + 1);
    int32_t count = end - hasBreak - pos;
    bool broken = !hasBreak && TextState::hyphenCut != -1;
    int32_t extra = 0;
    if (broken) {
      extra = TextState::hyphenCut;
    } else if (!hasBreak) {
      // Otherwise the line is stretched to the width: 10 cells and count 6 give 5; when fewer
      // glyphs follow than that, it is not stretched.
      extra = cellsPerLine - count + 1;
      if (len - end < extra) extra = 0;
    }
    if (k >= firstLine) {
      DshortArrayPtr line = justifyLine(pos, end, hasBreak, glyphs, count, extra);
      if (broken) {
        int32_t last = line->length() - 1;
        while (last >= 0 && line->at(last) == TextState::spaceGlyph) --last;
        // The hyphen goes in the cell after the last non-space glyph, when one is free.
        if (last + 1 < line->length()) line->at(last + 1) = TextState::hyphenGlyph;
      }
      drawText(g, line, x, y + (k - firstLine) * lineHeight);
    }
    pos = end;
  }
}

}  // namespace nvx
