#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GoldenLogs.h"
#include "HeadlessGame.h"
#include "KeptState.h"
#include "ScenarioScripts.h"

namespace {

// Every checkpoint of a scenario closed as a player closes the window, the
// game started again and continued: what it continues is what the close
// kept, field by field (KeptState names what the records keep and what not).
// Every saved game and level in progress the scenario writes is read back.
// The map screen's work and the plans are kept as they stand; a run as the
// van left it, at the last checkpoint before it; a run's result as it was
// settled when it was reached: the next level, or the retry; the end of a
// game leaves nothing to continue; the title menus keep what the game last
// kept. What the game's rules settle on the way (a pay-out, a retry, a bail,
// the alarm plan, a dismissal) is stated by the scenario, at the checkpoint
// where it shows.

// A field's value at a checkpoint as the rules give it; with `differs`, a
// value the field no longer has there.
struct Stated {
  std::string checkpoint;
  std::string field;
  std::string value;
  bool differs = false;
};

struct Scenario {
  std::string name;
  std::string script;  // from the language screen of a start after the first
  std::vector<Stated> stated = {};
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

std::string numbered(const std::string& script, int n) { return withCheckpointPrefix(script, std::to_string(n) + "-"); }

// A level's room objects as its level file places them ("object KIND X Y
// ... [loot KIND AMOUNT]"), as the kept state lists them: by column, then
// row, each as x,y: no planned opening or taking, the loot's amount.
std::string objectsAsPlaced(const std::string& level) {
  std::map<std::pair<int, int>, int> amounts;
  std::istringstream lines(contentOf(std::filesystem::path(NV_SOURCE_DIR) / "data/levels" / (level + ".txt")));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string verb, kind;
    int x = 0, y = 0;
    if (!(words >> verb >> kind >> x >> y) || verb != "object") continue;
    int& amount = amounts[{x, y}];
    for (std::string word; words >> word;)
      if (word == "loot") words >> kind >> amount;
  }
  std::string objects;
  for (const auto& [cell, amount] : amounts)
    objects += std::to_string(cell.first) + "," + std::to_string(cell.second) + ":0,0," + std::to_string(amount) + " ";
  return objects;
}

const std::string jobOne = "job-01-corner-shop";
const std::string jobOneObjects = objectsAsPlaced(jobOne);

// Job 1 from its map screen: Pip hired with a crowbar (50) and a mini
// charge (2000), who plans the walk of the busted scenario to the back
// office door (9, 6) and plants the charge there, which plans the door open
// with its blast; back on the map, Pip is dismissed.
std::string dismissal() {
  const std::string bustedWalk = driverScript("busted-job1");
  const std::string planning = "checkpoint planning\n";
  return solutionUpTo(jobOne, "bought") +
         "key Down\nwait 500ms\nkey Right\nwait 500ms\nkey Right\nwait 500ms\nkey Right\nwait 500ms\nkey Return\n"
         "wait 500ms\ncheckpoint charge-bought\nkey F1\nwait 2s\nkey Down\nwait 3s\nkey Return\nuntil state=1 "
         "timeout=5s\n"
         "wait 1s\n" +
         scriptUpTo(bustedWalk.substr(bustedWalk.find(planning) + planning.size()), "at-door") +
         "key Right\nuntil dialog=8 timeout=2s\nkey Down\nkey Return\nuntil state=1 timeout=2s\nwait 3s\n"
         "checkpoint charge-planted\nkey Return\nuntil dialog=2 timeout=2s\nkey Return\nuntil state=3 timeout=5s\n"
         "wait 2s\nkey Up\nwait 3s\nkey Return\nuntil dialog=2 timeout=2s\ncheckpoint pip-on-the-crew\nkey Down\n"
         "key Down\nkey Return\nuntil state=3 timeout=2s\nwait 1s\ncheckpoint dismissed\n";
}

// Job 1 from its map screen: the job menu's alarm plan bought, and the menu
// opened again.
const std::string alarmPlanBought =
    "key Return\nuntil dialog=6 timeout=2s\nkey Down\nkey Return\nuntil dialog=28 timeout=2s\n"
    "checkpoint alarm-plan-offered\nkey Return\nuntil state=3 timeout=2s\nwait 1s\ncheckpoint alarm-plan-bought\n"
    "key Return\nuntil dialog=6 timeout=2s\ncheckpoint job-menu-after-the-plan\nkey F2\nuntil state=3 timeout=2s\n"
    "wait 1s\n";

// Job 7's solution but for Brock's way back: he stays at the east safe with
// its 13 gold, and is arrested there when the police come; the next job.
std::string arrestWithLoot(const std::string& jobSeven) {
  return solutionUpTo(jobSeven, "east-safe-taken") +
         "key Return\nuntil dialog=2 timeout=2s\nkey Return\nuntil state=3 timeout=5s\nwait 2s\nkey Left\nwait 2s\n"
         "key Left\nwait 2s\nkey Up\nwait 2s\nkey Right\nwait 3s\ncheckpoint brock-left-behind\nkey Return\n"
         "until state=1 timeout=5s\nwait 2s\ncheckpoint run\nuntil dialog=11 timeout=400s\nwait 100ms\n"
         "checkpoint result\nkey Return\nuntil dialog=13 timeout=5s\nwait 100ms\ncheckpoint jail\nkey Return\n"
         "until dialog=14 timeout=5s\nwait 100ms\ncheckpoint level-end\nkey Return\nuntil level=14 timeout=5s\n"
         "until state=3 timeout=10s\nwait 3s\ncheckpoint next-map\n";
}

std::vector<Scenario> scenarios() {
  std::vector<Scenario> all = {{"training", trainingInARow()}};
  const std::vector<std::string> jobs = jobNames();
  for (size_t i = 0; i < jobs.size(); ++i) {
    const int job = static_cast<int>(i) + 1;
    const std::string tail = job < static_cast<int>(jobs.size()) ? driverScript("next-job") + "checkpoint next-job\n"
                                                                 : driverScript("game-completed");
    all.push_back({"job" + std::to_string(job), jobStart(job) + solution(jobs[i]) + tail});
  }
  // Training 5's jewel tip, the level's one offer, bought with the last 100
  // of its money: its price is gone, so the plan may take the jewels.
  all[0].stated = {{"t5-tip-offered", "money", "100"},
                   {"t5-tip-offered", "offers", "0 0 100 0 0 0 0 "},
                   {"t5-tip-bought", "money", "0"},
                   {"t5-tip-bought", "offers", "0 0 0 0 0 0 0 "}};
  // Job 1's pay-out: 4000 less the crowbar's 50, then the loot of the till
  // (3), the case (2) and the cabinet (2) at 1000 each, less Pip's share of
  // 10 percent: 3950 + 7000 - 700.
  all[1].stated = {{"result", "money", "10250"}};
  // Jobs in a row in one game: what one level leaves behind must not reach
  // the next one's records. Job 9 won with Pip, job 10 left at once, job 11's
  // locksmith hired and equipped; job 15 won with Tessa, then job 16's crew
  // equipped (the shop's cursor stands where the last job left it, so the
  // rest of their solutions would not play).
  const auto jobIn = [&](int job) {
    return withCheckpointPrefix(solution(jobs[static_cast<size_t>(job) - 1]), "job" + std::to_string(job) + "-");
  };
  const std::string leftAtOnce =
      "key Return\nuntil dialog=14 timeout=5s\nkey Return\nuntil level=16 timeout=5s\nuntil state=3 timeout=10s\n"
      "wait 3s\ncheckpoint job10-map\nkey Return\nuntil state=1 timeout=5s\nuntil step=2 timeout=20s\nkey 5\n"
      "until dialog=2 timeout=2s\ncheckpoint job10-leave\nkey Return\nuntil dialog=31 timeout=60s\n"
      "checkpoint job10-result\n";
  all.push_back({"jobs9-to-11",
                 jobStart(9) + jobIn(9) + leftAtOnce + driverScript("next-job") +
                     withCheckpointPrefix(solutionUpTo(jobs[10], "bought"), "job11-")});
  all.push_back({"jobs15-to-16",
                 jobStart(15) + jobIn(15) + driverScript("next-job") +
                     withCheckpointPrefix(solutionUpTo(jobs[15], "bought"), "job16-")});
  // The last job won ends the game; its retry opens the game again.
  const std::string retryChosen =
      "key Return\nuntil dialog=14 timeout=5s\ncheckpoint level-end\nkey Down\nkey Return\n"
      "until dialog=35 timeout=5s\ncheckpoint retry-notice\nkey Return\nuntil state=3 timeout=10s\n"
      "wait 3s\ncheckpoint retried\n";
  all.push_back({"job20-retried", jobStart(20) + solution(jobs.back()) + retryChosen});
  const std::string busted = driverScript("busted-job1");
  const std::string rerun = driverScript("busted-rerun");
  // Pip arrested empty-handed owes his bail of the crew table, 8 thousand.
  // A retry chosen from the level-end menu spends one retry (Normal counts
  // them) and sets out as the run did: 3950 after the crowbar, nobody
  // jailed, Pip on the crew with his crowbar and no bail owed.
  const Stated pipJailed{"jail", "jailed", "4:8 "};
  all.push_back({"busted-retry",
                 newGame(2) + busted + rerun,
                 {pipJailed,
                  {"retry", "retries", "2"},
                  {"retried", "retries", "2"},
                  {"retried", "money", "3950"},
                  {"retried", "jailed", ""},
                  {"retried", "crew", "4:htt:0,0,0,0,0,0 "},
                  {"rerun-level-end", "jailed", "4:8 "}}});
  all.push_back({"busted-no-retries",
                 newGame(3) + busted + numbered(rerun, 1) + numbered(rerun, 2) + numbered(rerun, 3) +
                     driverScript("busted-caught"),
                 {{"1-retried", "retries", "2"}, {"2-retried", "retries", "1"}, {"3-retried", "retries", "0"}}});
  // The bail of 8000 paid from the hidden code's 1000000: Pip, hired again,
  // owes none.
  all.push_back({"busted-bail",
                 newGame(2) + busted + driverScript("busted-bail"),
                 {pipJailed,
                  {"next-map", "jailed", "4:8 "},
                  {"paid", "money", "992000"},
                  {"paid", "jailed", ""},
                  {"pip-hired", "crew", "4:ttt:0,0,0,0,0,0 "}}});
  // The leader caught on job 2 at Schwer, whose retries carry over: the
  // settling spends one of the three, and the retry sets out again with
  // the money and the jailed the run had.
  all.push_back({"leader-caught-with-a-retry-left",
                 newGame(3) + busted + scriptUpTo(driverScript("busted-caught"), "caught") +
                     "key Return\nuntil dialog=35 timeout=5s\nwait 100ms\ncheckpoint caught-retry-notice\nkey Return\n"
                     "until state=3 timeout=10s\nwait 3s\ncheckpoint caught-retried\n",
                 {{"caught", "retries", "2"},
                  {"caught-retried", "level", "8"},
                  {"caught-retried", "retries", "2"},
                  {"caught-retried", "money", "3950"},
                  {"caught-retried", "jailed", "4:8 "}}});
  // The alarm plan bought for job 1's fee of 900: the boxes show from then
  // on, through the run and its retry.
  all.push_back({"alarm-plan",
                 newGame(2) + alarmPlanBought + busted + rerun,
                 {{"alarm-plan-bought", "money", "3100"},
                  {"alarm-plan-bought", "alarm-plan-fee", "0"},
                  {"job-menu-after-the-plan", "money", "3100"},
                  {"retried", "money", "3050"},
                  {"retried", "alarm-plan-fee", "0"}}});
  // Dismissing Pip undoes his plan: the charge he planted and the door its
  // blast was to open; his tools are sold back at their prices.
  all.push_back({"dismissal",
                 newGame(2) + dismissal(),
                 {{"charge-bought", "money", "1950"},
                  {"charge-planted", "bombs", "", true},
                  {"charge-planted", "stamps", jobOneObjects, true},
                  {"dismissed", "money", "4000"},
                  {"dismissed", "crew", ""},
                  {"dismissed", "plans", "1:| 2:| 3:| 4:| "},
                  {"dismissed", "bombs", ""},
                  {"dismissed", "stamps", jobOneObjects}}});
  // Brock arrested with the east safe's 13 gold owes its worth, 13
  // thousand, above his bail of the crew table (10), on the next job too.
  // The gold goes with him, and he takes no share: 880 after the tools, then
  // the west safe's 14 gold and Milo's 13 of cash and watches at 1000 each,
  // less Milo's 20 and Tessa's 15 percent: 880 + 27000 - 5400 - 4050.
  all.push_back({"arrest-with-loot",
                 jobStart(7) + arrestWithLoot(jobs[6]),
                 {{"brock-left-behind", "money", "880"},
                  {"result", "money", "18430"},
                  {"jail", "jailed", "3:13 "},
                  {"next-map", "money", "18430"},
                  {"next-map", "jailed", "3:13 "}}});
  // A sitting: job 1 kept from the map menu, the title menus, continued in
  // the same sitting, a new game over it won, and its retry chosen.
  const std::string toMainMenu =
      "key F1\nuntil dialog=3 timeout=2s\nkey Down\nkey Down\nkey Return\nuntil dialog=22 timeout=5s\n";
  all.push_back({"sitting",
                 newGame(2) + pipHired() + "checkpoint hired\n" + toMainMenu +
                     "checkpoint main-menu\nkey Down\nkey Down\nkey Down\nkey Down\nkey Return\n"
                     "until dialog=45 timeout=2s\nkey Return\nuntil state=4 timeout=2s\ncheckpoint best-results\n"
                     "key F1\nuntil dialog=22 timeout=2s\nkey Down\nkey Return\nuntil dialog=4 timeout=2s\n"
                     "checkpoint options\nkey F1\nuntil dialog=22 timeout=2s\n" +
                     continueSavedGame() + "checkpoint continued-in-the-sitting\n" + toMainMenu +
                     "key Return\nuntil dialog=27 timeout=2s\nkey Down\n" + newGameAt(2) + onJobOne() +
                     "checkpoint new-game\n" + withCheckpointPrefix(solution(jobOne), "again-") + retryChosen});
  return all;
}

// A checkpoint's state and what a close there should leave to continue.
struct Checkpoint {
  std::string name;
  KeptState state;
};

std::vector<Checkpoint> checkpointsOf(const std::string& log) {
  std::vector<Checkpoint> found;
  std::istringstream lines(log);
  std::string previous;
  for (std::string line; std::getline(lines, line); previous = line)
    if (line.rfind("kept ", 0) == 0 && previous.rfind("checkpoint ", 0) == 0)
      found.push_back({previous.substr(std::string("checkpoint ").size()), KeptState::parse(line)});
  return found;
}

// What a Continue should bring back: nothing, or these fields.
struct Expected {
  bool continued = false;
  KeptState state;
  // A level the records have not begun: only the fields the game carries
  // into it are compared (KeptState::ofTheGame); in the training, whose
  // levels take their money from the level table, not the money either.
  bool notBegun = false;

