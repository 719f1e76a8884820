/*
 * Puts two system-memory buffers in front of the MediaQ chip's frame. The chip is initialised
 * first, and its mode and frame become this driver's. Only when the frame is a whole number of
 * change blocks are the buffers made. The caller then draws into buffer(current_), and Unlock
 * writes either the whole frame or only the changed blocks of the dirty span to the chip before
 * the buffers swap roles. SetDirtyRect sets that span.
 */
#include "display/drivers/SlowFB.h"

#include <algorithm>

#include "display/device/Log.h"
#include "display/kernels/ChangedBlockCopy.h"
#include "display/kernels/FastCopy.h"

namespace tdlx {

bool SlowFB::Initialize(wce::HWND window, const DisplayParams& params, const ModeRecord& detected) {
  logLine("SlowFB: Initialize()");
  if (!chip_->Initialize(window, params, detected)) return false;
  mode_ = chip_->mode();
  frame_ = chip_->frameBuffer();
  const std::size_t bytes = std::size_t{mode_.height} * mode_.pitch;
  // With no whole number of blocks, the driver stays single-buffered: Lock hands out the chip's
  // frame, and Unlock and SetDirtyRect do nothing.
  if (bytes == 0 || bytes % kChangedBlockBytes != 0) return true;
  // Half the bytes, since each pixel is 16 bits.
  for (auto& system : buffers_) system = AlignedPixels(bytes / 2);
  const bool sameOrientation = params.orientation == 4 || params.orientation == std::int32_t(mode_.orientation);
  mode_.bufferKind = params.swapEffect == 2 && sameOrientation ? kBufferDrawable : kBufferDrawableUnlessSwapCopy;
  frame_.pixels = buffer(current_);
  frame_.owns = false;
  dirtyOffset_ = 0;
  // The first span covers the whole frame: 240 rows of 480 bytes make 1800 blocks of 64 bytes.
  dirtyBlocks_ = bytes / kChangedBlockBytes;
  return true;
}

FrameBufferInfo* SlowFB::Lock() {
  if (doubleBuffered()) frame_.pixels = buffer(current_);
  return &frame_;
}

void SlowFB::SetDirtyRect(const Rect& rect) {
  if (!doubleBuffered()) return;
  const Rect area = rect.clippedTo(frame_.width, frame_.height);
  std::int32_t top = area.top;
  std::int32_t bottom = area.bottom;
  const auto pitch = static_cast<std::size_t>(frame_.pitch);
  // With pitch 480, rows 5 to 6 take 480 bytes, not whole 64-byte blocks, so they widen to rows 4
  // to 6: 960 bytes, 15 blocks.
  if ((static_cast<std::size_t>(bottom - top) * pitch) % kChangedBlockBytes != 0) {
    top &= ~1;
    bottom = std::min((bottom + 1) & ~1, frame_.height);
  }
  // Whole blocks, never past the end of the frame.
  const std::size_t total = buffers_[0].size() * 2;
  // Rounded down to a block boundary; rows 4 to 6 start at 1920 bytes, block 30.
  dirtyOffset_ = static_cast<std::size_t>(top) * pitch / kChangedBlockBytes * kChangedBlockBytes;
  const std::size_t end = static_cast<std::size_t>(bottom) * pitch;
  // The end rounds up, capped at the frame's end: (2880 - 1920 + 63) / 64 = 15 blocks.
  dirtyBlocks_ = std::min((end - dirtyOffset_ + kChangedBlockBytes - 1) / kChangedBlockBytes,
                          (total - dirtyOffset_) / kChangedBlockBytes);
}

void SlowFB::Unlock(std::uint32_t flags) {
  if (!doubleBuffered()) return;
  std::uint16_t* chipFrame = chip_->frameBuffer().pixels;
  std::uint16_t* drawn = buffer(current_);
  std::uint16_t* other = buffer(1 - current_);
  const std::size_t bytes = buffers_[0].size() * 2;
  // flags bit 1 (kCopyAll) or a pending resume, suspend or repaint forces a whole copy.
  if (copyAll_ || (flags & kCopyAll)) {
    fastCopy(chipFrame, drawn, bytes);
    // In kind 2 the other buffer is also brought up to this frame, so the buffer drawn next starts
    // from the picture just shown.
    if (mode_.bufferKind == kBufferDrawable) fastCopy(other, drawn, bytes);
  } else {
    // dirtyOffset_ counts bytes, and the buffers are indexed in 16-bit pixels.
    const std::size_t word = dirtyOffset_ / 2;
    if (mode_.bufferKind == kBufferDrawable) {
      copyChangedBlocksAndTrack(chipFrame + word, drawn + word, other + word, dirtyBlocks_);
    } else {
      copyChangedBlocks(chipFrame + word, drawn + word, other + word, dirtyBlocks_);
    }
  }
  copyAll_ = false;
  // The buffer just presented becomes the one the next frame is compared with.
  current_ = 1 - current_;
  frame_.pixels = buffer(current_);
}

}  // namespace tdlx
