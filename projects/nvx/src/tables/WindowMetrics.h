#pragma once

#include <cstdint>

namespace nvx::tables {

// The window's layout metrics in screen pixels (the title allowance in glyph
// cells), as plain data: the demo data builder lays titles and the main menu
// out by the same numbers to check that they fit.
struct WindowMetrics {
  static constexpr int32_t border = 3;
  static constexpr int32_t shadowDepth = 3;
  // The first picture of a list row (a check box, an icon) stands at the
  // left inset, clear of the inner panel's edge.
  static constexpr int32_t leftInset = 6;
  static constexpr int32_t rightInset = 6;
  static constexpr int32_t topInset = 3;
  static constexpr int32_t bottomInset = 4;
  static constexpr int32_t titleInset = 6;
  // In glyph cells: what the title needs beside its own glyphs, the title
  // bar's ornaments and a cell clear between them and the title.
  static constexpr int32_t titleWidthAllowance = 6;
  static constexpr int32_t menuRowSpacing = 6;
  static constexpr int32_t screenMarginLeft = 6;
  static constexpr int32_t screenMarginRight = 6;
  static constexpr int32_t screenMarginTop = 6;
  static constexpr int32_t screenMarginBottom = 4;

  // The height of a window's text line for glyphs of lineHeight: a fifth of
  // it stands between lines.
  static constexpr int32_t textLine(int32_t lineHeight) { return lineHeight + lineHeight / 5; }
};

}  // namespace nvx::tables
