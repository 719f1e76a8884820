#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "ScenarioScripts.h"

namespace {

// A script that stops names the file and the line its failed step comes
// from, the step, and the windows by their titles: the one the step waited
// for (here only in the golden logs) and the one shown. A step that no file
// gave is named by its line in the script; a script that runs past its time
// names the step it was playing.
TEST(ScriptFailureTest, AStopNamesTheStepsFileLineAndTheWindows) {
  HeadlessGame game("script-failure");
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  // On the main menu the hidden code's first key opens a new game's
  // difficulties, not the map menu.
  EXPECT_EQ(game.start(mainMenuWithoutSound() + driverScript("hidden-code")).failure,
            "tests/projects/nvx/driver/scripts/hidden-code.txt:4: \"until dialog=3 timeout=2s\": dialog is 37, not 3, "
            "after 2000 ms; awaited: window 3 \"Menü\"; shown: window 37 \"Schwierigkeit\"");
  EXPECT_EQ(game.start(mainMenuWithoutSound() + "until state=1 timeout=1s\n").failure,
            "line 6 of the script: \"until state=1 timeout=1s\": state is 2, not 1, after 1000 ms; shown: window 22 "
            "\"Nightvault\"");
  EXPECT_EQ(game.start(mainMenuWithoutSound() + "wait 30s\n", 20000).failure,
            "line 6 of the script: \"wait 30s\": the script ran past 20000 ms of game time; shown: window 22 "
            "\"Nightvault\"");
}

// Window 0 is the help and the notice: a stop names the title the window
// had when it was shown, the alarm's notice after the main menu's help.
TEST(ScriptFailureTest, AStopNamesTheTitleTheShownWindowOpenedWith) {
  HeadlessGame game("script-failure-titles");
  const std::string script = scriptUpTo(driverScript("screens"), "screen-31-alarm");
  ASSERT_NE(script.find("checkpoint screen-07-help"), std::string::npos);
  const std::string stop = "line " + std::to_string(linesOf(script).size() + 1) + " of the script";
  EXPECT_EQ(game.start(script + "until dialog=8 timeout=1s\n", 900000).failure,
            stop +
                ": \"until dialog=8 timeout=1s\": dialog is 0, not 8, after 1000 ms; awaited: window 8 "
                "\"Benutzen\"; shown: window 0 \"Hinweis\"");
}

}  // namespace
