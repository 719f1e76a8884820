#include "GameRun.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "EventLog.h"
#include "Panel.h"
#include "ScenarioScripts.h"
#include "ScriptFailure.h"
#include "gamelib/Game.h"
#include "gamelib/GameLib.h"
#include "lang/TextCodec.h"
#include "microedition/host/ApplicationFactory.h"
#include "microedition/host/EscapedFailure.h"
#include "microedition/host/WinMain.h"
#include "nvx/app/script/GameProbe.h"
#include "nvx/app/script/Script.h"
#include "nvx/app/script/ScriptPlayer.h"
#include "nvx/src/game/NightvaultGame.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/store/GameStore.h"
#include "platform/devices/DeviceModules.h"
#include "platform/driver/MemoryDriver.h"
#include "platform/screen/PngFile.h"
#include "platform/system/ActiveDevice.h"
#include "platform/system/Clock.h"
#include "platform/system/DeviceProfileFile.h"
#include "platform/testing/FolderOverrides.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/ManualWaveOutDriver.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Windows.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Writable.h"
#include "util/DRandom.h"
#include "util/DStringManager.h"

namespace {

// Each start of a scenario gives its new games identities apart from the
// other starts', and alike in every run of the scenario.
int64_t gameIdentitiesSeed(const std::string& dumpName) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : dumpName) hash = (hash ^ c) * 16777619u;
  return hash;
}

// The host's passes as the driver sees them: until the game exists the
// clock moves on every read (the logos wait on it); from then on it moves
// one frame period a pass, the log looks at what the last frame did and the
// script plays on.
class DrivenPasses {
public:
  DrivenPasses(const GameRun& run, wce::ManualClock& clock, const std::string& script,
               std::vector<nvx::ScriptStep> steps)
      : run_(run),
        clock_(clock),
        script_(script),
        origins_(fileOrigins(script)),
        log_(run.user),
        player_(std::move(steps), &nvx::gameValue, [this](const std::string& name) { checkpoint(name); }) {}

  void pass() {
    if (!steady_) {
      if (!gamelib::GameLib::mainCanvas()) return;
      steady_ = true;
      clock_.setAutoAdvance(0);
      startMillis_ = clock_.peekMillis();
    } else {
      clock_.advanceMillis(nvx::ScriptPlayer::framePeriodMs);
    }
    if (!seeded_ && nvx::GameTables::random) {
      nvtest::writable(nvx::GameTables::random) = new qel::util::DRandom(GameRun::randomSeed);
      nvtest::writable(nvx::GameTables::gameIdentities) = new qel::util::DRandom(gameIdentitiesSeed(run_.dumpName));
      seeded_ = true;
    }
    log_.observe();
    if (const std::string refused = readBackInACopy(log_.takeRecordsWritten()); !refused.empty() && failure_.empty()) {
      failure_ = refused;
      if (!ending_) end(refused);
    }
    if (ending_) return;
    const int firstStep = player_.line();
    player_.advance(clock_.peekMillis(), wce::newestTopLevelWindow());
    // A script played through has no step left; one that stopped stands on the step that failed.
    noteReach(firstStep, player_.line() > 0 ? player_.line() : static_cast<int>(origins_.size()));
    if (ending_) return;
    if (player_.finished()) {
      if (player_.failure().empty() && run_.afterScript) run_.afterScript();
      failure_ = describeFailure(player_.failure(), script_, log_.text());
      end(failure_.empty() ? "script done" : "script stopped at " + failure_);
    } else if (clock_.peekMillis() - startMillis_ > run_.limitMillis) {
      failure_ = describeFailure("line " + std::to_string(player_.line()) + ": the script ran past " +
                                     std::to_string(run_.limitMillis) + " ms of game time",
                                 script_,
                                 log_.text());
      end(failure_);
    }
  }

  // A start the game's data ended names the damage; one a failure that
  // escaped the game ended, what failed.
  void finish() {
    log_.observe();
    if (const std::optional<std::u16string> damage = gamelib::GameLib::archiveFailure())
      log_.note("archive failure: " + qel::lang::toMultiByte(*damage));
    else if (const std::optional<std::u16string> escaped = qel::host::EscapedFailure::last())
      log_.note("escaped failure: " + qel::lang::toMultiByte(*escaped));
    log_.note("game ended");
  }

  // The game shuts down once the close kept its work: what the close wrote
  // is read back while the game's statics stand.
  void closing() {
    if (const std::string refused = readBackInACopy(log_.recordsWrittenUnobserved());
        !refused.empty() && failure_.empty())
      failure_ = refused;
  }

  const EventLog& log() const { return log_; }
  const std::string& failure() const { return failure_; }

