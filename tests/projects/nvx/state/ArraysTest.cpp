/*
 * takeRef moves a 2-D short array's reference into a new pointer, leaving the old one null and the
 * count unchanged. newShortArray2d throws IndexOutOfBounds for negative rows and gives an empty
 * array for zero rows.
 */
#include <gtest/gtest.h>

#include "lang/DExceptionBase.h"
#include "lang/DshortArray2d.h"
#include "nvx/src/state/Arrays.h"

using nvx::Arrays;

TEST(ArraysTest, TakeRefMovesTheCount) {
  qel::lang::DshortArray2dPtr from = Arrays::newShortArray2d(2, 3);
  qel::lang::DshortArray2d* object = from.get();
  int32_t count = object->refCount();
  qel::lang::DshortArray2dPtr to = Arrays::takeRef(from);
  EXPECT_TRUE(from.isNull());
  EXPECT_EQ(to.get(), object);
  EXPECT_EQ(object->refCount(), count);
  EXPECT_EQ(to->at(1)->length(), 3);
}

TEST(ArraysTest, NegativeRowsAreRefused) {
  try {
    Arrays::newShortArray2d(-1, 2);
    FAIL();
  } catch (const qel::lang::DExceptionBase& e) {
    EXPECT_EQ(e.code(), qel::lang::ExceptionCode::IndexOutOfBounds);
  }
  EXPECT_EQ(Arrays::newShortArray2d(0, 2)->length(), 0);
}
