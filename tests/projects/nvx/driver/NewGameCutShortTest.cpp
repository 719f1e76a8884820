#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "FileChangeFaults.h"
#include "HeadlessGame.h"
#include "KeptState.h"
#include "ScenarioScripts.h"

namespace fs = std::filesystem;

namespace {

// A new game started over a saved one and cut short at each change its
// start makes to the record stores' folders: killed there, or that change
// failing as on a full disk (the game then plays on, and the window is
// closed on the new game's map). Continue then brings back one game whole:
// the old game as its close kept it, or the new one as it begins, never the
// saved game of one with the level in progress of the other. A start
// killed between its saved game and the deletion of the old game's level in
// progress leaves that level in progress; Continue drops it, saying so.

// What makes one game: the fields a Continue brings back from the saved
// game and the level in progress together.
const std::vector<std::string> gameFields = {
    "level", "difficulty", "money", "retries", "crew", "leader", "jailed", "plans"};

using Fields = std::map<std::string, std::string>;

Fields gameOf(const KeptState& state) {
  Fields fields;
  for (const std::string& name : gameFields) fields[name] = state.fields.at(name);
  return fields;
}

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

// The kept state at the checkpoint "kept" of a log.
KeptState keptAt(const std::string& log, const std::string& checkpoint) {
  const size_t at = log.find("checkpoint " + checkpoint + "\nkept ");
  if (at == std::string::npos) return {};
  const size_t line = log.find("kept ", at);
  return KeptState::parse(log.substr(line, log.find('\n', line) - line));
}

// The number after "changes " in the log: the changes made since the fault
// was armed.
int changesIn(const std::string& log) {
  const std::vector<int> counts = numbersAfter(log, "changes ");
  return counts.empty() ? -1 : counts.back();
}

// The line of a Continue that finds the old game's level in progress
// beside the new game's saved game.
const std::string oldLevelInProgressDropped =
    "record store \"path\": level in progress of another game than the saved one, not used\n";

struct NewGameStart {
  const char* what;
  // From the main menu with the old game saved, the fault armed at the
  // checkpoint "arm" just before the key that starts the new game.
  std::string script;
  Fields begun;
};

// A new game at "Schwer" (difficulty 2) over the saved one; the job the
// hidden code starts from the main menu's help, in a game of the
// difficulty the game has before any is chosen (0).
std::vector<NewGameStart> newGameStarts() {
  const std::string started = "until level=7 timeout=5s\nwait 3s\ncheckpoint started\n";
  return {{"new game",
           "key Return\nuntil dialog=27 timeout=2s\nkey Down\nkey Return\nuntil dialog=37 timeout=2s\n"
           "key Down\nkey Down\nkey Down\ncheckpoint arm\nkey Return\n" +
               started,
           beginning(2)},
          {"hidden code",
           "key Down\nkey Down\nkey Return\nuntil dialog=0 timeout=2s\nkey Up\nkey Up\nkey Down\nkey Down\n"
           "key Left\nkey Right\nkey Left\nkey Right\nkey 0\ncheckpoint arm\nkey 1\n" +
               started,
           beginning(0)}};
}

TEST(NewGameCutShortTest, ContinueBringsBackTheOldGameOrTheNewOneWhole) {
  HeadlessGame game("new-game-cut-short");
  int faultAt = 0;
  FileChangeFaults::Fault fault = FileChangeFaults::Fault::kill;
  game.setCheckpointHook([&](const std::string& name, wce::HWND) -> std::string {
    if (name == "arm") {
      FileChangeFaults::arm(faultAt, fault);
      return {};
    }
    if (name == "started") return "changes " + std::to_string(FileChangeFaults::counted());
    if (name == "kept" || name == "continued") return KeptState::now().line();
    return {};
  });
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  // The old game: Normal, Pip hired with a crowbar (3950 left), kept by the
  // close on its map.
  const HeadlessGame::Start old =
      game.start(newGame(2) + solutionUpTo("job-01-corner-shop", "bought") + "key F1\nwait 2s\ncheckpoint kept\n");
  ASSERT_EQ(old.failure, "") << old.log;
  const Fields oldGame = gameOf(keptAt(old.log, "kept"));
  ASSERT_EQ(oldGame.at("difficulty"), "1");
  ASSERT_EQ(oldGame.at("money"), "3950");
  ASSERT_EQ(oldGame.at("crew").substr(0, 2), "4:") << "Pip hired";
  const fs::path root = game.user().parent_path();

  for (const NewGameStart& start : newGameStarts()) {
    for (const auto kind : {FileChangeFaults::Fault::kill, FileChangeFaults::Fault::fail}) {
      const char* faultName = kind == FileChangeFaults::Fault::kill ? "killed" : "failed";
      bool oldGameContinued = false;
      bool oldLevelDropped = false;
      bool finished = false;
      for (faultAt = 1, fault = kind; !finished; ++faultAt) {
        ASSERT_LT(faultAt, 50) << "the start never ended";
        const std::string where = std::string(start.what) + ", " + faultName + " at change " + std::to_string(faultAt);
        SCOPED_TRACE(where);
        const fs::path user = root / (std::string(start.what) + "-" + faultName + "-" + std::to_string(faultAt));
        fs::copy(game.user(), user, fs::copy_options::recursive);
        const HeadlessGame::Start cut = game.startOn(user, mainMenuWithoutSound() + start.script);
        if (kind == FileChangeFaults::Fault::kill) {
          finished = cut.failure.empty();
          ASSERT_TRUE(finished || cut.failure == "the game ended on signal 9") << cut.failure << "\n" << cut.log;
        } else {
          ASSERT_EQ(cut.failure, "") << cut.log;
          finished = changesIn(cut.log) < faultAt;
        }

        const HeadlessGame::Start next =
            game.startOn(user, mainMenuWithoutSound() + continueSavedGame() + "checkpoint continued\n");
        ASSERT_EQ(next.failure, "") << next.log;
        const Fields continued = gameOf(keptAt(next.log, "continued"));
        EXPECT_TRUE(continued == oldGame || continued == start.begun)
            << "a mix: " << keptAt(next.log, "continued").line();
        EXPECT_TRUE(!finished || continued == start.begun) << "the start done";
        oldGameContinued |= continued == oldGame;
        const bool dropped = next.errors == oldLevelInProgressDropped;
        EXPECT_TRUE(next.errors.empty() || dropped) << "nothing else refused: " << next.errors;
        EXPECT_TRUE(!dropped || continued == start.begun) << "dropped beside the new game only";
        oldLevelDropped |= dropped;
      }
      EXPECT_TRUE(oldGameContinued) << start.what << ", " << faultName << ": cut short before its save";
      EXPECT_TRUE(oldLevelDropped || kind != FileChangeFaults::Fault::kill)
          << start.what << ", killed between the new saved game and the deletion of the old level in progress";
    }
  }
}

}  // namespace
