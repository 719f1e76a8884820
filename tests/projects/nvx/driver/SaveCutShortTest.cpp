#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "FileChangeFaults.h"
#include "GoldenLogs.h"
#include "HeadlessGame.h"
#include "KeptState.h"
#include "ScenarioScripts.h"
#include "lang/DintArray.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/store/GameStore.h"

namespace fs = std::filesystem;

namespace {

// Each save path cut short at each change it makes to the record stores'
// folders: killed there, or that change failing as on a full disk (the game
// then plays on, and its window is closed where the script ends or stops).
// A start after it gives the state before the path or the state after it,
// whole: Continue offered or not, the game it brings back, and the best
// results. Killed at the first change the path keeps nothing of itself, and
// run whole it keeps all: each row states the values of both. Each path is
// set up once, and its user folder copied for every cut.

// What makes one game: the fields a Continue brings back from the saved
// game and the level in progress together.
const std::vector<std::string> gameFields = {
    "level", "difficulty", "money", "retries", "crew", "leader", "jailed", "plans"};

using Fields = std::map<std::string, std::string>;

// What a start finds: whether Continue is offered, the game it brings back
// (gameFields) and the best results' scores, best first; and whether it
// dropped a level in progress of another game, saying so.
struct Found {
  bool continued = false;
  Fields game;
  std::string best;
  bool droppedAnotherGamesLevel = false;

