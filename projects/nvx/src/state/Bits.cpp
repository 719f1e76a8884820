/*
 * Reads and writes single bits of flag values, ignoring bit numbers outside 0 to 31.
 */
#include "nvx/src/state/Bits.h"

namespace nvx {

bool Bits::testBit(int32_t value, int32_t bit) {
  if (bit < 0 || bit > 31) return false;
  return ((static_cast<uint32_t>(value) >> bit) & 1) != 0;
}

int8_t Bits::setBit(int32_t value, int32_t bit, bool on) {
  uint32_t bits = static_cast<uint32_t>(value);
  if (bit >= 0 && bit <= 31) {
    uint32_t mask = 1u << bit;
    bits = on ? (bits | mask) : (bits & ~mask);
  }
  // Only the low 8 bits survive: setting bit 7 of 0 gives -128.
  return static_cast<int8_t>(bits);
}

}  // namespace nvx
