/*
 * Compares a start's event log line by line with a golden log in the source tree, and keeps each
 * played log whole in a separate folder for people to read. Both checks call keep first, so their
 * message can name the kept file whether they pass or fail. With updating on and no stop, check
 * overwrites the golden log instead of comparing. Otherwise it joins the stop, a missing golden
 * log or the first departure into one message. The free functions build a GoldenLogs from the tree
 * and the environment on each call.
 */
#include "GoldenLogs.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

#include "ScenarioScripts.h"

namespace {

// How many lines of each log a departure shows.
constexpr std::size_t shownLines = 5;

// The index of the first line where the two differ; their common length
// when one ends where the other goes on; npos when they are equal.
std::size_t firstDeparture(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
  // With both ranges given, mismatch stops at the shorter one's end; a golden of 10 lines against
  // a played "event 1" alone gives want at index 1 and got at actual.end().
  const auto [want, got] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  // Only both iterators at their ends means equal; one at its end alone is a departure at the
  // shorter length.
  if (want == expected.end() && got == actual.end()) return std::string::npos;
  return static_cast<std::size_t>(want - expected.begin());
}

// Up to shownLines of `lines` from `from`, each after `mark`, "(end)" where they end.
std::string linesFrom(const std::vector<std::string>& lines, std::size_t from, const std::string& mark) {
  std::string shown;
  // With 10 lines from index 6, this shows indices 6 to 9, four lines.
  for (std::size_t i = from; i < std::min(lines.size(), from + shownLines); ++i) shown += mark + lines[i] + "\n";
  // The window of five reaches past the last line, so "(end)" follows; from 1 in a one-line log,
  // only "(end)" is shown.
  if (from + shownLines > lines.size()) shown += mark + "(end)\n";
  return shown;
}

// The stop, told as the first line of a failure.
std::string stopped(const std::string& failure) { return "the script stopped: " + failure + "\n"; }

}  // namespace

GoldenLogs::GoldenLogs(std::filesystem::path golden, std::filesystem::path played, bool update)
    : golden_(std::move(golden)), played_(std::move(played)), update_(update) {}

GoldenLogs GoldenLogs::ofTheTree() {
  // Only the exact value "1" turns updating on; unset or any other value compares.
  const char* update = std::getenv("NV_UPDATE_GOLDEN");
  return GoldenLogs(goldenFolder(),
                    std::filesystem::path(NV_TEST_BINARY_DIR) / "played",
                    update != nullptr && std::string(update) == "1");
}

std::filesystem::path GoldenLogs::keep(const std::string& name, const std::string& log) const {
  const std::filesystem::path played = played_ / (name + ".log");
  // Creating the folder is a no-op when it exists, and the stream truncates an earlier log of the
  // same name.
  std::filesystem::create_directories(played_);
  std::ofstream(played, std::ios::binary) << log;
  return played;
}

testing::AssertionResult GoldenLogs::checkPlayedThrough(const std::string& name, const std::string& failure,
                                                        const std::string& log) const {
  // Kept before the stop is looked at, so a passing start's log can be read as well.
  const std::filesystem::path played = keep(name, log);
  if (failure.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << stopped(failure) << "the whole log: " << played.string();
}

testing::AssertionResult GoldenLogs::check(const std::string& name, const std::string& failure,
                                           const std::string& log) const {
  const std::filesystem::path golden = golden_ / (name + ".log");
  const std::filesystem::path played = keep(name, log);
  // A stopped start falls through to comparing, so a partial log never becomes golden.
  if (update_ && failure.empty()) {
    std::filesystem::create_directories(golden_);
    std::ofstream(golden, std::ios::binary) << log;
    return testing::AssertionSuccess();
  }
  // The stop leads the message, and the golden comparison is still added after it.
  std::string told = failure.empty() ? "" : stopped(failure);
  if (!std::filesystem::exists(golden)) {
    told += "no golden log " + golden.string() + " (NV_UPDATE_GOLDEN=1 writes it)\n";
  } else {
    const std::vector<std::string> expected = linesOf(contentOf(golden));
    const std::vector<std::string> actual = linesOf(log);
    if (const std::size_t at = firstDeparture(expected, actual); at != std::string::npos)
      told += "the log departs from " + golden.string() + " at line " + std::to_string(at + 1) + ":\n" +
              linesFrom(expected, at, "  golden: ") + linesFrom(actual, at, "  played: ");
  }
  // Empty only with no stop, a golden log present and no departure.
  if (told.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << told << "the whole log: " << played.string();
}

// Each call reads NV_UPDATE_GOLDEN again through ofTheTree.
testing::AssertionResult playedAsGolden(const std::string& name, const HeadlessGame::Start& start) {
  return GoldenLogs::ofTheTree().check(name, start.failure, start.log);
}

testing::AssertionResult playedThrough(const HeadlessGame::Start& start) {
  return GoldenLogs::ofTheTree().checkPlayedThrough(start.name, start.failure, start.log);
}

std::filesystem::path keptLog(const HeadlessGame::Start& start) {
  return GoldenLogs::ofTheTree().keep(start.name, start.log);
}

// Writes the log through keep as a side effect of naming it.
std::string wholeLog(const HeadlessGame::Start& start) { return "the whole log: " + keptLog(start).string(); }
