/*
 * Gathers small value helpers that the game's areas share; the bit and array helpers behave
 * exactly as those of Bits and Arrays.
 */
#include "nvx/src/state/GameHelpers.h"

#include "lang/DExceptionBase.h"
#include "lang/DshortArray2d.h"

namespace nvx {

namespace ExceptionCode = qel::lang::ExceptionCode;

bool GameHelpers::roundsUp(int32_t a, int32_t b) {
  if (b == 0) return false;
  // The 64-bit remainder keeps 2 * remainder within range and keeps INT32_MIN % -1 defined.
  int64_t remainder = static_cast<int64_t>(a) % b;
  // For a 7 and b 2, the remainder 1 doubles to 2 >= 2, so true; for b 3 it gives false.
  return 2 * remainder >= b;
}

bool GameHelpers::testBit(int32_t value, int32_t bit) {
  if (bit < 0 || bit > 31) return false;
  return ((static_cast<uint32_t>(value) >> bit) & 1) != 0;
}

int8_t GameHelpers::setBit(int32_t value, int32_t bit, bool on) {
  uint32_t bits = static_cast<uint32_t>(value);
  if (bit >= 0 && bit <= 31) {
    uint32_t mask = 1u << bit;
    bits = on ? (bits | mask) : (bits & ~mask);
  }
  return static_cast<int8_t>(bits);
}

// Class 0 gives 'h' (104), and class 12 gives 't'.
int16_t GameHelpers::itemCode(int32_t itemClass) { return static_cast<int16_t>(itemClass + 'h'); }

qel::lang::DshortArray2dPtr GameHelpers::newShortArray2d(int32_t rows, int32_t cols) {
  if (rows < 0) qel::lang::throwException(ExceptionCode::IndexOutOfBounds);
  return new qel::lang::DshortArray2d(rows, cols);
}

}  // namespace nvx
