#include "display/kernels/RotatedCopy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tdlx {
namespace {

constexpr std::ptrdiff_t kCacheLine = 64;

// The whole tiles of a quarter turn, columns by rows in the frame buffer:
// where the first one lies in each buffer, the steps to the next tile right
// and down, and the kernel that turns one. Its fields are copies rather than
// references into the caller's buffers, so they stay in registers across the
// kernel calls.
struct TileGrid {
  std::byte* destination;
  const std::byte* source;
  std::ptrdiff_t destinationPitch;
  std::ptrdiff_t sourcePitch;
  std::ptrdiff_t sourceRight;
  std::ptrdiff_t sourceDown;
  TileKernel kernel;
  std::int32_t columns;
  std::int32_t rows;

  // Destination rows an odd number of half lines apart, so that a tile's rows
  // start alternately in the first and the second half of a line.
  bool halfLineRows() const { return destinationPitch % kCacheLine == kCacheLine / 2; }
  // Destination rows that all start at the same place in a cache line.
  bool wholeLineRows() const { return destinationPitch % kCacheLine == 0; }
  // The first tile begins in the second half of a cache line.
  bool startsMidLine() const { return reinterpret_cast<std::uintptr_t>(destination) % kCacheLine >= kTileBytes; }
  // Each destination row of the grid ends where the next begins.
  bool rowsJoin() const { return columns * kTileBytes == destinationPitch; }

  std::byte* destinationOf(std::int32_t column, std::int32_t row) const {
    return destination + column * kTileBytes + row * kTileSize * destinationPitch;
  }

  void turn(std::int32_t column, std::int32_t row) const {
    kernel(reinterpret_cast<std::uint16_t*>(destinationOf(column, row)),
           destinationPitch,
           reinterpret_cast<const std::uint16_t*>(source + column * sourceRight + row * sourceDown),
           sourcePitch);
  }

  // Asks for the destination lines of the next tile, to be written soon, then
  // turns this one. The requests share a function with the turn: GCC deletes
  // the calls it does not inline to a function that only prefetches.
  //
  // With half-line rows, a row that starts in the second half of a line
  // shares it with the tile to its left, turned a column earlier and still
  // cached, so only the rows that start in a first half ask.
  void turnAskingFor(std::int32_t column, std::int32_t row, std::int32_t nextColumn, std::int32_t nextRow) const {
    const std::byte* next = destinationOf(nextColumn, nextRow);
    if (halfLineRows()) {
      const auto first = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(next) / (kCacheLine / 2) % 2);
#pragma GCC unroll 8
      for (std::int32_t line = first; line < kTileSize; line += 2) {
        __builtin_prefetch(next + line * destinationPitch, 1);
      }
    } else {
#pragma GCC unroll 16
      for (std::int32_t line = 0; line < kTileSize; ++line) {
        __builtin_prefetch(next + line * destinationPitch, 1);
      }
    }
    turn(column, row);
  }

  static constexpr std::ptrdiff_t kTileBytes = kTileSize * 2;
};

// Columns outer, rows inner. Going down a column, each tile writes to lines
// no tile of its column has touched yet; they are asked for while the tile
// before is turned, so that its stores do not wait on each line in turn.
void walkColumns(const TileGrid& grid) {
  for (std::int32_t column = 0; column < grid.columns; ++column) {
    for (std::int32_t row = 0; row + 1 < grid.rows; ++row) {
      grid.turnAskingFor(column, row, column, row + 1);
    }
    if (column + 1 < grid.columns) {
      grid.turnAskingFor(column, grid.rows - 1, column + 1, 0);
    } else {
      grid.turn(column, grid.rows - 1);
    }
  }
}

// Rows outer, columns inner.
void walkRows(const TileGrid& grid) {
  for (std::int32_t row = 0; row < grid.rows; ++row) {
    for (std::int32_t column = 0; column < grid.columns; ++column) {
      grid.turn(column, row);
    }
  }
}

// Columns outer, for destination rows that all start at the same place in a
// cache line: two neighbouring columns of tiles fill whole lines, so they go
// down side by side and each line is written out at once. A grid that starts
// in the middle of a line has a lone first column, and a lone last one when
// the rest are odd in number. When the grid's rows join up in memory (each
// ends where the next begins), row y's last tile ends in the line where row
// y + 1's first tile begins, so the two lone columns go down together rather
// than a whole grid apart.
void walkColumnPairs(const TileGrid& grid) {
  const bool loneFirst = grid.startsMidLine();
  const std::int32_t firstPair = loneFirst ? 1 : 0;
  const bool lonesTogether = loneFirst && grid.rowsJoin() && (grid.columns - firstPair) % 2 == 1;
  const std::int32_t pairsEnd = lonesTogether ? grid.columns - 1 : grid.columns;
  for (std::int32_t row = 0; loneFirst && row < grid.rows; ++row) {
    grid.turn(0, row);
    if (lonesTogether) grid.turn(grid.columns - 1, row);
  }
  for (std::int32_t column = firstPair; column < pairsEnd; column += 2) {
    for (std::int32_t row = 0; row < grid.rows; ++row) {
      grid.turn(column, row);
      if (column + 1 < pairsEnd) grid.turn(column + 1, row);
    }
  }
}

