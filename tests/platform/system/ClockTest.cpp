/*
 * Checks that a ManualClock installed through ScopedClockSource drives the process time functions,
 * including ticks, sleeping, wall time and the performance counter, with time the test controls.
 * It also checks that the real clock source stays close to the standard library and never runs
 * backwards. Finally, it checks that timespec values convert to milliseconds and nanoseconds
 * without 32-bit overflow.
 */
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/system/Clock.h"
#include "platform/system/UnixTime.h"
#include "platform/testing/ManualClock.h"

namespace wce {
namespace {

TEST(ManualClockTest, MovesOnlyWhenTold) {
  ManualClock clock(500);
  ScopedClockSource installed(clock);
  EXPECT_EQ(MonotonicMillis(), 500u);
  EXPECT_EQ(MonotonicMillis(), 500u);
  clock.advanceMillis(250);
  EXPECT_EQ(GetTickCount(), 750u);
  // setMillis may move time backwards, from 750 to 10 here.
  clock.setMillis(10);
  EXPECT_EQ(MonotonicMillis(), 10u);
}

TEST(ManualClockTest, SleepAdvancesInsteadOfWaiting) {
  ManualClock clock;
  ScopedClockSource installed(clock);
  const auto realStart = std::chrono::steady_clock::now();
  // Sleep adds its argument to the clock and to the slept total instead of blocking; Sleep(0) adds
  // nothing.
  Sleep(60'000);
  Sleep(0);
  EXPECT_EQ(MonotonicMillis(), 60'000u);
  EXPECT_EQ(clock.sleptMillis(), 60'000u);
  EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(5));
}

TEST(ManualClockTest, AutoAdvanceMovesTimeByOneStepPerRead) {
  ManualClock clock(100);
  ScopedClockSource installed(clock);
  // Each read returns the current time, then adds the step, giving 100, 103, 106; peekMillis shows
  // the next value, 109, without adding a step.
  clock.setAutoAdvance(3);
  EXPECT_EQ(MonotonicMillis(), 100u);
  EXPECT_EQ(GetTickCount(), 103u);
  EXPECT_EQ(MonotonicMillis(), 106u);
  EXPECT_EQ(clock.peekMillis(), 109u);
  EXPECT_EQ(clock.peekMillis(), 109u);
  clock.setAutoAdvance(0);
  EXPECT_EQ(MonotonicMillis(), 109u);
  EXPECT_EQ(MonotonicMillis(), 109u);
}

TEST(ManualClockTest, TickCountWrapsButMonotonicMillisDoesNot) {
  // Six below the 32-bit maximum, so ten more gives 2^32 + 4: GetTickCount keeps only the low 32
  // bits, 4, while MonotonicMillis keeps the full value.
  const std::uint64_t beforeWrap = 0xFFFFFFFFull - 5;
  ManualClock clock(beforeWrap);
  ScopedClockSource installed(clock);
  clock.advanceMillis(10);
  EXPECT_EQ(GetTickCount(), 4u);
  EXPECT_EQ(MonotonicMillis(), beforeWrap + 10);
}

TEST(ManualClockTest, WallClockFollowsMonotonicTime) {
  // The second argument sets the starting wall time, which then moves by the same amounts as
  // monotonic time.
  ManualClock clock(1000, 1'700'000'000'000);
  ScopedClockSource installed(clock);
  EXPECT_EQ(WallClockMillis(), 1'700'000'000'000);
  clock.advanceMillis(1234);
  EXPECT_EQ(WallClockMillis(), 1'700'000'001'234);
}

TEST(ManualClockTest, PerformanceCounterCountsMicroseconds) {
  ManualClock clock(7);
  ScopedClockSource installed(clock);
  std::int64_t frequency = 0;
  std::int64_t count = 0;
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  ASSERT_TRUE(QueryPerformanceCounter(&count));
  // Dividing the count by ticks per millisecond gives back the clock's 7 ms; a null output pointer
  // is refused.
  EXPECT_EQ(count / (frequency / 1000), 7);
  EXPECT_FALSE(QueryPerformanceCounter(nullptr));
}

TEST(ScopedClockSourceTest, RestoresThePreviousSource) {
  ManualClock outer(1);
  ManualClock inner(2);
  // Sources nest: each ScopedClockSource puts back the source it replaced when it goes out of
  // scope.
  ScopedClockSource first(outer);
  {
    ScopedClockSource second(inner);
    EXPECT_EQ(MonotonicMillis(), 2u);
  }
  EXPECT_EQ(MonotonicMillis(), 1u);
}

TEST(SystemClockTest, WallClockAgreesWithTheStandardLibrary) {
  const auto reference =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // The 50 ms tolerance allows for the two reads not happening at the same instant.
  EXPECT_LE(std::llabs(WallClockMillis() - reference), 50);
}

TEST(SystemClockTest, MonotonicMillisNeverDecreases) {
  std::uint64_t previous = MonotonicMillis();
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t now = MonotonicMillis();
    ASSERT_GE(now, previous);
    previous = now;
  }
}

TEST(UnixTimeTest, ConversionsKeepTimesPast2038) {
  struct Case {
    timespec time;
    std::int64_t millis;
    std::int64_t nanoseconds;
  };
  // The cases cover negative times, the last second that fits a signed 32-bit count, and values
  // beyond it. For example, {-1, 500'000'000} is half a second before the epoch, giving -500 ms.
  const Case cases[] = {
      {{0, 0}, 0, 0},
      {{-1, 500'000'000}, -500, -500'000'000},
      {{2'147'483'647, 999'999'999}, 2'147'483'647'999, 2'147'483'647'999'999'999},
      {{2'147'483'648, 0}, 2'147'483'648'000, 2'147'483'648'000'000'000},
      {{2'208'988'800, 123'456'789}, 2'208'988'800'123, 2'208'988'800'123'456'789},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time.tv_sec);
    EXPECT_EQ(unixMillis(c.time), c.millis);
    EXPECT_EQ(unixNanoseconds(c.time), c.nanoseconds);
  }
}

}  // namespace
}  // namespace wce
