/*
 * One draw picks how many further draws, 3 to 7, to throw away; the last draw's magnitude modulo
 * the span then gives the number in range.
 */
#include "nvx/src/world/RandomDraws.h"

#include "nvx/src/state/GameTables.h"
#include "util/DRandom.h"

namespace nvx {

int32_t RandomDraws::randomInRange(int32_t lo, int32_t hi) {
  if (lo >= hi) return lo;
  qel::util::DRandom& random = *GameTables::random;
  int32_t draw = random.next(32);
  int32_t further = static_cast<int32_t>(magnitude(draw) % 5) + 3;
  for (int32_t i = 0; i < further; ++i) draw = random.next(32);
  return pickInRange(lo, hi, draw);
}

int32_t RandomDraws::pickInRange(int32_t lo, int32_t hi, int32_t draw) {
  if (lo >= hi) return lo;
  // The span and magnitude are 64-bit, so a full int32 range and the smallest int32 draw do not
  // overflow.
  int64_t span = static_cast<int64_t>(hi) - lo + 1;
  return static_cast<int32_t>(lo + static_cast<int64_t>(magnitude(draw) % static_cast<uint64_t>(span)));
}

uint64_t RandomDraws::magnitude(int32_t v) {
  return v < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(v)) : static_cast<uint64_t>(v);
}

}  // namespace nvx
