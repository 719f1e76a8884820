#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GoldenLogs.h"
#include "HeadlessGame.h"
#include "ScenarioScripts.h"

namespace {

// A sitting closed at one of its points as a player closes the window, and
// the game started again: what Continue shows then, and that a new game
// opens as it does after a fresh start. An outcome is settled when the game
// reaches it, so the close only keeps the map screen's work and the plans:
// it never plays on. The new game is begun in the process that continued
// the saved game, or, in the rows that end a game and begin a new one in
// the same sitting, in the sitting's own.

const char* const jobOne = "job-01-corner-shop";

// From the main menu with a game saved: "Weiter" refused for a new game,
// the main menu as it is when nothing is saved.
const std::string continueRefused = "key Return\nuntil dialog=27 timeout=2s\nkey Down\n";
// From the main menu with a game saved: a new game over it at the
// difficulty window's row.
std::string newGameOverSaved(int difficultyRow) { return continueRefused + newGameAt(difficultyRow); }
// From the main menu with a game saved: a new game asked for, and the
// difficulty window left with its back key.
const std::string newGameAbandoned =
    continueRefused + "key Return\nuntil dialog=37 timeout=2s\nkey F2\nuntil dialog=22 timeout=2s\n";

// From a map screen with no window open: the map menu keeps the plan and
// leads to the main menu.
const std::string toMainMenu =
    "key F1\nuntil dialog=3 timeout=2s\nkey Down\nkey Down\nkey Return\nuntil dialog=22 timeout=5s\n";

// Job 1 from its map screen: Pip's plan done, still planning.
std::string planned() { return solutionUpTo(jobOne, "plan-done"); }
const std::string backToMap = "key Return\nuntil dialog=2 timeout=2s\nkey Return\nuntil state=3 timeout=5s\nwait 2s\n";
// Job 1 planned and the window closed on its map screen.
std::string planKept() { return newGame(2) + planned() + backToMap; }
// Job 1 won (6300 paid, 10250 in all), its result window open.
std::string jobOneWon() { return newGame(2) + solution(jobOne); }
const std::string levelEndMenu = "key Return\nuntil dialog=14 timeout=5s\n";
const std::string retryChosen = "key Down\nkey Return\nuntil dialog=35 timeout=5s\n";
// Job 1 busted on the setting "Normal": Pip is arrested in the run, which
// takes nothing; its result, jail notice and level-end menu follow.
std::string jobOneBusted(const std::string& upTo) { return newGame(2) + scriptUpTo(driverScript("busted-job1"), upTo); }
// Job 2 after job 1: Tessa and Pip hired with a crowbar each (10150 left).
std::string jobTwoHired() {
  return driverScript("next-job") + solutionUpTo("job-02-insurance-office", "pip-bought") + "key F1\nwait 2s\n";
}

// From job 1's map screen with the cursor on the job menu: the break-in
// started, and the run on to its result.
const std::string breakIn =
    "key Left\nwait 2s\nkey Up\nwait 2s\nkey Right\nwait 3s\nkey Return\nuntil state=1 timeout=5s\n";
const std::string runToResult = breakIn + "until dialog=17 timeout=120s\nkey Return\nuntil dialog=11 timeout=30s\n";

// Job 1 caught on the hardest setting until no retries are left; then the
// game-over window, or the whole game over back to the main menu.
std::string bustedThrice() {
  return newGame(3) + driverScript("busted-job1") + driverScript("busted-rerun") + driverScript("busted-rerun") +
         driverScript("busted-rerun");
}
std::string gameOver() { return bustedThrice() + scriptUpTo(driverScript("busted-caught"), "game-over"); }
std::string gameOverToMenu() {
  return bustedThrice() + driverScript("busted-caught") + "key F1\nuntil dialog=22 timeout=5s\n";
}
// On the hardest setting, job 1 busted once and its next job taken, whose
// run ends with the leader caught: a retry is left to spend.
std::string leaderCaughtWithRetriesLeft() {
  return newGame(3) + driverScript("busted-job1") + scriptUpTo(driverScript("busted-caught"), "caught");
}
// Job 20 won, its result window open; the level-end menu's next job
// completes the game.
std::string jobTwentyWon() { return jobStart(20) + solution("job-20-national-museum"); }
std::string gameCompleted(const std::string& upTo) { return scriptUpTo(driverScript("game-completed"), upTo); }

// What Continue shows: the level and the money; Pip's or Tessa's window
// from the map's job menu; the plan run to its pay-out.
std::string at(int level, int money) {
  return "until level=" + std::to_string(level) + " timeout=100ms\nuntil money=" + std::to_string(money) +
         " timeout=100ms\n";
}
std::string retries(int left) { return "until retries=" + std::to_string(left) + " timeout=100ms\n"; }
const std::string pipsWindow = "key Right\nwait 2s\nkey Up\nwait 3s\nkey Return\nuntil dialog=2 timeout=2s\n";
// From the map screen's job menu: the jail's list of bails.
const std::string jailList = "key Return\nuntil dialog=6 timeout=2s\nkey Return\nuntil dialog=29 timeout=2s\n";
const std::string pipJailed = "dialog 29 title \"Gefängnis\" items \"Pip: $8000\"";
const std::string tessasWindow = "key Up\nwait 3s\nkey Return\nuntil dialog=2 timeout=2s\n";
const std::string pipOnTheCrew = "dialog 2 title \"Pip\" items \"Ausrüsten\" | \"Details\" | \"Entlassen\"";
const std::string tessaOnTheCrew = "dialog 2 title \"Tessa\" items \"Ausrüsten\" | \"Details\" | \"Entlassen\"";
const std::string planPaid = "Beute $7000, dein Teil $6300.";
const std::string planKeptShown = at(7, 3950) + runToResult;
// Where the new game of a sitting stands: the first job with Pip hired.
const std::string jobOneHiredShown = at(7, 3950) + pipsWindow;

// A new game's map screen as a fresh start opens it: no place's hint
// pending, the cursor on the job menu; the first level's solution then
// hires Pip and buys what the shop's cursor stands on, the crowbar.
const std::string opensOnTheJobMenu =
    "until hint=0 timeout=100ms\nkey Return\nuntil dialog=6 timeout=2s\nkey F2\nuntil state=3 timeout=2s\nwait "
    "1s\n";

enum class NewGame { job, training };

int difficultyRow(NewGame kind) { return kind == NewGame::job ? 2 : 0; }

// From the difficulty chosen to the first level's map screen with Pip hired.
std::string newGameProbe(NewGame kind) {
  if (kind == NewGame::job) return onJobOne() + opensOnTheJobMenu + pipHired();
  return "until level=1 timeout=5s\nuntil dialog=41 timeout=5s\nkey F1\nuntil state=3 timeout=2s\nwait 2s\n" +
         opensOnTheJobMenu + solutionUpTo("training-1", "t1-bought") + "key F1\nwait 2s\n";
}

struct Sitting {
  std::string name;
  std::vector<std::string> before;  // the starts before it, from the language screen
  std::string script;               // from the language screen; the window is closed at its end
  std::vector<std::string> kept;    // stores the sitting leaves byte for byte as they were
  std::string continued;            // after "Weiter" on the next start; empty: nothing is offered
  std::vector<std::string> shown;   // lines that start's log holds
  NewGame newGame;                  // compared with a fresh start's
  bool newGameInSitting;            // the script ends with it; else it opens after a Continue
  bool resultEntered = false;       // the best results hold the sitting's money
};

std::vector<Sitting> sittings() {
  const std::vector<std::string> both = {"save1", "path"};
  const NewGame job = NewGame::job;
  const NewGame training = NewGame::training;
  const std::string menu = mainMenuWithoutSound();
  const std::string trainingOne = driverScript("training-new");
  return {
      // Closed in the title menus: a kept plan stays as it was.
      {"main-menu", {}, menu, both, "", {}, job, false},
      {"main-menu-with-a-kept-plan", {planKept()}, menu, both, planKeptShown, {planPaid}, job, false},
      {"options-with-a-kept-plan",
       {planKept()},
       menu + "key Down\nkey Return\nuntil dialog=4 timeout=2s\n",
       both,
       planKeptShown,
       {planPaid},
       job,
       false},
      {"best-results-with-a-kept-plan",
       {planKept()},
       menu + "key Down\nkey Down\nkey Down\nkey Down\nkey Return\nuntil dialog=45 timeout=2s\nkey Return\nuntil "
              "state=4 timeout=2s\n",
       both,
       planKeptShown,
       {planPaid},
       job,
       false},
      // Closed in a game: the map screen's work and the plans are kept, a
      // run is not, and a won job keeps its win as the next job does.
      {"map-before-a-run", {}, newGame(2) + pipHired(), {}, jobOneHiredShown, {pipOnTheCrew}, job, false},
      {"map-after-a-run",
       {},
       jobOneWon() + jobTwoHired(),
       {},
       at(8, 10150) + tessasWindow,
       {tessaOnTheCrew},
       job,
       false},
      {"planning", {}, newGame(2) + planned(), {}, planKeptShown, {planPaid}, job, false},
      {"run",
       {planKept()},
       menu + continueSavedGame() + breakIn + "until step=60 timeout=60s\n",
       both,
       planKeptShown,
       {planPaid},
       job,
       false},
      // The level as the van left it, kept or not before.
      {"first-run",
       {},
       newGame(2) + planned() + backToMap + breakIn + "until step=60 timeout=60s\n",
       {},
       planKeptShown,
       {planPaid},
       job,
       false},
      {"result-window-of-a-won-job", {}, jobOneWon(), {}, at(8, 10250), {}, job, false},
      {"level-end-menu-of-a-won-job", {}, jobOneWon() + levelEndMenu, {}, at(8, 10250), {}, job, false},
      {"result-window-of-a-reached-training-goal",
       {},
       trainingOne + solution("training-1"),
       {},
       at(2, 50),
       {},
       training,
       false},
      // The retry counts once it is chosen: the job again as its run set out.
      {"retry-notice",
       {planKept()},
       menu + continueSavedGame() + runToResult + levelEndMenu + retryChosen,
       {},
       at(7, 3950) + retries(2) + runToResult,
       {planPaid},
       job,
       false},
      // A run that takes nothing keeps its arrests: the next job with Pip in
      // jail, his bail 8000, as the level-end menu's next job has it.
      {"result-window-of-a-bust", {}, jobOneBusted("result"), {}, at(8, 3950) + jailList, {pipJailed}, job, false},
      {"jail-notice-of-a-bust", {}, jobOneBusted("jail"), {}, at(8, 3950) + jailList, {pipJailed}, job, false},
      {"level-end-menu-of-a-bust", {}, jobOneBusted("level-end"), {}, at(8, 3950) + jailList, {pipJailed}, job, false},
      // The leader caught spends a retry, or with none left ends the game.
      {"leader-caught-with-a-retry-left",
       {},
       leaderCaughtWithRetriesLeft(),
       {},
       at(8, 3950) + retries(2),
       {},
       job,
       false},
      {"leader-caught-with-no-retry-left",
       {},
       bustedThrice() + scriptUpTo(driverScript("busted-caught"), "caught"),
       {},
       "",
       {},
       job,
       false},
      // Continued in the sitting that left it, a game opens as a start's Continue does.
      {"continued-in-the-same-sitting",
       {},
       newGame(2) + pipHired() + toMainMenu + continueSavedGame() + opensOnTheJobMenu,
       {},
       jobOneHiredShown,
       {pipOnTheCrew},
       job,
       false},
      // The end of a game leaves nothing to continue once it is reached, and
      // the best results keep its money under the new name until one is
      // stored.
      {"game-over", {}, gameOver(), {}, "", {}, job, false},
      {"training-completed", {}, scriptUpTo(trainingInARow(), "training-completed"), {}, "", {}, training, false},
      {"result-window-of-the-last-job", {}, jobTwentyWon(), {}, "", {}, job, false, true},
      {"level-end-menu-of-the-last-job", {}, jobTwentyWon() + levelEndMenu, {}, "", {}, job, false, true},
      {"game-completed", {}, jobTwentyWon() + gameCompleted("game-completed"), {}, "", {}, job, false, true},
      {"name-entry", {}, jobTwentyWon() + gameCompleted("name-entered"), {}, "", {}, job, false, true},
      // A new game after each kind of ending opens as after a fresh start.
      {"new-game-after-game-over",
       {},
       gameOverToMenu() + newGameAt(2) + newGameProbe(job),
       {},
       jobOneHiredShown,
       {pipOnTheCrew},
       job,
       true},
      {"new-game-after-the-game-completed",
       {},
       jobTwentyWon() + gameCompleted("main-menu") + newGameAt(2) + newGameProbe(job),
       {},
       jobOneHiredShown,
       {pipOnTheCrew},
       job,
       true},
      {"new-game-after-the-shops-cursor-moved",
       {},
       newGame(2) + solutionUpTo(jobOne, "shop") + "key Right\nwait 500ms\nkey F1\nwait 2s\n" + toMainMenu +
           newGameOverSaved(2) + newGameProbe(job),
       {},
       jobOneHiredShown,
       {pipOnTheCrew},
       job,
       true},
      {"new-game-after-the-difficulty-question-was-abandoned",
       {},
       newGame(2) + pipHired() + toMainMenu + newGameAbandoned + newGameOverSaved(2) + newGameProbe(job),
       {},
       jobOneHiredShown,
       {pipOnTheCrew},
       job,
       true},
      {"training-after-a-job",
       {},
       newGame(2) + pipHired() + toMainMenu + newGameOverSaved(0) + newGameProbe(training),
       {},
       at(1, 0) + pipsWindow,
       {pipOnTheCrew},
       training,
       true},
      {"job-after-a-training",
       {},
       trainingOne + "key Right\nwait 2s\n" + toMainMenu + newGameOverSaved(2) + newGameProbe(job),
       {},
       jobOneHiredShown,
       {pipOnTheCrew},
       job,
       true},
  };
}

// The script played as the game's next start, for up to 15 minutes of game time.
HeadlessGame::Start played(HeadlessGame& game, const std::string& script) { return game.start(script, 900000); }

// What the last new game of a start showed from its map screen on, and the
// level in progress its close kept. Each game has an identity of its own at
// the end of that record: it is left out there, and out of the record's
// hash in the log.
struct NewGameOpened {
  std::string shown;
  std::string kept;

