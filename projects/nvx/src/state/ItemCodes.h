#pragma once

#include <cstdint>

namespace nvx {

// The letters that stand for items in pockets and the shop: 'h' is item 0
// and 't' (item 12) the empty pocket.
struct ItemCodes {
  static int16_t itemCode(int32_t itemIndex) { return static_cast<int16_t>(itemIndex + 'h'); }
  // The item row of a letter, truncated to a signed byte.
  static int8_t itemIndex(int32_t letter) { return static_cast<int8_t>(letter - 'h'); }
};

}  // namespace nvx
