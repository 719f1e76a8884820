#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Golden.h"
#include "GoldenLogs.h"
#include "HeadlessGame.h"
#include "KeptState.h"
#include "ScenarioScripts.h"
#include "nvx/app/script/Script.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/windows/WindowId.h"
#include "nvx/src/world/Person.h"
#include "util/DVector.h"

namespace {

// The hidden code typed after a training, on a training's map, on a job's
// map, after a retry, in the windows of a busted job and after a game over,
// as a player types it into a text window: the job it picks starts with a
// stated difficulty, money and retries, saved so that the next start
// continues it; no game ends and no saved game is deleted.
// Past the last job it shows the game completed over the best results as
// they stand and leaves the saved game as it was.

using Fields = std::map<std::string, std::string>;

// From a map screen: the map menu's save, back to the main menu.
const std::string savedToMainMenu =
    "key F1\nuntil dialog=3 timeout=2s\nkey Down\nkey Down\nkey Return\nuntil dialog=22 timeout=5s\n";
// The hidden code's keys, typed into an open help text.
const std::string codeKeys = "key Up\nkey Up\nkey Down\nkey Down\nkey Left\nkey Right\nkey Left\nkey Right\n";
// From the main menu: its help text, and the hidden code typed into it.
const std::string codeInMainMenuHelp = "key Down\nkey Down\nkey Return\nuntil dialog=0 timeout=2s\n" + codeKeys;
// From job 1's map screen: Pip hired with a crowbar (3950), and the job
// menu's alarm plan bought (900).
std::string pipAndTheAlarmPlanBought() { return pipHired() + "key Left\nwait 2s\n" + alarmPlanBought(); }

struct CodeStart {
  const char* name;
  // Starts from the language screen, the game kept by a close after each;
  // the last one reaches the checkpoint "typing", types the code, then
  // reaches the checkpoint "started".
  std::vector<std::string> starts;
  Fields typing;
  Fields started;
};

// On Hard, job 1 busted with Pip arrested and retried until no retry is
// left, then job 2, whose run the leader starts alone: steered off the exit,
// he leaves with the van three steps before the police come, too far from
// it, and is arrested. The game is over, and its best results are left for
// the main menu.
std::string gameOverWithTheLeaderArrested() {
  return newGame(3) + driverScript("busted-job1") + driverScript("busted-rerun") + driverScript("busted-rerun") +
         driverScript("busted-rerun") + scriptUpTo(driverScript("busted-caught"), "leader-away") +
         "until left=3 timeout=900s\nkey Return\nuntil dialog=2 timeout=2s\nkey Return\n"
         "until dialog=36 timeout=60s\nwait 100ms\nkey Return\nuntil dialog=32 timeout=2s\nwait 100ms\nkey Return\n"
         "until state=4 timeout=5s\nwait 2s\nkey F1\nuntil dialog=22 timeout=5s\n";
}

// On job 1 on Normal, Pip hired with a crowbar: the run set out, the leader
// steered off the exit, and the van sent off three steps before the police
// come: the leader is arrested and the job busted, with two retries left.
std::string bustedWithARetryLeft() {
  return newGame(2) + pipHired() +
         "key Down\nwait 3s\nkey Left\nwait 2s\nkey Left\nwait 2s\nkey Up\nwait 2s\nkey Right\nwait 3s\nkey Return\n"
         "until state=1 timeout=5s\nwait 5s\nhold Down 1s\nwait 2s\nhold Right 1s\nwait 2s\nuntil left=3 timeout=900s\n"
         "key 5\nuntil dialog=2 timeout=2s\nkey Return\nuntil dialog=36 timeout=60s\nwait 100ms\n";
}

void PrintTo(const CodeStart& start, std::ostream* out) { *out << start.name; }

// A game as the code's job starts it: the crew let go.
Fields begun(const std::string& level, const std::string& difficulty, const std::string& money,
             const std::string& alarmFee, const std::string& retries = "3") {
  return {{"level", level},
          {"difficulty", difficulty},
          {"money", money},
          {"retries", retries},
          {"crew", ""},
          {"leader", "ttt"},
          {"jailed", ""},
          {"alarm-plan-fee", alarmFee}};
}

std::vector<CodeStart> codeStarts() {
  const std::string typing = "checkpoint typing\n";
  const std::string started = "wait 2s\ncheckpoint started\n";
  const Fields trainingOne = {{"level", "1"}, {"difficulty", "-1"}, {"money", "50"}};
  return {
      // The training kept by a close on its map, continued and saved from
      // its map menu: job 5 on the easiest difficulty with a new game's 4000.
      {"after-a-training",
       {driverScript("training-new"),
        mainMenuWithoutSound() + continueSavedGame() + typing + savedToMainMenu + codeInMainMenuHelp +
            "key 0\nkey 5\nuntil level=11 timeout=5s\nuntil state=3 timeout=5s\n" + started},
       trainingOne,
       begun("11", "0", "4000", "5000")},
      {"on-a-trainings-map",
       {driverScript("training-new") + typing + hiddenCodeJob(5) + started},
       trainingOne,
       begun("11", "0", "4000", "5000")},
      // Job 1 on Normal with 3050 left, then job 1 again: the crowbar and
      // the alarm plan given back.
      {"on-a-jobs-map",
       {newGame(2) + pipAndTheAlarmPlanBought() + typing + hiddenCodeJob(1) + started},
       {{"level", "7"},
        {"difficulty", "1"},
        {"money", "3050"},
        {"crew", "4:htt:0,0,0,0,0,0 "},
        {"alarm-plan-fee", "0"}},
       begun("7", "1", "4000", "900")},
      // Job 1 on Normal busted and retried, 2 retries left: job 5 with the
      // 3 a next level on Normal gives, the crowbar given back.
      {"after-a-retry-on-normal",
       {newGame(2) + driverScript("busted-job1") + scriptUpTo(driverScript("busted-rerun"), "retried") + typing +
        hiddenCodeJob(5) + started},
       {{"level", "7"}, {"difficulty", "1"}, {"money", "3950"}, {"retries", "2"}, {"jailed", ""}},
       begun("11", "1", "4000", "5000")},
      // Job 1 won, the code typed in its result window: the next job that
      // result settled is taken up as the level-end menu takes it, so job 5
      // starts with the pay-out, 3950 + 7000 - 700, and Pip's crowbar is no
      // longer his to give back.
      {"in-a-won-jobs-result-window",
       {newGame(2) + solution("job-01-corner-shop") + typing + codeKeys + "key 0\nkey 5\nuntil level=11 timeout=5s\n" +
        started},
       {{"level", "7"}, {"money", "10250"}, {"crew", "4:htt:0,0,0,0,0,0 "}},
       begun("11", "1", "10250", "5000")},
      // Job 1 busted with the leader arrested and a retry left, the code
      // typed in the busted window or in the retry notice after it: the
      // job as its run set out is left as the notice leaves it, retried,
      // so job 5 starts with the 4000 job 1 set out with and the crowbar
      // given back, Normal's 3 retries and nobody in jail.
      {"in-the-busted-window-with-a-retry-left",
       {bustedWithARetryLeft() + typing + codeKeys + "key 0\nkey 5\nuntil level=11 timeout=5s\n" + started},
       {{"level", "7"}, {"difficulty", "1"}, {"retries", "2"}, {"jailed", "0:0 "}},
       begun("11", "1", "4000", "5000")},
      {"in-the-retry-notice-after-a-bust",
       {bustedWithARetryLeft() + "key Return\nuntil dialog=35 timeout=5s\nwait 100ms\n" + typing + codeKeys +
        "key 0\nkey 5\nuntil level=11 timeout=5s\n" + started},
       {{"level", "7"}, {"difficulty", "1"}, {"retries", "2"}, {"jailed", "0:0 "}},
       begun("11", "1", "4000", "5000")},
      // The same busted job, the code's job 21 typed in the busted window:
      // the game's completion shown over it leaves the retry settled, so the
      // code's job 5, typed next from the main menu's help, takes it up.
      {"after-the-completion-over-a-bust",
       {bustedWithARetryLeft() + typing + codeKeys +
        "key 2\nkey 1\nuntil dialog=15 timeout=5s\nkey Return\nuntil state=4 timeout=5s\nkey F1\n"
        "until dialog=22 timeout=5s\n" +
        codeInMainMenuHelp + "key 0\nkey 5\nuntil level=11 timeout=5s\nuntil state=3 timeout=5s\n" + started},
       {{"level", "7"}, {"difficulty", "1"}, {"retries", "2"}, {"jailed", "0:0 "}},
       begun("11", "1", "4000", "5000")},
      // Job 20 on Hard with the money code's 1000000 won, which ended the
      // game, then retried from the level-end menu, which opens the game
      // again: the code keeps its difficulty, its money (the crowbars of
      // Pip and Tessa given back) and the retries left, 2.
      {"after-the-last-jobs-retry",
       {newGame(3) + moneyFromTheHelp() + hiddenCodeJob(20) + solution("job-20-national-museum") +
        "key Return\nuntil dialog=14 timeout=5s\nkey Down\nkey Return\nuntil dialog=35 timeout=5s\nkey Return\n"
        "until state=3 timeout=10s\nwait 3s\n" +
        typing + hiddenCodeJob(5) + started},
       {{"level", "26"}, {"difficulty", "2"}, {"money", "999900"}, {"retries", "2"}},
       begun("11", "2", "1000000", "5000", "2")},
      // The game over on Hard with Pip and the leader in jail is over like a
      // training: job 5 on the easiest difficulty with a new game's 4000, 3
      // retries and nobody in jail.
      {"after-a-game-over-with-the-leader-arrested",
       {gameOverWithTheLeaderArrested() + typing + codeInMainMenuHelp +
        "key 0\nkey 5\nuntil level=11 timeout=5s\nuntil state=3 timeout=5s\n" + started},
       {{"level", "8"}, {"difficulty", "2"}, {"retries", "0"}, {"jailed", "4:8 0:0 "}},
       begun("11", "0", "4000", "5000")},
  };
}

class HiddenCodeTest : public ::testing::TestWithParam<CodeStart> {};

TEST_P(HiddenCodeTest, TheJobStartsWithItsStatedDifficultyAndMoneyAndIsContinued) {
  const CodeStart& code = GetParam();
  HeadlessGame game(std::string("hidden-code-") + code.name);
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  game.setCheckpointHook([](const std::string&, wce::HWND) { return KeptState::now().line(); });
  HeadlessGame::Start typed;
  for (const std::string& script : code.starts) {
    typed = game.start(script, 900000);
    ASSERT_TRUE(playedThrough(typed));
  }
  const KeptState typing = KeptState::atCheckpoint(typed.log, "typing");
  ASSERT_FALSE(typing.fields.empty()) << wholeLog(typed);
  for (const auto& [field, value] : code.typing) ASSERT_EQ(typing.fields.at(field), value) << field;
  const KeptState started = KeptState::atCheckpoint(typed.log, "started");
  ASSERT_FALSE(started.fields.empty()) << wholeLog(typed);
  for (const auto& [field, value] : code.started) EXPECT_EQ(started.fields.at(field), value) << field;
  const size_t typedAt = typed.log.find("checkpoint typing\n");
  EXPECT_EQ(typed.log.find("record save1/1 deleted", typedAt), std::string::npos) << "no saved game deleted";
  EXPECT_EQ(typed.log.find("dialog 40 ", typedAt), std::string::npos) << "no training's end";

  const HeadlessGame::Start next = game.start(mainMenuWithoutSound() + continueSavedGame() + "checkpoint continued\n");
  ASSERT_TRUE(playedThrough(next));
  EXPECT_EQ(next.errors, "");
  const KeptState continued = KeptState::atCheckpoint(next.log, "continued");
  ASSERT_FALSE(continued.fields.empty()) << wholeLog(next);
  for (const auto& [field, value] : code.started) EXPECT_EQ(continued.fields.at(field), value) << field;
}

INSTANTIATE_TEST_SUITE_P(Starts, HiddenCodeTest, ::testing::ValuesIn(codeStarts()),
                         [](const auto& info) { return testNameOf(info.param.name); });

struct CodeCompletion {
  const char* name;
  // From job 1's map screen with no window open: up to the help text with
  // the code typed, its two digits to follow.
  std::string beforeTheDigits;
  Fields continued;
};

void PrintTo(const CodeCompletion& completion, std::ostream* out) { *out << completion.name; }

// On job 1 on Normal, Pip hired with a crowbar: at 3950 below the best
// results, and with the money code's 1000000 above all of them.
std::vector<CodeCompletion> codeCompletions() {
  const Fields pipOnJobOne = {{"level", "7"}, {"difficulty", "1"}, {"crew", "4:htt:0,0,0,0,0,0 "}};
  Fields below = pipOnJobOne;
  below["money"] = "3950";
  Fields above = pipOnJobOne;
  above["money"] = "1000000";
  return {
      {"below-the-best-results", pipHired() + driverScript("hidden-code"), below},
      {"with-money-that-would-enter-the-best-results",
       pipHired() + driverScript("hidden-code") + "key Down\nwait 500ms\n" + codeKeys,
       above},
  };
}

class HiddenCodePastTheLastJobTest : public ::testing::TestWithParam<CodeCompletion> {};

// Job 21: the game completed, the best results as they stand, and the main
// menu; the next start continues job 1 as its map stood.
TEST_P(HiddenCodePastTheLastJobTest, ShowsTheGameCompletedAndTheBestResultsAsTheyStandAndTheSavedGameIsContinued) {
  const CodeCompletion& code = GetParam();
  HeadlessGame game(std::string("hidden-code-completed-") + code.name);
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  game.setCheckpointHook([](const std::string&, wce::HWND) { return KeptState::now().line(); });
  const HeadlessGame::Start typed =
      game.start(newGame(2) + code.beforeTheDigits +
                 "key 2\nkey 1\nuntil dialog=15 timeout=5s\ncheckpoint completed\nkey Return\n"
                 "until state=4 timeout=5s\nkey F1\nuntil dialog=22 timeout=5s\n");
  ASSERT_TRUE(playedThrough(typed));
  EXPECT_NE(typed.log.find("dialog 15 title \"Gut gemacht\" body \"Jeder Auftrag ist erledigt. Du setzt dich reich zur "
                           "Ruhe.\""),
            std::string::npos)
      << wholeLog(typed);
  EXPECT_EQ(typed.log.find("record save1/1 deleted"), std::string::npos);
  EXPECT_EQ(typed.log.find("record winner/"), std::string::npos) << "the best results stand as they were";

  const HeadlessGame::Start next = game.start(mainMenuWithoutSound() + continueSavedGame() + "checkpoint continued\n");
  ASSERT_TRUE(playedThrough(next));
  const KeptState continued = KeptState::atCheckpoint(next.log, "continued");
  ASSERT_FALSE(continued.fields.empty()) << wholeLog(next);
  for (const auto& [field, value] : code.continued) EXPECT_EQ(continued.fields.at(field), value) << field;
}

INSTANTIATE_TEST_SUITE_P(Codes, HiddenCodePastTheLastJobTest, ::testing::ValuesIn(codeCompletions()),
                         [](const auto& info) { return testNameOf(info.param.name); });

// The hidden code at every window it can be typed in that the tree's
// scenarios open. The windows are read from the scenarios' scripts, played
// as the sitting, solution and busted tables play them: each window a step
// waits for ("until dialog=N"), at the first step that waits for it, kept
// when the golden logs show it as a text window (a body and no items), the
// only kind the code is typed in. There the code starts job 5 and the window
// is closed; the next start offers Continue, whose records the game's own
// reader takes, with nobody from a failed run in jail and the game as the
// code gave it.

struct PlayedScenario {
  std::string name;
  std::vector<std::string> before;  // the starts before it, from the language screen
  std::string script;               // from the language screen
};

std::vector<PlayedScenario> playedScenarios() {
  const std::string firstRun = driverScript("first-run");
  const std::vector<std::string> afterFirstRun = {firstRun};
  const std::vector<std::string> jobs = jobNames();
  const std::string busted = driverScript("busted-job1");
  const std::string rerun = driverScript("busted-rerun");
  const std::string caught = driverScript("busted-caught");
  std::vector<PlayedScenario> all = {
      {"first-run", {}, firstRun},
      {"training", afterFirstRun, trainingInARow()},
      {"job1", afterFirstRun, newGame(2) + solution(jobs[0]) + driverScript("next-job")},
      {"busted-retry", afterFirstRun, newGame(2) + busted + rerun},
      {"busted-bail", afterFirstRun, newGame(2) + busted + driverScript("busted-bail")},
      {"leader-caught-with-a-retry-left", afterFirstRun, newGame(3) + busted + scriptUpTo(caught, "caught")},
      {"busted-no-retries", afterFirstRun, newGame(3) + busted + rerun + rerun + rerun + caught},
  };
  for (size_t i = 1; i < jobs.size(); ++i) {
    const int job = static_cast<int>(i) + 1;
    const std::string tail = i + 1 < jobs.size() ? driverScript("next-job") : driverScript("game-completed");
    all.push_back({"job" + std::to_string(job), afterFirstRun, jobStart(job) + solution(jobs[i]) + tail});
  }
  return all;
}

// A window by the number its text starts with, as the golden logs name it
// ("22 title ...").
nvx::WindowId windowNumbered(const std::string& number) { return static_cast<nvx::WindowId>(std::stoi(number)); }
std::string numberOf(nvx::WindowId window) { return std::to_string(static_cast<int>(window)); }

// The windows the golden logs show with a body and no items.
std::set<nvx::WindowId> textWindows() {
  const std::string opened = "dialog ";
  std::set<nvx::WindowId> windows;
  for (const auto& file : std::filesystem::directory_iterator(goldenFolder()))
    for (const std::string& line : linesOf(contentOf(file.path())))
      if (line.rfind(opened, 0) == 0 && line.find(" body \"") != std::string::npos &&
          line.find(" items \"") == std::string::npos)
        windows.insert(windowNumbered(line.substr(opened.size())));
  return windows;
}

struct CodeWindow {
  nvx::WindowId window;
  std::string scenario;
  std::vector<std::string> before;
  std::string upTo;  // the scenario's script up to the step that waits for the window
};

void PrintTo(const CodeWindow& row, std::ostream* out) { *out << numberOf(row.window) << " in " << row.scenario; }

// The script's lines up to line `last` (from 1), that line included.
std::string linesUpTo(const std::string& script, int last) {
  std::string upTo;
  const std::vector<std::string> lines = linesOf(script);
  for (int line = 0; line < last; ++line) upTo += lines[static_cast<size_t>(line)] + "\n";
  return upTo;
}

std::vector<CodeWindow> codeWindows() {
  const std::set<nvx::WindowId> text = textWindows();
  std::set<nvx::WindowId> found;
  std::vector<CodeWindow> rows;
  for (const PlayedScenario& scenario : playedScenarios())
    for (const nvx::ScriptStep& step : nvx::parseScript(scenario.script)) {
      if (step.verb != nvx::ScriptVerb::Until || step.name != "dialog") continue;
      const auto window = static_cast<nvx::WindowId>(step.value);
      if (text.count(window) && found.insert(window).second)
        rows.push_back({window, scenario.name, scenario.before, linesUpTo(scenario.script, step.line)});
    }
  return rows;
}

// The ids of a kept state's jailed persons, "4:8 0:0 " as {4, 0}.
std::set<std::string> jailedIds(const std::string& jailed) {
  std::set<std::string> ids;
  std::istringstream entries(jailed);
  for (std::string entry; entries >> entry;) ids.insert(entry.substr(0, entry.find(':')));
  return ids;
}

class HiddenCodeAtEveryWindowTest : public ::testing::TestWithParam<CodeWindow> {};

TEST_P(HiddenCodeAtEveryWindowTest, TheJobStartsThereAndTheNextStartContinuesIt) {
  const CodeWindow& row = GetParam();
  HeadlessGame game("hidden-code-window-" + numberOf(row.window));
  for (const std::string& script : row.before) ASSERT_EQ(game.start(script).failure, "");
  // At the window: the window open, and whom the run set out with in jail.
  game.setCheckpointHook([](const std::string& name, wce::HWND) {
    if (name != "window" && name != "started" && name != "continued") return std::string();
    std::string line = KeptState::now().line();
    if (name != "window") return line;
    line += "\nopen " + numberOf(nvx::DialogWindow::dialogId) +
            (nvx::DialogWindow::dialogKind == nvx::DialogWindow::kindText ? " text" : " list");
    line += "\nset out with in jail";
    const qel::util::DVectorPtr& setOut = nvx::GameTables::jailedAtRunSetUp;
    for (int32_t i = 0; setOut && i < setOut->size(); ++i)
      line += " " + std::to_string(static_cast<const nvx::Person*>(setOut->elementAt(i))->id);
    return line;
  });
  const HeadlessGame::Start typed =
      game.start(row.upTo + "wait 100ms\ncheckpoint window\n" + codeKeys +
                     "key 0\nkey 5\nuntil level=11 timeout=5s\nuntil state=3 timeout=10s\n"
                     "wait 2s\ncheckpoint started\n",
                 900000);
  ASSERT_TRUE(playedThrough(typed));
  ASSERT_EQ(hookLineAt(typed.log, "window", "open ").value_or("none"), numberOf(row.window) + " text");
  const KeptState atWindow = KeptState::atCheckpoint(typed.log, "window");
  const KeptState started = KeptState::atCheckpoint(typed.log, "started");
  ASSERT_FALSE(started.fields.empty()) << wholeLog(typed);
  EXPECT_EQ(started.fields.at("level"), "11");

  const HeadlessGame::Start next = game.start(mainMenuWithoutSound() + continueSavedGame() + "checkpoint continued\n");
  ASSERT_TRUE(playedThrough(next)) << "Continue offered and its records read";
  EXPECT_EQ(next.errors, "");
  const KeptState continued = KeptState::atCheckpoint(next.log, "continued");
  ASSERT_FALSE(continued.fields.empty()) << wholeLog(next);
  for (const char* field : {"level", "difficulty", "money", "retries", "crew", "leader", "jailed"})
    EXPECT_EQ(continued.fields.at(field), started.fields.at(field)) << field << ", as the code gave it";
  const std::set<std::string> jailed = jailedIds(continued.fields.at("jailed"));
  EXPECT_EQ(jailed.count("0"), 0u) << "the leader in jail";
  // A failed run, or a run the level-end menu's retry takes back: only
  // whom it set out with stays in jail.
  if (atWindow.closeKeeps != "retry") return;
  std::set<std::string> setOut;
  std::istringstream ids(hookLineAt(typed.log, "window", "set out with in jail").value_or(""));
  for (std::string id; ids >> id;) setOut.insert(id);
  for (const std::string& id : jailed)
    EXPECT_EQ(setOut.count(id), 1u) << id << " in jail, arrested in the run taken back";
}

INSTANTIATE_TEST_SUITE_P(Windows, HiddenCodeAtEveryWindowTest, ::testing::ValuesIn(codeWindows()),
                         [](const auto& info) {
                           return "window_" + numberOf(info.param.window) + "_in_" + testNameOf(info.param.scenario);
                         });

}  // namespace
