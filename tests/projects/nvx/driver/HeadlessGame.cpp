/*
 * Runs a scenario's game in a forked child process for each start and reads back what the child
 * wrote into that start's own out folder. The constructor makes the user folder and writes the
 * shared demo data set into the program folder. Each start numbers a new out folder and forks, and
 * the child runs GameRun::play with its standard error on a pipe. The parent drains that pipe
 * while polling the child and kills it after the hang limit. It then collects the log, the
 * failure, the reach lines and the checkpoint panels, so later starts on the same user folder see
 * what earlier ones left.
 */
#include "HeadlessGame.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <stdlib.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "GameRun.h"
#include "ScenarioScripts.h"
#include "tools/demodata/lib/DataSet.h"

// Built on first use and shared by every HeadlessGame in the process; each constructor only writes
// it out.
const nv::demodata::DataSet& HeadlessGame::demoData() {
  static const nv::demodata::DataSet set = nv::demodata::DataSet::build(std::filesystem::path(NV_SOURCE_DIR) / "data");
  return set;
}

namespace {

// Past this, awaitChild kills the child and reports a hang instead of the game's own failure.
constexpr auto hangLimit = std::chrono::seconds(120);

// The child's standard error, read through a pipe so that no file size
// limit of the child cuts it short.
class ErrorPipe {
public:
  ErrorPipe() {
    // O_CLOEXEC keeps the ends out of any program the child execs; dup2 in becomeStandardError
    // gives standard error a copy without that flag.
    if (::pipe2(ends_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  }
  ~ErrorPipe() {
    for (int end : ends_)
      if (end >= 0) ::close(end);
  }
  ErrorPipe(const ErrorPipe&) = delete;
  ErrorPipe& operator=(const ErrorPipe&) = delete;

  // Called only in the child, after the fork.
  void becomeStandardError() { ::dup2(ends_[1], STDERR_FILENO); }
  // Only the parent calls this; with its own write end closed, read can reach end of file once the
  // child's end is gone.
  void closeWriteEnd() {
    ::close(ends_[1]);
    // Marked so the destructor does not close it again.
    ends_[1] = -1;
    ::fcntl(ends_[0], F_SETFL, O_NONBLOCK);
  }
  // Appends what has come so far.
  void drain() {
    char buffer[4096];
    // Loops until end of file; EINTR retries, and any other error, such as EAGAIN on an empty
    // nonblocking pipe, returns until the next poll.
    for (ssize_t got; (got = ::read(ends_[0], buffer, sizeof buffer)) != 0;) {
      if (got > 0) {
        text_.append(buffer, static_cast<size_t>(got));
      } else if (errno != EINTR) {
        return;
      }
    }
  }
  const std::string& text() const { return text_; }

private:
  int ends_[2] = {-1, -1};
  std::string text_;
};

// Waits for the child, reading its standard error meanwhile; one that runs too long is ended. Answers what went
// wrong, empty when it exited with 0.
std::string awaitChild(pid_t child, ErrorPipe& errors) {
  const auto deadline = std::chrono::steady_clock::now() + hangLimit;
  int status = 0;
  // Draining after each poll keeps the pipe from filling, which would stall the child at its next
  // write to standard error.
  for (; ::waitpid(child, &status, WNOHANG) == 0; errors.drain()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return "the game hung";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A last drain after the exit picks up the child's final output, reading to end of file.
  errors.drain();
  // Checked first because the exit status means nothing for a child ended by a signal.
  if (WIFSIGNALED(status)) return "the game ended on signal " + std::to_string(WTERMSIG(status));
  // The child exits with 70 when play threw, so that case reads "exited with 70".
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "the game's process exited with " + std::to_string(WEXITSTATUS(status));
  return {};
}

HeadlessGame::ReachNotes& reachNotes() {
  // One function for the whole process; noteReachWith replaces it, and while it is empty starts
  // pass no reach lines on.
  static HeadlessGame::ReachNotes notes;
  return notes;
}

}  // namespace

void HeadlessGame::noteReachWith(ReachNotes notes) { reachNotes() = std::move(notes); }

HeadlessGame::HeadlessGame(std::string scenario, std::string device)
    : scenario_(std::move(scenario)), device_(std::move(device)) {
  program_ = root_ / "program";
  user_ = root_ / "user";
  std::filesystem::create_directories(user_);
  demoData().writeTo(program_);
}

HeadlessGame::Start HeadlessGame::start(const std::string& script, uint32_t limitMillis,
                                        std::optional<uint64_t> fileSizeLimit) {
  return run(user_, script, limitMillis, fileSizeLimit);
}

HeadlessGame::Start HeadlessGame::startOn(const std::filesystem::path& user, const std::string& script,
                                          uint32_t limitMillis) {
  return run(user, script, limitMillis, std::nullopt);
}

HeadlessGame::Start HeadlessGame::run(const std::filesystem::path& user, const std::string& script,
                                      uint32_t limitMillis, std::optional<uint64_t> fileSizeLimit) {
  // starts_ counts this game's starts from 1; scenario "first-run" on its second start gets out
  // folder start-2 and name "first-run-2".
  const std::filesystem::path out = root_ / ("start-" + std::to_string(++starts_));
  std::filesystem::create_directories(out);
  Start result;
  result.name = scenario_ + "-" + std::to_string(starts_);
  // afterScript stays empty; the hook and closedCopies come from this game's members.
  const GameRun run{
      program_, user, out, result.name, limitMillis, device_, {}, fileSizeLimit, checkpointHook_, closedCopies_};
  // Made before the fork so the parent and the child both hold the pipe.
  ErrorPipe errors;
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    errors.becomeStandardError();
    // Nothing the game throws may unwind into the test in this process.
    int status = 70;
    try {
      status = run.play(script);
    } catch (...) {
      std::fputs("the game's process ended on an exception\n", stderr);
    }
    ::_exit(status);
  }
  errors.closeWriteEnd();

  // Blocks until the child has exited or been killed.
  const std::string ended = awaitChild(child, errors);
  result.log = contentOf(out / GameRun::logFile);
  // Only a clean exit reads the failure file; any other end of the child is itself the failure.
  result.failure = ended.empty() ? contentOf(out / GameRun::failureFile) : ended;
  // Called after every start, even a failed one, with the reach file's lines.
  if (reachNotes()) reachNotes()(linesOf(contentOf(out / GameRun::reachFile)));
  result.errors = errors.text();
  // Echoed to this process's standard error as well as kept in the Start.
  std::fputs(result.errors.c_str(), stderr);
  // Each file ending in .panel becomes a checkpoint keyed by its stem, so out/intro.panel becomes
  // "intro".
  for (const auto& entry : std::filesystem::directory_iterator(out))
    if (entry.path().extension() == GameRun::panelExtension)
      result.checkpoints[entry.path().stem().string()] = Panel::load(entry.path());
  return result;
}

std::filesystem::path HeadlessGame::storeFolder(const std::string& store) const {
  // Always under the game's own user folder; a store "save" maps to a folder named "k.save" there.
  return user_ / "registry/HKEY_CURRENT_USER/k.software/k.palewinds/k.nvx" / ("k." + store);
}

std::map<std::string, std::string> HeadlessGame::storedFiles(const std::vector<std::string>& stores) const {
  std::map<std::string, std::string> files;
  for (const std::string& store : stores) {
    // With an error_code, a store with no folder yet adds nothing instead of throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(storeFolder(store), error))
      files[store + "/" + entry.path().filename().string()] = contentOf(entry.path());
  }
  return files;
}
