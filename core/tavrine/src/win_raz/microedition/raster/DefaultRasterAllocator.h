#pragma once

#include "microedition/raster/RasterAllocator.h"

namespace qel::raster {

// Zeroed buffers from the global heap, each starting on a cache line so that
// the kernels' wide stores along a whole surface never split one. Sizes are
// checked in 64 bits: a side that is not positive or above kMaxSide gets no
// buffer.
class DefaultRasterAllocator : public RasterAllocator {
public:
  static constexpr int32_t kMaxSide = 16384;
  static constexpr size_t kBufferAlignment = 64;

  bool createBuffer(SurfaceDesc& desc) override;
  void freeBuffer(SurfaceDesc& desc) override;
  void* alloc(size_t bytes, int32_t rows) override;
  void free(void* address) override;
};

}  // namespace qel::raster