  bool operator==(const NewGameOpened&) const = default;
};

void PrintTo(const NewGameOpened& opened, std::ostream* out) {
  *out << opened.shown << "kept " << testing::PrintToString(opened.kept);
}

NewGameOpened newGameOpened(const HeadlessGame& game, const HeadlessGame::Start& start) {
  const std::string& log = start.log;
  const size_t chosen = log.rfind("dialog 37 ");
  const size_t map = chosen == std::string::npos ? chosen : log.find("transition 3 run\n", chosen);
  if (map == std::string::npos) return {"no new game in " + keptLog(start).string(), {}};
  const std::regex keptHash("(record path/1: [0-9]+ bytes), hash [0-9a-f]+");
  const std::string kept = contentOf(game.storeFolder("path") / "v.1");
  return {std::regex_replace(log.substr(map), keptHash, "$1"),
          kept.substr(0, kept.size() - std::min<size_t>(kept.size(), 4))};
}

// A fresh start's new game of the kind, played once, and whether its starts
// played through.
struct FreshNewGame {
  testing::AssertionResult playedThrough;
  NewGameOpened opened;
};

const FreshNewGame& freshNewGame(NewGame kind) {
  static std::map<NewGame, FreshNewGame> games;
  if (const auto found = games.find(kind); found != games.end()) return found->second;
  HeadlessGame fresh(std::string("sitting-fresh-") + (kind == NewGame::job ? "job" : "training"));
  if (testing::AssertionResult firstRun = playedThrough(played(fresh, driverScript("first-run"))); !firstRun)
    return games.try_emplace(kind, FreshNewGame{firstRun, {}}).first->second;
  const HeadlessGame::Start start =
      played(fresh, mainMenuWithoutSound() + newGameAt(difficultyRow(kind)) + newGameProbe(kind));
  return games.try_emplace(kind, FreshNewGame{playedThrough(start), newGameOpened(fresh, start)}).first->second;
}

// The lines a log holds after its script was done: the close's own.
std::vector<std::string> closeLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log.substr(std::min(log.find("script done\n"), log.size())));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The amounts of the stored best results.
std::vector<int> bestAmounts(const HeadlessGame& game) {
  const std::string record = contentOf(game.storeFolder("winner") / "v.1");
  std::vector<int> amounts;
  for (size_t at = 50; at + 4 <= record.size() && amounts.size() < 5; at += 4)
    amounts.push_back(static_cast<int>(static_cast<uint32_t>(static_cast<uint8_t>(record[at])) << 24 |
                                       static_cast<uint32_t>(static_cast<uint8_t>(record[at + 1])) << 16 |
                                       static_cast<uint32_t>(static_cast<uint8_t>(record[at + 2])) << 8 |
                                       static_cast<uint8_t>(record[at + 3])));
  return amounts;
}

