/*
 * Probes the video drivers in a fixed order and records each one that answers in drivers_. Each
 * successful probe rewrites the shared mode_ record. The GDI probe always runs, and only a 16-bit
 * mode goes on to the VGA raw frame buffer probe; when that fails, the frame buffer probes run
 * instead. The orientations the final mode can be shown in are then listed from mode_, and
 * offersOrientation checks a request against that list.
 */
#include "display/detect/VideoDetect.h"

#include <algorithm>

#include "display/device/Log.h"

namespace tdlx {
namespace {

// The GDI mode is the VGA mode with its sides swapped; a square screen shows
// no swap.
bool sidesSwapped(const ModeRecord& gdi, const ModeRecord& vga) {
  // For example, GDI 320 x 240 against VGA 240 x 320 is swapped; when the GDI probe failed,
  // gdiMode is 0 x 0, which the square test rejects.
  return gdi.width != gdi.height && gdi.width == vga.height && gdi.height == vga.width;
}

}  // namespace

VideoDetect::VideoDetect(DriverProbes& probes) {
  DetectDrivers(probes);
  listOrientations();
}

void VideoDetect::DetectDrivers(DriverProbes& probes) {
  logLine("VideoDetect::DetectDrivers()");
  ModeRecord gdiMode;
  if (probes.gdi(mode_)) {
    drivers_.push_back(kGdiDriver);
    // Kept because the VGA probe overwrites mode_.
    gdiMode = mode_;
  }
  // The depth tested is whatever the GDI probe left in mode_.
  if (mode_.bitsPerPixel == 16) {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    // The version is only logged and does not change which drivers are probed.
    if (probes.osVersion(major, minor)) {
      logLine("VideoDetect: OS Version is %u.%u", major, minor);
    } else {
      logLine("VideoDetect: Couldn't retrieve OS version info");
    }
    if (probes.vga(mode_)) {
      drivers_.push_back(kVgaDriver);
      if (sidesSwapped(gdiMode, mode_)) probes.applyOrientationFix();
    } else {
      detectFrameBufferPaths(probes);
    }
  }
  // When no probe set an orientation, it becomes 0.
  if (mode_.orientation == kUnknownOrientation) mode_.orientation = 0;
}

void VideoDetect::detectFrameBufferPaths(DriverProbes& probes) {
  if (probes.gapi(mode_)) {
    drivers_.push_back(kGapiDriver);
    // Only a drawable buffer ends the search here; otherwise an LCD or chip driver may be added
    // after this one.
    if (mode_.bufferKind == kBufferDrawable) return;
  } else if (!probes.gapiLibraryPresent() && probes.direct(mode_)) {
    drivers_.push_back(kDirectDriver);
    if (mode_.bufferKind == kBufferDrawable) return;
  }
  const ProcessorKind processor = probes.processorKind();
  if (processor == ProcessorKind::StrongArm && probes.strongArmLcd(mode_)) {
    drivers_.push_back(kStrongArmDriver);
    return;
  }
  if (processor == ProcessorKind::XScale && probes.xscaleLcd(mode_)) {
    drivers_.push_back(kXScaleDriver);
    return;
  }
  if (probes.imageon(mode_)) {
    drivers_.push_back(kImageonDriver);
    return;
  }
  if (probes.mediaQ(mode_)) drivers_.push_back(kSlowFbDriver);
}

void VideoDetect::listOrientations() {
  const std::uint32_t w = mode_.width;
  const std::uint32_t h = mode_.height;
  const std::uint32_t o = mode_.orientation;
  orientations_.push_back({w, h, o});
  // All four turns are offered only when both sides are multiples of 16: 240 x 320 at 0 lists
  // (240, 320, 0), (320, 240, 1), (240, 320, 2) and (320, 240, 3). Otherwise only the native
  // orientation and 0 are listed.
  if (w % 16 == 0 && h % 16 == 0) {
    orientations_.push_back({h, w, (o + 1) & 3});
    orientations_.push_back({w, h, (o + 2) & 3});
    orientations_.push_back({h, w, (o + 3) & 3});
  } else if (o == 1 || o == 3) {
    orientations_.push_back({h, w, 0});
  } else if (o == 2) {
    orientations_.push_back({w, h, 0});
  }
}

bool VideoDetect::offersOrientation(std::int32_t orientation) const {
  // 4 is accepted without consulting the list.
  if (orientation == 4) return true;
  return std::any_of(orientations_.begin(), orientations_.end(), [orientation](const OrientationEntry& entry) {
    return static_cast<std::int32_t>(entry.orientation) == orientation;
  });
}

}  // namespace tdlx
