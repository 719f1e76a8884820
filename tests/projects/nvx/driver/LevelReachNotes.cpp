#include "HeadlessGame.h"
#include "tests/support/LevelReach.h"

namespace {

// Every start of the driver's tests notes what it played for the running
// test, a start that played no level too: its test keeps no older notes.
[[maybe_unused]] const bool notesReach = [] {
  HeadlessGame::noteReachWith([](const std::vector<std::string>& lines) {
    nvtest::LevelReach::begin();
    for (const std::string& line : lines) nvtest::LevelReach::note(line);
  });
  return true;
}();

}  // namespace
