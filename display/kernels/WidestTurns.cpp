#include "display/kernels/WidestTurns.h"

#include "display/kernels/LaneUnpacks.h"
#include "display/kernels/TurnRows.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TDLX_WIDEST [[gnu::target("avx512f,avx512vl")]]
#define TDLX_WIDEST_INLINE [[gnu::target("avx512f,avx512vl"), gnu::always_inline]] inline
#endif

namespace tdlx {

#if defined(TDLX_WIDEST)
namespace {

// sourceRow(m) names the source row whose pixels become pixel m of each
// destination row; destinationRow(c) the row that receives source column c.
// Register m of half h holds pixels 8h .. 8h + 7 of rows sourceRow(m) (low
// lane) and sourceRow(m + 8) (high lane): a whole row loads, and a masked
// broadcast of the other row's eight pixels replaces the lane it does not
// need, so only the unpacks use the shuffle unit.
template <typename SourceRow, typename DestinationRow>
TDLX_WIDEST_INLINE void turnByLanes(std::uint16_t* dst, std::ptrdiff_t dstPitch, const std::uint16_t* src,
                                    std::ptrdiff_t srcPitch, SourceRow sourceRow, DestinationRow destinationRow) {
  __m256i rows[2][8];
#pragma GCC unroll 16
  for (int m = 0; m < 8; ++m) {
    const auto* upper = reinterpret_cast<const __m256i*>(tileRow(src, srcPitch, sourceRow(m)));
    const auto* lower = reinterpret_cast<const __m256i*>(tileRow(src, srcPitch, sourceRow(m + 8)));
    rows[0][m] = _mm256_mask_broadcast_i32x4(
        _mm256_loadu_si256(upper), 0xF0, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower)));
    rows[1][m] = _mm256_mask_broadcast_i32x4(
        _mm256_loadu_si256(lower), 0x0F, _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper) + 1));
  }
  storeTransposedHalves(dst, dstPitch, rows, destinationRow);
}

}  // namespace

bool widestTurnsAvailable() { return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl"); }

TDLX_WIDEST void widestQuarterTurn(std::uint16_t* dst, std::ptrdiff_t dstPitch, const std::uint16_t* src,
                                   std::ptrdiff_t srcPitch) {
  turnByLanes(dst, dstPitch, src, srcPitch, kUpwards, kSameRow);
}

TDLX_WIDEST void widestReverseQuarterTurn(std::uint16_t* dst, std::ptrdiff_t dstPitch, const std::uint16_t* src,
                                          std::ptrdiff_t srcPitch) {
  turnByLanes(dst, dstPitch, src, srcPitch, kDownwards, kMirroredRow);
}

#else

bool widestTurnsAvailable() { return false; }

void widestQuarterTurn(std::uint16_t*, std::ptrdiff_t, const std::uint16_t*, std::ptrdiff_t) {}
void widestReverseQuarterTurn(std::uint16_t*, std::ptrdiff_t, const std::uint16_t*, std::ptrdiff_t) {}

#endif

}  // namespace tdlx
