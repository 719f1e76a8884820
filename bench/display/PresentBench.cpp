#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <string>

#include "display/api/Display.h"
#include "display/detect/DetectRecord.h"
#include "display/device/Log.h"
#include "display/drivers/ShadowBuffer.h"
#include "display/kernels/RotatedCopy.h"
#include "platform/devices/DeviceModules.h"
#include "platform/system/ActiveDevice.h"
#include "platform/window/Messages.h"
#include "platform/window/Windows.h"

namespace tdlx {
namespace {

// Every row takes the frame's size in its last two arguments, width and height
// of the panel upright, so each present compares with the memcpy of its size.
constexpr std::int64_t kSmall[] = {240, 320};
constexpr std::int64_t kLarge[] = {480, 640};

std::int32_t frameWidth(const benchmark::State& state, int first) {
  return static_cast<std::int32_t>(state.range(first));
}
std::int32_t frameHeight(const benchmark::State& state, int first) {
  return static_cast<std::int32_t>(state.range(first + 1));
}

void setFrameBytes(benchmark::State& state, std::int32_t width, std::int32_t height) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * width * height * 2);
}

// One scene per frame on an emulated device with a panel of the given size, in
// each orientation: 0 draws into the driver's own buffer through the shadow
// copy (raw frame buffer), 1 and 3 turn it by a quarter, 2 by a half.
// Arguments: orientation, width, height.
void BM_PresentFrame(benchmark::State& state) {
  const std::int32_t width = frameWidth(state, 1);
  const std::int32_t height = frameHeight(state, 1);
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
    if (!display) {
      state.SkipWithError("no display");
      return;
    }
    for (auto _ : state) {
      display->BeginScene();
      benchmark::DoNotOptimize(display->GetBackBuffer()->pixels);
      display->EndScene(0);
    }
  }
  wce::DestroyWindow(window);
  wce::UnregisterClassW(u"Bench", nullptr);
  setFrameBytes(state, width, height);
}
BENCHMARK(BM_PresentFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {kSmall[0]}, {kSmall[1]}})
    ->ArgsProduct({{0, 1, 2, 3}, {kLarge[0]}, {kLarge[1]}});

// The anchor of a present: one memcpy of the frame between two buffers placed
// as the display places its own. Arguments: width, height.
void BM_PresentMemcpy(benchmark::State& state) {
  const std::int32_t width = frameWidth(state, 0);
  const std::int32_t height = frameHeight(state, 0);
  ShadowBuffer frame(width, height);
  ShadowBuffer panel(width, height);
  const std::size_t bytes = static_cast<std::size_t>(frame.info().pitch) * static_cast<std::size_t>(height);
  std::memset(frame.info().pixels, 0x12, bytes);
  for (auto _ : state) {
    std::memcpy(panel.info().pixels, frame.info().pixels, bytes);
    benchmark::ClobberMemory();
  }
  setFrameBytes(state, width, height);
}
BENCHMARK(BM_PresentMemcpy)->Args({kSmall[0], kSmall[1]})->Args({kLarge[0], kLarge[1]});

// The quarter turn of a present through one kernel set, chosen as the tests
// choose it, whichever set this processor would pick: a sideways back buffer
// turned onto the upright panel. Arguments: rotation, width, height.
void BM_PresentTurn(benchmark::State& state, const TileKernelTable* kernels) {
  const int rotation = static_cast<int>(state.range(0));
  const std::int32_t width = frameWidth(state, 1);
  const std::int32_t height = frameHeight(state, 1);
  ShadowBuffer back(height, width);
  ShadowBuffer panel(width, height);
  const RotatedCopy copier(*kernels);
  for (auto _ : state) {
    copier.copy(rotation, panel.info(), back.info(), {0, 0, width, height});
    benchmark::ClobberMemory();
  }
  setFrameBytes(state, width, height);
}

// BM_PresentTurn/<set>/<rotation>/<width>/<height>, a row a set this processor runs.
[[maybe_unused]] const bool kTurnsRegistered = [] {
  for (const TileKernelSet& set : tileKernelSets()) {
    if (!set.available) continue;
    benchmark::RegisterBenchmark((std::string("BM_PresentTurn/") + set.name).c_str(), BM_PresentTurn, &set.kernels)
        ->ArgsProduct({{1, 3}, {kSmall[0]}, {kSmall[1]}})
        ->ArgsProduct({{1, 3}, {kLarge[0]}, {kLarge[1]}});
  }
  return true;
}();

}  // namespace
}  // namespace tdlx