  bool compares(const std::string& field) const {
    if (!notBegun) return true;
    return KeptState::ofTheGame(field) && !(field == "money" && state.fields.at("difficulty") == "-1");
  }
};

// The next level as a run's result settles it: the money, the jailed and
// the difficulty carried on, the crew, pockets and plans empty, the retries
// refilled but on the hardest setting.
KeptState nextLevelOf(const KeptState& result) {
  KeptState next = result;
  auto& f = next.fields;
  f["level"] = std::to_string(std::stoi(f["level"]) + 1);
  if (std::stoi(f["difficulty"]) < 2) f["retries"] = "3";
  f["crew"] = "";
  f["leader"] = "ttt";
  f["plans"] = "1:| 2:| 3:| 4:| ";
  return next;
}

class RoundTripTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(RoundTripTest, EachCloseIsContinuedAsItWasKept) {
  const Scenario& scenario = GetParam();
  HeadlessGame game("round-trip-" + scenario.name);
  ASSERT_TRUE(playedThrough(game.start(driverScript("first-run"))));
  const std::filesystem::path closed = game.user().parent_path() / "closed";
  game.setCheckpointHook([](const std::string&, wce::HWND) { return KeptState::now().line(); });
  game.closeCopiesAtCheckpoints(closed);
  const HeadlessGame::Start played = game.start(scenario.script, 900000);
  ASSERT_TRUE(playedThrough(played));
  EXPECT_EQ(played.errors, "") << "nothing refused, nothing failed";
  game.closeCopiesAtCheckpoints({});

