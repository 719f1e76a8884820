/*
 * Presents through GDI: drawing goes into a top-down 16-bit DIB section selected into a memory DC,
 * and Unlock blits the dirty rectangle to the window. detect reads the screen's size and depth.
 * Initialize records the system orientation, sets the requested one, builds the DC and section and
 * points the frame buffer at the section's bits. The destructor releases the GDI objects and puts
 * the recorded orientation back when it has changed.
 */
#include "display/drivers/GDIDriver.h"

#include <utility>

#include "display/device/Log.h"
#include "display/device/SystemLibraries.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Windows.h"

namespace tdlx {
namespace {

// Rows are rounded up to 4 bytes: width 241 gives 482 bytes, padded to 484.
std::uint32_t shadowPitch(std::uint32_t width) { return (width * 2 + 3) & ~3u; }

}  // namespace

bool GDIDriver::detect(ModeRecord& mode) {
  wce::HDC dc = wce::GetDC(nullptr);
  if (!dc) {
    logLine("GDIDriver: unable to get screen's DC");
    return false;
  }
  int width = wce::GetDeviceCaps(dc, wce::HORZRES);
  int height = wce::GetDeviceCaps(dc, wce::VERTRES);
  const int depth = wce::GetDeviceCaps(dc, wce::BITSPIXEL);
  wce::ReleaseDC(nullptr, dc);
  const int orientation = readSystemOrientation();
  // The size is counted unturned: a screen of 320 x 240 at orientation 1 is recorded as 240 x 320.
  if (orientation == 1 || orientation == 3) std::swap(width, height);
  mode.width = static_cast<std::uint32_t>(width);
  mode.height = static_cast<std::uint32_t>(height);
  mode.bitsPerPixel = static_cast<std::uint32_t>(depth);
  mode.pitch = shadowPitch(mode.width);
  mode.bufferKind = kBufferDrawable;
  logLine("GDIDriver: Found W:%d, H:%d, D:%d", width, height, depth);
  return true;
}

GDIDriver::~GDIDriver() {
  if (memoryDc_) {
    // The earlier bitmap is selected back so the section is no longer in the DC when the DC and
    // then the section are deleted.
    if (previousBitmap_) wce::SelectObject(memoryDc_, previousBitmap_);
    wce::DeleteDC(memoryDc_);
  }
  if (section_) wce::DeleteObject(section_);
  // Restored only when Initialize recorded an orientation (nonnegative) and the system's now
  // differs.
  if (orientationBefore_ >= 0 && readSystemOrientation() != orientationBefore_) {
    setSystemOrientation(orientationBefore_);
  }
}

bool GDIDriver::Initialize(wce::HWND window, const DisplayParams& params, const ModeRecord& detected) {
  // A second Initialize fails because the memory DC already exists.
  if (!wce::IsWindow(window) || memoryDc_) return false;
  window_ = window;
  mode_ = detected;
  orientationBefore_ = readSystemOrientation();
  // A negative request, or one of kAnyOrientation or more, falls back to 0.
  setSystemOrientation(params.orientation >= 0 && params.orientation < kAnyOrientation ? params.orientation : 0);
  // The system's own orientation, whatever record detection made.
  mode_.orientation = static_cast<std::uint32_t>(readSystemOrientation());
  mode_.orientationBase = 0;

  wce::HDC screen = wce::GetDC(nullptr);
  if (!screen) return false;
  // Read after the orientation change, so this is the turned screen's size, without the swap
  // detect makes.
  const int width = wce::GetDeviceCaps(screen, wce::HORZRES);
  const int height = wce::GetDeviceCaps(screen, wce::VERTRES);
  memoryDc_ = wce::CreateCompatibleDC(screen);
  wce::ReleaseDC(nullptr, screen);
  if (!memoryDc_) return false;

  wce::BitmapInfo info = wce::BitmapInfo::topDownRgb565(width, height);
  void* bits = nullptr;
  section_ = wce::CreateDIBSection(memoryDc_, &info, wce::DIB_RGB_COLORS, &bits, nullptr, 0);
  // On these failures the DC and section already made are released by the destructor, and the
  // system orientation stays as set until then.
  if (!section_ || !bits) return false;
  previousBitmap_ = wce::SelectObject(memoryDc_, section_);
  if (!previousBitmap_) return false;

  mode_.width = static_cast<std::uint32_t>(width);
  mode_.height = static_cast<std::uint32_t>(height);
  mode_.bitsPerPixel = 16;
  // DIB rows are padded to 4 bytes, the same rounding as shadowPitch, so the pitch matches the
  // section's rows.
  mode_.pitch = shadowPitch(mode_.width);
  mode_.bufferKind = kBufferDrawable;
  mode_.frameBuffer = reinterpret_cast<std::uintptr_t>(bits);
  takeFrameBufferFromMode();
  SetDirtyRect(Rect{0, 0, width, height});
  return true;
}

FrameBufferInfo* GDIDriver::Lock() { return &frame_; }

void GDIDriver::Unlock(std::uint32_t) {
  if (!wce::IsWindow(window_)) return;
  wce::HDC dc = wce::GetDC(window_);
  if (!dc) return;
  // Source and destination share coordinates: back buffer pixel (x, y) lands at (x, y) of the
  // window.
  wce::BitBlt(dc, dirtyX_, dirtyY_, dirtyWidth_, dirtyHeight_, memoryDc_, dirtyX_, dirtyY_, wce::SRCCOPY);
  wce::ReleaseDC(window_, dc);
}

void GDIDriver::SetDirtyRect(const Rect& rect) {
  dirtyX_ = rect.left;
  dirtyY_ = rect.top;
  // right and bottom are exclusive: {10, 20, 110, 70} copies 100 x 50 pixels from (10, 20).
  dirtyWidth_ = rect.right - rect.left;
  dirtyHeight_ = rect.bottom - rect.top;
}

}  // namespace tdlx
