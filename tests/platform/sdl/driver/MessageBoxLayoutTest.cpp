#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/sdl/driver/MessageBoxLayout.h"

namespace wce::sdl {
namespace {

// A font of cells `size` / 2 wide (the ellipsis one cell) and lines
// `size` + 3 high.
class CellMeasure final : public TextMeasure {
public:
  explicit CellMeasure(int size) : size_(size) {}
  int lineHeight() const override { return size_ + 3; }
  std::size_t width(std::string_view utf8) const override {
    std::size_t cells = 0;
    for (char c : utf8)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++cells;
    return cells * static_cast<std::size_t>(size_ / 2);
  }

private:
  int size_;
};

const CellMeasure large(16), middle(12), small(8);
const std::vector<const TextMeasure*> sizes{&large, &middle, &small};

std::string archiveFailure(int folders) {
  std::string path = "/home/someone";
  for (int i = 1; i <= folders; ++i) path += "/a rather long folder of the installed game " + std::to_string(i);
  return "The data archive \"game.dat\" cannot be read (zip entry m: bad CRC). It was looked for at " + path +
         "/game.dat.";
}

// Every part inside the box, in order from the top, and the box in the room.
void expectInside(const MessageBoxLayout& box, int roomWidth, int roomHeight) {
  const int line = sizes[box.size]->lineHeight();
  EXPECT_LE(box.width, roomWidth);
  EXPECT_LE(box.height, roomHeight);
  EXPECT_LE(box.title.y + box.title.height, box.text.y);
  EXPECT_EQ(box.text.height, static_cast<int>(box.lines.size()) * line);
  EXPECT_LE(box.text.y + box.text.height, box.button.y);
  EXPECT_LE(box.button.y + box.button.height, box.height);
  EXPECT_GE(box.button.x, 0);
  EXPECT_LE(box.button.x + box.button.width, box.width);
  for (const std::string& line : box.lines)
    EXPECT_LE(box.text.x + static_cast<int>(sizes[box.size]->width(line)), box.width) << line;
}

// The largest size whose box fits; its lines no wider than read well.
TEST(MessageBoxLayoutTest, TheLargestSizeThatFitsTheRoomIsTaken) {
  const struct {
    const char* name;
    int folders, roomWidth, roomHeight;
    std::size_t size;
  } cases[] = {
      {"a desktop", 1, 1920, 1080, 0},
      {"a handheld's screen", 1, 320, 240, 0},
      {"a handheld's screen, a long program folder", 6, 320, 240, 1},
      {"a small screen", 1, 176, 220, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MessageBoxLayout box =
        MessageBoxLayout::lay("nightvault", archiveFailure(c.folders), sizes, c.roomWidth, c.roomHeight);
    EXPECT_EQ(box.size, c.size);
    expectInside(box, c.roomWidth, c.roomHeight);
    for (const std::string& line : box.lines) {
      EXPECT_LE(sizes[box.size]->width(line),
                sizes[box.size]->width(std::string(MessageBoxLayout::kReadingColumns, 'n')));
      EXPECT_EQ(line.find(MessageBoxLayout::kEllipsis), std::string::npos) << "nothing left out";
    }
  }
}

// A text no size fits shows what fits at the smallest, the last line shown
// ending in an ellipsis.
TEST(MessageBoxLayoutTest, WhatNoSizeFitsIsCutWithAnEllipsis) {
  const MessageBoxLayout box = MessageBoxLayout::lay("nightvault", archiveFailure(40), sizes, 320, 240);
  EXPECT_EQ(box.size, 2u);
  expectInside(box, 320, 240);
  ASSERT_FALSE(box.lines.empty());
  const std::string& last = box.lines.back();
  EXPECT_EQ(last.substr(last.size() - MessageBoxLayout::kEllipsis.size()), MessageBoxLayout::kEllipsis);
  EXPECT_EQ(box.lines.front(), "The data archive \"game.dat\" cannot be read (zip entry m:");
}

}  // namespace
}  // namespace wce::sdl
