#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <vector>

namespace tdlx {

// The frames measured, as width x height of the panel upright.
constexpr std::int64_t kFrameSizes[][2] = {{240, 320}, {480, 640}};

// Runs work and then anchor, a memcpy of the frame between the same buffers,
// in every iteration, so that both meet the machine in the same state; each
// is timed on its second run, so that it finds the caches as it leaves them
// when run again and again, not as the other left them. The row's time (set
// manually) is the work's; its per_memcpy counter is the work's fastest run
// over the anchor's: a shared host's spells of load slow the two unevenly,
// while a placement that costs the work costs it on every run.
template <typename Work, typename Anchor>
void timeAgainstAnchor(benchmark::State& state, Work work, Anchor anchor) {
  using Clock = std::chrono::steady_clock;
  Clock::duration fastestWork = Clock::duration::max();
  Clock::duration fastestAnchor = Clock::duration::max();
  const auto timed = [](auto& run) {
    run();
    benchmark::ClobberMemory();
    const Clock::time_point start = Clock::now();
    run();
    benchmark::ClobberMemory();
    return Clock::now() - start;
  };
  for (auto _ : state) {
    const Clock::duration worked = timed(work);
    fastestAnchor = std::min(fastestAnchor, timed(anchor));
    fastestWork = std::min(fastestWork, worked);
    state.SetIterationTime(std::chrono::duration<double>(worked).count());
  }
  state.counters["per_memcpy"] =
      fastestAnchor.count() > 0 && fastestAnchor != Clock::duration::max()
          ? static_cast<double>(fastestWork.count()) / static_cast<double>(fastestAnchor.count())
          : 0;
}

// The fastest of a row's repetitions, its statistic "min", which the closing
// summary reads: interleaved repetitions put a row's runs at times far apart,
// and a spell of load slows only some of them.
inline double fastestOf(const std::vector<double>& runs) {
  return runs.empty() ? 0.0 : *std::min_element(runs.begin(), runs.end());
}

}  // namespace tdlx
