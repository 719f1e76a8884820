/*
 * Draws text from picture fonts: load tries pages name_0 to name_7, each a strip image of glyphs
 * and a table of the same name holding a glyph count, an optional spacing byte and, for each
 * glyph, its characters and pixel width. loadPage turns the widths into running offsets into the
 * strip. A glyph is found by character, measured by its width plus the spacing, and drawn by
 * clipping to its cell and drawing the whole strip shifted left. A space is never looked up: it
 * takes the width of page 0's first glyph plus the spacing.
 */
#include "gamelib/ImageFont.h"

#include <string>

#include "gamelib/GameLib.h"
#include "gamelib/ScreenCanvas.h"
#include "io/DDataInputStream.h"
#include "io/DInputStream.h"
#include "lang/DExceptionBase.h"
#include "lang/DObjectArray.h"
#include "lang/DString.h"
#include "lang/DbyteArray2d.h"
#include "lang/DintArray2d.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"

namespace gamelib {

using qel::io::DDataInputStream;
using qel::io::DDataInputStreamPtr;
using qel::lang::DbyteArray;
using qel::lang::DbyteArray2d;
using qel::lang::DExceptionBase;
using qel::lang::DintArray;
using qel::lang::DintArray2d;
using qel::lang::DObjectArray;
using qel::lang::DString;
using qel::lang::DStringPtr;
using qel::lcdui::DGraphics;
using qel::lcdui::DGraphicsPtr;
using qel::lcdui::DImage;
using qel::lcdui::DImagePtr;
namespace ExceptionCode = qel::lang::ExceptionCode;

ImageFont::ImageFont() = default;
ImageFont::~ImageFont() = default;

void ImageFont::load(const DStringPtr& name, bool noSpacing) {
  // Every load starts from fresh arrays, so loading a second font keeps nothing of the first.
  spacing_ = 0;
  pageCount_ = 0;
  tables_.fill(Table::missing);
  pages_ = new DObjectArray(MaxPages);
  offsets_ = new DintArray2d(MaxPages);
  widths_ = new DbyteArray2d(MaxPages);
  charsets_ = new DObjectArray(MaxPages);
  // For the name "/game" the pages are "/game_0" to "/game_7"; each is tried even after a missing
  // one.
  for (int32_t p = 0; p < MaxPages; ++p) loadPage(DString::concat(DString::concat(name, u"_"), p), p, noSpacing);
}

void ImageFont::loadPage(const DStringPtr& pageName, int32_t page, bool noSpacing) {
  DImagePtr picture = GameLib::loadImage(pageName);
  // No picture: the page gets no charset, and its table stays missing.
  if (!picture) return;
  pages_->at(page) = picture;
  std::u16string chars;
  const qel::io::DInputStreamPtr table = GameLib::getResourceAsStream(pageName);
  // The table is marked cut short as soon as its stream exists and becomes read only after every
  // glyph was parsed, so a read that throws leaves it cut short.
  if (table) tables_[page] = Table::cutShort;
  try {
    DDataInputStreamPtr in = new DDataInputStream(table);
    int32_t count = in->readUnsignedByte();
    // Each page's table carries its own spacing byte, and the last page read sets spacing_ for the
    // whole font.
    if (!noSpacing) spacing_ = in->readByte();
    // One slot more than the glyph count, so offsets[count] ends as the strip's total width:
    // widths 5, 6 and 4 give offsets 0, 5, 11 and 15.
    offsets_->at(page) = new DintArray(count + 1);
    widths_->at(page) = new DbyteArray(count + 1);
    for (int32_t j = 0; j < count; ++j) {
      // A glyph's position in chars equals j only while each glyph's string is one character long.
      chars.append(in->readUTF()->view());
      int32_t w = in->readByte();
      widths_->at(page)->at(j) = static_cast<int8_t>(w);
      offsets_->at(page)->at(j + 1) = offsets_->at(page)->at(j) + w;
    }
    in->close();
    ++pageCount_;
    tables_[page] = Table::read;
  } catch (DExceptionBase& e) {
    // A plain Exception, a table cut short among them, is swallowed, and what was read stays in
    // place.
    e.rethrowUnless(ExceptionCode::Exception);
  }
  // Stored even after a failed read, so charset answers the characters read so far.
  charsets_->at(page) = new DString(std::move(chars));
}

DStringPtr ImageFont::charset(int32_t p) const {
  return charsets_ ? qel::lang::dynamicPtrCast<DString>(charsets_->at(p)) : nullptr;
}

int32_t ImageFont::getHeight() const {
  if (!pages_) qel::lang::throwNullPointer();
  // Page 0's picture gives the line height for every page.
  return qel::lang::dynamicPtrCast<DImage>(pages_->at(0))->getHeight();
}

ImageFont::Glyph ImageFont::find(char16_t ch) const {
  // Only the first pageCount_ pages are searched, and the first page holding the character wins.
  for (int32_t p = 0; p < pageCount_; ++p) {
    DStringPtr chars = charset(p);
    if (!chars || !widths_->at(p)) continue;
    int32_t j = chars->indexOf(ch);
    // Indices at or past the glyph count are rejected, since chars can hold more characters than
    // there are glyphs.
    if (j >= 0 && j < widths_->at(p)->length() - 1) return {p, j};
  }
  return {};
}

int32_t ImageFont::width(const Glyph& glyph) const { return widths_->at(glyph.page)->at(glyph.index); }

int32_t ImageFont::blankWidth() const { return widths_->at(0)->at(0) + spacing_; }

int32_t ImageFont::stringWidth(const DStringPtr& text) const {
  int32_t total = 0;
  for (char16_t ch : text->view()) {
    if (ch == u' ') {
      total += blankWidth();
      continue;
    }
    Glyph glyph = find(ch);
    // A character found on no page adds nothing to the width and is skipped when drawn.
    if (glyph.page >= 0) total += width(glyph) + spacing_;
  }
  return total;
}

void ImageFont::drawString(DGraphicsPtr g, const DStringPtr& text, int32_t x, int32_t y, int32_t anchor) const {
  const int32_t height = getHeight();
  if (anchor & DGraphics::HCENTER) x -= stringWidth(text) >> 1;
  if (anchor & DGraphics::VCENTER) y -= height >> 1;
  if (anchor & DGraphics::RIGHT) x -= stringWidth(text);
  // BASELINE moves the text up by half the height, as VCENTER does.
  if (anchor & DGraphics::BASELINE) y -= height >> 1;
  if (anchor & DGraphics::BOTTOM) y -= height;
  // Only vertical culling is done; a line off to either side is still walked glyph by glyph.
  if (y + height < 0 || y >= ScreenCanvas::screenHeight) return;

  // The clip reads in surface coordinates and is set in translated ones.
  const int32_t clipX = g->getClipX() - g->getTranslateX(), clipY = g->getClipY() - g->getTranslateY();
  const int32_t clipW = g->getClipWidth(), clipH = g->getClipHeight();
  for (char16_t ch : text->view()) {
    if (ch == u' ') {
      x += blankWidth();
      continue;
    }
    Glyph glyph = find(ch);
    if (glyph.page < 0) continue;
    DImagePtr page = qel::lang::dynamicPtrCast<DImage>(pages_->at(glyph.page));
    int32_t w = width(glyph);
    // Clipping to the glyph's cell and drawing the strip shifted left by its offset shows only
    // that glyph: with offset 5 and width 6 the strip is drawn at x - 5, and its columns 5 to 10
    // appear at x to x + 5.
    g->clipRect(x, y, w, page->getHeight());
    g->drawImage(page, x - offsets_->at(glyph.page)->at(glyph.index), y, DGraphics::TOP | DGraphics::LEFT, 0);
    // The caller's clip is restored after each glyph, since clipRect only narrows it.
    g->setClip(clipX, clipY, clipW, clipH);
    x += w + spacing_;
  }
}

}  // namespace gamelib
