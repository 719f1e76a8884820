#include "HeadlessGame.h"
#include "tests/support/LevelReach.h"

namespace {

// Every start of the driver's tests notes what it played for the running
// test, a start that played no level too: its test keeps no older notes.
[[maybe_unused]] const bool notesReach = [] {
  HeadlessGame::noteReachWith(&nvtest::LevelReach::note);
  return true;
}();

}  // namespace
