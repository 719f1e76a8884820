#pragma once

#include <cstddef>
#include <cstdint>

#include "display/kernels/TileKernels.h"

namespace tdlx {

// The rows a quarter turn of one tile reads and writes, for the vector
// kernels: sourceRow(m) names the source row whose pixels become pixel m of
// each destination row, destinationRow(c) the row that receives source column c.

// Quarter turn: destination row j is source column j read upwards.
inline constexpr auto kUpwards = [](int m) { return kTileSize - 1 - m; };
inline constexpr auto kSameRow = [](int c) { return c; };
// Reverse quarter turn: destination row j is source column 15 - j read downwards.
inline constexpr auto kDownwards = [](int m) { return m; };
inline constexpr auto kMirroredRow = [](int c) { return kTileSize - 1 - c; };

// Row `row` of a tile whose rows lie `pitch` bytes apart.
[[gnu::always_inline]] inline const std::uint16_t* tileRow(const std::uint16_t* tile, std::ptrdiff_t pitch, int row) {
  return reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::byte*>(tile) + pitch * row);
}

[[gnu::always_inline]] inline std::uint16_t* tileRow(std::uint16_t* tile, std::ptrdiff_t pitch, int row) {
  return reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::byte*>(tile) + pitch * row);
}

}  // namespace tdlx
