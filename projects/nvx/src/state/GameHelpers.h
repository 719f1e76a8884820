#pragma once

#include <cstdint>
#include <utility>

#include "lang/DPtr.h"
#include "lang/DshortArray2d.ptr.h"

namespace nvx {

// Small helpers on plain values that the game's areas share.
struct GameHelpers {
  // Whether a / b rounds up to the nearest integer (halves upward): the
  // remainder has the sign of a, so never for a negative a; false for b 0.
  static bool roundsUp(int32_t a, int32_t b);
  // Bits outside 0 to 31 read as 0 and are left alone.
  static bool testBit(int32_t value, int32_t bit);
  static int8_t setBit(int32_t value, int32_t bit, bool on);
  // 'h' + class; 't' (class 12) is the empty pocket.
  static int16_t itemCode(int32_t itemClass);
  // Moves a counted reference out of from, leaving from null.
  template <class T>
  static qel::lang::DPtr<T> takeRef(qel::lang::DPtr<T>& from) {
    return std::exchange(from, nullptr);
  }
  // rows rows of cols zeros; rows < 0 throws the index exception.
  static qel::lang::DshortArray2dPtr newShortArray2d(int32_t rows, int32_t cols);
};

}  // namespace nvx