  const std::vector<Checkpoint> checkpoints = checkpointsOf(played.log);
  ASSERT_FALSE(checkpoints.empty());
  for (const Stated& stated : scenario.stated) {
    SCOPED_TRACE("stated at " + stated.checkpoint);
    const auto at = std::find_if(
        checkpoints.begin(), checkpoints.end(), [&](const Checkpoint& c) { return c.name == stated.checkpoint; });
    ASSERT_NE(at, checkpoints.end()) << "no such checkpoint";
    const std::string& value = at->state.fields.at(stated.field);
    if (stated.differs)
      EXPECT_NE(value, stated.value) << stated.field;
    else
      EXPECT_EQ(value, stated.value) << stated.field;
  }
  Expected carried;
  std::optional<KeptState> departure;
  for (const Checkpoint& at : checkpoints) {
    SCOPED_TRACE("closed at " + at.name + ", keeping " + at.state.closeKeeps);
    const std::string& keeps = at.state.closeKeeps;
    Expected expected = carried;
    if (keeps == "none") {
      expected = {};
    } else if (keeps == "plan") {
      expected = {true, at.state};
      departure = at.state;
    } else if (keeps == "run" || keeps == "retry") {
      ASSERT_TRUE(departure) << "no checkpoint before the van left";
      expected = {true, *departure};
      if (keeps == "retry") expected.state.fields["retries"] = at.state.fields.at("retries");
    } else if (keeps == "next") {
      expected = {true, nextLevelOf(at.state), true};
    }
    carried = expected;

    ASSERT_TRUE(std::filesystem::exists(closed / at.name)) << "the copy closing there did not end";
    const std::string menu = mainMenuWithoutSound();
    const HeadlessGame::Start next =
        game.startOn(closed / at.name,
                     menu + (expected.continued ? continueSavedGame() + "checkpoint continued\n"
                                                : "key Return\nuntil dialog=37 timeout=2s\n"));
    ASSERT_TRUE(playedThrough(next));
    EXPECT_EQ(next.errors, "") << "every record the close left is read";
    if (!expected.continued) continue;
    const std::vector<Checkpoint> continued = checkpointsOf(next.log);
    ASSERT_EQ(continued.size(), 1u) << wholeLog(next);
    for (const auto& [field, value] : expected.state.fields) {
      if (!expected.compares(field)) continue;
      EXPECT_EQ(continued[0].state.fields.at(field), value) << field;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, RoundTripTest, ::testing::ValuesIn(scenarios()),
                         [](const auto& info) { return testNameOf(info.param.name); });

}  // namespace
