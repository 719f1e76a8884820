/*
 * Lays out a message box by trying each text size in turn. Each try wraps the text to a reading
 * width and sizes the title band, text and button from the line height. The first try whose height
 * fits the room wins; only the last size cuts surplus lines and ends the last one with an
 * ellipsis.
 */
#include "platform/sdl/driver/MessageBoxLayout.h"

#include <algorithm>

#include "platform/sdl/driver/MessageLines.h"

namespace wce::sdl {
namespace {

// The lines of a text, its last one too when it is empty.
std::vector<std::string> splitAtBreaks(std::string_view text) {
  // An empty text or a trailing break still yields an empty line, so "a\n" gives "a" and "".
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The line cut by whole characters until it fits `limit` with the ellipsis.
std::string endingInEllipsis(std::string line, std::size_t limit, const TextMeasure& measure) {
  // Drops one whole UTF-8 character per round; a line that never fits comes back as the ellipsis
  // alone.
  while (!line.empty() && measure.width(line + std::string(MessageBoxLayout::kEllipsis)) > limit) {
    line.pop_back();
    while (!line.empty() && continuesCharacter(line.back())) line.pop_back();
  }
  return line + std::string(MessageBoxLayout::kEllipsis);
}

MessageBoxLayout layAt(std::string_view caption, std::string_view text, const TextMeasure& measure, int roomWidth,
                       int roomHeight, bool last) {
  MessageBoxLayout box;
  const int line = measure.lineHeight();
  // At least 3 pixels even for tiny fonts; a 20-pixel line gives padding 10.
  box.padding = std::max(line / 2, 3);
  const int pad = box.padding;
  const std::size_t reading = measure.width(std::string(MessageBoxLayout::kReadingColumns, 'n'));
  // Never below 1, so a room narrower than the padding still wraps one character per line.
  const std::size_t limit = static_cast<std::size_t>(std::max(1, roomWidth - 2 * pad));
  const std::size_t textLimit = std::min(reading, limit);
  box.lines =
      splitAtBreaks(breakIntoLines(text, textLimit, [&](std::string_view piece) { return measure.width(piece); }));

  const int titleHeight = line + 2 * pad;
  // Wide enough for "OK" with a line height on either side, and never under four line heights.
  const int buttonWidth = std::max(static_cast<int>(measure.width("OK")) + 2 * line, 4 * line);
  const int buttonHeight = line + pad;
  const int fixedHeight = titleHeight + 3 * pad + buttonHeight;
  if (last) {
    const std::size_t fitting = static_cast<std::size_t>(std::max(1, (roomHeight - fixedHeight) / line));
    if (box.lines.size() > fitting) {
      box.lines.resize(fitting);
      box.lines.back() = endingInEllipsis(box.lines.back(), textLimit, measure);
    }
  }
  std::size_t widest = measure.width(caption);
  for (const std::string& shown : box.lines) widest = std::max(widest, measure.width(shown));
  const int textWidth = static_cast<int>(std::min(widest, limit));
  box.width = std::min(std::max(textWidth, buttonWidth) + 2 * pad, roomWidth);
  box.height = fixedHeight + static_cast<int>(box.lines.size()) * line;
  // Only the last size clamps the height; earlier sizes report their overflow so lay tries the
  // next.
  if (last) box.height = std::min(box.height, roomHeight);
  box.title = {0, 0, box.width, titleHeight};
  box.text = {pad, titleHeight + pad, box.width - 2 * pad, static_cast<int>(box.lines.size()) * line};
  box.button = {(box.width - buttonWidth) / 2, box.height - pad - buttonHeight, buttonWidth, buttonHeight};
  return box;
}

}  // namespace

MessageBoxLayout MessageBoxLayout::lay(std::string_view caption, std::string_view text,
                                       const std::vector<const TextMeasure*>& sizes, int roomWidth, int roomHeight) {
  MessageBoxLayout box;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    box = layAt(caption, text, *sizes[i], roomWidth, roomHeight, i + 1 == sizes.size());
    box.size = i;
    // An empty sizes list returns a default box with size 0.
    if (box.height <= roomHeight) break;
  }
  return box;
}

}  // namespace wce::sdl
