#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "display/kernels/ProcessorKind.h"

namespace tdlx {

inline constexpr std::int32_t kTileSize = 16;

// Turns one 16 x 16 tile: dst and src point at the tiles' top-left pixels, the
// pitches are in bytes. With (i, j) = (column, row) inside the tile:
//   quarter turn          dst (i, j) = src (j, 15 - i)
//   reverse quarter turn  dst (i, j) = src (15 - j, i)
using TileKernel = void (*)(std::uint16_t* dst, std::ptrdiff_t dstPitch, const std::uint16_t* src,
                            std::ptrdiff_t srcPitch);

struct TileKernelTable {
  TileKernel quarterTurn;
  TileKernel reverseQuarterTurn;
};

// Every kernel turns the tile as 8 x 8 blocks transposed in vector registers
// and writes each turned row out whole, its stores to one cache line back to
// back. With 128-bit registers the families share one turn, eight rows at a
// time from two blocks. With 256-bit registers the general kernels transpose
// two blocks at once, one in each lane (the lanes filled by masked loads where
// the processor has AVX-512); the XScale kernels read every source row of the
// tile whole and join the lanes before each row leaves.
//
// Their loops over rows and blocks are unrolled by pragma: left to the
// optimiser, GCC at -O2 (the game's own build) keeps them as loops, with the
// tile's registers on the stack, and turns a tile three times slower.
enum class TileKernelFamily { General, XScale };

struct TileKernelSet {
  const char* name;
  TileKernelFamily family;
  bool available;  // this processor runs it
  TileKernelTable kernels;
};

// Every set this build has, each family's portable set first and its widest last.
std::span<const TileKernelSet> tileKernelSets();

// The widest set of each family that this processor runs, chosen once.
const TileKernelTable& generalTileKernels();
const TileKernelTable& xscaleTileKernels();

// The XScale kernels on XScale processors, the general ones elsewhere; both give
// the same pixels.
const TileKernelTable& tileKernelsFor(ProcessorKind kind);

}  // namespace tdlx
