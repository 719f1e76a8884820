/*
 * Tests how the default raster allocator lays out buffers, and how surfaces and allocators hold
 * counts on each other. A surface takes a count on its allocator and frees its buffer through it.
 * A bad size or format leaves a surface with no pixels and makes no allocation call. The default
 * allocator is made on first use and stays alive after destroyDefault for as long as a surface
 * still holds it.
 */
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

#include "CountingAllocator.h"
#include "microedition/raster/RasterPalette.h"
#include "microedition/raster/RasterSurface.h"

namespace qel::raster::testing {
namespace {

TEST(DefaultRasterAllocator, stridesPadTwoByteRowsToFourBytesAndNeverOneByteRows) {
  struct Case {
    PixelFormat format;
    int32_t width;
    int32_t stride;
  };
  // Two-byte formats round the row up to four bytes: RGB565 at width 3 is 6 bytes, stored as 8,
  // and RGB555 at width 5 is 10 bytes, stored as 12. One-byte formats keep the width unpadded, and
  // ARGB8888 at width 3 is 12 bytes.
  const Case cases[] = {{PF_RGB565, 3, 8},
                        {PF_RGB565, 2, 4},
                        {PF_RGB565, 1, 4},
                        {PF_INDEX8, 3, 3},
                        {PF_ALPHA8, 5, 5},
                        {PF_ARGB8888, 3, 12},
                        {PF_RGB888, 1, 5},
                        {PF_RGB888, 3, 9},
                        {PF_RGB555, 5, 12}};
  for (const Case& c : cases) {
    RasterSurface surface(c.format, c.width, 2);
    ASSERT_NE(surface.pixels(), nullptr);
    EXPECT_EQ(surface.stride(), c.stride) << c.format << " " << c.width;
  }
}

TEST(DefaultRasterAllocator, buffersAreZeroedAndStartOnACacheLine) {
  const PixelFormat formats[] = {PF_INDEX8, PF_RGB565, PF_RGB888, PF_ARGB8888};
  for (const PixelFormat format : formats) {
    for (const int32_t width : {1, 3, 240, 480}) {
      RasterSurface surface(format, width, 5);
      ASSERT_NE(surface.pixels(), nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(surface.pixels()) % DefaultRasterAllocator::kBufferAlignment, 0u)
          << format << " " << width;
      const auto* bytes = static_cast<const uint8_t*>(surface.pixels());
      // Checks stride times height bytes, so the row padding must be zeroed as well as the pixels.
      EXPECT_TRUE(std::all_of(bytes, bytes + surface.stride() * 5, [](uint8_t b) { return b == 0; }))
          << format << " " << width;
    }
  }
}

// Only the indexed format gets a palette; it has 256 entries, and even the last one reads back as
// zero.
TEST(DefaultRasterAllocator, indexedBuffersGetAZeroedPaletteOf256Entries) {
  RasterSurface indexed(PF_INDEX8, 4, 4);
  ASSERT_NE(indexed.palette(), nullptr);
  EXPECT_EQ(indexed.palette()->count(), 256);
  EXPECT_EQ(indexed.palette()->getEntry(255, PF_ARGB8888), 0u);
  RasterSurface plain(PF_RGB565, 4, 4);
  EXPECT_EQ(plain.palette(), nullptr);
}

TEST(DefaultRasterAllocator, refusesBadSizesWithoutAllocating) {
  struct Case {
    PixelFormat format;
    int32_t width;
    int32_t height;
  };
  // Covers zero and negative sides, a side of 16385, products too large for the budget or for
  // int32 arithmetic, PF_NONE and an unlisted format value.
  const Case cases[] = {{PF_RGB565, 0, 5},
                        {PF_RGB565, 5, 0},
                        {PF_RGB565, -1, 5},
                        {PF_RGB565, 5, -7},
                        {PF_RGB565, 16385, 1},
                        {PF_RGB565, 1, 16385},
                        {PF_ARGB8888, 70000, 70000},
                        {PF_ARGB8888, INT_MAX, INT_MAX},
                        {PF_NONE, 4, 4},
                        {static_cast<PixelFormat>(42), 4, 4}};
  for (const Case& c : cases) {
    auto* allocator = new CountingAllocator;
    {
      RasterSurface surface(c.format, c.width, c.height, allocator);
      EXPECT_EQ(surface.pixels(), nullptr) << c.width << "x" << c.height;
      // Refusal must come before the allocator is asked for anything.
      EXPECT_EQ(allocator->allocCalls, 0);
      // Drawing on a surface without pixels does nothing.
      surface.fillRect(0, 0, 10, 10, 0xFFFFFF);
      surface.drawLine({0, 0}, {3, 7}, 0xFFFFFF);
      RasterSurface source(PF_RGB565, 2, 2);
      surface.drawSurface(0, 0, source, nullptr, RT_NONE);
    }
  }
  // 16384 is the largest side accepted, one below the refused 16385.
  RasterSurface largest(PF_RGB565, 16384, 1);
  EXPECT_NE(largest.pixels(), nullptr);
}

TEST(DefaultRasterAllocator, failedAllocationLeavesTheDescriptorUnchanged) {
  CountingAllocator allocator;
  allocator.addRef();
  // failNext makes the next createBuffer call fail.
  allocator.failNext = true;
  SurfaceDesc desc;
  desc.format = PF_INDEX8;
  desc.width = 4;
  desc.height = 4;
  desc.stride = 77;
  EXPECT_FALSE(allocator.createBuffer(desc));
  // A failed createBuffer must leave every field as it was, including the stride set beforehand.
  EXPECT_EQ(desc.stride, 77);
  EXPECT_EQ(desc.pixels, nullptr);
  EXPECT_EQ(desc.palette, nullptr);
}

TEST(RasterAllocator, surfacesHoldACountAndFreeTheirBufferThroughTheirAllocator) {
  int32_t alive = 0;
  auto* allocator = new CountingAllocator(&alive);
  allocator->addRef();
  {
    RasterSurface a(PF_RGB565, 4, 4, allocator);
    RasterSurface b(PF_INDEX8, 4, 4, allocator);
    // The test's own count plus one for each surface gives 3; live counts the buffers handed out.
    EXPECT_EQ(allocator->refCount(), 3);
    EXPECT_EQ(allocator->live, 2);
  }
  EXPECT_EQ(allocator->live, 0);
  EXPECT_EQ(allocator->refCount(), 1);
  RasterSurface* last = new RasterSurface(PF_RGB565, 2, 2, allocator);
  // Drops the test's count; the allocator stays alive because the last surface still holds one.
  allocator->release();
  EXPECT_EQ(alive, 1);
  delete last;
  // Deleting the last holder destroys the allocator, so alive falls to zero.
  EXPECT_EQ(alive, 0);
}

TEST(RasterAllocator, defaultIsCreatedOnFirstUseEvenWithoutAHolder) {
  RasterAllocator::destroyDefault();
  RasterAllocator* first = RasterAllocator::getDefault();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(RasterAllocator::getDefault(), first);
  // A count of 1 before any surface is the default's own, even without a holder.
  EXPECT_EQ(first->refCount(), 1);
  {
    RasterSurface surface(PF_RGB565, 3, 3);
    EXPECT_EQ(surface.allocator(), first);
    EXPECT_EQ(first->refCount(), 2);
  }
  RasterAllocator::createHolder();
  // createHolder after first use keeps the allocator that already exists.
  EXPECT_EQ(RasterAllocator::getDefault(), first);
}

TEST(RasterAllocator, surfacesOutliveTheDefaultsShutdown) {
  RasterAllocator::createHolder();
  auto survivor = std::make_unique<RasterSurface>(PF_RGB565, 3, 3);
  RasterAllocator* used = survivor->allocator();
  RasterAllocator::destroyDefault();
  // After destroyDefault, the surface's count is the only one left, and the surface can still draw
  // through it.
  EXPECT_EQ(used->refCount(), 1);
  survivor->fillRect(0, 0, 3, 3, 0xFFFFFF);
  survivor.reset();
  // getDefault still returns an allocator after the earlier one is gone.
  EXPECT_NE(RasterAllocator::getDefault(), nullptr);
}

}  // namespace
}  // namespace qel::raster::testing
