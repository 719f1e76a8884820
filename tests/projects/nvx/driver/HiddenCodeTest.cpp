#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "KeptState.h"
#include "ScenarioScripts.h"

namespace {

// The hidden code typed after a training, on a training's map and on a
// job's map, as a player types it into a help text: the job it picks starts
// with a stated difficulty and money, saved so that the next start
// continues it; no game ends and no saved game is deleted. Past the last
// job it shows the game completed and leaves the saved game as it was.

using Fields = std::map<std::string, std::string>;

// From a map screen: the map menu's save, back to the main menu.
const std::string savedToMainMenu =
    "key F1\nuntil dialog=3 timeout=2s\nkey Down\nkey Down\nkey Return\nuntil dialog=22 timeout=5s\n";
// From the main menu: its help text, and the hidden code typed into it.
const std::string codeInMainMenuHelp =
    "key Down\nkey Down\nkey Return\nuntil dialog=0 timeout=2s\nkey Up\nkey Up\nkey Down\nkey Down\nkey Left\n"
    "key Right\nkey Left\nkey Right\n";
// From job 1's map screen: Pip hired with a crowbar (3950), and the job
// menu's alarm plan bought (900).
std::string pipAndTheAlarmPlanBought() {
  return solutionUpTo("job-01-corner-shop", "bought") +
         "key F1\nwait 2s\nkey Left\nwait 2s\nkey Return\nuntil dialog=6 timeout=2s\nkey Down\nkey Return\n"
         "until dialog=28 timeout=2s\nkey Return\nuntil state=3 timeout=2s\nwait 1s\n";
}

struct CodeStart {
  const char* name;
  // Starts from the language screen, the game kept by a close after each;
  // the last one reaches the checkpoint "typing", types the code, then
  // reaches the checkpoint "started".
  std::vector<std::string> starts;
  Fields typing;
  Fields started;
};

void PrintTo(const CodeStart& start, std::ostream* out) { *out << start.name; }

// A game as the code's job starts it: the crew let go.
Fields begun(const std::string& level, const std::string& difficulty, const std::string& money,
             const std::string& alarmFee) {
  return {{"level", level},
          {"difficulty", difficulty},
          {"money", money},
          {"retries", "3"},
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
    typed = game.start(script);
    ASSERT_EQ(typed.failure, "") << typed.log;
  }
  const KeptState typing = KeptState::atCheckpoint(typed.log, "typing");
  ASSERT_FALSE(typing.fields.empty()) << typed.log;
  for (const auto& [field, value] : code.typing) ASSERT_EQ(typing.fields.at(field), value) << field;
  const KeptState started = KeptState::atCheckpoint(typed.log, "started");
  ASSERT_FALSE(started.fields.empty()) << typed.log;
  for (const auto& [field, value] : code.started) EXPECT_EQ(started.fields.at(field), value) << field;
  EXPECT_EQ(typed.log.find("record save1/1 deleted"), std::string::npos) << "no saved game deleted";
  EXPECT_EQ(typed.log.find("dialog 40 "), std::string::npos) << "no training's end";

  const HeadlessGame::Start next = game.start(mainMenuWithoutSound() + continueSavedGame() + "checkpoint continued\n");
  ASSERT_EQ(next.failure, "") << next.log;
  const KeptState continued = KeptState::atCheckpoint(next.log, "continued");
  for (const auto& [field, value] : code.started) EXPECT_EQ(continued.fields.at(field), value) << field;
}

INSTANTIATE_TEST_SUITE_P(Starts, HiddenCodeTest, ::testing::ValuesIn(codeStarts()),
                         [](const auto& info) { return testNameOf(info.param.name); });

// Job 21 on job 1's map, Pip hired with a crowbar: the game completed, its
// best results, and the main menu; the next start continues job 1 as its
// map stood.
TEST(HiddenCodePastTheLastJobTest, ShowsTheGameCompletedAndTheSavedGameIsContinued) {
  HeadlessGame game("hidden-code-completed");
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  game.setCheckpointHook([](const std::string&, wce::HWND) { return KeptState::now().line(); });
  const HeadlessGame::Start typed = game.start(
      newGame(2) + solutionUpTo("job-01-corner-shop", "bought") + "key F1\nwait 2s\n" + driverScript("hidden-code") +
      "key 2\nkey 1\nuntil dialog=15 timeout=5s\ncheckpoint completed\nkey Return\n"
      "until state=4 timeout=5s\nkey F1\nuntil dialog=22 timeout=5s\n");
  ASSERT_EQ(typed.failure, "") << typed.log;
  EXPECT_NE(typed.log.find("dialog 15 title \"Gut gemacht\" body \"Jeder Auftrag ist erledigt. Du setzt dich reich zur "
                           "Ruhe.\""),
            std::string::npos)
      << typed.log;
  EXPECT_EQ(typed.log.find("record save1/1 deleted"), std::string::npos);

  const HeadlessGame::Start next = game.start(mainMenuWithoutSound() + continueSavedGame() + "checkpoint continued\n");
  ASSERT_EQ(next.failure, "") << next.log;
  const KeptState continued = KeptState::atCheckpoint(next.log, "continued");
  ASSERT_FALSE(continued.fields.empty()) << next.log;
  EXPECT_EQ(continued.fields.at("level"), "7");
  EXPECT_EQ(continued.fields.at("difficulty"), "1");
  EXPECT_EQ(continued.fields.at("money"), "3950");
  EXPECT_EQ(continued.fields.at("crew"), "4:htt:0,0,0,0,0,0 ");
}

}  // namespace
