#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "GoldenLogs.h"
#include "HeadlessGame.h"
#include "ScenarioScripts.h"

namespace fs = std::filesystem;

namespace {

// Saves that cannot be written: the player is told once for each, in the
// game's own window, the error stream names the store and the reason, and
// what was saved before stays as it was for the next start.

const std::string notice =
    "dialog 0 title \"Hinweis\" body \"Das Spiel konnte nicht gespeichert werden. Was zuvor gespeichert war, bleibt "
    "erhalten.\" keys \"OK\"";

const std::string optionsNotice =
    "dialog 0 title \"Hinweis\" body \"Die Optionen konnten nicht gespeichert werden. Sie gelten, bis das Spiel "
    "endet.\" keys \"OK\"";

const std::string savedGameKeptNotice =
    "dialog 0 title \"Hinweis\" body \"Der gespeicherte Spielstand konnte nicht gelöscht werden. Weiter bietet ihn "
    "vielleicht noch an, obwohl dieses Spiel vorbei ist.\" keys \"OK\"";

const std::string savedGameOffered = "dialog 27 title \"Nightvault\" items \"Weiter\" | \"Neues Spiel\"";

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Record 3 of the saved game as a save leaves it when it is killed after
// writing records 1 and 2 but before deleting it: the pair again, after the
// first record's 16-bit length.
std::string pendingPair(const std::string& first, const std::string& second) {
  return std::string{static_cast<char>(first.size() >> 8), static_cast<char>(first.size())} + first + second;
}

HeadlessGame::Start played(HeadlessGame& game, const std::string& script, std::optional<uint64_t> fileSizeLimit = {},
                           uint32_t limitMillis = 120000) {
  HeadlessGame::Start start = game.start(script, limitMillis, fileSizeLimit);
  EXPECT_TRUE(playedThrough(start));
  return start;
}

// A full disk: files cannot grow past four bytes (the stored language still
// fits), so the sound options and the new game over the saved training
// fail. Each is told once; the new game, not saved, keeps no level in
// progress over the training's at the close, and the training stays saved
// and is continued on the next start. The training's save was killed before it dropped its
// pending pair: reading it at the start cannot finish it, which is only
// logged, and the next start with room on the disk does.
TEST(SaveFailureTest, OnAFullDiskEveryFailedSaveIsToldOnceAndTheSavedGameStays) {
  HeadlessGame game("save-full");
  played(game, driverScript("first-run"));
  played(game,
         mainMenuWithoutSound() + newGameAt(0) + "until level=1 timeout=5s\nuntil dialog=41 timeout=10s\nwait 1s\n");
  const auto records = game.storedFiles({"save1"});
  ASSERT_EQ(records.size(), 2u);
  std::ofstream(game.storeFolder("save1") / "v.3", std::ios::binary)
      << pendingPair(records.at("save1/v.1"), records.at("save1/v.2"));
  const auto saved = game.storedFiles({"save1"});
  const auto options = game.storedFiles({"option"});
  const auto inProgress = game.storedFiles({"path"});
  ASSERT_EQ(inProgress.size(), 1u);

  const HeadlessGame::Start full = played(game,
                                          mainMenuWithoutSound() + R"(
key Down
key Return
until dialog=4 timeout=2s
key F1
until dialog=0 timeout=2s
checkpoint notice
key F1
until dialog=22 timeout=2s
key Return
until dialog=27 timeout=2s
key Down
key Return
until dialog=37 timeout=2s
key Down
key Down
key Down
key Return
until level=7 timeout=5s
until dialog=0 timeout=10s
key F1
until state=3 timeout=5s
wait 2s
)",
                                          4);
  EXPECT_EQ(count(full.log, optionsNotice), 1u) << wholeLog(full);
  EXPECT_EQ(count(full.log, notice), 1u) << wholeLog(full);
  EXPECT_EQ(full.log.find("record save1/"), std::string::npos) << wholeLog(full);
  EXPECT_EQ(linesOf(full.errors),
            (std::vector<std::string>{"record store \"save1\": interrupted save not finished: File too large",
                                      "record store \"option\": not saved: File too large",
                                      "record store \"save1\": not saved: File too large"}));
  EXPECT_EQ(game.storedFiles({"save1"}), saved) << "the saved game and nothing more";
  EXPECT_EQ(game.storedFiles({"option"}), options);
  EXPECT_EQ(game.storedFiles({"path"}), inProgress) << "the training's level in progress, kept with its saved game";

