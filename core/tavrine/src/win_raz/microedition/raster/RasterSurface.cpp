/*
 * A software surface that owns or borrows a pixel buffer described by a SurfaceDesc and draws into
 * it within a clip. An owned buffer comes from a reference-counted RasterAllocator, which
 * releaseBuffer hands back; attach and the descriptor constructor take buffers they never free.
 * Fills and lines are clipped here and written by fillRows, a kernel cloned for AVX2. Every
 * surface blit builds a BlitRequest carrying the clip and passes it to blit(). Transforms copy
 * into a new buffer, and quarter turns swap the sides.
 */
#include "microedition/raster/RasterSurface.h"

#include <algorithm>
#include <limits>

#include "microedition/raster/BlitKernels.h"
#include "microedition/raster/PixelAccess.h"
#include "microedition/raster/RasterAllocator.h"
#include "microedition/raster/RasterBlit.h"
#include "microedition/raster/RasterLine.h"
#include "microedition/raster/RasterPalette.h"

namespace qel::raster {

namespace {

// Keyed draws with an angle at or below this are drawn without rotation.
constexpr float kSmallestAngle = 0.0001f;

// A wide store across two cache lines costs two. A long span's first block
// (the widest store, AVX2's) is stored where the span starts, and the rest
// from the next block boundary on, so that no store of the loop splits a line.
constexpr uintptr_t kFillBlock = 32;

// Fills count pixels of type T from at with one value.
template <typename T>
RASTER_INLINE void fillSpan(uint8_t* at, int32_t count, uint32_t value) {
  const T pixel = static_cast<T>(value);
  const auto address = reinterpret_cast<uintptr_t>(at);
  // A start that is not aligned for T gets one store a pixel.
  if (address % alignof(T) != 0) {
    for (int32_t i = 0; i < count; ++i) {
      storePixel<T>(at + i * sizeof(T), pixel);
    }
    return;
  }
  T* span = reinterpret_cast<T*>(at);
  constexpr int32_t kBlockPixels = kFillBlock / sizeof(T);
  // For a span of at least two blocks, the first block is stored at the start, then the span skips
  // ahead to the next 32-byte boundary. For uint16_t at an address 6 past a boundary, 16 pixels
  // are stored and 13 are skipped, so pixels 13 to 15 are written twice with the same value. An
  // aligned start skips the whole first block.
  if (count >= 2 * kBlockPixels) {
    std::fill_n(span, kBlockPixels, pixel);
    // Exact because address is a multiple of sizeof(T) here.
    const auto head = static_cast<int32_t>((kFillBlock - address % kFillBlock) / sizeof(T));
    span += head;
    count -= head;
  }
  std::fill_n(span, count, pixel);
}

template <typename T>
RASTER_INLINE void fillSpans(uint8_t* row, ptrdiff_t stride, int32_t width, int32_t rows, uint32_t value) {
  for (int32_t j = 0; j < rows; ++j, row += stride) {
    fillSpan<T>(row, width, value);
  }
}

// Fills width pixels along each of rows rows, stride bytes apart. The rows
// are walked here, so a rectangle costs one call and its loop keeps the
// surface's fields in registers.
RASTER_KERNEL void fillRows(uint8_t* row, ptrdiff_t stride, int32_t width, int32_t rows, int32_t bytes,
                            uint32_t value) {
  // Other pixel sizes write nothing; the callers check isFillable first.
  switch (bytes) {
    case 1: fillSpans<uint8_t>(row, stride, width, rows, value); break;
    case 2: fillSpans<uint16_t>(row, stride, width, rows, value); break;
    case 4: fillSpans<uint32_t>(row, stride, width, rows, value); break;
    default: break;
  }
}

// A single row, so the stride of 0 is never applied.
void fillPixels(uint8_t* at, int32_t count, int32_t bytes, uint32_t value) { fillRows(at, 0, count, 1, bytes, value); }

bool isFillable(int32_t bytes) { return bytes == 1 || bytes == 2 || bytes == 4; }

// The whole surface as a clip; a surface without area gets an empty one.
GUIRect wholeOf(const SurfaceDesc& desc) {
  const GUIRect whole{0, 0, desc.width, desc.height};
  return GUIRect::intersect(whole, whole);
}

// Pins an edge that lies past int32's range to its nearest limit instead of letting it wrap.
int32_t clampToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// A YUV420 surface gets no allocator and no buffer.
RasterSurface::RasterSurface(PixelFormat format, int32_t width, int32_t height, RasterAllocator* allocator) {
  if (format == PF_YUV420) {
    return;
  }
  allocator_ = allocator ? allocator : RasterAllocator::getDefault();
  // Balanced by the release in releaseBuffer.
  allocator_->addRef();
  desc_.format = format;
  desc_.width = width;
  desc_.height = height;
  desc_.drawable = 1;
  // canDraw checks the pixel pointer, so drawing on a surface that got no buffer does nothing.
  allocator_->createBuffer(desc_);
  clip_ = wholeOf(desc_);
}

// Takes a described buffer without an allocator, so releaseBuffer never frees it.
RasterSurface::RasterSurface(const SurfaceDesc& desc) : desc_(desc), clip_(wholeOf(desc)) {}

RasterSurface::~RasterSurface() { releaseBuffer(); }

// Clearing allocator_ makes later calls do nothing, so attach followed by the destructor frees an
// owned buffer once.
void RasterSurface::releaseBuffer() {
  if (allocator_) {
    allocator_->freeBuffer(desc_);
    allocator_->release();
    allocator_ = nullptr;
  }
}

// Any owned buffer is freed before the new descriptor is taken as a borrowed one.
void RasterSurface::attach(const SurfaceDesc& desc) {
  releaseBuffer();
  desc_ = desc;
  clip_ = wholeOf(desc_);
}

void RasterSurface::setClip(const GUIRect& rect) {
  // The clip never reaches outside the surface, so the fills below can index pixels without
  // further bounds checks.
  clip_ = GUIRect::intersect(rect, {0, 0, desc_.width, desc_.height});
}

bool RasterSurface::canDraw() const { return desc_.drawable != 0 && desc_.pixels != nullptr && !clip_.isEmpty(); }

void RasterSurface::fillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb) {
  const int32_t bytes = bytesPerPixel(desc_.format);
  const GUIRect area = GUIRect::intersect({x, y, w, h}, clip_);
  if (!canDraw() || area.isEmpty() || !isFillable(bytes)) {
    return;
  }
  const uint32_t value = convertColor(desc_.format, rgb);
  auto* row = static_cast<uint8_t*>(desc_.pixels) + ptrdiff_t{area.y} * desc_.stride + ptrdiff_t{area.x} * bytes;
  // When the area covers rows that follow each other in memory with no padding, it is filled as
  // one span. The default allocator pads a 2-byte surface 101 pixels wide to a stride of 204, so
  // that surface never takes this path.
  if (int64_t{area.width} * bytes == desc_.stride) {
    fillPixels(row, area.width * area.height, bytes, value);
    return;
  }
  fillRows(row, desc_.stride, area.width, area.height, bytes, value);
}

void RasterSurface::drawHLine(RasterPoint p1, RasterPoint p2, uint32_t rgb) {
  const int32_t bytes = bytesPerPixel(desc_.format);
  // Only p1.y is checked; p2.y is taken to equal it.
  if (!canDraw() || !isFillable(bytes) || p1.y < clip_.y || p1.y >= clip_.bottom()) {
    return;
  }
  const int32_t from = std::max(std::min(p1.x, p2.x), clip_.x);
  // clip_.right() - 1 is taken in 64 bits.
  const int32_t to = static_cast<int32_t>(std::min<int64_t>(std::max(p1.x, p2.x), clip_.right() - 1));
  if (to < from) {
    return;
  }
  auto* at = static_cast<uint8_t*>(desc_.pixels) + ptrdiff_t{p1.y} * desc_.stride + ptrdiff_t{from} * bytes;
  fillPixels(at, to - from + 1, bytes, convertColor(desc_.format, rgb));
}

void RasterSurface::drawVLine(RasterPoint p1, RasterPoint p2, uint32_t rgb) {
  const int32_t bytes = bytesPerPixel(desc_.format);
  if (!canDraw() || !isFillable(bytes) || p1.x < clip_.x || p1.x >= clip_.right()) {
    return;
  }
  const int32_t from = std::max(std::min(p1.y, p2.y), clip_.y);
  const int32_t to = static_cast<int32_t>(std::min<int64_t>(std::max(p1.y, p2.y), clip_.bottom() - 1));
  if (to < from) {
    return;
  }
  const uint32_t value = convertColor(desc_.format, rgb);
  auto* at = static_cast<uint8_t*>(desc_.pixels) + ptrdiff_t{from} * desc_.stride + ptrdiff_t{p1.x} * bytes;
  // A vertical line is filled as rows one pixel wide.
  fillRows(at, desc_.stride, 1, to - from + 1, bytes, value);
}

void RasterSurface::drawLine(RasterPoint p1, RasterPoint p2, uint32_t rgb) {
  if (p1.y == p2.y) {
    drawHLine(p1, p2, rgb);
    return;
  }
  if (p1.x == p2.x) {
    drawVLine(p1, p2, rgb);
    return;
  }
  const int32_t bytes = bytesPerPixel(desc_.format);
  // clipLine shortens the endpoints to the clip and returns false when nothing of the line is left
  // inside it.
  if (!canDraw() || !isFillable(bytes) || !clipLine(p1, p2, clip_)) {
    return;
  }
  const uint32_t value = convertColor(desc_.format, rgb);
  auto* pixels = static_cast<uint8_t*>(desc_.pixels);
  const ptrdiff_t stride = desc_.stride;
  walkLine(
      p1, p2, [&](int32_t x, int32_t y) { fillPixels(pixels + y * stride + ptrdiff_t{x} * bytes, 1, bytes, value); });
}

void RasterSurface::drawRect(const GUIRect& rect, uint32_t rgb) {
  // The outline runs from x to x + width and from y to y + height inclusive. For {10, 10, 5, 3} it
  // covers columns 10 to 15 and rows 10 to 13, and each corner is drawn twice.
  const int32_t right = clampToInt32(rect.right());
  const int32_t bottom = clampToInt32(rect.bottom());
  drawLine({rect.x, rect.y}, {right, rect.y}, rgb);
  drawLine({rect.x, bottom}, {right, bottom}, rgb);
  drawLine({rect.x, rect.y}, {rect.x, bottom}, rgb);
  drawLine({right, rect.y}, {right, bottom}, rgb);
}

BlitRequest RasterSurface::request(BlitMode mode, int32_t x, int32_t y, const RasterSurface& source) const {
  BlitRequest r;
  r.mode = mode;
  r.dest = &desc_;
  r.x = x;
  r.y = y;
  r.source = &source.desc_;
  r.useClip = 1;
  // Every draw through a surface is clipped to that surface's current clip.
  r.clip = clip_;
  return r;
}

void RasterSurface::drawSurface(int32_t x, int32_t y, const RasterSurface& source, RasterPalette* palette,
                                RasterTransform transform) {
  BlitRequest r = request(BLIT_COPY, x, y, source);
  r.palette = palette;
  r.transform = transform;
  blit(r);
}

void RasterSurface::drawSurfaceKeyed(int32_t x, int32_t y, const RasterSurface& source, uint32_t key,
                                     RasterPalette* palette, RasterTransform transform, float angle) {
  BlitRequest r = request(BLIT_KEYED, x, y, source);
  r.key = key;
  r.palette = palette;
  r.transform = transform;
  // A rotation angle replaces the given transform; negative angles are not rotated.
  if (angle > kSmallestAngle) {
    r.transform = RT_ANGLE;
    r.angle = angle;
  }
  blit(r);
}

void RasterSurface::drawSurfaceMasked(int32_t x, int32_t y, const RasterSurface& source, const RasterSurface* mask,
                                      uint32_t key, RasterTransform transform) {
  BlitRequest r = request(BLIT_MASKED, x, y, source);
  // With no mask given, the source masks itself.
  r.mask = mask ? &mask->desc_ : &source.desc_;
  r.key = key;
  r.alpha = 255;
  r.transform = transform;
  blit(r);
}

void RasterSurface::drawSurfaceTinted(int32_t x, int32_t y, const RasterSurface& maskSurface, uint32_t colour,
                                      int32_t channel, RasterTransform transform) {
  BlitRequest r = request(BLIT_TINT, x, y, maskSurface);
  r.colour = colour;
  r.channel = channel;
  r.transform = transform;
  blit(r);
}

void RasterSurface::drawSurfaceAlpha(int32_t x, int32_t y, const RasterSurface& source, int32_t alpha,
                                     RasterPalette* palette, uint32_t key, RasterTransform transform) {
  // An ARGB8888 source is drawn through its own alpha with alpha scaling; any other source is
  // blended at the one given alpha.
  const bool selfMasked = source.format() == PF_ARGB8888;
  BlitRequest r = request(selfMasked ? BLIT_MASKED : BLIT_BLEND, x, y, source);
  r.mask = selfMasked ? &source.desc_ : nullptr;
  r.alpha = alpha;
  r.palette = palette;
  r.key = key;
  r.transform = transform;
  blit(r);
}

std::unique_ptr<RasterSurface> RasterSurface::createCompatible(int32_t width, int32_t height,
                                                               RasterAllocator* allocator) const {
  return std::make_unique<RasterSurface>(desc_.format, width, height, allocator);
}

void RasterSurface::copyTransformedInto(SurfaceDesc& target, RasterTransform transform) const {
  // No clip is set, so the copy is bounded only by the surfaces themselves.
  BlitRequest r;
  r.mode = BLIT_COPY;
  r.dest = &target;
  r.source = &desc_;
  r.transform = transform;
  blit(r);
  // The palette is copied only when both surfaces have one.
  if (desc_.palette && target.palette) {
    target.palette->assign(*desc_.palette);
  }
}

std::unique_ptr<RasterSurface> RasterSurface::clone(RasterAllocator* allocator) const {
  return createTransformed(RT_NONE, allocator);
}

std::unique_ptr<RasterSurface> RasterSurface::createTransformed(RasterTransform transform,
                                                                RasterAllocator* allocator) const {
  // Angled transforms and format-less surfaces give null; quarter turns swap width and height.
  if (desc_.format == PF_NONE || transform == RT_ANGLE) {
    return nullptr;
  }
  const bool quarterTurn = transform == RT_ROT90 || transform == RT_ROT270;
  auto copy =
      createCompatible(quarterTurn ? desc_.height : desc_.width, quarterTurn ? desc_.width : desc_.height, allocator);
  // Null when the new surface got no buffer.
  if (!copy->pixels()) {
    return nullptr;
  }
  copyTransformedInto(copy->desc_, transform);
  return copy;
}

bool RasterSurface::transformInPlace(RasterTransform transform, RasterAllocator* allocator) {
  // A surface without an allocator is refused, because its borrowed buffer could not be freed.
  if (!allocator_ || desc_.format == PF_NONE || transform == RT_ANGLE) {
    return false;
  }
  RasterAllocator* target = allocator ? allocator : allocator_;
  const bool quarterTurn = transform == RT_ROT90 || transform == RT_ROT270;
  SurfaceDesc turned;
  turned.format = desc_.format;
  turned.width = quarterTurn ? desc_.height : desc_.width;
  turned.height = quarterTurn ? desc_.width : desc_.height;
  turned.drawable = 1;
  // On failure the surface is left as it was.
  if (!target->createBuffer(turned)) {
    return false;
  }
  copyTransformedInto(turned, transform);
  // The new buffer is marked drawable only for the copy, then given the old surface's setting.
  turned.drawable = desc_.drawable;
  // The old buffer is freed only after the copy has read it.
  allocator_->freeBuffer(desc_);
  if (target != allocator_) {
    // The new allocator gets its reference before the old one is released.
    target->addRef();
    allocator_->release();
    allocator_ = target;
  }
  desc_ = turned;
  clip_ = wholeOf(desc_);
  return true;
}

}  // namespace qel::raster