  // The levels played, each followed by the steps a file gave that were
  // played in it, one a line: "level 7", "step 7 <file>:<line>".
  std::string reach() const {
    std::string text;
    for (const auto& [level, lines] : reach_) {
      text += "level " + std::to_string(level) + "\n";
      for (int line : lines) text += "step " + std::to_string(level) + " " + origins_[line - 1] + "\n";
    }
    return text;
  }

private:
  // The level played, in level play or in a window over it (its map screen
  // shows the city, the same for every level), and the script's steps from
  // `first` to `last` played there, those a file gave.
  void noteReach(int first, int last) {
    using nvx::GameState;
    const uint8_t state =
        GameState::gameState == GameState::stateDialog ? GameState::dialogReturnState : GameState::gameState;
    const int level = GameState::levelNumber;
    if (level < 1 || state != GameState::stateLevel) return;
    std::set<int>& lines = reach_[level];
    for (int line = std::max(first, 1); line <= std::min(last, static_cast<int>(origins_.size())); ++line)
      if (!origins_[line - 1].empty()) lines.insert(line);
  }

  // The window is closed as a player closes it.
  void end(const std::string& why) {
    ending_ = true;
    log_.note(why);
    wce::PostMessageW(wce::newestTopLevelWindow(), wce::WM_CLOSE, 0, 0);
  }

  void checkpoint(const std::string& name) {
    if (ending_) return;
    const nvtest::FileSizeLimit::Lifted lifted;
    log_.note("checkpoint " + name);
    Panel panel = Panel::capture();
    panel.save(run_.out / (name + GameRun::panelExtension));
    std::filesystem::create_directories(NV_DRIVER_DUMP_DIR);
    const std::string png = std::string(NV_DRIVER_DUMP_DIR) + "/" + run_.dumpName + "-" + name + ".png";
    wce::writeRgb565Png(png, panel.pixels.data(), panel.width, panel.height);
    if (run_.atCheckpoint)
      if (const std::string line = run_.atCheckpoint(name, wce::newestTopLevelWindow()); !line.empty()) log_.note(line);
    if (!run_.closedCopies.empty()) closeACopy(run_.closedCopies / name);
  }

  // A copy of this process keeps what a close keeps, on a copy of the user
  // folder; a copy that does not end leaves no folder.
  void closeACopy(const std::filesystem::path& user) {
    std::filesystem::remove_all(user);
    std::filesystem::create_directories(user.parent_path());
    std::filesystem::copy(run_.user, user, std::filesystem::copy_options::recursive);
    const bool ended = inACopy([&] {
      wce::setUserFolder(user);
      gamelib::GameLib::keepOnClose();
    });
    if (!ended) std::filesystem::remove_all(user);
  }

  // A copy of this process reads the records written of the names given
  // (the saved game, the level in progress, the best results, the options)
  // as the next start reads them, on a copy of the user folder, so that what
  // it does there changes nothing here; the folder is kept only where the
  // reader refused one. Answers the writes and what the reader said of them
  // when it refused one; empty when it took them all.
  std::string readBackInACopy(const std::vector<std::string>& records) {
    std::string written;
    std::set<std::string> stores;
    for (const std::string& record : records) {
      const size_t slash = record.find('/');
      if (slash == std::string::npos) continue;
      stores.insert(record.substr(0, slash));
      written += (written.empty() ? "record " : "; record ") + record;
    }
    if (stores.empty()) return {};
    const std::filesystem::path said = run_.out / "read-back.txt";
    const std::filesystem::path user = run_.out / ("read-back-" + std::to_string(++readBacks_));
    std::filesystem::remove(said);
    const bool read = inACopy([&] {
      const nvtest::FileSizeLimit::Lifted lifted;
      std::filesystem::copy(run_.user, user, std::filesystem::copy_options::recursive);
      wce::setUserFolder(user);
      readAsTheNextStart(stores, said);
    });
    std::string refused = contentOf(said);
    if (!read) refused += "the copy reading them failed";
    if (refused.empty()) {
      std::filesystem::remove_all(user);
      return {};
    }
    const int line = player_.line() > 0 ? player_.line() : static_cast<int>(origins_.size());
    return "the game's own reader refuses what the game wrote at " + originOf(script_, line) + " (" + written +
           "): " + refused;
  }

  // What the next start reads of the stores given, the game's own reader
  // saying on `said` what it refuses. The level in progress is read as the
  // saved game it goes with leaves the game, whatever is said of that one.
  static void readAsTheNextStart(const std::set<std::string>& stores, const std::filesystem::path& said) {
    using nvx::GameStore;
    const std::string game = "save" + std::to_string(nvx::GameState::saveSlot);
    sayOn("/dev/null");
    if (stores.count("path") && !stores.count(game)) GameStore::loadGame();
    sayOn(said);
    if (stores.count(game) && GameStore::hasSave(nvx::GameState::saveSlot)) GameStore::loadGame();
    if (stores.count("path")) GameStore::loadLevelState();
    if (stores.count("winner")) GameStore::loadBestResults();
    if (stores.count("option")) GameStore::loadOptions();
  }

