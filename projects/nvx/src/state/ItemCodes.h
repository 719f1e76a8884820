#pragma once

#include <cstdint>

#include "nvx/src/tables/TableData.h"

namespace nvx {

// The letters that stand for items in pockets and the shop: item k is
// firstItemCode + k ('h' to 's'), and the letter after the last item's
// ('t') is the empty pocket.
struct ItemCodes {
  static constexpr int8_t firstItemCode = 'h';
  static constexpr int8_t emptyPocket = static_cast<int8_t>(firstItemCode + tables::itemClasses);

  static int16_t itemCode(int32_t itemIndex) { return static_cast<int16_t>(itemIndex + firstItemCode); }
  // The item row of a letter, truncated to a signed byte.
  static int8_t itemIndex(int32_t letter) { return static_cast<int8_t>(letter - firstItemCode); }
  // Whether a pocket may hold code: an item's letter or the empty pocket.
  static bool pocketMayHold(int32_t code) { return code >= firstItemCode && code <= emptyPocket; }
};

}  // namespace nvx
