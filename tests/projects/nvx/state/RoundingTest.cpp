/*
 * Checks Rounding::roundsUp against a table of dividends, divisors and expected answers, with one
 * expectation per case.
 */
#include <climits>
#include <gtest/gtest.h>

#include "nvx/src/state/Rounding.h"

using nvx::Rounding;

TEST(RoundingTest, RoundsUp) {
  struct Case {
    int32_t a, b;
    bool up;
  };
  // A quotient of a half or more rounds up (7 / 2, 8 / 3); -7 / 2 and a zero divisor both give
  // false.
  const Case cases[] = {{7, 2, true},
                        {7, 3, false},
                        {8, 3, true},
                        {-7, 2, false},
                        {6, 3, false},
                        {0, 5, false},
                        {INT_MAX, 2, true},
                        {5, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(Rounding::roundsUp(c.a, c.b), c.up) << c.a << " / " << c.b;
}
