#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace nvx {

// The game's values a script can wait for: "state" (the game state),
// "dialog" (the open window's id, -1 when none is open), "splash" (the
// splash step), "level" (the level number), "language" (the language
// index), "transition" (the requested transition, 0 for none), "money",
// "retries" (the retries left), "step" (the plan's step index), "left" (the steps left before the police
// come), "phase" (the van's phase: 0 while the crew walks, 1 to 4 leaving
// and the police, 5 arriving), "alarm" (1 once an alarm was raised), "hint"
// (1 while the hint of the map cursor's place waits to be shown).
std::optional<int32_t> gameValue(const std::string& name);

}  // namespace nvx
