#include <gtest/gtest.h>

#include "GoldenLogs.h"
#include "ScenarioScripts.h"
#include "tests/support/TempFolder.h"

namespace {

class GoldenLogsTest : public testing::Test {
protected:
  nvtest::TempFolder folder{"nv-golden"};
  std::filesystem::path golden = folder / "golden";
  std::filesystem::path played = folder / "played";

  void writeGolden(const std::string& name, const std::string& log) {
    std::filesystem::create_directories(golden);
    std::ofstream(golden / (name + ".log"), std::ios::binary) << log;
  }
};

// Ten lines "event 1" to "event 10", the seventh replaced by `seventh`.
std::string eventsWith(const std::string& seventh) {
  std::string log;
  for (int i = 1; i <= 10; ++i) log += (i == 7 ? seventh : "event " + std::to_string(i)) + "\n";
  return log;
}

// A start that stopped writes no golden log, not even when asked to update
// them; it fails with the stop and where its log departs.
TEST_F(GoldenLogsTest, AStartThatStoppedWritesNoGoldenLog) {
  const GoldenLogs updating(golden, played, true);
  writeGolden("kept", eventsWith("event 7"));
  const testing::AssertionResult kept = updating.check("kept", "line 3: dialog is -1, not 8", "event 1\nevent 2\n");
  EXPECT_FALSE(kept);
  EXPECT_EQ(contentOf(golden / "kept.log"), eventsWith("event 7"));
  EXPECT_FALSE(updating.check("new", "line 3: dialog is -1, not 8", "event 1\n"));
  EXPECT_FALSE(std::filesystem::exists(golden / "new.log"));

  EXPECT_TRUE(updating.check("new", "", "event 1\n"));
  EXPECT_EQ(contentOf(golden / "new.log"), "event 1\n");
  EXPECT_TRUE(GoldenLogs(golden, played, false).check("new", "", "event 1\n"));
}

// A failure is told once: the stop, the first lines where the log departs
// from the golden one (not the lines before), and the file that keeps the
// whole log.
TEST_F(GoldenLogsTest, AFailureShowsTheStopTheDepartureAndWhereTheWholeLogIs) {
  const GoldenLogs checking(golden, played, false);
  writeGolden("scenario", eventsWith("event 7"));
  const std::string log = eventsWith("dialog 8 title \"Benutzen\"");
  const std::string whole = "the whole log: " + (played / "scenario.log").string();
  EXPECT_EQ(std::string(checking.check("scenario", "", log).message()),
            "the log departs from " + (golden / "scenario.log").string() +
                " at line 7:\n"
                "  golden: event 7\n  golden: event 8\n  golden: event 9\n  golden: event 10\n  golden: (end)\n"
                "  played: dialog 8 title \"Benutzen\"\n  played: event 8\n  played: event 9\n  played: event 10\n"
                "  played: (end)\n" +
                whole);
  EXPECT_EQ(contentOf(played / "scenario.log"), log);

  EXPECT_EQ(std::string(checking.check("scenario", "line 2: state is 2, not 1", "event 1\n").message()),
            "the script stopped: line 2: state is 2, not 1\nthe log departs from " +
                (golden / "scenario.log").string() +
                " at line 2:\n"
                "  golden: event 2\n  golden: event 3\n  golden: event 4\n  golden: event 5\n  golden: event 6\n"
                "  played: (end)\n" +
                whole);
  EXPECT_EQ(std::string(checking.check("missing", "", log).message()),
            "no golden log " + (golden / "missing.log").string() + " (NV_UPDATE_GOLDEN=1 writes it)\n" +
                "the whole log: " + (played / "missing.log").string());
}

// A start checked only for playing through says, when it stopped, where and
// the file that keeps its whole log, which it keeps either way.
TEST_F(GoldenLogsTest, AStopIsToldWithWhereTheWholeLogIs) {
  const GoldenLogs checking(golden, played, false);
  EXPECT_TRUE(checking.checkPlayedThrough("through", "", "event 1\n"));
  EXPECT_EQ(contentOf(played / "through.log"), "event 1\n");
  EXPECT_EQ(std::string(
                checking.checkPlayedThrough("stopped", "scripts/first-run.txt:3: \"key F9\": no such key", "event 1\n")
                    .message()),
            "the script stopped: scripts/first-run.txt:3: \"key F9\": no such key\nthe whole log: " +
                (played / "stopped.log").string());
  EXPECT_EQ(contentOf(played / "stopped.log"), "event 1\n");
}

}  // namespace
