/*
 * itemCode counts from 'h', and pocketMayHold takes only 'h' to 't'. itemIndex is a letter's
 * distance from 'h' with no range check; its argument wraps as an 8-bit char, so 'h' + 200 comes
 * out as -56.
 */
#include <gtest/gtest.h>

#include "nvx/src/state/ItemCodes.h"

using nvx::ItemCodes;

TEST(ItemCodesTest, ItemCodes) {
  EXPECT_EQ(ItemCodes::itemCode(0), 'h');
  EXPECT_EQ(ItemCodes::itemCode(11), 's');
  EXPECT_EQ(ItemCodes::itemCode(12), 't');
}

// A pocket holds an item's letter, 'h' to 's', or 't', the empty pocket.
TEST(ItemCodesTest, APocketHoldsTheItemsLettersAndTheEmptyPocket) {
  EXPECT_FALSE(ItemCodes::pocketMayHold('g'));
  EXPECT_TRUE(ItemCodes::pocketMayHold('h'));
  EXPECT_TRUE(ItemCodes::pocketMayHold('s'));
  EXPECT_TRUE(ItemCodes::pocketMayHold('t'));
  EXPECT_FALSE(ItemCodes::pocketMayHold('u'));
}

TEST(ItemCodesTest, ItemIndexIsTheLetterFromH) {
  EXPECT_EQ(ItemCodes::itemIndex('h'), 0);
  EXPECT_EQ(ItemCodes::itemIndex('s'), 11);
  EXPECT_EQ(ItemCodes::itemIndex('h' + 200), -56);
}
