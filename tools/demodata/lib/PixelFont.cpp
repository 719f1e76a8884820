/*
 * Loads a bitmap font from a text file, one glyph per line, and serves its glyphs for measuring
 * and drawing. load parses and validates each line and fixes the font's height from the first
 * glyph. capTop and fromCapLine derive a shorter font cut at the capitals' top. Every lookup goes
 * through glyph, which throws for a missing character.
 */
#include "tools/demodata/lib/PixelFont.h"

#include <stdexcept>

#include "tools/demodata/lib/Bytes.h"
#include "tools/demodata/lib/SourceFile.h"

namespace nv::demodata {

PixelFont PixelFont::load(const std::filesystem::path& file) {
  SourceFile source(file);
  PixelFont font;
  for (const auto& line : source.lines()) {
    // Searching from position 1 lets the glyph character itself be a colon, written "::"; lines
    // starting with "space" are searched from 0.
    const auto colon = line.text.find(": ", line.text.rfind("space", 0) == 0 ? 0 : 1);
    if (colon == std::string::npos) source.fail(line, "expected \"<character>: <rows>\"");
    const std::string name = line.text.substr(0, colon);
    // The word space names the blank glyph; any other name must decode to exactly one character.
    const std::u32string chars = name == "space" ? U" " : decodeUtf8(name);
    if (chars.size() != 1) source.fail(line, "one character per glyph");
    const auto rows = splitWords(line.text.substr(colon + 2));
    // The first glyph sets the height, and every later glyph must match it.
    if (font.height_ == 0) font.height_ = static_cast<int>(rows.size());
    if (rows.empty() || rows.size() > kMaxHeight) source.fail(line, "1 to 10 rows per glyph");
    if (static_cast<int>(rows.size()) != font.height_) source.fail(line, "every glyph has as many rows as the first");
    Glyph glyph{};
    for (int y = 0; y < font.height_; ++y) {
      if (rows[y].size() != kWidth) source.fail(line, "5 columns per row");
      for (int x = 0; x < kWidth; ++x) {
        if (rows[y][x] != '#' && rows[y][x] != '.') source.fail(line, "rows use \"#\" and \".\"");
        glyph[y][x] = rows[y][x] == '#';
      }
    }
    // emplace leaves the map unchanged for a repeated character, which is then reported.
    if (!font.glyphs_.emplace(chars[0], glyph).second) source.fail(line, "glyph defined twice");
  }
  if (font.height_ == 0) source.fail("no glyph");
  return font;
}

int PixelFont::capTop() const {
  // Scans capitals top down and lowers top to the first inked row found; with no capital inked,
  // the cap line is 0.
  int top = height_;
  for (char32_t c = U'A'; c <= U'Z'; ++c)
    if (has(c))
      for (int y = 0; y < top; ++y)
        for (bool ink : glyph(c)[y])
          if (ink) top = y;
  return top == height_ ? 0 : top;
}

PixelFont PixelFont::fromCapLine() const {
  const int top = capTop();
  PixelFont cut;
  cut.height_ = height_ - top;
  for (const auto& [c, g] : glyphs_) {
    bool marked = false;
    // Glyphs inked above the cap line are dropped, not clipped, so the cut font lacks them.
    for (int y = 0; y < top; ++y)
      for (bool ink : g[y]) marked = marked || ink;
    if (marked) continue;
    Glyph rows{};
    // Rows shift up by top; e.g. with top 2 and height 9, the cut font has 7 rows and its row 0 is
    // the old row 2.
    for (int y = 0; y < cut.height_; ++y) rows[y] = g[y + top];
    cut.glyphs_.emplace(c, rows);
  }
  return cut;
}

const PixelFont::Glyph& PixelFont::glyph(char32_t c) const {
  const auto it = glyphs_.find(c);
  if (it == glyphs_.end()) throw std::runtime_error("font has no glyph for \"" + encodeUtf8(c) + "\"");
  return it->second;
}

int PixelFont::inkedLeft(char32_t c) const {
  const Glyph& g = glyph(c);
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < height_; ++y)
      if (g[y][x]) return x;
  // A blank glyph reports a left edge of 0.
  return 0;
}

int PixelFont::inkedWidth(char32_t c) const {
  const Glyph& g = glyph(c);
  int right = -1;
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < height_; ++y)
      if (g[y][x]) right = x;
  // A blank glyph counts as 3 wide; otherwise, ink in columns 1-3 gives 3.
  return right < 0 ? 3 : right - inkedLeft(c) + 1;
}

void PixelFont::draw(Image& image, char32_t c, int x, int y, Rgba ink) const {
  const Glyph& g = glyph(c);
  for (int yy = 0; yy < height_; ++yy)
    for (int xx = 0; xx < kWidth; ++xx)
      if (g[yy][xx]) image.set(x + xx, y + yy, ink);
}

int PixelFont::drawText(Image& image, const std::string& utf8, int x, int y, Rgba ink) const {
  int used = 0;
  for (char32_t c : decodeUtf8(utf8)) {
    draw(image, c, x + used, y, ink);
    // Each character advances kWidth + 1, whatever its inked width.
    used += kWidth + 1;
  }
  return used;
}

}  // namespace nv::demodata
