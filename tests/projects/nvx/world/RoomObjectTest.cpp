/*
 * Checks RoomObject's first state and reset, the uniqueness of WorldRules::cellKey, and
 * copyObjects against shareEntries. It also checks paintProgress, which draws onto a 60 x 20 image
 * pre-filled with 0x123456, so any pixel the bar misses keeps that colour.
 */
#include <gtest/gtest.h>
#include <set>

#include "lang/DInteger.h"
#include "lang/DintArray.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/Writable.h"
#include "util/DHashtable.h"

namespace nvx {
namespace {

using qel::util::DHashtable;
using qel::util::DHashtablePtr;

TEST(RoomObjectTest, PlannedFlagDecidesTheFirstState) {
  const RoomObjectPtr closedOne = new RoomObject(3, 1, 2, 0, false, 1, 4);
  const RoomObjectPtr openOne = new RoomObject(3, 1, 2, 0, true, 1, 4);
  // Unplanned objects start closed with 'x', planned ones open with state[1] 8. reset(false)
  // closes the object again but keeps the stamps, and reset(true) also zeroes them.
  EXPECT_EQ(closedOne->state[0], 'x');
  EXPECT_EQ(openOne->state[0], 0);
  EXPECT_EQ(openOne->state[1], 8);

  openOne->openStamp = 5;
  openOne->takeStamp = 6;
  openOne->state[1] = 2;
  openOne->reset(false);
  EXPECT_EQ(openOne->state[0], 'x');
  EXPECT_EQ(openOne->state[1], 8);
  EXPECT_EQ(openOne->openStamp, 5);
  openOne->reset(true);
  EXPECT_EQ(openOne->openStamp, 0);
  EXPECT_EQ(openOne->takeStamp, 0);
}

// Every cell of the largest map and its border ring has a key of its own.
TEST(RoomObjectTest, CellKeysNeverCollide) {
  // (3, 7) gives 0x307, x above y, and the scan from -1 to 127 on both axes shows that no two
  // cells, the border ring included, share a key.
  EXPECT_EQ(WorldRules::cellKey(3, 7)->intValue(), 0x307);
  std::set<int> keys;
  for (int x = -1; x <= 127; ++x)
    for (int y = -1; y <= 127; ++y)
      EXPECT_TRUE(keys.insert(WorldRules::cellKey(x, y)->intValue()).second) << x << "," << y;
}

TEST(RoomObjectTest, CopiesAreFreshObjectsWhileSharedEntriesAreTheSame) {
  MainCanvas::initStatics();
  DHashtablePtr source = new DHashtable(11, 75);
  RoomObjectPtr bomb = new RoomObject(9, 2, 3, 1, true, 'r', 4);
  bomb->openStamp = 12;
  bomb->takeStamp = 3;
  source->put(WorldRules::cellKey(2, 3), bomb);

  DHashtablePtr copies = new DHashtable(11, 75);
  copies->put(WorldRules::cellKey(9, 9), new RoomObject(1, 9, 9, 0, false, 0, 0));
  // copyObjects empties the target first, so the (9, 9) entry is gone. Each source entry gets a
  // new closed object with the same fields and stamps, and changing the copy leaves the source's
  // state[1] at 8.
  WorldRules::copyObjects(source, copies);
  ASSERT_EQ(copies->size(), 1);
  auto* copy = static_cast<RoomObject*>(copies->get(WorldRules::cellKey(2, 3)));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, bomb.get());
  EXPECT_EQ(copy->type, 9);
  EXPECT_EQ(copy->facing, 1);
  EXPECT_EQ(copy->content, 'r');
  EXPECT_EQ(copy->amount, 4);
  EXPECT_EQ(copy->openStamp, 12);
  EXPECT_EQ(copy->takeStamp, 3);
  EXPECT_EQ(copy->state[0], 'x') << "a copy starts closed";
  copy->state[1] = 0;
  EXPECT_EQ(bomb->state[1], 8);

  DHashtablePtr shared = new DHashtable(11, 75);
  // shareEntries puts the very same object into the target table.
  WorldRules::shareEntries(source, shared);
  EXPECT_EQ(shared->get(WorldRules::cellKey(2, 3)), bomb.get());
}

class ProgressBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    MainCanvas::initStatics();
    nvtest::writable(GameState::screenWidth) = 240;
    image_ = qel::lcdui::DImage::createImageOfFormat(60, 20, qel::raster::PF_ARGB8888);
    g_ = image_->getGraphics();
    g_->setColor(0x123456u);
    g_->fillRect(0, 0, 60, 20);
  }
  uint32_t pixel(int x, int y) { return nvtest::pixel(image_, x, y); }
  qel::lcdui::DImagePtr image_;
  qel::lcdui::DGraphicsPtr g_;
};

// w = 240 >> 3 = 30, h = 30 / 5 + 2 = 8; the fill inside is up to 27 wide.
TEST_F(ProgressBarTest, FullBarAndHalfBar) {
  RoomObject safe(0, 0, 0, 0, false, 1, 3);
  safe.state[0] = 8;
  // The white frame starts at (1, 1). With state[0] at 8 of a total of 8, the red fill runs from x
  // 2 to 28; x 29 is frame again, and x 31 lies outside the bar.
  safe.paintProgress(g_, 8, true);
  EXPECT_EQ(pixel(1, 1), 0xffffffu);
  EXPECT_EQ(pixel(2, 2), 0x990000u);
  EXPECT_EQ(pixel(28, 6), 0x990000u);
  EXPECT_EQ(pixel(29, 6), 0xffffffu);
  EXPECT_EQ(pixel(31, 4), 0x123456u);

  safe.state[1] = 4;
  // With false the bar reads state[1]: 4 of 8 fills green to about half of the 27-pixel inside,
  // ending before x 16.
  safe.paintProgress(g_, 8, false);
  EXPECT_EQ(pixel(14, 4), 0x006600u);
  EXPECT_EQ(pixel(16, 4), 0xffffffu);
}

TEST_F(ProgressBarTest, NoTotalDrawsNothing) {
  RoomObject safe(0, 0, 0, 0, false, 1, 3);
  // A total of 0 leaves even the frame's corner pixel untouched.
  safe.paintProgress(g_, 0, true);
  EXPECT_EQ(pixel(1, 1), 0x123456u);
}

}  // namespace
}  // namespace nvx
