#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CheckpointSdl.h"
#include "GoldenLogs.h"
#include "HeadlessGame.h"
#include "ScenarioScripts.h"
#include "nvx/app/script/GameProbe.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/WorldState.h"
#include "tests/support/SdlEvents.h"

namespace {

const std::string jobOne = "job-01-corner-shop";

// Job 1's solution from its checkpoint `from` (excluded) to `to` (included).
std::string solutionBetween(const std::string& from, const std::string& to) {
  return solutionUpTo(jobOne, to).substr(solutionUpTo(jobOne, from).size());
}

std::string between(const std::string& log, const std::string& from, const std::string& to) {
  const size_t start = log.find(from);
  const size_t end = log.find(to, start);
  if (start == std::string::npos || end == std::string::npos) return "no " + from + " or " + to;
  return log.substr(start + from.size(), end - start - from.size());
}

// The window loses the focus and has it back in every mode that plays a tune
// outside a run (a run's phases have their own table), one sitting: the tune
// stops while the game is away and plays again once it is back, also after
// two changes so quick that no game step ran between them.
TEST(FocusTest, TheTuneComesBackAfterTheFocusDoes) {
  struct Mode {
    std::string name;
    std::string reach;  // from the mode of the row before
    std::string away;
    std::vector<std::string> stops;   // what plays there, in sound order
    std::vector<std::string> starts;  // what loops there
  };
  const Mode modes[] = {
      {"main-menu", mainMenuWithSound(), "away 2s\n", {"menu"}, {"menu"}},
      {"map-screen", newGameAt(2) + onJobOne() + solutionUpTo(jobOne, "map"), "away 2s\n", {"menu"}, {"menu"}},
      {"person-window", solutionBetween("map", "person-dialog"), "away 2s\n", {"menu"}, {"menu"}},
      {"planning", solutionBetween("person-dialog", "planning"), "away 2s\n", {"plan"}, {"plan"}},
      {"planning-quick", "", "away 0ms\naway 0ms\n", {"plan"}, {"plan"}},
  };
  std::string script;
  for (const Mode& mode : modes)
    script += mode.reach + "checkpoint focus-" + mode.name + "\n" + mode.away + "wait 200ms\ncheckpoint back-" +
              mode.name + "\n";

  HeadlessGame game("focus");
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  const HeadlessGame::Start start = game.start(script, 900000);
  ASSERT_TRUE(playedThrough(start));
  for (const Mode& mode : modes) {
    std::string stopped, started;
    for (const std::string& sound : mode.stops) stopped += "sound stop " + sound + "\n";
    for (const std::string& sound : mode.starts) started += "sound start " + sound + "\n";
    EXPECT_EQ(between(start.log, "checkpoint focus-" + mode.name + "\n", "checkpoint back-" + mode.name + "\n"),
              stopped + started)
        << mode.name;
  }
}

const std::string worldNow = "world now ";

// The lines of the log that start a sound; with onlyLoops those of the
// looping sounds (the tunes and the siren).
std::string soundsStarted(const std::string& log, bool onlyLoops) {
  const std::string start = "sound start ";
  std::string started;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(start, 0) != 0) continue;
    const std::string sound = line.substr(start.size());
    if (!onlyLoops || sound == "alarm" || sound == "menu" || sound == "plan" || sound == "rob" || sound == "tik")
      started += line + "\n";
  }
  return started;
}

// What the hook noted of the world at the checkpoint: its step, the van's
// phase and place, the open window.
std::string worldAt(const std::string& log, const std::string& checkpoint) {
  return hookLineAt(log, checkpoint, worldNow).value_or("no world at " + checkpoint);
}