void PrintTo(const Sitting& sitting, std::ostream* out) { *out << sitting.name; }

class SittingTest : public ::testing::TestWithParam<Sitting> {};

TEST_P(SittingTest, ClosedAndStartedAgainItShowsWhatItKeptAndANewGameOpensFresh) {
  const Sitting& row = GetParam();
  HeadlessGame game("sitting-" + row.name);
  ASSERT_TRUE(playedThrough(played(game, driverScript("first-run"))));
  for (const std::string& script : row.before) ASSERT_TRUE(playedThrough(played(game, script)));
  const auto stored = game.storedFiles(row.kept);
  const HeadlessGame::Start sitting = played(game, row.script);
  ASSERT_TRUE(playedThrough(sitting));
  const std::optional<NewGameOpened> openedInSitting =
      row.newGameInSitting ? std::optional(newGameOpened(game, sitting)) : std::nullopt;
  EXPECT_EQ(game.storedFiles(row.kept), stored) << "the sitting writes none of these";
  for (const std::string& line : closeLines(sitting.log))
    EXPECT_TRUE(line == "script done" || line == "state 255" || line == "game ended" || line.rfind("record ", 0) == 0)
        << "the close plays on: " << line;
  const std::vector<int> money = moneyLines(sitting.log);
  if (row.resultEntered) {
    ASSERT_FALSE(money.empty());
    const std::vector<int> best = bestAmounts(game);
    EXPECT_NE(std::find(best.begin(), best.end(), money.back()), best.end()) << "the best results keep the money";
  }

  const bool saved = !row.continued.empty();
  const std::string menu = mainMenuWithoutSound();
  const HeadlessGame::Start next =
      played(game, menu + (saved ? continueSavedGame() + row.continued : "key Return\nuntil dialog=37 timeout=2s\n"));
  ASSERT_TRUE(playedThrough(next));
  for (const std::string& line : row.shown) EXPECT_NE(next.log.find(line), std::string::npos) << line;

  NewGameOpened opened;
  if (openedInSitting) {
    opened = *openedInSitting;
  } else {
    const int difficulty = difficultyRow(row.newGame);
    const std::string afterContinue =
        saved ? continueSavedGame() + toMainMenu + newGameOverSaved(difficulty) : newGameAt(difficulty);
    const HeadlessGame::Start probed = played(game, menu + afterContinue + newGameProbe(row.newGame));
    ASSERT_TRUE(playedThrough(probed));
    opened = newGameOpened(game, probed);
  }
  const FreshNewGame& fresh = freshNewGame(row.newGame);
  ASSERT_TRUE(fresh.playedThrough);
  EXPECT_EQ(opened, fresh.opened);
}

INSTANTIATE_TEST_SUITE_P(Closes, SittingTest, ::testing::ValuesIn(sittings()),
                         [](const auto& info) { return testNameOf(info.param.name); });

}  // namespace