  // Standard error goes to `file` from now on.
  static void sayOn(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (descriptor < 0) return;
    ::dup2(descriptor, STDERR_FILENO);
    ::close(descriptor);
  }

  // Runs `work` in a copy of this process and waits for it; false when the
  // copy did not end in time and was ended, or `work` threw. The copy goes
  // no further: it shares this process's open files, and was forked without
  // its threads (the wave-out's).
  template <class Work>
  static bool inACopy(Work work) {
    const pid_t copy = ::fork();
    if (copy == 0) {
      try {
        work();
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (copy > 0 && ::waitpid(copy, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(copy, SIGKILL);
        ::waitpid(copy, &status, 0);
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return copy > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  const GameRun& run_;
  wce::ManualClock& clock_;
  const std::string& script_;
  const std::vector<std::string> origins_;
  EventLog log_;
  nvx::ScriptPlayer player_;
  bool steady_ = false;
  bool seeded_ = false;
  bool ending_ = false;
  int readBacks_ = 0;
  // The script lines a file gave played in each level, by level.
  std::map<int, std::set<int>> reach_;
  uint64_t startMillis_ = 0;
  std::string failure_;
};

// The game GameLib makes: the real one within, told to the passes as it
// shuts down, after the close kept its work.
class ClosingGame final : public gamelib::Game {
public:
  static inline DrivenPasses* passes = nullptr;
  static gamelib::GamePtr make() { return new ClosingGame(); }

  std::string getClassName() const override { return game_->getClassName(); }
  void initStatics() override { game_->initStatics(); }
  gamelib::ResTables& layoutTables() override { return game_->layoutTables(); }
  void setDerivedLayout(int32_t cursorOffsetY, int32_t layoutValue2, int32_t layoutValue3) override {
    game_->setDerivedLayout(cursorOffsetY, layoutValue2, layoutValue3);
  }
  void init() override { game_->init(); }
  void step() override { game_->step(); }
  void paint(qel::lcdui::DGraphicsPtr g) override { game_->paint(std::move(g)); }
  void onPause() override { game_->onPause(); }
  bool closeKeepsWork() override { return game_->closeKeepsWork(); }
  void keepWork() override { game_->keepWork(); }
  void shutdown() override {
    if (passes) passes->closing();
    game_->shutdown();
  }
  void releaseStatics() override { game_->releaseStatics(); }

private:
  const gamelib::GamePtr game_ = new nvx::NightvaultGame();
};

// The headless device of a run: the in-memory panel, the recording wave-out
// and one driven pass on every look at the queue. It never sleeps: the
// passes move the clock.
class DrivenDevice final : public wce::MemoryDriver {
public:
  explicit DrivenDevice(DrivenPasses& passes)
      : MemoryDriver(std::make_shared<wce::ManualWaveOutDriver>()), passes_(passes) {}
  void pollEvents() override { passes_.pass(); }
  void waitEvents(uint32_t) override {}

private:
  DrivenPasses& passes_;
};

void write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

int GameRun::play(const std::string& script) const {
  std::vector<nvx::ScriptStep> steps;
  try {
    steps = nvx::parseScript(script);
  } catch (const nvx::ScriptError& e) {
    write(out / failureFile, describeFailure(e.what(), script, ""));
    return 0;
  }
  ::unsetenv("NIGHTVAULT_REGISTRY");
  if (!device.empty()) {
    const wce::DeviceProfileResult profile = wce::parseDeviceProfile(device);
    if (!profile.profile) {
      write(out / failureFile, "bad device profile: " + profile.error);
      return 0;
    }
    wce::setDeviceProfile(*profile.profile);
  }
  // The device's built-in libraries, as the program has them.
  wce::registerDeviceModules();
  wce::setProgramFolder(program);
  wce::setUserFolder(user);
  wce::ManualClock clock{1000};
  clock.setAutoAdvance(1);
  wce::ScopedClockSource clockScope(clock);
  DrivenPasses passes(*this, clock, script, std::move(steps));
  DrivenDevice device(passes);
  wce::DeviceDriverScope deviceScope(device);
  ClosingGame::passes = &passes;
  gamelib::GameLib::registerGame(&ClosingGame::make);
  qel::host::installApplicationFactory(
      +[]() -> qel::midlet::DMIDletPtr { return gamelib::GameLib::createApplication(); });
  {
    std::optional<nvtest::FileSizeLimit> full;
    if (fileSizeLimit) full.emplace(*fileSizeLimit);
    qel::host::runEngine(nullptr, new qel::util::DStringManager(0));
  }
  ClosingGame::passes = nullptr;
  passes.finish();
  write(out / logFile, passes.log().text());
  write(out / failureFile, passes.failure());
  write(out / reachFile, passes.reach());
  return 0;
}
