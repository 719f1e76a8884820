/*
 * Allocates count 16-bit pixels through the aligned operator new[] and zeroes them.
 */
#include "display/drivers/AlignedPixels.h"

#include <cstring>
#include <new>

namespace tdlx {

AlignedPixels::AlignedPixels(std::size_t count)
    : pixels_(
          static_cast<std::uint16_t*>(::operator new[](count * sizeof(std::uint16_t), std::align_val_t{kAlignment}))),
      count_(count) {
  std::memset(pixels_.get(), 0, count * sizeof(std::uint16_t));
}

// Must pass the same alignment as the allocation.
void AlignedPixels::AlignedDelete::operator()(std::uint16_t* pixels) const {
  ::operator delete[](pixels, std::align_val_t{kAlignment});
}

}  // namespace tdlx