struct SourcePixel {
  std::int32_t column;
  std::int32_t row;
};

// For quarter turns.
SourcePixel sourceOf(int rotation, const FrameBufferInfo& src, std::int32_t x, std::int32_t y) {
  switch (rotation) {
    case 1: return {y, src.height - 1 - x};
    default: return {src.width - 1 - y, x};
  }
}

void copyPixels(int rotation, const FrameBufferInfo& dst, const FrameBufferInfo& src, const Rect& area) {
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    std::uint16_t* out = rowOf(dst, y);
    for (std::int32_t x = area.left; x < area.right; ++x) {
      const SourcePixel from = sourceOf(rotation, src, x, y);
      out[x] = rowOf(src, from.row)[from.column];
    }
  }
}

// dst (X, Y) = src (W - 1 - X, H - 1 - Y), a row at a time.
void copyHalfTurn(ReversedCopy copyRow, const FrameBufferInfo& dst, const FrameBufferInfo& src, const Rect& area) {
  const std::int32_t width = area.right - area.left;
  // Full rows packed without padding in both buffers turn as one reversed run.
  if (width == src.width && width == dst.width && src.pitch == width * 2 && dst.pitch == src.pitch) {
    copyRow(rowOf(dst, area.top),
            rowOf(src, src.height - 1 - area.top) + (src.width - 1),
            width * (area.bottom - area.top));
    return;
  }
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    copyRow(rowOf(dst, y) + area.left,
            rowOf(src, src.height - 1 - y) + (src.width - 1 - area.left),
            area.right - area.left);
  }
}

}  // namespace

void RotatedCopy::copy(int rotation, const FrameBufferInfo& dst, const FrameBufferInfo& src, const Rect& rect,
                       TileOrder order) const {
  if (rotation < 1 || rotation > 3) {
    return;
  }
  const bool quarter = rotation != 2;
  const std::int32_t turnedWidth = quarter ? src.height : src.width;
  const std::int32_t turnedHeight = quarter ? src.width : src.height;
  const Rect area = rect.clippedTo(std::min(dst.width, turnedWidth), std::min(dst.height, turnedHeight));
  if (area.isEmpty()) {
    return;
  }
  if (!quarter) {
    copyHalfTurn(copyReversed_, dst, src, area);
    return;
  }
  // Whole tiles go through the kernel, their corners found by stepping: a
  // tile to the right or below in the frame buffer is a tile up, down, left or
  // right in the back buffer. The partial tiles along the right and bottom
  // edges go pixel by pixel.
  const std::int32_t wholeColumns = (area.right - area.left) / kTileSize;
  const std::int32_t wholeRows = (area.bottom - area.top) / kTileSize;
  if (wholeColumns > 0 && wholeRows > 0) {
    const std::ptrdiff_t tileRows = std::ptrdiff_t{kTileSize} * src.pitch;
    // The area's top-left pixel comes from the first tile's bottom-left
    // (turn 1) or top-right (turn 3) corner in the back buffer.
    const SourcePixel corner = sourceOf(rotation, src, area.left, area.top);
    const SourcePixel first = rotation == 1 ? SourcePixel{corner.column, corner.row - (kTileSize - 1)}
                                            : SourcePixel{corner.column - (kTileSize - 1), corner.row};
    const TileGrid grid{
        reinterpret_cast<std::byte*>(rowOf(dst, area.top) + area.left),
        reinterpret_cast<const std::byte*>(rowOf(src, first.row) + first.column),
        dst.pitch,
        src.pitch,
        rotation == 1 ? -tileRows : tileRows,
        rotation == 1 ? TileGrid::kTileBytes : -TileGrid::kTileBytes,
        rotation == 1 ? kernels_.quarterTurn : kernels_.reverseQuarterTurn,
        wholeColumns,
        wholeRows,
    };
    if (order == TileOrder::RowsOuter) {
      walkRows(grid);
    } else if (grid.wholeLineRows()) {
      walkColumnPairs(grid);
    } else {
      walkColumns(grid);
    }
  }
  const std::int32_t wholeRight = area.left + wholeColumns * kTileSize;
  const std::int32_t wholeBottom = area.top + wholeRows * kTileSize;
  copyPixels(rotation, dst, src, Rect{wholeRight, area.top, area.right, area.bottom});
  copyPixels(rotation, dst, src, Rect{area.left, wholeBottom, wholeRight, area.bottom});
}

}  // namespace tdlx
