#pragma once
// The 256-bit transpose the AVX2 and AVX-512 turns share; x86 only.

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace tdlx {

// In each lane: columns[k] = (rows[0][k], ..., rows[7][k]), by three rounds
// of unpacks, which stay inside their lanes.
[[gnu::target("avx2"), gnu::always_inline]] inline void transposeLanes(const __m256i (&rows)[8],
                                                                       __m256i (&columns)[8]) {
  __m256i pixels[8];
  for (int r = 0; r < 8; r += 2) {
    pixels[r] = _mm256_unpacklo_epi16(rows[r], rows[r + 1]);
    pixels[r + 1] = _mm256_unpackhi_epi16(rows[r], rows[r + 1]);
  }
  __m256i pairs[8];
  for (int group = 0; group < 8; group += 4) {
    for (int h = 0; h < 2; ++h) {
      pairs[group + 2 * h] = _mm256_unpacklo_epi32(pixels[group + h], pixels[group + h + 2]);
      pairs[group + 2 * h + 1] = _mm256_unpackhi_epi32(pixels[group + h], pixels[group + h + 2]);
    }
  }
  for (int k = 0; k < 4; ++k) {
    columns[2 * k] = _mm256_unpacklo_epi64(pairs[k], pairs[k + 4]);
    columns[2 * k + 1] = _mm256_unpackhi_epi64(pairs[k], pairs[k + 4]);
  }
}

}  // namespace tdlx
#endif