  const HeadlessGame::Start next = played(game, mainMenuWithoutSound() + continueSavedGame());
  EXPECT_NE(next.log.find(savedGameOffered), std::string::npos) << wholeLog(next);
  EXPECT_EQ(next.log.find(notice), std::string::npos);
  EXPECT_NE(next.log.find("\nlevel 1\n"), std::string::npos) << "the training continues; " << wholeLog(next);
  EXPECT_EQ(next.errors, "");
  EXPECT_EQ(game.storedFiles({"save1"}), records) << "the interrupted save finished";
}

// A plain file where the user folder should be: nothing can be read,
// written or deleted. The defaults of the options, the new game and the job
// the hidden code starts are told of; so, once the last job is won, are the
// best results not stored (the result entered, then its name), which leave
// the game's end unkept: its saved game is not deleted. The folder, put
// back, still holds the game saved before.
TEST(SaveFailureTest, AUserFolderThatIsAFileTellsOfEachSaveAndLeavesTheSavedGame) {
  HeadlessGame game("save-no-folder");
  played(game, driverScript("first-run"));
  played(game, newGame(2));
  const auto saved = game.storedFiles({"save1"});
  ASSERT_EQ(saved.size(), 2u);

  const fs::path aside = game.user().string() + ".aside";
  fs::rename(game.user(), aside);
  std::ofstream(game.user()) << "not a folder\n";
  const HeadlessGame::Start blocked = played(game,
                                             R"(
until state=5 timeout=10s
key Down
key Return
until dialog=0 timeout=20s
key F1
until dialog=48 timeout=5s
key F2
until dialog=22 timeout=5s
)" + newGameAt(3) + R"(
until level=7 timeout=5s
until dialog=0 timeout=10s
key F1
until state=3 timeout=5s
wait 2s
)" + driverScript("hidden-code") + R"(
key 2
key 0
until level=26 timeout=5s
until dialog=0 timeout=10s
key F1
until state=3 timeout=5s
wait 2s
)" + solution("job-20-national-museum") +
                                                 R"(
key Return
until dialog=14 timeout=5s
key Return
until dialog=15 timeout=10s
key Return
until state=4 timeout=5s
key F1
until dialog=0 timeout=5s
wait 500ms
checkpoint best-results-not-saved
key F1
until dialog=22 timeout=5s
)",
                                             {},
                                             900000);
  fs::remove(game.user());
  fs::rename(aside, game.user());
  EXPECT_EQ(count(blocked.log, optionsNotice), 1u) << wholeLog(blocked);
  EXPECT_EQ(count(blocked.log, notice), 3u) << wholeLog(blocked);
  EXPECT_EQ(count(blocked.log, savedGameKeptNotice), 0u);
  EXPECT_LT(blocked.log.find("dialog 15 "), blocked.log.rfind(notice)) << "told at the game's end";
  const std::string notOpened = "the store cannot be opened: Not a directory, not used";
  EXPECT_EQ(linesOf(blocked.errors),
            (std::vector<std::string>{"record store \"option\": " + notOpened,
                                      "record store \"option\": not saved: Not a directory",
                                      "record store \"save1\": " + notOpened,
                                      "record store \"save2\": " + notOpened,
                                      "record store \"save1\": not saved: Not a directory",
                                      "record store \"save1\": not saved: Not a directory",
                                      "record store \"winner\": " + notOpened,
                                      "record store \"winner\": not saved: Not a directory",
                                      "record store \"winner\": not saved: Not a directory"}));
  EXPECT_EQ(game.storedFiles({"save1"}), saved);

  const HeadlessGame::Start next = played(game, mainMenuWithoutSound() + continueSavedGame());
  EXPECT_NE(next.log.find(savedGameOffered), std::string::npos) << wholeLog(next);
  EXPECT_EQ(next.log.find(notice), std::string::npos);
  EXPECT_NE(next.log.find("\nlevel 7\n"), std::string::npos) << wholeLog(next);
}

}  // namespace
