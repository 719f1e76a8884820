#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramFolderFixture.h"
#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// The variables the documentation's table of the running environment names
// (the README and the pages under docs/).
std::vector<std::string> documentedVariables() {
  std::vector<fs::path> pages{fs::path(NV_SOURCE_DIR) / "README.md"};
  const fs::path docs = fs::path(NV_SOURCE_DIR) / "docs";
  if (fs::is_directory(docs))
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(docs))
      if (entry.path().extension() == ".md") pages.push_back(entry.path());
  const std::regex row(R"(^\| `(NIGHTVAULT_[A-Z_]+)` \|)");
  std::vector<std::string> names;
  for (const fs::path& page : pages) {
    std::ifstream text(page);
    std::smatch match;
    for (std::string line; std::getline(text, line);)
      if (std::regex_search(line, match, row)) names.push_back(match[1]);
  }
  return names;
}

// No data archive in the program folder, and a user folder the program has
// not made yet.
class ProgramStartTest : public nvtest::ProgramFolderFixture {};

TEST_F(ProgramStartTest, OptionsAndTheDisplayDecideWhetherTheGameStarts) {
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY";
  const std::string version = "nightvault v" NV_VERSION "\n";
  const std::string refused = " (nightvault --help lists the options)\n";
  const struct {
    const char* name;
    std::string environment;
    const char* arguments;
    int status;
    std::string output;                 // standard output begins so
    std::optional<std::string> errors;  // standard error, whole; none when the game starts
  } cases[] = {
      {"help", "", "--help", 0, "usage: nightvault ", ""},
      {"help, short", "", "-h", 0, "usage: nightvault ", ""},
      {"version", "", "--version", 0, version, ""},
      {"version, short", "", "-V", 0, version, ""},
      {"version, short in small letters", "", "-v", 0, version, ""},
      {"unknown", "", "/nofullscreen --bogus", 2, "", "nightvault: unknown option --bogus" + refused},
      {"unknown, short", "", "-x", 2, "", "nightvault: unknown option -x" + refused},
      {"a stray word", "", "foo", 2, "", "nightvault: unexpected word foo" + refused},
      {"a \"/\" word the device does not know", "", "/bogus", 2, "", "nightvault: unexpected word /bogus" + refused},
      {"script without a file", "", "--script", 2, "", "nightvault: --script needs a file\n"},
      {"no display",
       noDisplay + " -u SDL_VIDEODRIVER",
       "",
       1,
       "",
       "nightvault: no display: DISPLAY and WAYLAND_DISPLAY are not set\n"},
      {"no display, SDL's dummy driver named", noDisplay, "", 1, "", std::nullopt},
      // The rest of the line is the value of "/resoultion".
      {"the device's options and their values",
       "",
       "/width 240 /height 320 /resoultion 1 foo --bogus",
       1,
       "",
       std::nullopt},
  };
  for (const auto& c : cases) {
    fs::remove_all(user());
    const nvtest::ProgramOutcome outcome = run(c.environment, c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.name << ": " << outcome.errors;
    EXPECT_TRUE(outcome.output.starts_with(c.output)) << c.name << ": " << outcome.output;
    EXPECT_EQ(outcome.errors, c.errors.value_or(outcome.errors)) << c.name;
    EXPECT_EQ(fs::exists(user()), !c.errors) << c.name;
    // Started, it goes as far as the data archive, which is missing.
    EXPECT_EQ(outcome.errors.find("\"game.dat\" is missing") != std::string::npos, !c.errors) << outcome.errors;
  }
}

// A display that does not open is named, SDL's reason after it; an empty
// SDL_VIDEODRIVER names no driver. There is no session bus: libdbus, asked by
// SDL for one, would try to start it on the missing display and keep a buffer
// that LeakSanitizer reports.
TEST_F(ProgramStartTest, ADisplayThatDoesNotOpenIsNamed) {
  for (const std::string driver : {"-u SDL_VIDEODRIVER", "SDL_VIDEODRIVER="}) {
    fs::remove_all(user());
    const nvtest::ProgramOutcome outcome =
        run("env -u WAYLAND_DISPLAY " + driver + " DBUS_SESSION_BUS_ADDRESS=disabled: DISPLAY=:8765", "");
    EXPECT_EQ(outcome.status, 1) << driver;
    EXPECT_EQ(outcome.errors.rfind("nightvault: no display: cannot open DISPLAY=:8765 (", 0), 0u) << outcome.errors;
    EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
    EXPECT_FALSE(fs::exists(user())) << driver;
  }
}

TEST_F(ProgramStartTest, TheUsageListsEveryOptionAndEveryDocumentedVariable) {
  const nvtest::ProgramOutcome outcome = run("", "--help");
  const std::vector<std::string> variables = documentedVariables();
  EXPECT_GE(variables.size(), 7u);
  std::vector<std::string> expected{"--script FILE",
                                    "/nofullscreen",
                                    "/width N",
                                    "/height N",
                                    "/resoultion V",
                                    "-h, --help",
                                    "-V, --version",
                                    "SDL_VIDEODRIVER"};
  expected.insert(expected.end(), variables.begin(), variables.end());
  for (const std::string& word : expected)
    EXPECT_NE(outcome.output.find("\n  " + word + " "), std::string::npos) << word << " in\n" << outcome.output;
  EXPECT_NE(outcome.output.find("$XDG_DATA_HOME/nightvault, else\n"), std::string::npos) << "the user folder";
  EXPECT_NE(outcome.output.find(" ~/.local/share/nightvault)"), std::string::npos) << "and its fall-back";
}

// A terminal 80 columns wide shows every line of the usage whole.
TEST_F(ProgramStartTest, TheUsageFitsEightyColumns) {
  std::istringstream lines(run("", "--help").output);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
