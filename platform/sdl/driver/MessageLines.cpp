#include "platform/sdl/driver/MessageLines.h"

#include <algorithm>
#include <vector>

namespace wce::sdl {
namespace {

// A character as wide as the widest the boxes' fonts draw on average, and
// the room their icon and margins take beside the text.
constexpr int kCharacterPixels = 9;
constexpr int kBoxMarginPixels = 120;
constexpr std::size_t kFewestColumns = 20;
constexpr std::size_t kMostColumns = 64;

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

std::size_t charactersIn(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !continuesCharacter(c); }));
}

// The byte length of the longest run of whole characters at the start of
// word that fits `limit`; at least one character.
std::size_t fittingBytes(std::string_view word, std::size_t limit, const TextWidth& widthOf) {
  std::size_t fits = 0;
  for (std::size_t end = 1; end <= word.size(); ++end) {
    if (end < word.size() && continuesCharacter(word[end])) continue;
    if (fits > 0 && widthOf(word.substr(0, end)) > limit) break;
    fits = end;
  }
  return fits;
}

// A word wider than a line, in pieces that fit `limit`: cut after a '/'
// where the piece has one, else where the line is full.
std::vector<std::string_view> piecesOf(std::string_view word, std::size_t limit, const TextWidth& widthOf) {
  std::vector<std::string_view> pieces;
  while (!word.empty() && widthOf(word) > limit) {
    std::size_t cut = fittingBytes(word, limit, widthOf);
    const std::size_t slash = word.substr(0, cut).rfind('/');
    if (slash != std::string_view::npos && slash > 0) cut = slash + 1;
    pieces.push_back(word.substr(0, cut));
    word.remove_prefix(cut);
  }
  if (!word.empty() || pieces.empty()) pieces.push_back(word);
  return pieces;
}

// The pieces of a word after its first begin lines of their own: no space
// comes into the word.
void breakParagraph(std::string_view paragraph, std::size_t limit, const TextWidth& widthOf, std::string& out) {
  std::string line;
  bool lineEmpty = true;
  for (std::size_t start = 0; start <= paragraph.size();) {
    std::size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    bool firstPiece = true;
    for (std::string_view piece : piecesOf(paragraph.substr(start, end - start), limit, widthOf)) {
      if (!lineEmpty && (!firstPiece || widthOf(line + ' ' + std::string(piece)) > limit)) {
        out += line + '\n';
        line.clear();
        lineEmpty = true;
      }
      if (!lineEmpty) line += ' ';
      line += piece;
      lineEmpty = false;
      firstPiece = false;
    }
    start = end + 1;
  }
  out += line;
}

}  // namespace

std::string breakIntoLines(std::string_view text, std::size_t limit, const TextWidth& widthOf) {
  limit = std::max<std::size_t>(limit, 1);
  std::string out;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (start > 0) out += '\n';
    breakParagraph(text.substr(start, end - start), limit, widthOf, out);
    start = end + 1;
  }
  return out;
}

std::string breakIntoLines(std::string_view text, std::size_t columns) {
  return breakIntoLines(text, columns, &charactersIn);
}

std::size_t messageColumns(int width) {
  if (width <= 0) return kMostColumns;
  const int room = std::max(width * 3 / 5 - kBoxMarginPixels, 0) / kCharacterPixels;
  return std::clamp(static_cast<std::size_t>(room), kFewestColumns, kMostColumns);
}

}  // namespace wce::sdl
