#pragma once

#include <cstdint>

namespace nvx {

// The van's phase (WorldState::phase): it waits at the exit while the crew
// walks; it leaves with the crew aboard, as the leader asked; a departure
// is ordered and it waits for the crew, then leaves with them; the police
// arrive; at a run's start it arrives.
enum class VanPhase : int8_t {
  walk = 0,
  leave = 1,
  departure = 2,
  departureLeave = 3,
  police = 4,
  arrival = 5,
};

}  // namespace nvx
