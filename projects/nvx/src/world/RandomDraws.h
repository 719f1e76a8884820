#pragma once

#include <cstdint>

namespace nvx {

// Every random number of the game's rules, drawn from the game's one
// generator (GameTables::random). Statics of MainCanvas.
struct RandomDraws {
  // A number in [lo, hi] from the game's generator; lo when lo >= hi.
  static int32_t randomInRange(int32_t lo, int32_t hi);
  // lo + |draw| mod (hi - lo + 1), the magnitude taken without overflow.
  static int32_t pickInRange(int32_t lo, int32_t hi, int32_t draw);

private:
  static uint64_t magnitude(int32_t v);
};

}  // namespace nvx
