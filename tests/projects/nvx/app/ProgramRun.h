#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "tests/support/TempFolder.h"

namespace nvtest {

// A script from the first start to the main menu: English on the language
// screen, sound on, the first-run information closed.
inline constexpr const char* firstStartToMainMenu = R"(
until state=5 timeout=30s
key Return
until dialog=48 timeout=60s
key F1
until dialog=21 timeout=10s
key F1
until dialog=22 timeout=10s
wait 500ms
)";

struct ProgramOutcome {
  int status = -1;  // the exit status; -1 when it did not exit
  std::string output;
  std::string errors;
};

// The nightvault executable (or a copy of it) on a program and a user folder
// with no window (SDL's dummy drivers), `environment` ("NAME='value' ...";
// "env -u NAME" takes one away) added, given `arguments`, for at most a
// minute; its standard output and error go through files in `scratch`.
inline ProgramOutcome runProgram(const std::filesystem::path& program, const std::filesystem::path& user,
                                 const std::filesystem::path& scratch, const std::string& environment = "",
                                 const std::string& arguments = "",
                                 const std::filesystem::path& executable = NV_NIGHTVAULT) {
  const std::filesystem::path output = scratch / "output.txt", errors = scratch / "errors.txt";
  const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy NIGHTVAULT_PROGRAM_DIR='" +
                              program.string() + "' NIGHTVAULT_USER_DIR='" + user.string() + "' " + environment +
                              " timeout 60 '" + executable.string() + "' " + arguments + " > '" + output.string() +
                              "' 2> '" + errors.string() + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWhole(output), readWhole(errors)};
}

// Builds the demo data set into `folder` with nv-demodata, its output going
// to `log`; the tool's exit status.
inline int buildDemoData(const std::filesystem::path& folder, const std::filesystem::path& log) {
  const std::string build =
      "'" NV_DEMODATA "' '" NV_SOURCE_DIR "/data' '" + folder.string() + "' > '" + log.string() + "' 2>&1";
  return std::system(build.c_str());
}

}  // namespace nvtest
