#pragma once
// The C library's times as 64-bit counts since 1970-01-01 00:00 UTC. The
// tree builds with a 64-bit time_t, so dates after January 2038 keep on
// 32-bit userlands too.

#include <cstdint>
#include <ctime>

#if !defined(_TIME_BITS) || _TIME_BITS != 64
#error "Times after 2038 need a 64-bit time_t: build with _TIME_BITS=64"
#endif
static_assert(sizeof(std::time_t) == 8, "the C library ignores _TIME_BITS=64: times after 2038 would wrap");

namespace wce {

constexpr std::int64_t unixNanoseconds(const timespec& time) {
  return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

constexpr std::int64_t unixMillis(const timespec& time) {
  return std::int64_t{time.tv_sec} * 1000 + time.tv_nsec / 1'000'000;
}

}  // namespace wce
