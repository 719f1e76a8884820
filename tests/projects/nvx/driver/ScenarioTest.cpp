/*
 * Google Test scenarios that start a HeadlessGame on a script and check the outcome. Most compare
 * the run with its golden log through playedAsGolden, then look for particular event log lines,
 * their order, pictures saved at named checkpoints, or files the game wrote in its user folder.
 * Each test builds its own game from a scenario name. Every test but the first-run one calls
 * firstRun before its own start, so its script begins from a second start. The helpers read panels
 * pixel by pixel and look up checkpoints without stopping the test when one is missing.
 */
#include <gtest/gtest.h>

#include "GoldenLogs.h"
#include "HeadlessGame.h"
#include "ScenarioScripts.h"

namespace {

// The loading bar along the bottom: its framed box, in pixels.
int loadingBarWidth(const Panel& panel) {
  int inside = 0;
  // Counts pixels of the bar colour on the row just above the bottom; the frame's two side pixels
  // are added, so 70 coloured pixels give 72.
  for (int x = 0; x < panel.width; ++x) inside += panel.at(x, panel.height - 2) == rgb565(0xB2003E);
  // A row without that colour gives 0, not 2.
  return inside == 0 ? 0 : inside + 2;
}

bool shows(const Panel& panel, uint16_t colour) {
  for (uint16_t pixel : panel.pixels)
    if (pixel == colour) return true;
  return false;
}

const Panel& checkpoint(const HeadlessGame::Start& start, const std::string& name) {
  static const Panel none;
  auto it = start.checkpoints.find(name);
  // A non-fatal failure: the test continues on an empty static Panel, on which shows() finds
  // nothing.
  EXPECT_NE(it, start.checkpoints.end()) << "no checkpoint " << name;
  return it == start.checkpoints.end() ? none : it->second;
}

// A first start that chose German.
HeadlessGame::Start firstRun(HeadlessGame& game) {
  HeadlessGame::Start start = game.start(driverScript("first-run"));
  // Only the failure is checked here; the golden comparison of this start belongs to the first-run
  // test.
  EXPECT_EQ(start.failure, "");
  return start;
}

TEST(ScenarioTest, TheFirstRunChoosesALanguageLoadsAndReachesTheMainMenu) {
  HeadlessGame game("first-run");
  const HeadlessGame::Start start = game.start(driverScript("first-run"));
  EXPECT_TRUE(playedAsGolden("first-run", start));
  const Panel& language = checkpoint(start, "language");
  EXPECT_TRUE(shows(language, rgb565(0xffce00))) << "the German flag's gold";
  EXPECT_TRUE(shows(language, rgb565(0xc8102e))) << "the English flag's red";
  // The length is given explicitly because the literal holds NUL bytes, at which a plain C-string
  // constructor would stop.
  EXPECT_EQ(contentOf(game.user() / "langid"), std::string("\0\0\0\1", 4));
  EXPECT_EQ(contentOf(game.user() / "registry/HKEY_CURRENT_USER/k.software/k.palewinds/k.nvx/k.option/v.1").size(), 18u)
      << "16 option bytes and the two volumes";
  // The last bar painted before step 12 is step 11's, three tenths of the width; before 22 eight tenths.
  EXPECT_EQ(loadingBarWidth(checkpoint(start, "splash-12")), 72);
  EXPECT_EQ(loadingBarWidth(checkpoint(start, "splash-22")), 192);
}

TEST(ScenarioTest, ASecondStartRemembersTheLanguageAndShowsNoInformation) {
  HeadlessGame game("second-start");
  firstRun(game);
  const HeadlessGame::Start start = game.start(driverScript("second-start"));
  EXPECT_TRUE(playedAsGolden("second-start", start));
  // Both checks pass only when find returns npos, i.e. the line never appears.
  EXPECT_EQ(start.log.find("record langid"), std::string::npos) << "the stored language is kept";
  EXPECT_EQ(start.log.find("dialog 21"), std::string::npos) << "the information text shows on the first run only";
}

TEST(ScenarioTest, ExitInTheMainMenuEndsTheGame) {
  HeadlessGame game("quit");
  firstRun(game);
  const HeadlessGame::Start start = game.start(driverScript("quit"));
  EXPECT_TRUE(playedAsGolden("quit", start));
  EXPECT_EQ(start.log.find("script done"), std::string::npos) << "the game ended before the script's last wait";
}

// Escape is the right soft key: back in a window with a back key (the best
// results menu: "OK" and "Zurück"), nothing in one with "OK" only (the
// options), exactly as F2.
TEST(ScenarioTest, EscapeIsBackWhereAWindowHasABackKey) {
  HeadlessGame game("escape-back");
  firstRun(game);
  // After Esc in the options, the 500ms wait followed by a short until on the same window shows it
  // stayed open; F2 then gets the same test before F1 leaves.
  const HeadlessGame::Start start = game.start(mainMenuWithSound() + R"(key Down
key Down
key Down
key Down
key Return
until dialog=45 timeout=2s
key Esc
until dialog=22 timeout=2s
key Down
key Return
until dialog=4 timeout=2s
key Esc
wait 500ms
until dialog=4 timeout=100ms
key F2
wait 500ms
until dialog=4 timeout=100ms
key F1
until dialog=22 timeout=2s
)");
  // Checked with playedThrough rather than a golden log.
  EXPECT_TRUE(playedThrough(start));
}

TEST(ScenarioTest, TheMainMenuTourVisitsEveryItem) {
  HeadlessGame game("main-menu-tour");
  firstRun(game);
  const HeadlessGame::Start start = game.start(driverScript("main-menu-tour"));
  EXPECT_TRUE(playedAsGolden("main-menu-tour", start));
}

TEST(ScenarioTest, TrainingHiresPlansAWalkAndStartsTheBreakIn) {
  HeadlessGame game("training-start");
  firstRun(game);
  const HeadlessGame::Start start = game.start(driverScript("training-start"));
  EXPECT_TRUE(playedAsGolden("training-start", start));
  EXPECT_NE(start.log.find("dialog 2 title \"Pip\""), std::string::npos) << "the one person of the first job";
  EXPECT_NE(start.log.find("transition 1 run"), std::string::npos) << "the break-in started";
}

TEST(ScenarioTest, TrainingOneOpensTheHallDoorAndReachesItsResult) {
  HeadlessGame game("training-one");
  firstRun(game);
  const HeadlessGame::Start start = game.start(driverScript("training-one"));
  EXPECT_TRUE(playedAsGolden("training-one", start));
  const size_t use = start.log.find("dialog 8 title \"Benutzen\" items \"Brecheisen\"");
  const size_t leave = start.log.find("dialog 17 ");
  const size_t result = start.log.find("dialog 38 title \"Ergebnis\" body \"Übungsziel erreicht. ");
  EXPECT_NE(use, std::string::npos) << "the bought crowbar is offered at the door";
  EXPECT_NE(leave, std::string::npos) << "the crew stands on the exit";
  EXPECT_NE(result, std::string::npos) << "the training goal's result on the map screen";
  // npos is the largest size_t, so a missing line also breaks this order check.
  EXPECT_TRUE(use < leave && leave < result);
}

// Whether the two pictures differ inside the rectangle.
bool differ(const Panel& a, const Panel& b, int left, int top, int width, int height) {
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      if (a.at(x, y) != b.at(x, y)) return true;
  return false;
}

// Moving over the map in training: at the van, the right soft key brings its
// text up in a bubble over the map; the job's menu then opens the briefing.
TEST(ScenarioTest, TheMapShowsAPlacesTextAtTheCursorAndTheJobMenuTheBriefing) {
  HeadlessGame game("map-places");
  firstRun(game);
  const HeadlessGame::Start start = game.start(driverScript("map-places"));
  EXPECT_TRUE(playedAsGolden("map-places", start));
  const size_t van = start.log.find("line \"Der Wagen: zum Auftrag fahren und die Pläne ablaufen lassen.\"");
  EXPECT_NE(van, std::string::npos) << "the van's text";
  // The newline keeps "checkpoint van-text" from matching, so the van checkpoint itself must come
  // before the van's text.
  EXPECT_LT(start.log.find("checkpoint van\n"), van);
  EXPECT_TRUE(differ(checkpoint(start, "van"), checkpoint(start, "van-text"), 0, 30, 240, 120))
      << "the bubble stands over the map below the van";
  // Searching from the van's text requires the briefing to come after it.
  EXPECT_NE(start.log.find("dialog 41 title \"Übung\" body \"Übung 1", van), std::string::npos)
      << "the briefing from the job's menu";
}

// A job of the game proper shows its briefing from the job's menu.
TEST(ScenarioTest, AJobsBriefingOpensFromItsMenu) {
  HeadlessGame game("job-briefing");
  firstRun(game);
  const HeadlessGame::Start start = game.start(jobStart(1) + driverScript("job-briefing"));
  EXPECT_TRUE(playedAsGolden("job-briefing", start));
  // The whole log is printed only when the briefing line is missing.
  EXPECT_NE(start.log.find("dialog 41 title \"Auftrag 1\" body "), std::string::npos) << wholeLog(start);
}

TEST(ScenarioTest, TheTrainingLevelsArePlayedInARowToTheirGoalsAndTheTrainingsEnd) {
  HeadlessGame game("training-all");
  firstRun(game);
  // The second argument bounds game time in milliseconds, raised here for six levels in a row.
  const HeadlessGame::Start start = game.start(trainingInARow(), 900000);
  EXPECT_TRUE(playedAsGolden("training-all", start));
  const std::string goal = "dialog 38 title \"Ergebnis\" body \"Übungsziel erreicht. ";
  int goals = 0;
  size_t last = 0;
  // Each search restarts one past the previous hit; last ends on the sixth goal, and the later
  // order checks search from it.
  for (size_t at = start.log.find(goal); at != std::string::npos; at = start.log.find(goal, at + 1)) {
    ++goals;
    last = at;
  }
  EXPECT_EQ(goals, 6) << "each training level ends with its goal reached";
  // Training 5's jewel tip, once bought, shows the safe's jewels to the plan:
  // the safe is drawn in the colour of loot.
  EXPECT_TRUE(shows(checkpoint(start, "t5-planning"), rgb565(0xb80066)));
  EXPECT_EQ(start.log.find("Übungsziel verfehlt"), std::string::npos);
  // Searched from the last goal, so the end window must follow the sixth result.
  const size_t end = start.log.find(
      "dialog 40 title \"Übung beendet\" body \"Du hast die Übung abgeschlossen. Neues Spiel im Hauptmenü beginnt die "
      "Aufträge.\"",
      last);
  ASSERT_NE(end, std::string::npos) << "the training's end after the last result";
  // The search starts at the last "level 6" line, so only a delete during training 6 counts; if
  // either line is missing, the check below fails.
  const size_t deleted = start.log.find("record save1/1 deleted", start.log.rfind("\nlevel 6\n"));
  EXPECT_LT(deleted, last) << "the saved game is deleted as the end is reached, before its result shows";
  // From the delete onward, no save record of that slot may appear.
  EXPECT_EQ(start.log.find("record save1/1: ", deleted), std::string::npos) << "no training is saved past its end";
  // The main menu must open after the training's end window.
  EXPECT_NE(start.log.find("dialog 22 ", end), std::string::npos) << "back in the main menu";
}

}  // namespace
