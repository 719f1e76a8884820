#include <algorithm>
#include <gtest/gtest.h>

#include "display/drivers/ShadowBuffer.h"

namespace tdlx {
namespace {

// The copies' speed must not hang on where the heap puts a buffer: each one
// starts on the alignment, whatever its size and whatever came before it.
TEST(ShadowBufferTest, StartsAlignedAndBlackWhateverItsSize) {
  struct Size {
    std::int32_t width, height;
  };
  for (const Size s : {Size{1, 1}, Size{17, 3}, Size{240, 320}, Size{241, 320}, Size{640, 480}}) {
    const ShadowBuffer small(3, 1);
    const ShadowBuffer buffer(s.width, s.height);
    const FrameBufferInfo& info = buffer.info();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(info.pixels) % AlignedPixels::kAlignment, 0u) << s.width;
    EXPECT_EQ(info.pitch, ShadowBuffer::pitchFor(s.width));
    const std::uint16_t* begin = info.pixels;
    EXPECT_TRUE(std::all_of(begin, begin + info.height * info.pitch / 2, [](std::uint16_t pixel) {
      return pixel == 0;
    })) << s.width;
  }
}

TEST(ShadowBufferTest, ANegativeSizeIsEmpty) {
  const ShadowBuffer buffer(-4, 10);
  EXPECT_EQ(buffer.info().width, 0);
  EXPECT_EQ(buffer.info().pitch, 0);
}

}  // namespace
}  // namespace tdlx
