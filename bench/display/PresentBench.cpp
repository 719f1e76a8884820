#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>

#include "AnchoredTiming.h"
#include "display/api/Display.h"
#include "display/detect/DetectRecord.h"
#include "display/device/Log.h"
#include "platform/devices/DeviceModules.h"
#include "platform/screen/DeviceScreen.h"
#include "platform/system/ActiveDevice.h"
#include "platform/window/Messages.h"
#include "platform/window/Windows.h"

namespace tdlx {
namespace {

// One scene per frame on an emulated device with a panel of the given size, in
// each orientation: 0 draws into the driver's own buffer through the shadow
// copy (raw frame buffer), 1 and 3 turn it by a quarter, 2 by a half; against
// a memcpy of the frame from the display's back buffer to the panel.
// Arguments: orientation, width, height.
void BM_PresentFrame(benchmark::State& state) {
  const auto width = static_cast<std::int32_t>(state.range(1));
  const auto height = static_cast<std::int32_t>(state.range(2));
  wce::registerDeviceModules();
  setLogFolder(std::filesystem::temp_directory_path());
  wce::DeviceProfile device;
  device.screenWidth = width;
  device.screenHeight = height;
  wce::ScopedDeviceProfile profile(device);
  // The display finds the panel once a process; each row has a panel of its own.
  processDetectRecord().reset();
  wce::WindowClassInfo info;
  info.procedure = &wce::DefWindowProcW;
  info.className = u"Bench";
  wce::RegisterClassW(&info);
  wce::HWND window =
      wce::CreateWindowExW(0, u"Bench", u"", wce::WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
  {
    DisplayParams params{0, 0, static_cast<std::int32_t>(state.range(0)), 1};
    std::unique_ptr<Display> display = Display::Create(window, params);
    if (!display || !display->BeginScene()) {
      state.SkipWithError("no display");
      return;
    }
    const FrameBufferInfo back = *display->GetBackBuffer();
    display->EndScene(0);
    std::uint16_t* panel = wce::DeviceScreen::instance().pixels();
    const std::size_t bytes = static_cast<std::size_t>(back.pitch) * static_cast<std::size_t>(back.height);
    timeAgainstAnchor(
        state,
        [&] {
          display->BeginScene();
          benchmark::DoNotOptimize(display->GetBackBuffer()->pixels);
          display->EndScene(0);
        },
        [&] { std::memcpy(panel, back.pixels, bytes); });
  }
  wce::DestroyWindow(window);
  wce::UnregisterClassW(u"Bench", nullptr);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * width * height * 2);
}
BENCHMARK(BM_PresentFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {kFrameSizes[0][0]}, {kFrameSizes[0][1]}})
    ->ArgsProduct({{0, 1, 2, 3}, {kFrameSizes[1][0]}, {kFrameSizes[1][1]}})
    ->UseManualTime()
    ->ComputeStatistics("min", fastestOf);

}  // namespace
}  // namespace tdlx
