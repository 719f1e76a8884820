#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "ChildProcess.h"
#include "ProgramFolderFixture.h"
#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

class EscapedFailureTest : public nvtest::ProgramFolderFixture {};

// A failure that escapes the game ends the program as damaged data does, not
// as a success: the engine shuts down as a close does, which on the map keeps
// the level in progress and writes nothing else, the box and its line name
// what failed, and the status is 1. The failure is a C++ exception thrown
// from SDL's look at the events (fault/PollFault.cpp, loaded into the
// program) once a first start has reached the training's map.
TEST_F(EscapedFailureTest, AFailureOnTheMapEndsTheProgramNamingItAndKeepsWhatACloseKeeps) {
  ASSERT_EQ(nvtest::buildDemoData(program(), root / "demodata.txt"), 0) << nvtest::readWhole(root / "demodata.txt");
  const fs::path script = root / "map.txt", fault = root / "fault", output = root / "output.txt";
  std::ofstream(script) << nvtest::firstStartToMainMenu
                        << "key Return\nuntil dialog=37 timeout=10s\nkey Return\nuntil dialog=41 timeout=10s\n"
                           "key F1\nuntil state=3 timeout=10s\nwait 1s\ncheckpoint map\nwait 30s\n";
  nvtest::ChildProcess game({NV_NIGHTVAULT, "--script", script.string()},
                            {"SDL_VIDEODRIVER=dummy",
                             "SDL_AUDIODRIVER=dummy",
                             "NIGHTVAULT_PROGRAM_DIR=" + program().string(),
                             "NIGHTVAULT_USER_DIR=" + user().string(),
                             "LD_PRELOAD=" NV_POLL_FAULT,
                             "NV_TEST_FAULT_FILE=" + fault.string()},
                            output);
  const std::string atTheMap = "nightvault: script at map\n";
  ASSERT_TRUE(nvtest::waitForOutput(output, {atTheMap}, std::chrono::seconds(60))) << nvtest::readWhole(output);
  const fs::path registry = user() / "registry";
  const std::string levelInProgress = "HKEY_CURRENT_USER/k.software/k.palewinds/k.nvx/k.path/v.1";
  const std::map<std::string, std::string> beforeTheFailure = nvtest::filesUnder(registry);
  ASSERT_EQ(beforeTheFailure.count(levelInProgress), 0u) << "kept by the close alone";
  std::ofstream(fault).close();

  EXPECT_EQ(game.exitStatus(std::chrono::seconds(30)), 1);
  EXPECT_EQ(nvtest::readWhole(output),
            atTheMap + "nightvault: The game ended on an error it did not expect (test fault).\n");
  std::map<std::string, std::string> kept = nvtest::filesUnder(registry);
  EXPECT_EQ(kept.erase(levelInProgress), 1u) << "the level in progress is kept";
  EXPECT_EQ(kept, beforeTheFailure);
}

}  // namespace
