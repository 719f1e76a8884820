#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nvx/app/script/Script.h"

namespace nvx {

// The program's own options: "--help" (or "-h") and "--version" (or "-V",
// "-v") answer on standard output, "--script FILE" reads a script to play
// into the game. The device's "/" options and their values are left for the
// host (the value of "/resoultion" is the rest of the line); any other word
// is refused.
class ProgramOptions {
public:
  // version: the text "--version" prints after the program's name.
  explicit ProgramOptions(std::string version);

  // Takes the program's own options out of arguments (the program's name
  // first). The status to end with at once, having printed the usage, the
  // version or why the line is refused; none when the game is to start.
  std::optional<int> take(std::vector<char*>& arguments);

  // The script "--script" named, read by take; none without the option.
  std::optional<std::vector<ScriptStep>>& script() { return script_; }

private:
  std::string version_;
  std::optional<std::vector<ScriptStep>> script_;
};

}  // namespace nvx
