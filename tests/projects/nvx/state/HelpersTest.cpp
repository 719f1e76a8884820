/*
 * Checks GameHelpers, which offers the bit, item-code and 2-D array helpers also tested through
 * Bits, ItemCodes and Arrays, against the same cases and expected results, plus roundsUp.
 */
#include <climits>
#include <gtest/gtest.h>

#include "lang/DExceptionBase.h"
#include "lang/DshortArray2d.h"
#include "nvx/src/state/GameHelpers.h"

using nvx::GameHelpers;

TEST(HelpersTest, RoundsUp) {
  struct Case {
    int32_t a, b;
    bool up;
  };
  // roundsUp is true when a/b leaves a remainder of at least half of b: 7/2 (1 of 2) and 8/3 (2 of
  // 3) round up, while 7/3 (1 of 3) does not. Negative a, zero a, an exact division and zero b
  // give false, and INT_MAX/2 rounds up.
  const Case cases[] = {{7, 2, true},
                        {7, 3, false},
                        {8, 3, true},
                        {-7, 2, false},
                        {6, 3, false},
                        {0, 5, false},
                        {INT_MAX, 2, true},
                        {5, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(GameHelpers::roundsUp(c.a, c.b), c.up) << c.a << " / " << c.b;
}

TEST(HelpersTest, BitsOfFlagBytes) {
  // The result is a signed byte: 0x40 with bit 7 set is 0xC0, read as -64.
  EXPECT_EQ(GameHelpers::setBit(0x40, 7, true), -64);
  EXPECT_EQ(GameHelpers::setBit(0xC0, 6, false), -128);
  EXPECT_EQ(GameHelpers::setBit(0x0F, 40, true), 0x0F);
  EXPECT_TRUE(GameHelpers::testBit(0x10, 4));
  EXPECT_FALSE(GameHelpers::testBit(0x10, 3));
  EXPECT_TRUE(GameHelpers::testBit(INT_MIN, 31));
  EXPECT_FALSE(GameHelpers::testBit(-1, 32));
  EXPECT_FALSE(GameHelpers::testBit(-1, -1));
}

TEST(HelpersTest, ItemCodes) {
  // Codes count up from 'h', so 11 is 's' and 12 is 't'.
  EXPECT_EQ(GameHelpers::itemCode(0), 'h');
  EXPECT_EQ(GameHelpers::itemCode(11), 's');
  EXPECT_EQ(GameHelpers::itemCode(12), 't');
}

TEST(HelpersTest, TakeRefMovesTheCount) {
  qel::lang::DshortArray2dPtr from = GameHelpers::newShortArray2d(2, 3);
  qel::lang::DshortArray2d* object = from.get();
  int32_t count = object->refCount();
  qel::lang::DshortArray2dPtr to = GameHelpers::takeRef(from);
  EXPECT_TRUE(from.isNull());
  EXPECT_EQ(to.get(), object);
  EXPECT_EQ(object->refCount(), count);
  EXPECT_EQ(to->at(1)->length(), 3);
}

TEST(HelpersTest, NegativeRowsAreRefused) {
  try {
    GameHelpers::newShortArray2d(-1, 2);
    FAIL();
  } catch (const qel::lang::DExceptionBase& e) {
    EXPECT_EQ(e.code(), qel::lang::ExceptionCode::IndexOutOfBounds);
  }
  EXPECT_EQ(GameHelpers::newShortArray2d(0, 2)->length(), 0);
}
