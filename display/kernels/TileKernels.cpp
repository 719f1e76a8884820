/*
 * Lists every tile-kernel set this build has, with whether this processor runs it, and picks for
 * each family the last available entry, since the table runs from portable to widest. Each pick is
 * made once, on first call, and kept in a function-local static. The portable kernels hand the
 * direction helpers from TurnRows.h to turnByWholeRows.
 */
#include "display/kernels/TileKernels.h"

#include "display/kernels/LaneTurns.h"
#include "display/kernels/WideTurns.h"
#include "display/kernels/WidestTurns.h"

namespace tdlx {
namespace {

// Destination row j is source column j read upwards.
void laneQuarterTurn(std::uint16_t* dst, std::ptrdiff_t dstPitch, const std::uint16_t* src, std::ptrdiff_t srcPitch) {
  // kUpwards and kSameRow give dst (0, 0) = src (0, 15), as the quarter turn dst (i, j) = src (j,
  // 15 - i) requires.
  turnByWholeRows(dst, dstPitch, src, srcPitch, kUpwards, kSameRow);
}

// Destination row j is source column 15 - j read downwards.
void laneReverseQuarterTurn(std::uint16_t* dst, std::ptrdiff_t dstPitch, const std::uint16_t* src,
                            std::ptrdiff_t srcPitch) {
  // kMirroredRow sends source column c to destination row 15 - c, so dst (0, 0) = src (15, 0).
  turnByWholeRows(dst, dstPitch, src, srcPitch, kDownwards, kMirroredRow);
}

// Later matches overwrite earlier ones, so on AVX2 without AVX-512 general_avx2 wins. Each
// family's portable entry is always available, so widest is never left null for these two
// families.
const TileKernelTable& widestAvailable(TileKernelFamily family) {
  const TileKernelTable* widest = nullptr;
  for (const TileKernelSet& set : tileKernelSets()) {
    if (set.family == family && set.available) widest = &set.kernels;
  }
  return *widest;
}

}  // namespace

std::span<const TileKernelSet> tileKernelSets() {
  using enum TileKernelFamily;
  // Built on first call, when the processor checks run; widestAvailable depends on this order.
  static const TileKernelSet sets[] = {
      {"general_portable", General, true, {laneQuarterTurn, laneReverseQuarterTurn}},
      {"general_avx2", General, wideTurnsAvailable(), {wideQuarterTurn, wideReverseQuarterTurn}},
      {"general_avx512", General, widestTurnsAvailable(), {widestQuarterTurn, widestReverseQuarterTurn}},
      {"xscale_portable", XScale, true, {laneQuarterTurn, laneReverseQuarterTurn}},
      {"xscale_avx2", XScale, wideTurnsAvailable(), {wideRowQuarterTurn, wideRowReverseQuarterTurn}},
  };
  return sets;
}

const TileKernelTable& generalTileKernels() {
  static const TileKernelTable& kernels = widestAvailable(TileKernelFamily::General);
  return kernels;
}

const TileKernelTable& xscaleTileKernels() {
  static const TileKernelTable& kernels = widestAvailable(TileKernelFamily::XScale);
  return kernels;
}

const TileKernelTable& tileKernelsFor(ProcessorKind kind) {
  // Any kind other than XScale gets the general kernels.
  return kind == ProcessorKind::XScale ? xscaleTileKernels() : generalTileKernels();
}

}  // namespace tdlx
