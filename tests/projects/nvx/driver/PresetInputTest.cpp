#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "CheckpointSdl.h"
#include "GoldenLogs.h"
#include "HeadlessGame.h"
#include "ScenarioScripts.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/windows/DialogWindow.h"
#include "tests/support/SdlEvents.h"

namespace {

struct Point {
  int x;
  int y;
};

// An arrow key, or a tap at a window point (key 0).
struct Input {
  SDL_Keycode key;
  Point at;
};

// Plays a player's inputs as SDL events into the SDL driver, which turns
// them into the game window's messages as in the program: through the
// display library's window hook to the game. Each input is three
// checkpoints of the script: its press is queued at the first, its release a
// frame later at the second, and at the third the game is looked at
// ("look: ..." in the log).
class SdlInputs {
public:
  std::string script(Input input) {
    const std::string name = "input-" + std::to_string(inputs_.size());
    inputs_.push_back(input);
    return "checkpoint " + name + "-press\nwait 50ms\ncheckpoint " + name + "-release\nwait 300ms\ncheckpoint " + name +
           "-look\n";
  }

  // The game's checkpoint hook, in the game's process.
  std::string atCheckpoint(const std::string& name) {
    const std::size_t dash = name.rfind('-');
    const std::string phase = name.substr(dash + 1);
    if (phase == "look") return "look: " + whatIsShown();
    const Input& input = inputs_.at(std::stoul(name.substr(name.find('-') + 1, dash)));
    const bool press = phase == "press";
    const SDL_Event event =
        input.key ? nvtest::keyEvent(press ? SDL_KEYDOWN : SDL_KEYUP, input.key)
                  : nvtest::pointerEvent(press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, input.at.x, input.at.y);
    return sdl_.send(&event);
  }

private:
  static std::string whatIsShown() {
    using nvx::GameState;
    switch (GameState::gameState) {
      case GameState::stateLanguage: return "language " + std::to_string(GameState::languageIndex);
      case GameState::stateSplash: return "chosen language " + std::to_string(GameState::languageIndex);
      case GameState::stateDialog:
        if (nvx::DialogWindow::dialogId == nvx::WindowId::mainMenu)
          return "main menu item " + std::to_string(nvx::DialogWindow::selection);
        return "window " + std::to_string(static_cast<int>(nvx::DialogWindow::dialogId));
      default: return "state " + std::to_string(GameState::gameState);
    }
  }

  std::vector<Input> inputs_;
  CheckpointSdl sdl_;
};

// The arrows played on each screen, in this order.
const std::vector<SDL_Keycode> kLanguageArrows = {SDLK_DOWN, SDLK_UP, SDLK_RIGHT, SDLK_LEFT};
const std::vector<SDL_Keycode> kMenuArrows = {SDLK_DOWN, SDLK_UP, SDLK_UP, SDLK_DOWN, SDLK_RIGHT, SDLK_LEFT};

// A device as a profile file gives it, where the window shows "Deutsch" on
// the language screen and "Bestenliste" in the main menu, and where the
// highlight must be after each arrow: on the language screen (English 0,
// Deutsch 1) and in the main menu ("Neues Spiel" 0 to "Beenden" 7). Both
// lists wrap. On a touch screen a tap on "Deutsch" chooses it and one on
// "Bestenliste" opens its window (45); without one a tap does nothing.
struct Preset {
  const char* name;
  const char* profile;
  Point deutsch;
  Point bestenliste;
  bool touch;
  std::vector<int> languageHighlights;
  std::vector<int> menuHighlights;
};

// Down moves to the next item, Up to the one before; Left and Right move
// nothing.
const std::vector<int> kUprightLanguage = {1, 0, 0, 0};
const std::vector<int> kUprightMenu = {1, 0, 7, 0, 0, 0};

const Preset kPresets[] = {
    {"default", "", {120, 178}, {120, 181}, true, kUprightLanguage, kUprightMenu},
    {"vga", "preset = VGA\n", {240, 354}, {240, 362}, true, kUprightLanguage, kUprightMenu},
    {"square", "preset = Palm Treo 700w\n", {120, 138}, {120, 138}, true, kUprightLanguage, kUprightMenu},
    {"smartphone", "preset = SmartPhone\n", {88, 123}, {88, 123}, false, kUprightLanguage, kUprightMenu},
    // The game stays 240 x 320 and shows turned a quarter, its top at the
    // window's right: its lists run from right to left, so Left moves to the
    // next item and Right to the one before.
    {"rotated", "preset = Rotated\n", {140, 120}, {137, 120}, true, {0, 0, 1, 0}, {0, 0, 0, 0, 7, 0}},
    // The display library turns the picture for the Motorola Q's panel,
    // which is mounted turned; the emulated panel is upright, so the game
    // shows turned a quarter, its top at the window's left: Right moves to
    // the next item and Left to the one before.
    {"motoq", "preset = MotoQ\n", {173, 120}, {173, 120}, false, {0, 0, 1, 0}, {0, 0, 0, 0, 1, 0}},
};

void PrintTo(const Preset& preset, std::ostream* out) { *out << preset.name; }

std::vector<std::string> looks(const std::string& log) {
  const std::string prefix = "look: ";
  std::vector<std::string> found;
  for (const std::string& line : linesOf(log))
    if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
  return found;
}

class PresetInputTest : public testing::TestWithParam<Preset> {};

// A first start on the device, from the language screen to a window the main
// menu opens: every arrow and tap comes as SDL events, the keys that lead
// from one screen to the next from the script.
TEST_P(PresetInputTest, ArrowsAndTapsChooseWhatTheWindowShows) {
  const Preset& preset = GetParam();
  HeadlessGame game(std::string("presets-") + preset.name, preset.profile);
  SdlInputs inputs;
  std::string script = "until state=5 timeout=10s\nwait 100ms\n";
  for (SDL_Keycode arrow : kLanguageArrows) script += inputs.script({arrow, {}});
  script += inputs.script({0, preset.deutsch});
  if (!preset.touch) script += "key Return\n";
  script +=
      "until dialog=48 timeout=20s\nwait 100ms\nkey F1\nuntil dialog=21 timeout=5s\nwait 100ms\nkey F1\n"
      "until dialog=22 timeout=5s\nwait 100ms\n";
  for (SDL_Keycode arrow : kMenuArrows) script += inputs.script({arrow, {}});
  script += inputs.script({0, preset.bestenliste});
  game.setCheckpointHook([&](const std::string& name, wce::HWND) { return inputs.atCheckpoint(name); });

  const HeadlessGame::Start start = game.start(script);
  ASSERT_TRUE(playedThrough(start));
  std::vector<std::string> expected;
  for (int highlight : preset.languageHighlights) expected.push_back("language " + std::to_string(highlight));
  expected.push_back(preset.touch ? "chosen language 1"
                                  : "language " + std::to_string(preset.languageHighlights.back()));
  for (int highlight : preset.menuHighlights) expected.push_back("main menu item " + std::to_string(highlight));
  expected.push_back(preset.touch ? "window 45" : "main menu item " + std::to_string(preset.menuHighlights.back()));
  EXPECT_EQ(looks(start.log), expected) << wholeLog(start);
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetInputTest, testing::ValuesIn(kPresets),
                         [](const testing::TestParamInfo<Preset>& info) { return std::string(info.param.name); });

}  // namespace
