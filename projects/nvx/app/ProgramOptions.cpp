/*
 * Sorts out the command line. take walks the words after the program's name and steps over the
 * device's "/" options (and the next word, for those that take one), so the host still sees them.
 * It answers --help and --version at once and cuts "--script FILE" out of the vector before the
 * host gets it. Any other word ends the program with status 2. Once the walk ends, a named script
 * is read with loadScript, and a ScriptError from it also gives status 2.
 */
#include "nvx/app/ProgramOptions.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace nvx {
namespace {

constexpr const char* kUsage = R"(usage: nightvault [--script FILE] [/nofullscreen] [/width N /height N]
                  [/resoultion V]
       nightvault -h | --help | -V | --version

Runs the game on the data set in the program folder (game.dat, engine.ini)
in a window on the desktop; without a display it says so and ends. Saved
games, options and the chosen language go to the user folder. One game runs
on a user folder at a time: a second start says so and ends with status 3.

  --script FILE   play a key-and-pointer script into the game on the real
                  clock (verbs: key K, hold K 1s, tap X Y, wait 2s,
                  away 2s, until state=N timeout=20s, checkpoint NAME)
  /nofullscreen   open the display at the device screen's size, whatever the
                  resolution
  /width N        with /height N, the resolution: the display's size in
  /height N       pixels, in place of engine.ini's "resolution"
  /resoultion V   accepted for the device, which keeps the rest of the line
                  as a setting that nothing reads
  -h, --help      show this text
  -V, --version   show the version (-v too)

Environment:
  NIGHTVAULT_PROGRAM_DIR  the program folder (default: the executable's folder)
  NIGHTVAULT_USER_DIR     the user folder for saved state, logs and messages
                          (default $XDG_DATA_HOME/nightvault, else
                          ~/.local/share/nightvault)
  NIGHTVAULT_REGISTRY     the registry folder (default: registry/ in the user
                          folder)
  NIGHTVAULT_DEVICE       a device profile file (key=value lines)
  NIGHTVAULT_ZOOM         the window's whole scale factor at the start, held
                          to what fits the desktop
  NIGHTVAULT_FULLSCREEN   1 starts fullscreen
  NIGHTVAULT_OPEN_URLS    1 lets the game open web addresses in the desktop
                          browser
  SDL_VIDEODRIVER         SDL's video driver; "dummy" runs the game with no
                          window, as the tests do
)";

// The device's options, each recognised by its beginning as the host reads
// them, and what they take as their value.
enum class Value { none, nextWord, restOfLine };
struct DeviceOption {
  std::string_view prefix;
  Value value;
};
constexpr DeviceOption kDeviceOptions[] = {{"/nofullscreen", Value::none},
                                           {"/resoultion", Value::restOfLine},
                                           {"/width", Value::nextWord},
                                           {"/height", Value::nextWord}};

// Options are matched by prefix, so "/width=800" counts as "/width" and takes the next word as
// well.
const DeviceOption* deviceOption(std::string_view word) {
  for (const DeviceOption& option : kDeviceOptions)
    if (word.starts_with(option.prefix)) return &option;
  return nullptr;
}

int refuse(std::string_view word) {
  // For example, "-x" is reported as "unknown option -x" and "foo" as "unexpected word foo".
  const char* kind = word.starts_with("-") ? "unknown option" : "unexpected word";
  // %.*s prints the view by its length, since the view need not end in a null.
  std::fprintf(stderr,
               "nightvault: %s %.*s (nightvault --help lists the options)\n",
               kind,
               static_cast<int>(word.size()),
               word.data());
  return 2;
}

}  // namespace

ProgramOptions::ProgramOptions(std::string version) : version_(std::move(version)) {}

std::optional<int> ProgramOptions::take(std::vector<char*>& arguments) {
  std::optional<std::string> scriptFile;
  // Words are handled in order, so "--help --bogus" prints the usage and ends with 0, while
  // "--bogus --help" is refused with 2.
  for (auto at = arguments.begin() + 1; at != arguments.end();) {
    const std::string_view word = *at;
    if (const DeviceOption* option = deviceOption(word)) {
      // Nothing after "/resoultion" is looked at: the words that follow, a "--script" among them,
      // stay in the arguments unchecked.
      if (option->value == Value::restOfLine) break;
      // "/width 800" steps over both words, while "/width" as the last word steps over itself
      // alone.
      at += option->value == Value::nextWord && at + 1 != arguments.end() ? 2 : 1;
    } else if (word == "--help" || word == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (word == "--version" || word == "-V" || word == "-v") {
      std::printf("nightvault %s\n", version_.c_str());
      return 0;
    } else if (word != "--script") {
      return refuse(word);
    } else if (at + 1 == arguments.end()) {
      std::fputs("nightvault: --script needs a file\n", stderr);
      return 2;
    } else {
      scriptFile = *(at + 1);
      // erase answers the word after the removed pair, so the loop goes on without stepping; a
      // later --script replaces the file name of an earlier one.
      at = arguments.erase(at, at + 2);
    }
  }
  if (!scriptFile) return std::nullopt;
  try {
    // The script is read only after the whole line is accepted, so a refused word wins over a bad
    // script file.
    script_ = loadScript(*scriptFile);
  } catch (const ScriptError& e) {
    std::fprintf(stderr, "nightvault: %s\n", e.what());
    return 2;
  }
  return std::nullopt;
}

}  // namespace nvx
