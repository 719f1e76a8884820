/*
 * Checks Bits on flag bytes: results are signed bytes, so 0x40 with bit 7 set reads -64, and a bit
 * position outside 0 to 31 leaves the value as it is or tests false.
 */
#include <climits>
#include <gtest/gtest.h>

#include "nvx/src/state/Bits.h"

using nvx::Bits;

TEST(BitsTest, BitsOfFlagBytes) {
  EXPECT_EQ(Bits::setBit(0x40, 7, true), -64);
  EXPECT_EQ(Bits::setBit(0xC0, 6, false), -128);
  EXPECT_EQ(Bits::setBit(0x0F, 40, true), 0x0F);
  EXPECT_TRUE(Bits::testBit(0x10, 4));
  EXPECT_FALSE(Bits::testBit(0x10, 3));
  EXPECT_TRUE(Bits::testBit(INT_MIN, 31));
  EXPECT_FALSE(Bits::testBit(-1, 32));
  EXPECT_FALSE(Bits::testBit(-1, -1));
}
