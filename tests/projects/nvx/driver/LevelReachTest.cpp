#include <gtest/gtest.h>
#include <set>

#include "HeadlessGame.h"
#include "ScenarioScripts.h"

namespace {

// A scenario notes for its test the levels it plays and the steps of script
// files it plays in them: none of the steps to a new game, written in the
// test, nor of busted-job1.txt's on the city map and in the shop (lines 7 to
// 25), then job 1's level play from the Return that enters it (line 26) to
// the checkpoint at the door (line 52).
TEST(LevelReachTest, AScenarioNotesTheLevelsItPlaysAndTheFilesStepsPlayedInThem) {
  HeadlessGame game("level-reach");
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  ASSERT_EQ(game.start(newGame(2) + scriptUpTo(driverScript("busted-job1"), "at-door")).failure, "");
  const std::string name = "LevelReachTest.AScenarioNotesTheLevelsItPlaysAndTheFilesStepsPlayedInThem";
  const std::vector<std::string> noted =
      linesOf(contentOf(std::string(NV_TEST_BINARY_DIR) + "/reach/" + name + ".txt"));
  ASSERT_FALSE(noted.empty());
  EXPECT_EQ(noted.front(), name);
  std::set<std::string> expected = {"level 7"};
  for (int line = 26; line <= 52; ++line)
    expected.insert("step 7 tests/projects/nvx/driver/scripts/busted-job1.txt:" + std::to_string(line));
  EXPECT_EQ(std::set<std::string>(noted.begin() + 1, noted.end()), expected);
}

}  // namespace
