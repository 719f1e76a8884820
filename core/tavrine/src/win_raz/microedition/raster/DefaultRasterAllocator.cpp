#include "microedition/raster/DefaultRasterAllocator.h"

#include <limits>
#include <new>

#include "microedition/raster/RasterPalette.h"

namespace qel::raster {

bool DefaultRasterAllocator::createBuffer(SurfaceDesc& desc) {
  const int64_t bytes = bytesPerPixel(desc.format);
  if (bytes == 0 || desc.width <= 0 || desc.height <= 0 || desc.width > kMaxSide || desc.height > kMaxSide) {
    return false;
  }
  const int64_t rowBytes = desc.width * bytes;
  int64_t stride = rowBytes;
  if (bytes != 1 && (rowBytes & 2) != 0) {
    stride = rowBytes - 2 + 4;
  }
  void* pixels = alloc(static_cast<size_t>(desc.height * stride), desc.height);
  if (!pixels) {
    return false;
  }
  RasterPalette* palette = nullptr;
  if (desc.format == PF_INDEX8) {
    palette = new (std::nothrow) RasterPalette(256);
    if (!palette) {
      free(pixels);
      return false;
    }
  }
  desc.stride = static_cast<int32_t>(stride);
  desc.pixels = pixels;
  desc.palette = palette;
  return true;
}

void DefaultRasterAllocator::freeBuffer(SurfaceDesc& desc) {
  free(desc.pixels);
  delete desc.palette;
  desc.pixels = nullptr;
  desc.palette = nullptr;
}

// A buffer starts at the first line boundary past the start of a plain heap
// block one line longer, and the byte before it says how far in. Plain blocks
// keep the heap's sizes as asked: a freed buffer's block is then reused for
// the next buffer of its size, where an aligned request, being larger, is not.
void* DefaultRasterAllocator::alloc(size_t bytes, int32_t) {
  if (bytes > std::numeric_limits<size_t>::max() - kBufferAlignment) {
    return nullptr;
  }
  auto* block = new (std::nothrow) uint8_t[bytes + kBufferAlignment]();
  if (!block) {
    return nullptr;
  }
  const size_t offset = kBufferAlignment - reinterpret_cast<uintptr_t>(block) % kBufferAlignment;
  uint8_t* buffer = block + offset;
  buffer[-1] = static_cast<uint8_t>(offset);
  return buffer;
}

void DefaultRasterAllocator::free(void* address) {
  if (!address) {
    return;
  }
  auto* buffer = static_cast<uint8_t*>(address);
  delete[](buffer - buffer[-1]);
}

}  // namespace qel::raster
