#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nvx/app/script/Script.h"

namespace nvx {

// The program's own options, the words beginning with "--": "--help" and
// "--version" answer on standard output, "--script FILE" reads a script to
// play into the game. Any other word beginning with "--" is refused; the
// device's "/" options and every other word are left for the host.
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
