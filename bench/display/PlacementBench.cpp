#include <benchmark/benchmark.h>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "AnchoredTiming.h"
#include "display/kernels/RotatedCopy.h"

namespace tdlx {
namespace {

constexpr std::size_t kPage = 4096;

// Where a buffer starts in its page: those the heap and the mappings have
// been seen to give, and the panel's own (past a 32-byte palette).
constexpr std::int64_t kPlacements[] = {0, 32, 512, 2048, 3264, 3392};

// A frame of width x height pixels without padding, placed at any offset
// into a run of whole pages. Made once per shape and role and kept for the
// run, so that every placement of a row uses the same pages.
class PlacedFrame {
public:
  PlacedFrame(std::int32_t width, std::int32_t height)
      : width_(width),
        height_(height),
        storage_(new std::byte[bytes() + 2 * kPage]),
        pages_(storage_.get() + (kPage - reinterpret_cast<std::uintptr_t>(storage_.get()) % kPage)) {
    for (std::size_t i = 0; i < bytes() + kPage; ++i) pages_[i] = static_cast<std::byte>(i * 37 + (i >> 9));
  }

  std::size_t bytes() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 2; }

  FrameBufferInfo at(std::int64_t placement) const {
    return FrameBufferInfo{width_, height_, width_ * 2, reinterpret_cast<std::uint16_t*>(pages_ + placement), false};
  }

private:
  std::int32_t width_;
  std::int32_t height_;
  std::unique_ptr<std::byte[]> storage_;
  std::byte* pages_;
};

enum class Role { Back, Panel };

const PlacedFrame& kept(std::int32_t width, std::int32_t height, Role role) {
  static std::map<std::tuple<std::int32_t, std::int32_t, Role>, std::unique_ptr<PlacedFrame>> frames;
  std::unique_ptr<PlacedFrame>& frame = frames[{width, height, role}];
  if (!frame) frame = std::make_unique<PlacedFrame>(width, height);
  return *frame;
}

// A sideways back buffer turned onto the upright panel through one kernel set,
// against a memcpy of the frame from the back buffer to the panel. Arguments:
// rotation, width, height, back placement, panel placement.
void BM_QuarterTurnPlaced(benchmark::State& state, const TileKernelTable* kernels) {
  const int rotation = static_cast<int>(state.range(0));
  const auto width = static_cast<std::int32_t>(state.range(1));
  const auto height = static_cast<std::int32_t>(state.range(2));
  const PlacedFrame& backFrame = kept(height, width, Role::Back);
  const FrameBufferInfo back = backFrame.at(state.range(3));
  const FrameBufferInfo panel = kept(width, height, Role::Panel).at(state.range(4));
  const RotatedCopy copier(*kernels);
  timeAgainstAnchor(
      state,
      [&] {
        copier.copy(rotation, panel, back, {0, 0, width, height});
      },
      [&] { std::memcpy(panel.pixels, back.pixels, backFrame.bytes()); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * backFrame.bytes()));
}

// BM_QuarterTurnPlaced/<set>/<rotation>/<width>/<height>/back:<placement>/panel:<placement>,
// for each set this processor runs.
[[maybe_unused]] const bool kPlacementsRegistered = [] {
  const std::vector<std::int64_t> placements(std::begin(kPlacements), std::end(kPlacements));
  for (const TileKernelSet& set : tileKernelSets()) {
    if (!set.available) continue;
    for (const std::int64_t rotation : {1, 3}) {
      for (const auto& size : kFrameSizes) {
        benchmark::RegisterBenchmark(
            (std::string("BM_QuarterTurnPlaced/") + set.name).c_str(), BM_QuarterTurnPlaced, &set.kernels)
            ->ArgsProduct({{rotation}, {size[0]}, {size[1]}, placements, placements})
            ->ArgNames({"", "", "", "back", "panel"})
            ->UseManualTime()
            ->ComputeStatistics("min", fastestOf)
            ->MinTime(0.02);
      }
    }
  }
  return true;
}();

}  // namespace
}  // namespace tdlx
