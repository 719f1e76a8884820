#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "ScenarioScripts.h"
#include "nvx/app/script/GameProbe.h"
#include "platform/sdl/driver/SdlDriver.h"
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

// The window loses the focus and has it back in every mode that plays a tune,
// one sitting: the tune stops while the game is away and plays again once it
// is back, also after two changes so quick that no game step ran between them.
// In a run's last steps the siren loops beside the tune and comes back too,
// while the effects, which play once, stay stopped.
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
      {"run",
       solutionBetween("planning", "break-in-place") + "key Return\nuntil step=20 timeout=60s\n",
       "away 2s\n",
       {"rob"},
       {"rob"}},
      // The left soft key takes the person back that the pause let go; the
      // leave question declined, the run goes on to the siren.
      {"siren",
       "key F1\nuntil dialog=17 timeout=120s\nkey F2\nuntil state=1 timeout=2s\nuntil left=8 timeout=300s\n",
       "away 4s\n",
       {"alarm", "glass", "steal", "rob"},
       {"alarm", "rob"}},
  };
  std::string script;
  for (const Mode& mode : modes)
    script += mode.reach + "checkpoint focus-" + mode.name + "\n" + mode.away + "wait 200ms\ncheckpoint back-" +
              mode.name + "\n";

  HeadlessGame game("focus");
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  const HeadlessGame::Start start = game.start(script, 900000);
  ASSERT_EQ(start.failure, "") << start.log;
  for (const Mode& mode : modes) {
    std::string stopped, started;
    for (const std::string& sound : mode.stops) stopped += "sound stop " + sound + "\n";
    for (const std::string& sound : mode.starts) started += "sound start " + sound + "\n";
    EXPECT_EQ(between(start.log, "checkpoint focus-" + mode.name + "\n", "checkpoint back-" + mode.name + "\n"),
              stopped + started)
        << mode.name;
  }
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
  std::unique_ptr<wce::sdl::SdlDriver> sdl;
  game.setCheckpointHook([&](const std::string& name, wce::HWND) -> std::string {
    const std::string dialog = dialogNow + std::to_string(nvx::gameValue("dialog").value_or(-1));
    if (!sdl) {
      setenv("NIGHTVAULT_ZOOM", "1", 1);
      std::string error;
      sdl = wce::sdl::SdlDriver::open(error);
      if (!sdl || !sdl->video()) return "no SDL video: " + error + (sdl ? sdl->videoError() : "");
    }
    sdl->present();  // a frame passed since the last checkpoint
    if (const auto event = events.find(name); event != events.end()) {
      SDL_Event queued = event->second;
      if (SDL_PushEvent(&queued) != 1) return std::string("not queued: ") + SDL_GetError();
    }
    sdl->pollEvents();
    return dialog;
  });
  const HeadlessGame::Start start = game.start(mainMenuWithoutSound() +
                                               "checkpoint pen-down\nwait 500ms\ncheckpoint focus-lost\nwait 1s\n"
                                               "checkpoint focus-back\nwait 500ms\ncheckpoint hover\nwait 1s\n"
                                               "checkpoint click\nwait 1s\ncheckpoint end\n");
  ASSERT_EQ(start.failure, "") << start.log;
  EXPECT_EQ(numbersAfter(start.log, dialogNow), (std::vector<int>{22, 22, 22, 22, 22, 4})) << start.log;
}

}  // namespace
