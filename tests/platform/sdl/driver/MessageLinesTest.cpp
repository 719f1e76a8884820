#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/driver/MessageLines.h"

namespace wce::sdl {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The archive's failure as the program words it, with a long program folder.
const std::string archiveFailure =
    "The data archive \"game.dat\" cannot be read (zip entry 240x320/pic3.png: bad CRC). It was looked for at "
    "/home/someone/.local/share/games/nightvault-installed-for-everyone/program folder/game.dat.";

TEST(MessageLinesTest, LinesKeepWithinTheColumnsAndLoseNoCharacter) {
  const struct {
    const char* name;
    std::string text;
    std::size_t columns;
    std::vector<std::string> lines;
  } cases[] = {
      {"short enough", "All is well.", 20, {"All is well."}},
      {"broken at spaces", "one two three four five", 9, {"one two", "three", "four five"}},
      {"a path broken after its slashes", "at /aaaa/bbbb/cccc/dddd.dat.", 10, {"at /aaaa/", "bbbb/cccc/", "dddd.dat."}},
      {"a word without slashes cut where the line is full", "abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
      {"the text's own breaks kept", "first\nsecond line", 8, {"first", "second", "line"}},
      {"characters, not bytes, counted", "ääää öööö", 4, {"ääää", "öööö"}},
  };
  for (const auto& c : cases) EXPECT_EQ(linesOf(breakIntoLines(c.text, c.columns)), c.lines) << c.name;

  const std::string broken = breakIntoLines(archiveFailure, 54);
  for (const std::string& line : linesOf(broken)) EXPECT_LE(line.size(), 54u) << line;
  std::string joined;
  for (const std::string& line : linesOf(broken)) joined += line;
  std::string withoutSpaces;
  for (char c : archiveFailure)
    if (c != ' ') withoutSpaces += c;
  joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
  EXPECT_EQ(joined, withoutSpaces);
}

// Measured by a width of their own, lines keep within it: here a "W" is
// three wide and every other character one.
TEST(MessageLinesTest, LinesKeepWithinAWidthOfTheirOwn) {
  const TextWidth width = [](std::string_view text) {
    return static_cast<std::size_t>(text.size() + 2 * std::count(text.begin(), text.end(), 'W'));
  };
  EXPECT_EQ(linesOf(breakIntoLines("WW ab WWWW/xy", 6, width)),
            (std::vector<std::string>{"WW", "ab", "WW", "WW", "/xy"}));
  EXPECT_EQ(linesOf(breakIntoLines("WWW a", 2, width)), (std::vector<std::string>{"W", "W", "W", "a"}))
      << "a character wider than a line stands alone";
}

// On desktops of several widths every line of the archive's failure, at
// the widest average character of the boxes' fonts (9 pixels) and with the
// box's icon and margins, stays within the desktop.
TEST(MessageLinesTest, TheArchiveFailureFitsTheDesktop) {
  for (int width : {480, 640, 1024, 1920})
    for (const std::string& line : linesOf(breakIntoLines(archiveFailure, messageColumns(width))))
      EXPECT_LT(static_cast<int>(line.size()) * 9 + 120, width) << width << ": " << line;
}

}  // namespace
}  // namespace wce::sdl
