#pragma once

#include <ostream>

#include "nvx/src/state/Difficulty.h"
#include "nvx/src/state/LevelEnd.h"
#include "nvx/src/state/Transition.h"
#include "nvx/src/state/VanPhase.h"
#include "nvx/src/windows/MenuItem.h"
#include "nvx/src/windows/WindowId.h"
#include "tests/support/EnumeratorPrinter.h"

// GoogleTest's printers of the game's sets of values, which it finds in the types' namespace: a failed
// comparison shows "22 (mainMenu)" in place of the value's bytes. Every test source that compares one
// includes this, so that each test program prints them one way.
namespace nvx {

inline void PrintTo(WindowId id, std::ostream* out) { nvtest::printEnumerator(id, out); }
inline void PrintTo(MenuItem item, std::ostream* out) { nvtest::printEnumerator(item, out); }
inline void PrintTo(LevelEnd end, std::ostream* out) { nvtest::printEnumerator(end, out); }
inline void PrintTo(Transition transition, std::ostream* out) { nvtest::printEnumerator(transition, out); }
inline void PrintTo(VanPhase phase, std::ostream* out) { nvtest::printEnumerator(phase, out); }
inline void PrintTo(Difficulty difficulty, std::ostream* out) { nvtest::printEnumerator(difficulty, out); }

}  // namespace nvx
