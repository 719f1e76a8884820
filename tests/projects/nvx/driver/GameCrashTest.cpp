#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <poll.h>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "GameRun.h"
#include "GoldenLogs.h"
#include "HeadlessGame.h"
#include "ScenarioScripts.h"
#include "lang/DObjectArray.h"
#include "lang/DintArray.h"
#include "lang/DshortArray.h"
#include "nvx/src/progression/LevelStart.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/store/GameStore.h"
#include "tests/support/Writable.h"
#include "util/DRandom.h"

// The real game is started to its main menu, then writes its record stores
// over and over with two alternating contents until it is killed. Every
// record left behind must be one of the two, the two records of the saved
// game must come from the same one, and the next start must reach the main
// menu again.
namespace {

namespace fs = std::filesystem;

using Stores = std::vector<std::string>;
const Stores everyStore = {"save1", "option", "winner", "path"};

bool unfinishedWrite(const std::string& file) { return file.find("/.t.") != std::string::npos; }

bool savedGameRecord(const std::string& file) { return file.rfind("save1/", 0) == 0; }

// The saved game's two records as the game reads them: the pending pair of
// record 3 (the first record's 16-bit length, the first, the second) when a
// write left one, else records 1 and 2.
std::optional<std::pair<std::string, std::string>> savedPair(const std::map<std::string, std::string>& files) {
  if (const auto pending = files.find("save1/v.3"); pending != files.end()) {
    const std::string& pair = pending->second;
    if (pair.size() < 2) return std::nullopt;
    const size_t length = static_cast<uint8_t>(pair[0]) << 8 | static_cast<uint8_t>(pair[1]);
    if (2 + length > pair.size()) return std::nullopt;
    return std::pair{pair.substr(2, length), pair.substr(2 + length)};
  }
  const auto first = files.find("save1/v.1"), second = files.find("save1/v.2");
  if (first == files.end() || second == files.end()) return std::nullopt;
  return std::pair{first->second, second->second};
}

// One version of everything the four stores hold, written through the game's
// own writers from the running game, on job 1; the versions differ in both
// records of the saved game.
void writeVersion(int version) {
  using namespace qel::lang;
  nvx::GameState::levelNumber = 7;
  nvx::GameState::money = version == 0 ? 1111 : 2222222;
  nvx::GameState::retriesLeft = version == 0 ? 3 : 1;
  nvx::GameStore::saveGame();
  nvx::GameTables::options[0] = version == 1;
  nvx::GameStore::saveOptions();
  DObjectArrayPtr names = new DObjectArray(nvx::GameStore::bestResultRows);
  DintArrayPtr scores = new DintArray(nvx::GameStore::bestResultRows);
  for (int32_t row = 0; row < nvx::GameStore::bestResultRows; ++row) {
    DshortArrayPtr name = new DshortArray(nvx::GameStore::bestNameLength);
    for (int32_t i = 0; i < nvx::GameStore::bestNameLength; ++i) name->at(i) = static_cast<int16_t>(version + row + i);
    names->at(row) = name;
    scores->at(row) = (version + 1) * (1000 - row);
  }
  nvx::GameStore::saveBestResults(names, scores, 0);
  nvx::GameStore::saveLevelState();
}

// A new game over the saved one, of difficulty 0 or 1 by the version, and
// of the same identity in every run of the version.
void startNewGame(int version) {
  nvx::GameState::difficulty = static_cast<nvx::Difficulty>(version);
  nvtest::writable(nvx::GameTables::gameIdentities) = new qel::util::DRandom(version + 1);
  nvx::LevelStart::restartGame();
}

using Writer = void (*)(int version);

// A child that starts the game to the main menu, says so through the pipe
// and then writes the versions in turn: `versions` times, or until killed
// when negative. Answers the child's id.
pid_t startWriter(const HeadlessGame& game, Writer writer, const fs::path& out, int firstVersion, int versions,
                  int ready) {
  fs::create_directories(out);
  const pid_t child = ::fork();
  if (child != 0) return child;
  GameRun run{game.program(),
              game.user(),
              out,
              "crash",
              120000,
              {},
              [=] {
                const char byte = 1;
                if (::write(ready, &byte, 1) != 1) ::_exit(2);
                for (int n = 0; versions < 0 || n < versions; ++n) writer((firstVersion + n) % 2);
                ::_exit(0);
              },
              {},
              {},
              {}};
  ::_exit(run.play(driverScript("second-start")) == 0 ? 3 : 4);
}

// Waits up to the limit for the child's byte; false when it did not come.
bool awaitReady(int ready, std::chrono::milliseconds limit) {
  pollfd fd{ready, POLLIN, 0};
  char byte = 0;
  return ::poll(&fd, 1, static_cast<int>(limit.count())) == 1 && ::read(ready, &byte, 1) == 1;
}

// One writer run to its end, for the two contents of every record.
std::map<std::string, std::string> versionFiles(HeadlessGame& game, Writer writer, const Stores& stores,
                                                const fs::path& out, int version) {
  int pipe[2];
  EXPECT_EQ(::pipe(pipe), 0);
  const pid_t child = startWriter(game, writer, out, version, 1, pipe[1]);
  ::close(pipe[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(pipe[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
  return game.storedFiles(stores);
}

// Kills the writer at random times, checking after each kill what it left.
void killWhileWriting(Writer writer, const Stores& stores, int rounds) {
  HeadlessGame game("crash");
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  const fs::path root = game.user().parent_path();

  const std::map<std::string, std::string> versions[2] = {versionFiles(game, writer, stores, root / "version-0", 0),
                                                          versionFiles(game, writer, stores, root / "version-1", 1)};
  for (const std::string& store : stores) {
    const std::string record = store + "/v.1";
    ASSERT_TRUE(versions[0].count(record) && versions[1].count(record)) << record << " was not written";
    EXPECT_NE(versions[0].at(record), versions[1].at(record)) << record;
  }
  ASSERT_EQ(versions[0].size(), versions[1].size());
  const auto pairs = std::set{savedPair(versions[0]), savedPair(versions[1])};

  const char* seedText = std::getenv("NV_CRASH_SEED");
  const uint32_t seed = seedText ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10)) : std::random_device{}();
  std::printf("crash test seed %u (NV_CRASH_SEED=%u repeats it)\n", seed, seed);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 20000);
  std::set<std::string> unfinished;  // leftovers stay until a start clears them
  for (int round = 0; round < rounds; ++round) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const int delay = delayMicros(random);
    const pid_t child = startWriter(game, writer, root / ("round-" + std::to_string(round)), round % 2, -1, pipe[1]);
    ::close(pipe[1]);
    const bool started = awaitReady(pipe[0], std::chrono::seconds(60));
    ::close(pipe[0]);
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(delay));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "round " << round << " (seed " << seed << "): the game did not reach its main menu after "
                         << "the last kill; "
                         << contentOf(root / ("round-" + std::to_string(round)) / GameRun::logFile);

    const std::map<std::string, std::string> files = game.storedFiles(stores);
    const std::string where =
        "round " + std::to_string(round) + " (seed " + std::to_string(seed) + ", " + std::to_string(delay) + " us): ";
    for (const auto& [file, bytes] : files) {
      if (unfinishedWrite(file)) {
        unfinished.insert(file);
        continue;
      }
      if (file == "save1/v.3") continue;  // a pending pair, checked with the pair
      const auto& old = versions[0].find(file);
      ASSERT_NE(old, versions[0].end()) << where << file << " is no record the game wrote";
      if (savedGameRecord(file)) continue;  // checked as a pair
      EXPECT_TRUE(bytes == old->second || bytes == versions[1].at(file)) << where << file << " is torn";
    }
    if (std::find(stores.begin(), stores.end(), "save1") != stores.end()) {
      EXPECT_TRUE(pairs.count(savedPair(files))) << where << "the saved game is missing, torn or mixed";
    }
    for (const auto& [file, bytes] : versions[0])
      EXPECT_TRUE(fs::exists(game.storeFolder(file.substr(0, file.find('/'))) / file.substr(file.find('/') + 1)))
          << where << file << " went missing";
  }
  std::printf("%d rounds, %zu kills left an unfinished write behind\n", rounds, unfinished.size());

  const HeadlessGame::Start last = game.start(driverScript("second-start"));
  EXPECT_TRUE(playedThrough(last));
}

TEST(GameCrashTest, RecordsSurviveTheGameKilledWhileWritingThem) { killWhileWriting(&writeVersion, everyStore, 50); }

// A new game over a saved one leaves the old save or the new one, never none.
TEST(GameCrashTest, ASavedGameSurvivesANewGameKilledWhileItStarts) { killWhileWriting(&startNewGame, {"save1"}, 30); }

}  // namespace
