#include <gtest/gtest.h>

#include "GoldenLogs.h"
#include "HeadlessGame.h"
#include "ScenarioScripts.h"

namespace {

const std::string siren = "sound start alarm\n";
const std::string result = "dialog 11 title \"Ergebnis\" body ";

// Job 1 in a new game at "Normal" with sound, up to Pip's plan at the till.
std::string jobOneTillPlanned() {
  return mainMenuWithSound() + newGameAt(2) + onJobOne() + solutionUpTo("job-01-corner-shop", "till-taken");
}

// Two runs of one level in one sitting: what the first run costs and raises
// is its own, and the retry starts as a fresh run does.
TEST(RunAfterRunTest, ALatePickUpCostsOnlyItsOwnRunAndTheSirenSoundsInEveryRun) {
  HeadlessGame game("late-pickup");
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  const HeadlessGame::Start start = game.start(jobOneTillPlanned() + driverScript("late-pickup"), 900000);
  EXPECT_TRUE(playedAsGolden("late-pickup", start));
  const std::string& log = start.log;
  const size_t firstSiren = log.find(siren);
  const size_t late =
      log.find(result + "\"Du hast 13 Prozent geholt. Beute $1500, dein Teil $1350 nach der späten Abholung.\"");
  const size_t retried = log.find("checkpoint retried");
  const size_t secondSiren = log.find(siren, retried);
  const size_t full = log.find(result + "\"Du hast 27 Prozent geholt. Beute $3000, dein Teil $2700.\"", retried);
  ASSERT_NE(firstSiren, std::string::npos) << "the siren near the police time";
  ASSERT_NE(late, std::string::npos) << "Pip fetched late costs half the cash of 3000";
  ASSERT_NE(retried, std::string::npos);
  EXPECT_LT(firstSiren, late);
  EXPECT_LT(late, retried);
  EXPECT_NE(secondSiren, std::string::npos) << "the retry's siren sounds again";
  EXPECT_NE(full, std::string::npos) << "nobody late in the retry: the whole cash, no late pick-up text";
  EXPECT_LT(secondSiren, full);
}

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
  ASSERT_TRUE(playedThrough(planned));
  ASSERT_NE(planned.log.find("record path/1: "), std::string::npos) << "closed while planning, the plan is kept";
  const auto kept = game.storedFiles({"path", "save1"});

  const HeadlessGame::Start closed =
      game.start(mainMenuWithoutSound() + continueSavedGame() + breakIn + "until step=60 timeout=60s\n");
  ASSERT_TRUE(playedThrough(closed));
  EXPECT_EQ(closed.log.find("record path"), std::string::npos) << wholeLog(closed);
  EXPECT_EQ(game.storedFiles({"path", "save1"}), kept);

  const HeadlessGame::Start paid =
      game.start(mainMenuWithoutSound() + continueSavedGame() + breakIn +
                     "until dialog=17 timeout=120s\nkey Return\nuntil dialog=11 timeout=30s\n",
                 900000);
  EXPECT_TRUE(playedThrough(paid));
  EXPECT_NE(paid.log.find(result + "\"Du hast 63 Prozent geholt. Beute $7000, dein Teil $6300.\""), std::string::npos)
      << wholeLog(paid);
}

}  // namespace
