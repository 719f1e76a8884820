#pragma once
// Where the parts of a message box lie: a title band with the caption, the
// text broken into lines, and one button, in a box that fits the room the
// desktop gives it however long the text is.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wce::sdl {

// What the box's text is drawn with, at one size.
class TextMeasure {
public:
  virtual ~TextMeasure() = default;
  virtual int lineHeight() const = 0;
  virtual std::size_t width(std::string_view utf8) const = 0;
};

struct BoxArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct MessageBoxLayout {
  // The text's lines no wider than this many widths of "n" read well.
  static constexpr std::size_t kReadingColumns = 56;
  static constexpr std::string_view kEllipsis = "\u2026";

  // The layout at the first of sizes (largest first) at which the box fits
  // room, its lines as wide as read well and the room allows. At the last
  // size the lines that do not fit are left out, the last one shown ending
  // in an ellipsis; a room too small even for that gets a box of its size.
  static MessageBoxLayout lay(std::string_view caption, std::string_view text,
                              const std::vector<const TextMeasure*>& sizes, int roomWidth, int roomHeight);

  std::size_t size = 0;  // the index of the size laid out with
  int width = 0;
  int height = 0;
  BoxArea title;  // the band of the caption, which starts at (text.x, title.y + padding)
  int padding = 0;
  BoxArea text;  // the lines, one line height apart
  std::vector<std::string> lines;
  BoxArea button;
};

}  // namespace wce::sdl
