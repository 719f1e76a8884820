/*
 * Checks Path, one recorded plan step. Its cells x and y are signed bytes, and action, direction
 * and item slot are packed into one value; each packed field can be set without disturbing the
 * others.
 */
#include <gtest/gtest.h>

#include "nvx/src/world/Path.h"

using nvx::Path;

TEST(PathTest, FieldsPackIndependently) {
  Path step(3, 5, 1, 2, 0);
  EXPECT_EQ(step.x, 3);
  EXPECT_EQ(step.y, 5);
  EXPECT_EQ(step.getAction(), 1);
  EXPECT_EQ(step.getDirection(), 2);
  EXPECT_EQ(step.getItemSlot(), 0);
  step.setDirection(3);
  EXPECT_EQ(step.getAction(), 1);
  EXPECT_EQ(step.getDirection(), 3);
  EXPECT_EQ(step.getItemSlot(), 0);
}

TEST(PathTest, PlantWithTheThirdSlotSouthPacksTo0x5D) {
  Path step(0, 0, 5, 3, 0);
  step.setItemSlot(2);
  // Changing only the action to Walk moves the packed value from 0x5D to 0x59 and keeps slot 2.
  EXPECT_EQ(step.packed(), 0x5D);
  step.setAction(Path::Walk);
  EXPECT_EQ(step.packed(), 0x59);
  EXPECT_EQ(step.getItemSlot(), 2);
}

TEST(PathTest, CellsAreSignedBytes) {
  // 200 does not fit a signed byte and reads back as 200 - 256 = -56.
  Path step(-1, 200, 0, 0, 0);
  EXPECT_EQ(step.x, -1);
  EXPECT_EQ(step.y, -56);
}
