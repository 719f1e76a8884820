#pragma once

#include <benchmark/benchmark.h>
#include <chrono>

namespace tdlx {

// Runs work and then anchor, a memcpy of the frame between the same buffers,
// in every iteration, so that both meet the machine in the same state. The
// row's time (set manually) is the work's; its per_memcpy counter is the
// work's time over the anchor's.
template <typename Work, typename Anchor>
void timeAgainstAnchor(benchmark::State& state, Work work, Anchor anchor) {
  using Clock = std::chrono::steady_clock;
  Clock::duration working{};
  Clock::duration anchoring{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    work();
    benchmark::ClobberMemory();
    const Clock::time_point worked = Clock::now();
    anchor();
    benchmark::ClobberMemory();
    const Clock::time_point anchored = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(worked - start).count());
    working += worked - start;
    anchoring += anchored - worked;
  }
  state.counters["per_memcpy"] =
      anchoring.count() > 0 ? static_cast<double>(working.count()) / static_cast<double>(anchoring.count()) : 0;
}

}  // namespace tdlx