  bool operator==(const Found& other) const {
    return continued == other.continued && game == other.game && best == other.best;
  }
};

std::ostream& operator<<(std::ostream& out, const Found& found) {
  out << (found.continued ? "continued:" : "no Continue;") << " best " << found.best;
  for (const auto& [name, value] : found.game) out << "; " << name << "=" << value;
  return out;
}

// A state as the rules give it: Continue offered or not, some of the game's
// fields, and the best results' scores.
struct Stated {
  bool continued;
  Fields game;
  std::string best;
};

struct SavePath {
  std::string name;
  // From a second start's language screen, on the path's own user folder;
  // the window is closed where it ends.
  std::string setUp;
  // From the main menu: "checkpoint arm" just before the step that starts
  // the save; the window is closed where it ends.
  std::string path;
  Stated before;
  Stated after;
  // Whether the path starts a game of a new identity: a start killed
  // between its saved game and the deletion of the old game's level in
  // progress leaves that level in progress, which Continue drops.
  bool startsAGame = false;
  // Whether the set-up's saved game and level in progress are made records
  // of a version before games had an identity: their last four bytes, the
  // identity, cut off.
  bool older = false;
};

void PrintTo(const SavePath& path, std::ostream* out) { *out << path.name; }

const std::string defaultBest = "100000 50000 30000 20000 10000 ";
const std::string jobOne = "job-01-corner-shop";
const std::string jobTwenty = "job-20-national-museum";

// Job 1 as a new game begins it at the difficulty: nobody hired or jailed,
// no plans, the money a new game has.
Fields beginning(int difficulty) {
  return {{"level", "7"},
          {"difficulty", std::to_string(difficulty)},
          {"money", "4000"},
          {"retries", "3"},
          {"crew", ""},
          {"leader", "ttt"},
          {"jailed", ""},
          {"plans", "1:| 2:| 3:| 4:| "}};
}

// From planning, back on the map with no window open.
const std::string backToMap = "key Return\nuntil dialog=2 timeout=2s\nkey Return\nuntil state=3 timeout=5s\nwait 2s\n";
// From a continued game's map, the cursor on the job menu: the van, which
// leaves.
const std::string vanLeaves =
    "key Left\nwait 2s\nkey Up\nwait 2s\nkey Right\nwait 3s\nkey Return\nuntil state=1 timeout=5s\n";
// Job 20's run, once the van left, to its result on the map.
const std::string jobTwentyRun = "until dialog=17 timeout=180s\nkey Return\nuntil state=3 timeout=20s\nwait 3s\n";
// From a result window on the map: the level-end menu.
const std::string levelEndMenu = "key Return\nuntil dialog=14 timeout=5s\nwait 100ms\n";
// From the level-end menu: "Noch einmal", up to its notice (the retry is
// settled when it is chosen).
const std::string retryChosen = "key Down\nkey Return\nuntil dialog=35 timeout=5s\nwait 100ms\n";
// From a map with no window open: the map menu's Save plan, to the main menu.
const std::string savePlan =
    "key F1\nuntil dialog=3 timeout=2s\nkey Down\nkey Down\nkey Return\nuntil dialog=22 timeout=5s\n";

std::vector<SavePath> savePaths() {
  const std::string continued = continueSavedGame();
  // Job 1 with Pip hired, his crowbar bought (3950 left), kept on its map.
  const std::string newGameWithPipHired = newGame(2) + pipHired();
  Fields pipOnJobOne = beginning(1);
  pipOnJobOne["money"] = "3950";
  pipOnJobOne["crew"] = "4:htt:0,0,0,0,0,0 ";
  Fields pipWithTheAlarmPlan = pipOnJobOne;
  pipWithTheAlarmPlan["money"] = "3050";
  // A new game started from the main menu over it: Continue gives the old
  // game, or job 1 as the new game begins it at its difficulty.
  const auto overPipHired = [&](const char* name, const std::string& start, int difficulty) {
    return SavePath{name,
                    newGameWithPipHired,
                    start + "until level=7 timeout=5s\nwait 3s\n",
                    {true, pipOnJobOne, defaultBest},
                    {true, beginning(difficulty), defaultBest},
                    true};
  };
  // Job 1 planned to its solution, and Pip's walk into the alarm of the
  // busted scenario; job 20 planned by its solution at Schwer.
  const std::string jobOnePlanned = newGame(2) + solutionUpTo(jobOne, "plan-done") + backToMap;
  const std::string busted = driverScript("busted-job1");
  const std::string bustedPlanned = newGame(2) + scriptUpTo(busted, "plan-done") + backToMap;
  const std::string jobTwentyPlanned = jobStart(20) + solutionUpTo(jobTwenty, "plan-done") + backToMap;
  // Job 20 as its van left: Pip and Tessa with a crowbar each (3900 left).
  Fields jobTwentyAtTheVan = {{"level", "26"}, {"money", "3900"}, {"retries", "3"}};
  jobTwentyAtTheVan["crew"] = "4:htt:0,0,0,0,0,0 2:htt:0,0,0,0,0,0 ";
  Fields jobTwentyRetried = jobTwentyAtTheVan;
  jobTwentyRetried["retries"] = "2";
  const std::string withTheResult = "100000 50000 30000 20000 12900 ";
  // Job 2 after Pip was arrested on job 1: the bail of 8 thousand.
  const std::string jobTwoWithPipJailed = newGame(2) + busted + scriptUpTo(driverScript("busted-bail"), "next-map");
  const std::string bailPaid =
      "key Return\nuntil dialog=6 timeout=2s\nkey Return\nuntil dialog=29 timeout=2s\nkey Return\n"
      "until dialog=30 timeout=2s\nkey Return\nuntil state=3 timeout=2s\nwait 1s\n";
  const std::string vanLeft = "until state=1 timeout=5s\n";
  const std::string afterBusted =
      busted.substr(busted.find(vanLeft, busted.find("checkpoint break-in-place")) + vanLeft.size());
  const SavePath lastJobRetry{
      "last-job-retry",
      jobTwentyPlanned,
      continued + vanLeaves + "wait 2s\n" + jobTwentyRun + levelEndMenu + "checkpoint arm\n" + retryChosen,
      {false, {}, withTheResult},
      {true, jobTwentyRetried, defaultBest}};
  const SavePath gameEnd{
      "game-end",
      jobTwentyPlanned,
      continued + vanLeaves + "wait 2s\ncheckpoint arm\n" + jobTwentyRun + driverScript("game-completed"),
      {true, jobTwentyAtTheVan, defaultBest},
      {false, {}, withTheResult}};
  // The same paths of a game saved before games had an identity, continued:
  // it takes one at its first save, the van's departure.
  const auto ofAnOlderGame = [](SavePath path) {
    path.name += "-of-an-older-game";
    path.older = true;
    return path;
  };
  return {
      // A new game at "Schwer" (difficulty 2) over the saved one.
      overPipHired("new-game",
                   "key Return\nuntil dialog=27 timeout=2s\nkey Down\nkey Return\nuntil dialog=37 timeout=2s\n"
                   "key Down\nkey Down\nkey Down\ncheckpoint arm\nkey Return\n",
                   2),
      // The job the hidden code starts from the main menu's help, in a game
      // of the difficulty the game has before any is chosen (0).
      overPipHired("hidden-code",
                   "key Down\nkey Down\nkey Return\nuntil dialog=0 timeout=2s\nkey Up\nkey Up\nkey Down\nkey Down\n"
                   "key Left\nkey Right\nkey Left\nkey Right\nkey 0\ncheckpoint arm\nkey 1\n",
                   0),
      // Job 1 won: its pay-out (3950 + 7000 - 700) settled, then the next
      // job.
      {"level-end",
       jobOnePlanned,
       continued + vanLeaves +
           "wait 2s\ncheckpoint arm\nuntil dialog=17 timeout=120s\nkey Return\n"
           "until dialog=11 timeout=30s\nwait 1s\n" +
           driverScript("next-job"),
       {true, {{"level", "7"}, {"money", "3950"}, {"crew", "4:htt:0,0,0,0,0,0 "}}, defaultBest},
       {true, {{"level", "8"}, {"money", "10250"}, {"crew", ""}, {"retries", "3"}}, defaultBest}},
      // Job 1 busted with Pip arrested: the next job was settled; the
      // level-end menu's retry spends one of Normal's retries and sets out
      // as the run did.
      {"retry",
       bustedPlanned,
       continued + vanLeaves + afterBusted + "checkpoint arm\n" + retryChosen,
       {true, {{"level", "8"}, {"money", "3950"}, {"crew", ""}, {"jailed", "4:8 "}, {"retries", "3"}}, defaultBest},
       {true,
        {{"level", "7"}, {"money", "3950"}, {"crew", "4:htt:0,0,0,0,0,0 "}, {"jailed", ""}, {"retries", "2"}},
        defaultBest}},
      // Job 20 won at Schwer with 12900, which ended the game and entered
      // the best result: nothing to continue, the result in the table. The
      // retry opens the game again as its van left, spends one of the three
      // retries and gives the result up.
      lastJobRetry,
      ofAnOlderGame(lastJobRetry),
      // Job 20 won: the game as its van left, then its end with its best
      // result, nothing left to continue, and the result's name entered.
      gameEnd,
      ofAnOlderGame(gameEnd),
      // Pip's bail of 8000 paid from the hidden code's 1000000 on job 2;
      // the window closed on the map keeps it.
      {"bail",
       jobTwoWithPipJailed,
       continued + moneyFromTheHelp() + bailPaid + "checkpoint arm\n",
       {true, {{"level", "8"}, {"money", "3950"}, {"jailed", "4:8 "}}, defaultBest},
       {true, {{"level", "8"}, {"money", "992000"}, {"jailed", ""}}, defaultBest}},
      // Pip hired on job 1, kept by the map menu's Save plan.
      {"save-plan",
       newGame(2),
       continued + pipHired() + "checkpoint arm\n" + savePlan,
       {true, beginning(1), defaultBest},
       {true, pipOnJobOne, defaultBest}},
      // Pip hired on job 1 and kept by a close, in a game saved before games
      // had an identity, continued: the job menu's alarm plan bought (900),
      // then the map menu's Save plan, the game's first save, which writes
      // the saved game under the identity taken and then the level in
      // progress under it. Killed between the two, the level in progress
      // kept without an identity is still the game's: Pip on the crew and
      // 3950, not the saved game alone, 4000 and nobody hired.
      ofAnOlderGame({"alarm-plan-saved",
                     newGameWithPipHired,
                     continued + "checkpoint arm\n" + alarmPlanBought() + savePlan,
                     {true, pipOnJobOne, defaultBest},
                     {true, pipWithTheAlarmPlan, defaultBest}}),
  };
}

// The record without its last four bytes, as a version before games had an
// identity wrote it.
void cutTheIdentity(const fs::path& record) {
  const std::string content = contentOf(record);
  ASSERT_GT(content.size(), 4u) << record;
  std::ofstream(record, std::ios::binary | std::ios::trunc) << content.substr(0, content.size() - 4);
}

// The best results' scores as the game reads them.
std::string bestScores() {
  const qel::util::DVectorPtr table = nvx::GameStore::loadBestResults();
  if (table->size() < 2) return "none";
  const auto* scores = dynamic_cast<qel::lang::DintArray*>(table->elementAt(1));
  std::ostringstream out;
  for (int32_t row = 0; scores && row < scores->length(); ++row) out << scores->at(row) << ' ';
  return out.str();
}

// The line of a Continue that finds a level in progress beside the saved
// game of another.
const std::string anotherGamesLevelDropped =
    "record store \"path\": level in progress of another game than the saved one, not used\n";

// A start on the user folder to the main menu, then New game: Continue
// when it is offered, else the training.
Found findOn(HeadlessGame& game, const fs::path& user) {
  const HeadlessGame::Start next = game.startOn(user,
                                                mainMenuWithoutSound() +
                                                    "checkpoint menu\nkey Return\nwait 1s\nkey Return\nwait 3s\n"
                                                    "checkpoint continued\n");
  EXPECT_TRUE(playedThrough(next));
  Found found;
  found.droppedAnotherGamesLevel = next.errors == anotherGamesLevelDropped;
  EXPECT_TRUE(next.errors.empty() || found.droppedAnotherGamesLevel) << "nothing else refused: " << next.errors;
  found.continued = hookLineAt(next.log, "menu", "saved ") == "1";
  found.best = hookLineAt(next.log, "menu", "best ").value_or("");
  if (!found.continued) return found;
  const KeptState state = KeptState::atCheckpoint(next.log, "continued");
  if (state.fields.empty()) return found;
  for (const std::string& name : gameFields) found.game[name] = state.fields.at(name);
  return found;
}

void expectStated(const Found& found, const Stated& stated) {
  EXPECT_EQ(found.continued, stated.continued);
  EXPECT_EQ(found.best, stated.best);
  for (const auto& [name, value] : stated.game) {
    const auto field = found.game.find(name);
    EXPECT_EQ(field == found.game.end() ? "(none)" : field->second, value) << name;
  }
}

class SaveCutShortTest : public ::testing::TestWithParam<SavePath> {};

TEST_P(SaveCutShortTest, ContinueGivesTheStateBeforeOrAfterWhole) {
  const SavePath& savePath = GetParam();
  HeadlessGame game("cut-short-" + savePath.name);
  int faultAt = 0;
  FileChangeFaults::Fault fault = FileChangeFaults::Fault::kill;
  game.setCheckpointHook([&](const std::string& name, wce::HWND) -> std::string {
    if (name == "arm") FileChangeFaults::arm(faultAt, fault);
    if (name == "menu") return "saved " + std::to_string(nvx::GameState::saveExists) + "\nbest " + bestScores();
    if (name == "continued") return KeptState::now().line();
    return {};
  });
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  const HeadlessGame::Start setUp = game.start(savePath.setUp, 900000);
  ASSERT_TRUE(playedThrough(setUp));
  if (savePath.older) {
    cutTheIdentity(game.storeFolder("save1") / "v.1");
    cutTheIdentity(game.storeFolder("path") / "v.1");
  }
  const fs::path root = game.user().parent_path();
  const auto cutAt = [&](FileChangeFaults::Fault kind, int nth) {
    faultAt = nth;
    fault = kind;
    const fs::path user =
        root / ((kind == FileChangeFaults::Fault::kill ? "killed-" : "failed-") + std::to_string(nth));
    fs::copy(game.user(), user, fs::copy_options::recursive);
    return std::pair{game.startOn(user, mainMenuWithoutSound() + savePath.path, 900000), user};
  };

  // Killed at each change in turn until the path ends without meeting its
  // fault: killed at the first, nothing of it is kept; run whole, all of it.
  std::vector<Found> killed;
  for (int nth = 1;; ++nth) {
    ASSERT_LT(nth, 60) << "the path never ended";
    SCOPED_TRACE("killed at change " + std::to_string(nth));
    const auto [cut, user] = cutAt(FileChangeFaults::Fault::kill, nth);
    const bool whole = cut.failure.empty();
    ASSERT_TRUE(whole || cut.failure == "the game ended on signal 9") << cut.failure << "\n" << wholeLog(cut);
    killed.push_back(findOn(game, user));
    if (whole) break;
  }
  ASSERT_GE(killed.size(), 2u) << "the path changed nothing";
  const Found& before = killed.front();
  const Found& after = killed.back();
  {
    SCOPED_TRACE("before the path");
    expectStated(before, savePath.before);
  }
  {
    SCOPED_TRACE("after the path");
    expectStated(after, savePath.after);
  }
  ASSERT_FALSE(before == after);
  bool anotherGamesLevelDroppedOnce = false;
  for (size_t i = 1; i + 1 < killed.size(); ++i) {
    EXPECT_TRUE(killed[i] == before || killed[i] == after) << "killed at change " << i + 1 << ": " << killed[i];
    EXPECT_TRUE(!killed[i].droppedAnotherGamesLevel || killed[i] == after)
        << "killed at change " << i + 1 << ": dropped beside the new game only";
    anotherGamesLevelDroppedOnce |= killed[i].droppedAnotherGamesLevel;
  }
  EXPECT_EQ(anotherGamesLevelDroppedOnce, savePath.startsAGame)
      << "killed between a new game's saved game and the deletion of the old game's level in progress";

  const int changes = static_cast<int>(killed.size()) - 1;
  for (int nth = 1; nth <= changes; ++nth) {
    SCOPED_TRACE("failed at change " + std::to_string(nth));
    const auto [cut, user] = cutAt(FileChangeFaults::Fault::fail, nth);
    // A notice of the failure may take the place of a window the script
    // waits for: the script stops at that wait.
    EXPECT_TRUE(cut.failure.empty() || cut.failure.find(": \"until ") != std::string::npos) << cut.failure << "\n"
                                                                                            << wholeLog(cut);
    const Found found = findOn(game, user);
    EXPECT_TRUE(found == before || found == after) << found;
    EXPECT_TRUE(!found.droppedAnotherGamesLevel || found == after) << "dropped beside the new game only";
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, SaveCutShortTest, ::testing::ValuesIn(savePaths()),
                         [](const auto& info) { return testNameOf(info.param.name); });

}  // namespace
