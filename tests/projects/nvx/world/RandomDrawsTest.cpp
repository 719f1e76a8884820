/*
 * Checks RandomDraws: randomInRange draws from GameTables::random into [lo, hi], and pickInRange
 * maps a given raw value into [lo, hi] without overflowing.
 */
#include <climits>
#include <gtest/gtest.h>

#include "nvx/src/state/GameTables.h"
#include "nvx/src/world/RandomDraws.h"
#include "tests/support/Writable.h"
#include "util/DRandom.h"

using nvx::GameTables;
using nvx::RandomDraws;

TEST(RandomDrawsTest, RandomInRange) {
  nvtest::writable(GameTables::random) = new qel::util::DRandom(42);
  EXPECT_EQ(RandomDraws::randomInRange(5, 5), 5);
  EXPECT_EQ(RandomDraws::randomInRange(9, 3), 9);
  qel::util::DRandom untouched(42);
  // Equal bounds, or lo above hi, return lo without drawing, so the shared generator still matches
  // a fresh one of seed 42.
  EXPECT_EQ(GameTables::random->next(32), untouched.next(32));
  for (int32_t i = 0; i < 200; ++i) {
    int32_t v = RandomDraws::randomInRange(10, 30);
    EXPECT_GE(v, 10);
    EXPECT_LE(v, 30);
  }
  // Even a span of nearly the whole int range stays within its bounds.
  for (int32_t i = 0; i < 50; ++i) EXPECT_LE(RandomDraws::randomInRange(INT_MIN, INT_MAX - 1), INT_MAX - 1);
  nvtest::writable(GameTables::random).release();
}

TEST(RandomDrawsTest, DrawOfTheSmallestIntegerStaysInRange) {
  // |INT_MIN| does not fit 32 bits; a plain abs would give a result below lo.
  EXPECT_EQ(RandomDraws::pickInRange(0, 6, INT_MIN), static_cast<int32_t>(2147483648ULL % 7));
  EXPECT_EQ(RandomDraws::pickInRange(-3, 3, -10), -3 + 10 % 7);
  // Raw -1 over the full int range lands on INT_MIN + 1.
  EXPECT_EQ(RandomDraws::pickInRange(INT_MIN, INT_MAX, -1), INT_MIN + 1);
}
