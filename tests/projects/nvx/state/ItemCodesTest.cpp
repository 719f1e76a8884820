#include <gtest/gtest.h>

#include "nvx/src/state/ItemCodes.h"

using nvx::ItemCodes;

TEST(ItemCodesTest, ItemCodes) {
  EXPECT_EQ(ItemCodes::itemCode(0), 'h');
  EXPECT_EQ(ItemCodes::itemCode(11), 's');
  EXPECT_EQ(ItemCodes::itemCode(12), 't');
  EXPECT_EQ(ItemCodes::emptyPocket, 't');
}

TEST(ItemCodesTest, ItemIndexIsTheLetterFromH) {
  EXPECT_EQ(ItemCodes::itemIndex('h'), 0);
  EXPECT_EQ(ItemCodes::itemIndex('s'), 11);
  EXPECT_EQ(ItemCodes::itemIndex('h' + 200), -56);
}
