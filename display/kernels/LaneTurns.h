#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "display/kernels/TurnRows.h"

namespace tdlx {

// The tile turns in GCC/clang vector types, which compile to the shuffles of
// whatever vector unit the target has (SSE2 on x86-64, NEON on ARM).

// Eight pixels in one vector register.
using Pixels8 = std::uint16_t __attribute__((vector_size(16)));

[[gnu::always_inline]] inline Pixels8 load8(const std::uint16_t* from) {
  Pixels8 pixels;
  std::memcpy(&pixels, from, sizeof pixels);
  return pixels;
}

[[gnu::always_inline]] inline void store8(std::uint16_t* to, Pixels8 pixels) {
  std::memcpy(to, &pixels, sizeof pixels);
}

// columns[k] = (rows[0][k], rows[1][k], ..., rows[7][k]).
[[gnu::always_inline]] inline void transpose8(const Pixels8 (&rows)[8], Pixels8 (&columns)[8]) {
  Pixels8 pairs[8];
#pragma GCC unroll 16
  for (int r = 0; r < 8; r += 2) {
    pairs[r] = __builtin_shufflevector(rows[r], rows[r + 1], 0, 8, 1, 9, 2, 10, 3, 11);
    pairs[r + 1] = __builtin_shufflevector(rows[r], rows[r + 1], 4, 12, 5, 13, 6, 14, 7, 15);
  }
  Pixels8 quads[8];
#pragma GCC unroll 16
  for (int r = 0; r < 8; r += 4) {
#pragma GCC unroll 16
    for (int h = 0; h < 2; ++h) {
      quads[r + 2 * h] = __builtin_shufflevector(pairs[r + h], pairs[r + 2 + h], 0, 1, 8, 9, 2, 3, 10, 11);
      quads[r + 2 * h + 1] = __builtin_shufflevector(pairs[r + h], pairs[r + 2 + h], 4, 5, 12, 13, 6, 7, 14, 15);
    }
  }
#pragma GCC unroll 16
  for (int k = 0; k < 4; ++k) {
    columns[2 * k] = __builtin_shufflevector(quads[k], quads[k + 4], 0, 1, 2, 3, 8, 9, 10, 11);
    columns[2 * k + 1] = __builtin_shufflevector(quads[k], quads[k + 4], 4, 5, 6, 7, 12, 13, 14, 15);
  }
}

// One tile as two bands of eight source columns: each band reads those
// columns of every source row, then writes its eight destination rows whole.
// Each block's source rows load, and the destination rows store, in rising
// address order whichever way the turn reads and writes them: falling order
// runs slower, on large frames for the loads and on small ones for the stores.
template <typename SourceRow, typename DestinationRow>
[[gnu::always_inline]] inline void turnByWholeRows(std::uint16_t* dst, std::ptrdiff_t dstPitch,
                                                   const std::uint16_t* src, std::ptrdiff_t srcPitch,
                                                   SourceRow sourceRow, DestinationRow destinationRow) {
  const bool downwards = sourceRow(0) < sourceRow(1);
  const bool rising = destinationRow(0) < destinationRow(1);
#pragma GCC unroll 16
  for (int band = 0; band < 2; ++band) {
    const int column = rising ? 8 * band : 8 - 8 * band;
    const auto loadBlock = [&](Pixels8(&block)[8], int firstPixel) {
#pragma GCC unroll 16
      for (int i = 0; i < 8; ++i) {
        const int m = downwards ? i : 7 - i;
        block[m] = load8(tileRow(src, srcPitch, sourceRow(firstPixel + m)) + column);
      }
    };
    Pixels8 upper[8];
    Pixels8 lower[8];
    loadBlock(upper, 0);
    loadBlock(lower, 8);
    Pixels8 left[8];
    Pixels8 right[8];
    transpose8(upper, left);
    transpose8(lower, right);
#pragma GCC unroll 16
    for (int i = 0; i < 8; ++i) {
      const int k = rising ? i : 7 - i;
      std::uint16_t* row = tileRow(dst, dstPitch, destinationRow(column + k));
      store8(row, left[k]);
      store8(row + 8, right[k]);
    }
  }
}

}  // namespace tdlx
