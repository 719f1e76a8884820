#pragma once

#include <cstdint>

namespace nvx {

// Single bits of flag values. Bits outside 0 to 31 read as 0 and are left
// alone.
struct Bits {
  static bool testBit(int32_t value, int32_t bit);
  // value with the bit set (on) or cleared, narrowed to a signed byte.
  static int8_t setBit(int32_t value, int32_t bit, bool on);
};

}  // namespace nvx
