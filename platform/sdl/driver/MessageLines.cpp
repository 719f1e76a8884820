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

// The byte length of the first `characters` characters of text.
std::size_t bytesOf(std::string_view text, std::size_t characters) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++at) {
    if (continuesCharacter(text[at])) continue;
    if (seen++ == characters) break;
  }
  return at;
}

// A word longer than a line, in pieces of at most `columns` characters.
std::vector<std::string_view> piecesOf(std::string_view word, std::size_t columns) {
  std::vector<std::string_view> pieces;
  while (charactersIn(word) > columns) {
    std::size_t cut = bytesOf(word, columns);
    const std::size_t slash = word.substr(0, cut).rfind('/');
    if (slash != std::string_view::npos && slash > 0) cut = slash + 1;
    pieces.push_back(word.substr(0, cut));
    word.remove_prefix(cut);
  }
  pieces.push_back(word);
  return pieces;
}

// The pieces of a word after its first begin lines of their own: no space
// comes into the word.
void breakParagraph(std::string_view paragraph, std::size_t columns, std::string& out) {
  std::size_t lineLength = 0;
  bool lineEmpty = true;
  for (std::size_t start = 0; start <= paragraph.size();) {
    std::size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    bool firstPiece = true;
    for (std::string_view piece : piecesOf(paragraph.substr(start, end - start), columns)) {
      const std::size_t length = charactersIn(piece);
      if (!lineEmpty && (!firstPiece || lineLength + 1 + length > columns)) {
        out += '\n';
        lineLength = 0;
        lineEmpty = true;
      }
      if (!lineEmpty) {
        out += ' ';
        ++lineLength;
      }
      out += piece;
      lineLength += length;
      lineEmpty = false;
      firstPiece = false;
    }
    start = end + 1;
  }
}

}  // namespace

std::string breakIntoLines(std::string_view text, std::size_t columns) {
  columns = std::max<std::size_t>(columns, 1);
  std::string out;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (start > 0) out += '\n';
    breakParagraph(text.substr(start, end - start), columns, out);
    start = end + 1;
  }
  return out;
}

std::size_t messageColumns(int width) {
  if (width <= 0) return kMostColumns;
  const int room = std::max(width * 3 / 5 - kBoxMarginPixels, 0) / kCharacterPixels;
  return std::clamp(static_cast<std::size_t>(room), kFewestColumns, kMostColumns);
}

}  // namespace wce::sdl
