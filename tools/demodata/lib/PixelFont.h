#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "tools/demodata/lib/Image.h"

namespace nv::demodata {

// The data set's own bitmap font: glyphs 5 pixels wide and of one height (at most 10 rows) read
// from a text source. Rows above the capitals' top hold only the marks of capitals.
class PixelFont {
public:
  static constexpr int kWidth = 5;
  static constexpr int kMaxHeight = 10;
  using Glyph = std::array<std::array<bool, kWidth>, kMaxHeight>;

  static PixelFont load(const std::filesystem::path& file);

  int height() const { return height_; }
  // The first row a capital letter (A-Z) inks: the cap line.
  int capTop() const;
  // The font from its cap line down, without the glyphs that ink above it: for captions that
  // stand on their capitals' top.
  PixelFont fromCapLine() const;

  bool has(char32_t c) const { return glyphs_.count(c) != 0; }
  const Glyph& glyph(char32_t c) const;
  // Columns from the first to the last inked one (the space counts as 3 wide).
  int inkedWidth(char32_t c) const;
  int inkedLeft(char32_t c) const;
  void draw(Image& image, char32_t c, int x, int y, Rgba ink) const;
  // Draws UTF-8 text at a fixed pitch of kWidth + 1; returns the width used.
  int drawText(Image& image, const std::string& utf8, int x, int y, Rgba ink) const;

private:
  std::map<char32_t, Glyph> glyphs_;
  int height_ = 0;
};

}  // namespace nv::demodata
