#include <gtest/gtest.h>

#include "Golden.h"
#include "HeadlessGame.h"
#include "ScenarioScripts.h"

namespace {

const std::string result = "dialog 11 title \"Ergebnis\" body ";

// From job 1's map screen to its break-in place, and the run started.
const std::string breakIn = R"(key Left
wait 2s
key Left
wait 2s
key Up
wait 2s
key Right
wait 3s
key Return
until state=1 timeout=5s
)";

// Job 1 planned by its solution and the window closed on the map screen;
// continued, its run started and the window closed while Pip works the till
// and the case: the level in progress stays as planned, and continued once
// more, the run pays what the plan takes, the loot counted once.
TEST(RunAfterRunTest, AWindowClosedDuringARunKeepsTheLevelInProgressPlannedBeforeIt) {
  HeadlessGame game("closed-mid-run");
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  const HeadlessGame::Start planned =
      game.start(newGame(2) + solutionUpTo("job-01-corner-shop", "plan-done") +
                 "key Return\nuntil dialog=2 timeout=2s\nkey Return\nuntil state=3 timeout=5s\nwait 2s\n");
  ASSERT_EQ(planned.failure, "") << planned.log;
  ASSERT_NE(planned.log.find("record path/1: "), std::string::npos) << "closed while planning, the plan is kept";
  const auto kept = game.storedFiles({"path", "save1"});

  const HeadlessGame::Start closed =
      game.start(mainMenuWithoutSound() + continueSavedGame() + breakIn + "until step=60 timeout=60s\n");
  ASSERT_EQ(closed.failure, "") << closed.log;
  EXPECT_EQ(closed.log.find("record path"), std::string::npos) << closed.log;
  EXPECT_EQ(game.storedFiles({"path", "save1"}), kept);

  const HeadlessGame::Start paid =
      game.start(mainMenuWithoutSound() + continueSavedGame() + breakIn +
                     "until dialog=17 timeout=120s\nkey Return\nuntil dialog=11 timeout=30s\n",
                 900000);
  EXPECT_EQ(paid.failure, "") << paid.log;
  EXPECT_NE(paid.log.find(result + "\"Du hast 63 Prozent geholt. Beute 7000, dein Teil 6300.\""), std::string::npos)
      << paid.log;
}

}  // namespace
