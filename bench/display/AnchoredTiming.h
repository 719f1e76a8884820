#pragma once

#include <benchmark/benchmark.h>
#include <chrono>

namespace tdlx {

// Runs work and then anchor, a memcpy of the frame between the same buffers,
// in every iteration, so that both meet the machine in the same state; each
// is timed on its second run, so that it finds the caches as it leaves them
// when run again and again, not as the other left them. The row's time (set
// manually) is the work's; its per_memcpy counter is the work's time over the
// anchor's.
template <typename Work, typename Anchor>
void timeAgainstAnchor(benchmark::State& state, Work work, Anchor anchor) {
  using Clock = std::chrono::steady_clock;
  Clock::duration working{};
  Clock::duration anchoring{};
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
    anchoring += timed(anchor);
    working += worked;
    state.SetIterationTime(std::chrono::duration<double>(worked).count());
  }
  state.counters["per_memcpy"] =
      anchoring.count() > 0 ? static_cast<double>(working.count()) / static_cast<double>(anchoring.count()) : 0;
}

}  // namespace tdlx
