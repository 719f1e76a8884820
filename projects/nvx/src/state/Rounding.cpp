/*
 * Decides whether a / b rounds up by doubling its remainder, widened to 64 bits so the doubling
 * cannot overflow.
 */
#include "nvx/src/state/Rounding.h"

namespace nvx {

bool Rounding::roundsUp(int32_t a, int32_t b) {
  if (b == 0) return false;
  int64_t remainder = static_cast<int64_t>(a) % b;
  return 2 * remainder >= b;
}

}  // namespace nvx
