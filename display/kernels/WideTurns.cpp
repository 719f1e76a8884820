/*
 * Provides the AVX2 tile kernels and the reversed row copy, each compiled for AVX2 by a function
 * attribute, so only callers that checked wideTurnsAvailable should reach them. turnByLanes puts
 * source rows m and m + 8 side by side in the two lanes before the transpose. turnByRows loads
 * whole 16-pixel rows, transposes the upper and lower eight, then joins their lanes. Off x86 the
 * same names exist as stubs that report unavailable and do nothing.
 */
#include "display/kernels/WideTurns.h"

#include "display/kernels/LaneUnpacks.h"
#include "display/kernels/TurnRows.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TDLX_WIDE [[gnu::target("avx2")]]
#define TDLX_WIDE_INLINE [[gnu::target("avx2"), gnu::always_inline]] inline
#endif

namespace tdlx {

#if defined(TDLX_WIDE)
namespace {

// Low lane from low, high lane from high: eight pixels each.
TDLX_WIDE_INLINE __m256i loadLanes(const std::uint16_t* low, const std::uint16_t* high) {
  // The intrinsic takes the high half's address first, so the arguments are swapped against this
  // function's order.
  return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(high), reinterpret_cast<const __m128i*>(low));
}

// end[0], end[-1], ..., end[-15]: the halves load into swapped lanes, then
// each lane turns round.
TDLX_WIDE_INLINE __m256i reversedPixels(const std::uint16_t* end, __m256i reverseWords) {
  // The low lane gets end[-7]..end[0] and the high lane end[-15]..end[-8]. Reversing each lane
  // then gives end[0]..end[-7] followed by end[-8]..end[-15].
  return _mm256_shuffle_epi8(loadLanes(end - 7, end - 15), reverseWords);
}

// sourceRow(m) names the source row whose pixels become pixel m of each
// destination row; destinationRow(c) the row that receives source column c.
template <typename SourceRow, typename DestinationRow>
TDLX_WIDE_INLINE void turnByLanes(std::uint16_t* dst, std::ptrdiff_t dstPitch, const std::uint16_t* src,
                                  std::ptrdiff_t srcPitch, SourceRow sourceRow, DestinationRow destinationRow) {
  // rows[h][m] holds pixels 8h..8h + 7 of row sourceRow(m) in its low lane and of row sourceRow(m
  // + 8) in its high lane.
  __m256i rows[2][8];
#pragma GCC unroll 16
  for (int m = 0; m < 8; ++m) {
    const std::uint16_t* low = tileRow(src, srcPitch, sourceRow(m));
    const std::uint16_t* high = tileRow(src, srcPitch, sourceRow(m + 8));
    rows[0][m] = loadLanes(low, high);
    rows[1][m] = loadLanes(low + 8, high + 8);
  }
  storeTransposedHalves(dst, dstPitch, rows, destinationRow);
}

template <typename SourceRow, typename DestinationRow>
TDLX_WIDE_INLINE void turnByRows(std::uint16_t* dst, std::ptrdiff_t dstPitch, const std::uint16_t* src,
                                 std::ptrdiff_t srcPitch, SourceRow sourceRow, DestinationRow destinationRow) {
  // upper holds the rows sourceRow(0..7) and lower the rows sourceRow(8..15), 32 bytes each.
  __m256i upper[8];
  __m256i lower[8];
#pragma GCC unroll 16
  for (int m = 0; m < 8; ++m) {
    upper[m] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tileRow(src, srcPitch, sourceRow(m))));
  }
#pragma GCC unroll 16
  for (int m = 0; m < 8; ++m) {
    lower[m] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tileRow(src, srcPitch, sourceRow(m + 8))));
  }
  __m256i upperColumns[8];
  __m256i lowerColumns[8];
  transposeLanes(upper, upperColumns);
  transposeLanes(lower, lowerColumns);
#pragma GCC unroll 16
  for (int k = 0; k < 8; ++k) {
    // 0x20 joins the low lanes, upper first: pixels 0..7 come from the upper rows and 8..15 from
    // the lower rows. 0x31 below does the same with the high lanes, for destination rows
    // destinationRow(k + 8).
    storePixels(tileRow(dst, dstPitch, destinationRow(k)),
                _mm256_permute2x128_si256(upperColumns[k], lowerColumns[k], 0x20));
  }
