#pragma once
// The 256-bit transpose the AVX2 and AVX-512 turns share; x86 only.

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include "display/kernels/TurnRows.h"

namespace tdlx {

// Sixteen pixels stored at `at`, which need not be aligned.
[[gnu::target("avx2"), gnu::always_inline]] inline void storePixels(std::uint16_t* at, __m256i pixels) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), pixels);
}

// In each lane: columns[k] = (rows[0][k], ..., rows[7][k]), by three rounds
// of unpacks, which stay inside their lanes.
[[gnu::target("avx2"), gnu::always_inline]] inline void transposeLanes(const __m256i (&rows)[8],
                                                                       __m256i (&columns)[8]) {
  __m256i pixels[8];
#pragma GCC unroll 16
  for (int r = 0; r < 8; r += 2) {
    pixels[r] = _mm256_unpacklo_epi16(rows[r], rows[r + 1]);
    pixels[r + 1] = _mm256_unpackhi_epi16(rows[r], rows[r + 1]);
  }
  __m256i pairs[8];
#pragma GCC unroll 16
  for (int group = 0; group < 8; group += 4) {
#pragma GCC unroll 16
    for (int h = 0; h < 2; ++h) {
      pairs[group + 2 * h] = _mm256_unpacklo_epi32(pixels[group + h], pixels[group + h + 2]);
      pairs[group + 2 * h + 1] = _mm256_unpackhi_epi32(pixels[group + h], pixels[group + h + 2]);
    }
  }
#pragma GCC unroll 16
  for (int k = 0; k < 4; ++k) {
    columns[2 * k] = _mm256_unpacklo_epi64(pairs[k], pairs[k + 4]);
    columns[2 * k + 1] = _mm256_unpackhi_epi64(pairs[k], pairs[k + 4]);
  }
}

// Register m of half h holds pixels 8h .. 8h + 7 of the source rows that
// become pixel m (low lane) and m + 8 (high lane) of each destination row:
// each half transposes into the eight destination rows 8h .. 8h + 7, which
// destinationRow(c) names for source column c.
template <typename DestinationRow>
[[gnu::target("avx2"), gnu::always_inline]] inline void storeTransposedHalves(std::uint16_t* dst,
                                                                              std::ptrdiff_t dstPitch,
                                                                              const __m256i (&rows)[2][8],
                                                                              DestinationRow destinationRow) {
#pragma GCC unroll 16
  for (int half = 0; half < 2; ++half) {
    __m256i columns[8];
    transposeLanes(rows[half], columns);
#pragma GCC unroll 16
    for (int k = 0; k < 8; ++k) storePixels(tileRow(dst, dstPitch, destinationRow(8 * half + k)), columns[k]);
  }
}

}  // namespace tdlx
#endif