// Job 1 twice in one sitting as the late pick-up scenario plays it, the
// focus taken away in every phase of a run. While the crew walks the pause
// parks the selection: the run stands, its tune and siren silent, until the
// first key or tap (the bar says "Weiter"), which only takes it on. In the
// van's phases nobody can be parked, and the run goes on by itself as soon
// as the focus is back; an open window stays open and takes its answer. The
// looping sounds come back with the world, and both runs reach their result.
TEST(FocusTest, ARunGoesOnAfterTheFocusInEveryPhase) {
  struct Phase {
    std::string name;
    std::string reach;   // from the phase of the row before
    int vanPhase;        // 0 the crew walks, 2 a late pick-up, 3 the van leaves, 4 the police, 5 the van arrives
    bool held;           // the run waits for a key or a tap
    std::string resume;  // what the run waits for, or the open window's answer
    std::vector<std::string> loops;  // the looping sounds, in sound order
  };
  const std::string runStarted = "until state=1 timeout=5s\n";
  const std::string latePickUp = driverScript("late-pickup");
  const size_t firstRun = latePickUp.find(runStarted) + runStarted.size();
  const size_t firstResult = latePickUp.find("checkpoint late-result\n");
  const size_t secondRun =
      latePickUp.find(runStarted, latePickUp.find("checkpoint back-at-the-van\n")) + runStarted.size();
  const Phase phases[] = {
      {"van-arriving",
       mainMenuWithSound() + newGameAt(2) + onJobOne() + solutionUpTo(jobOne, "till-taken") +
           latePickUp.substr(0, firstRun),
       5,
       false,
       "",
       {"tik"}},
      {"walking", "until step=20 timeout=60s\n", 0, true, "tap 120 150\n", {"rob"}},
      {"siren", "until left=8 timeout=300s\n", 0, true, "key Return\n", {"alarm", "rob"}},
      {"late-pick-up",
       "key Return\nuntil dialog=2 timeout=2s\nkey Return\nuntil phase=2 timeout=1s\n",
       2,
       false,
       "",
       {"alarm", "rob"}},
      {"leave-question",
       "until dialog=11 timeout=120s\nwait 100ms\n" + latePickUp.substr(firstResult, secondRun - firstResult) +
           "until dialog=17 timeout=120s\n",
       0,
       false,
       "key F2\n",
       {"rob"}},
      {"van-leaving", "until phase=3 timeout=300s\n", 3, false, "", {"alarm", "rob"}},
      {"police", "until phase=4 timeout=30s\n", 4, false, "", {"alarm", "rob"}},
  };
  std::string script;
  for (const Phase& phase : phases)
    script += phase.reach + "checkpoint focus-" + phase.name + "\naway 2s\nwait 200ms\ncheckpoint back-" + phase.name +
              "\nwait 1s\ncheckpoint later-" + phase.name + "\n" + phase.resume + "wait 200ms\ncheckpoint going-" +
              phase.name + "\n";
  script += "until dialog=11 timeout=120s\nwait 100ms\ncheckpoint end\n";

  HeadlessGame game("focus-run");
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  game.setCheckpointHook([](const std::string&, wce::HWND) -> std::string {
    return worldNow + "step " + std::to_string(nvx::WorldState::stepIndex) + " phase " +
           std::to_string(static_cast<int>(nvx::WorldState::phase)) + " van " +
           std::to_string(nvx::WorldState::vehicleX) + " dialog " +
           std::to_string(nvx::gameValue("dialog").value_or(-1));
  });
  const HeadlessGame::Start start = game.start(script, 900000);
  ASSERT_TRUE(playedThrough(start));
  const std::string& log = start.log;
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.name);
    std::string loops;
    for (const std::string& sound : phase.loops) loops += "sound start " + sound + "\n";
    const std::string focus = worldAt(log, "focus-" + phase.name), back = worldAt(log, "back-" + phase.name),
                      later = worldAt(log, "later-" + phase.name), going = worldAt(log, "going-" + phase.name);
    EXPECT_NE(focus.find(" phase " + std::to_string(phase.vanPhase) + " "), std::string::npos) << focus;
    const auto logBetween = [&](const std::string& from, const std::string& to) {
      return between(log, "checkpoint " + from + "-" + phase.name + "\n", "checkpoint " + to + "-" + phase.name + "\n");
    };
    const std::string away = logBetween("focus", "back");
    for (const std::string& sound : phase.loops)
      EXPECT_NE(away.find("sound stop " + sound + "\n"), std::string::npos) << sound << " stops at the pause";
    EXPECT_EQ(soundsStarted(away, false), phase.held ? "" : loops) << "nothing but the looping sounds comes back";
    EXPECT_EQ(soundsStarted(logBetween("back", "later"), true), "");
    EXPECT_EQ(soundsStarted(logBetween("later", "going"), true), phase.held ? loops : "");
    if (phase.resume.empty()) {
      EXPECT_NE(back, later) << "the run goes on by itself";
    } else {
      EXPECT_EQ(back, later) << "the run stands until " << phase.resume;
      EXPECT_NE(later, going) << "the run goes on after " << phase.resume;
    }
  }
  EXPECT_NE(worldAt(log, "focus-leave-question").find(" dialog 17"), std::string::npos);
  const std::string result = "dialog 11 title \"Ergebnis\" body ";
  const size_t late =
      log.find(result + "\"Du hast 13 Prozent geholt. Beute $1500, dein Teil $1350 nach der späten Abholung.\"");
  const size_t full = log.find(result + "\"Du hast 27 Prozent geholt. Beute $3000, dein Teil $2700.\"");
  EXPECT_LT(late, log.find("checkpoint focus-leave-question")) << "Pip fetched late costs half the cash";
  EXPECT_LT(log.find("checkpoint going-police"), full) << "the whole cash once the van left with everybody";
  EXPECT_NE(full, std::string::npos);
}

