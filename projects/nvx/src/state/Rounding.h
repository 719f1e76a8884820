#pragma once

#include <cstdint>

namespace nvx {

// Rounding a quotient to the nearest integer.
struct Rounding {
  // Whether a / b rounds up to the nearest integer (halves upward): the
  // remainder has the sign of a, so never for a negative a; false for b 0.
  static bool roundsUp(int32_t a, int32_t b);
};

}  // namespace nvx
