#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "ProgramFolderFixture.h"
#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

class EscapedFailureTest : public nvtest::ProgramFolderFixture {};

// A failure that escapes the game ends the program as damaged data does, not
// as a success: the box and its line name what failed, and the status is 1.
// The demo data set without the picture of the game's font: the language
// screen of a first start cannot draw its names.
TEST_F(EscapedFailureTest, APictureMissingAtAFirstStartEndsTheProgramNamingTheFailure) {
  ASSERT_EQ(nvtest::buildDemoData(program(), root / "demodata.txt"), 0) << nvtest::readWhole(root / "demodata.txt");
  const std::string remove = "zip -q -d '" + (program() / "game.dat").string() + "' 240x320/game_0.png";
  ASSERT_EQ(std::system(remove.c_str()), 0);
  const nvtest::ProgramOutcome outcome = run();
  EXPECT_EQ(outcome.status, 1) << outcome.errors;
  EXPECT_EQ(outcome.errors, "nightvault: The game ended on an error it did not expect (NullPointer).\n");
}

}  // namespace
