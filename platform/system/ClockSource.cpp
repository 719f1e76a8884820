/*
 * Reads the system's monotonic and wall clocks, and sleeps the calling thread.
 */
#include "platform/system/ClockSource.h"

#include <cerrno>
#include <ctime>
#include <sched.h>

#include "platform/system/UnixTime.h"

namespace wce {

std::uint64_t SystemClock::monotonicMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
}

std::int64_t SystemClock::wallMillis() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return unixMillis(now);
}

void SystemClock::sleep(std::uint32_t ms) {
  if (ms == 0) {
    sched_yield();
    return;
  }
  // Example: 1500 ms becomes 1 s and 500000000 ns. nanosleep writes the time still left into left,
  // so an interrupted sleep resumes for the remainder.
  timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {}
}

}  // namespace wce