// A freed view (key 9) holds a run by itself: nobody is let go when the
// focus goes, and when it is back the run stands as before, its tune
// playing at once, the bar without "Weiter"; F1 brings the person back and
// the run on.
TEST(FocusTest, ARunHeldByAFreedViewStandsAsBeforeAfterTheFocus) {
  const std::string runStarted = "until state=1 timeout=5s\n";
  const std::string latePickUp = driverScript("late-pickup");
  HeadlessGame game("focus-freed");
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  game.setCheckpointHook([](const std::string&, wce::HWND) -> std::string {
    return worldNow + "step " + std::to_string(nvx::WorldState::stepIndex) + " selected " +
           std::to_string(nvx::WorldState::selectedPerson ? 1 : 0) + " continue " +
           std::to_string(nvx::GameState::runWaitsAfterPause() ? 1 : 0);
  });
  const HeadlessGame::Start start =
      game.start(mainMenuWithSound() + newGameAt(2) + onJobOne() + solutionUpTo(jobOne, "till-taken") +
                     latePickUp.substr(0, latePickUp.find(runStarted) + runStarted.size()) +
                     "until step=20 timeout=60s\nkey 9\nwait 200ms\ncheckpoint focus\naway 2s\nwait 200ms\n"
                     "checkpoint back\nwait 1s\ncheckpoint later\nkey F1\nwait 1s\ncheckpoint going\n",
                 900000);
  ASSERT_TRUE(playedThrough(start));
  const std::string focus = worldAt(start.log, "focus");
  EXPECT_NE(focus.find(" selected 0 continue 0"), std::string::npos) << focus;
  EXPECT_EQ(worldAt(start.log, "back"), focus);
  EXPECT_EQ(worldAt(start.log, "later"), focus);
  EXPECT_EQ(soundsStarted(between(start.log, "checkpoint focus\n", "checkpoint back\n"), true), "sound start rob\n");
  const std::string going = worldAt(start.log, "going");
  EXPECT_NE(going.find(" selected 1 continue 0"), std::string::npos) << going;
  EXPECT_NE(going, focus) << "the run goes on with the person back";
}

const std::string dialogNow = "dialog now ";

// On the main menu the pen is held beside the items when the focus goes; its
// release goes to the other window, so SDL still holds the button when the
// focus comes back by the keyboard. A move over "Optionen" opens nothing;
// the click there, whose press SDL swallows so that only its release comes,
// opens it. The events go through SDL's queue to the SDL driver (SDL's dummy
// video, the window at zoom 1), in the order SDL delivers them.
TEST(FocusTest, APenHeldWhenTheFocusGoesIsReleased) {
  HeadlessGame game("focus-pen");
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  const std::map<std::string, SDL_Event> events = {
      {"pen-down", nvtest::pointerEvent(SDL_MOUSEBUTTONDOWN, 20, 150)},
      {"focus-lost", nvtest::windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
      {"focus-back", nvtest::windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
      {"hover", nvtest::pointerEvent(SDL_MOUSEMOTION, 120, 86, true)},
      {"click", nvtest::pointerEvent(SDL_MOUSEBUTTONUP, 120, 86)},
  };
  CheckpointSdl sdl;
  game.setCheckpointHook([&](const std::string& name, wce::HWND) -> std::string {
    const std::string dialog = dialogNow + std::to_string(nvx::gameValue("dialog").value_or(-1));
    const auto event = events.find(name);
    if (const std::string error = sdl.send(event != events.end() ? &event->second : nullptr); !error.empty())
      return error;
    return dialog;
  });
  const HeadlessGame::Start start = game.start(mainMenuWithoutSound() +
                                               "checkpoint pen-down\nwait 500ms\ncheckpoint focus-lost\nwait 1s\n"
                                               "checkpoint focus-back\nwait 500ms\ncheckpoint hover\nwait 1s\n"
                                               "checkpoint click\nwait 1s\ncheckpoint end\n");
  ASSERT_TRUE(playedThrough(start));
  EXPECT_EQ(numbersAfter(start.log, dialogNow), (std::vector<int>{22, 22, 22, 22, 22, 4})) << wholeLog(start);
}

}  // namespace