#pragma GCC unroll 16
  for (int k = 0; k < 8; ++k) {
    storePixels(tileRow(dst, dstPitch, destinationRow(k + 8)),
                _mm256_permute2x128_si256(upperColumns[k], lowerColumns[k], 0x31));
  }
}

}  // namespace

// Asks the running processor, not the build flags.
bool wideTurnsAvailable() { return __builtin_cpu_supports("avx2"); }

TDLX_WIDE void wideCopyReversed(std::uint16_t* out, const std::uint16_t* last, std::int32_t count) {
  // The byte shuffle reverses the eight words inside each 16-byte lane; it cannot cross lanes,
  // which is why reversedPixels swaps the lanes at load.
  const __m256i reverseWords = _mm256_setr_epi8(
      14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1, 14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1);
  // Under sixteen pixels there is no whole vector to store.
  if (count < 16) {
    for (std::int32_t x = 0; x < count; ++x) {
      out[x] = last[-x];
    }
    return;
  }
  // The first and last sixteen pixels go unaligned; the stores between them
  // start on 32-byte boundaries and overlap the ends with the same pixels.
  storePixels(out, reversedPixels(last, reverseWords));
  // Pixels up to the next 32-byte boundary. An address ending in 8 gives (32 - 8) / 2 = 12, so
  // pixels 12..15 are written twice. An aligned address gives 16, just past the first store.
  std::int32_t x = static_cast<std::int32_t>(32 - (reinterpret_cast<std::uintptr_t>(out) & 31)) / 2;
  for (; x + 32 <= count; x += 32) {
    const __m256i first = reversedPixels(last - x, reverseWords);
    const __m256i second = reversedPixels(last - x - 16, reverseWords);
    storePixels(out + x, first);
    storePixels(out + x + 16, second);
  }
  for (; x + 16 <= count; x += 16) {
    storePixels(out + x, reversedPixels(last - x, reverseWords));
  }
  // The tail store ends exactly at count and may overlap. With count 40 and out aligned, the
  // stores cover 0..15, 16..31, then 24..39. count >= 16 here keeps count - 16 in range.
  if (x < count) {
    storePixels(out + count - 16, reversedPixels(last - (count - 16), reverseWords));
  }
}

TDLX_WIDE void wideQuarterTurn(std::uint16_t* dst, std::ptrdiff_t dstPitch, const std::uint16_t* src,
                               std::ptrdiff_t srcPitch) {
  turnByLanes(dst, dstPitch, src, srcPitch, kUpwards, kSameRow);
}

TDLX_WIDE void wideReverseQuarterTurn(std::uint16_t* dst, std::ptrdiff_t dstPitch, const std::uint16_t* src,
                                      std::ptrdiff_t srcPitch) {
  turnByLanes(dst, dstPitch, src, srcPitch, kDownwards, kMirroredRow);
}

TDLX_WIDE void wideRowQuarterTurn(std::uint16_t* dst, std::ptrdiff_t dstPitch, const std::uint16_t* src,
                                  std::ptrdiff_t srcPitch) {
  turnByRows(dst, dstPitch, src, srcPitch, kUpwards, kSameRow);
}

TDLX_WIDE void wideRowReverseQuarterTurn(std::uint16_t* dst, std::ptrdiff_t dstPitch, const std::uint16_t* src,
                                         std::ptrdiff_t srcPitch) {
  turnByRows(dst, dstPitch, src, srcPitch, kDownwards, kMirroredRow);
}

#else

// Returning false marks the sets built from these stubs as unavailable, so tile-kernel selection
// passes them over.
bool wideTurnsAvailable() { return false; }

void wideCopyReversed(std::uint16_t*, const std::uint16_t*, std::int32_t) {}
void wideQuarterTurn(std::uint16_t*, std::ptrdiff_t, const std::uint16_t*, std::ptrdiff_t) {}
void wideReverseQuarterTurn(std::uint16_t*, std::ptrdiff_t, const std::uint16_t*, std::ptrdiff_t) {}
void wideRowQuarterTurn(std::uint16_t*, std::ptrdiff_t, const std::uint16_t*, std::ptrdiff_t) {}
void wideRowReverseQuarterTurn(std::uint16_t*, std::ptrdiff_t, const std::uint16_t*, std::ptrdiff_t) {}

#endif

}  // namespace tdlx
