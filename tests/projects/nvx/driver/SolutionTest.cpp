/*
 * Plays the stored solution of each of the twenty jobs in a headless game and checks the resulting
 * log. It must match the golden log, enter the job's level, show the result window, and record
 * more money during the last run than before it. One HeadlessGame serves both starts, so the
 * first-run script must play through before the job's start is judged.
 */
#include <gtest/gtest.h>
#include <vector>

#include "GoldenLogs.h"
#include "HeadlessGame.h"
#include "ScenarioScripts.h"

namespace {

class JobSolutionTest : public testing::TestWithParam<int> {};

TEST_P(JobSolutionTest, TheSolutionEndsInAPayOut) {
  const int job = GetParam();
  // Jobs count from 1 and names from index 0, so job 1 takes jobNames()[0].
  const std::string name = jobNames().at(static_cast<std::size_t>(job - 1));
  const std::filesystem::path file = solutionFile(name);
  ASSERT_TRUE(std::filesystem::exists(file)) << "every job has a solution: " << file;
  HeadlessGame game(name);
  ASSERT_TRUE(playedThrough(game.start(driverScript("first-run"))));
  const HeadlessGame::Start start = game.start(jobStart(job) + solution(name), 900000);
  ASSERT_TRUE(playedAsGolden(name, start));
  // Levels are numbered six above jobs: job 1 is level 7 and job 20 is level 26.
  EXPECT_NE(start.log.find("level " + std::to_string(job + 6)), std::string::npos) << "the hidden code starts the job";
  const size_t payOut = start.log.find("dialog 11 title \"Ergebnis\"");
  ASSERT_NE(payOut, std::string::npos) << "the break-in's result shows its loot";
  // The share comes in while the run ends, after the last entry into the level.
  const size_t run = start.log.rfind("\nstate 1\n", payOut);
  ASSERT_NE(run, std::string::npos);
  // Splitting the money lines at the run's start makes before.back() the balance going into the
  // run and paid.back() the last balance the run logged up to the payout window.
  const std::vector<int> before = moneyLines(start.log.substr(0, run));
  const std::vector<int> paid = moneyLines(start.log.substr(run, payOut - run));
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(paid.empty()) << "no money came in";
  EXPECT_GT(paid.back(), before.back());
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobSolutionTest, testing::Range(1, 21),
                         [](const testing::TestParamInfo<int>& info) { return "job" + std::to_string(info.param); });

}  // namespace
