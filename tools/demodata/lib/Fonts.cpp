/*
 * Paints an alphabet with a pixel font in two forms: a grid of equal cells, and a packed strip
 * with a byte table of each glyph's width. Both draw every glyph through drawShadowed, a dark copy
 * one pixel right and down under a white one, so each glyph takes one column and one row beyond
 * its ink.
 */
#include "tools/demodata/lib/Fonts.h"

#include <stdexcept>
#include <string>

namespace nv::demodata {

namespace {

const Rgba kGlyphInk = rgb(0xffffff);
const Rgba kGlyphShadow = rgb(0x202020);
constexpr int kSpacing = 1;

// The shadow goes down first so the ink covers it where they overlap.
void drawShadowed(Image& img, const PixelFont& font, char32_t c, int x, int y) {
  font.draw(img, c, x + 1, y + 1, kGlyphShadow);
  font.draw(img, c, x, y, kGlyphInk);
}

}  // namespace

Image paintGlyphFont(const Alphabet& alphabet, const PixelFont& font, int cellWidth, int cellHeight, int perRow) {
  if (cellWidth < PixelFont::kWidth + 1 || cellHeight < font.height())
    throw std::runtime_error("a glyph cell of " + std::to_string(cellWidth) + " x " + std::to_string(cellHeight) +
                             " cuts glyphs of " + std::to_string(PixelFont::kWidth) + " x " +
                             std::to_string(font.height()) + ": it needs their rows and a column for their shadows");
  const int count = static_cast<int>(alphabet.size());
  // Rows round up: 10 glyphs at 4 per row need 3 rows of cells.
  Image img(perRow * cellWidth, (count + perRow - 1) / perRow * cellHeight);
  for (int i = 0; i < count; ++i) {
    Image cell(cellWidth, cellHeight);
    // Centres glyph plus shadow column: a cell 4 columns wider than both leaves 2 on the left.
    drawShadowed(cell, font, alphabet.characters()[i], (cellWidth - PixelFont::kWidth - 1) / 2, 0);
    img.paste(cell, (i % perRow) * cellWidth, (i / perRow) * cellHeight);
  }
  return img;
}

ImageFontPage buildImageFontPage(const Alphabet& alphabet, const PixelFont& font, int scale) {
  std::vector<int> widths;
  int total = 0;
  for (char32_t c : alphabet.characters()) {
    widths.push_back(font.inkedWidth(c) + 1);  // one column for the shadow
    total += widths.back();
  }
  // The count is written as one u8 byte, hence the limit.
  if (alphabet.size() > 255) throw std::runtime_error("an image-font page holds at most 255 glyphs");
  ImageFontPage page{Image(total, font.height() + 1), {}};
  BigEndianWriter table;
  table.u8(static_cast<int>(alphabet.size()));
  table.u8(kSpacing * scale);
  int x = 0;
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    const char32_t c = alphabet.characters()[i];
    // Shifting left by inkedLeft puts the first inked column at x; a space draws nothing but keeps
    // its width.
    if (c != U' ') drawShadowed(page.picture, font, c, x - font.inkedLeft(c), 0);
    table.utf(encodeUtf8(c));
    // Widths are scaled here and the picture only at the end, so the table measures the enlarged
    // picture: a 4-wide glyph plus shadow at scale 2 is stored as 10.
    table.u8(widths[i] * scale);
    x += widths[i];
  }
  page.glyphTable = table.take();
  if (scale > 1) page.picture = page.picture.enlarged(scale);
  return page;
}

}  // namespace nv::demodata
