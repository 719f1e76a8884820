#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "XvfbDisplay.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Placement {
  std::string window;  // its id, "0x..."
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// What the command prints.
std::string outputOf(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, got);
    ::pclose(pipe);
  }
  return out;
}

int fieldOf(const std::string& info, const std::string& label) {
  const std::size_t at = info.find(label);
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + label.size()));
}

std::string windowIdOf(const std::string& info) {
  const std::string label = "Window id: ";
  const std::size_t at = info.find(label);
  return at == std::string::npos
             ? std::string()
             : info.substr(at + label.size(), info.find(' ', at + label.size()) - at - label.size());
}

// Where on the screen the window named `name` lies, once the server shows
// it within 30 seconds.
std::optional<Placement> placementOf(const std::string& display, const std::string& name) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (; std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
    const std::string info = outputOf("xwininfo -display " + display + " -name '" + name + "' 2>/dev/null");
    if (info.find("IsViewable") == std::string::npos) continue;
    return Placement{windowIdOf(info),
                     fieldOf(info, "Absolute upper-left X:"),
                     fieldOf(info, "Absolute upper-left Y:"),
                     fieldOf(info, "Width:"),
                     fieldOf(info, "Height:")};
  }
  return std::nullopt;
}

// Whether the window shows the box's title band (0x2B3A55) within 30
// seconds. The box paints itself only once it has dropped the keys pressed
// before it opened and taken the keyboard focus: a key pressed then is the
// box's.
bool painted(const std::string& display, const std::string& window) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (; std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(std::chrono::milliseconds(100)))
    if (outputOf("import -display " + display + " -window " + window + " -depth 8 txt:- 2>/dev/null").find("#2B3A55") !=
        std::string::npos)
      return true;
  return false;
}

// Whether the file is there within 30 seconds.
bool appears(const fs::path& file) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (; std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(std::chrono::milliseconds(100)))
    if (fs::exists(file)) return true;
  return false;
}

// The program on a program folder of a long path whose "game.dat" is no
// archive, showing its error box on a display of 320 x 240 (a handheld's).
class ErrorBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!xvfb || !nvtest::onPath("xwininfo") || !nvtest::onPath("xdotool") || !nvtest::onPath("import"))
      GTEST_SKIP() << "Xvfb, xwininfo, xdotool and ImageMagick are needed: scripts/setup installs xvfb, x11-utils, "
                      "xdotool and imagemagick";
    for (int i = 1; i <= 6; ++i) program /= "a rather long folder of the installed game " + std::to_string(i);
    fs::create_directories(program);
    std::ofstream(program / "engine.ini") << "resolution=240x320\n";
    std::ofstream(program / "game.dat") << "no archive at all";
  }

  // The box of the failure, measured on the screen once shown (kept as a
  // picture for people under the build tree), then closed once it is
  // painted by what `close` does on the display: the program then ends with
  // status 1.
  void showAndClose(const std::string& display, const std::function<bool(const std::string&)>& close,
                    const std::string& picture) {
    const fs::path log = root / (picture + ".log");
    nvtest::ChildProcess game({NV_NIGHTVAULT},
                              {"DISPLAY=" + display,
                               "SDL_VIDEODRIVER=x11",
                               "SDL_AUDIODRIVER=dummy",
                               "NIGHTVAULT_PROGRAM_DIR=" + program.string(),
                               "NIGHTVAULT_USER_DIR=" + (root / "user").string()},
                              log);
    const std::optional<Placement> box = placementOf(display, "nightvault");
    ASSERT_TRUE(box) << nvtest::readWhole(log);
    EXPECT_GE(box->x, 0);
    EXPECT_GE(box->y, 0);
    EXPECT_LE(box->x + box->width, 320) << box->x << " + " << box->width;
    EXPECT_LE(box->y + box->height, 240) << box->y << " + " << box->height;
    ASSERT_TRUE(painted(display, box->window)) << nvtest::readWhole(log);
    const fs::path png = NV_BUILD_DIR "/tests/projects/nvx/app/" + picture;
    fs::create_directories(png.parent_path());
    outputOf("import -display " + display + " -window root '" + png.string() + "'");
    ASSERT_TRUE(close(display));
    EXPECT_EQ(game.exitStatus(std::chrono::seconds(10)), 1) << "the box did not close: " << nvtest::readWhole(log);
  }

  const std::optional<fs::path> xvfb = nvtest::onPath("Xvfb");
  const nvtest::TempFolder folder{"nv-error-box"};
  const fs::path root = folder.path();
  fs::path program = root;
};

// Runs xdotool's command on the display; answers whether it succeeded.
bool xdotool(const std::string& display, const std::string& command) {
  return std::system(("DISPLAY=" + display + " xdotool " + command).c_str()) == 0;
}

// What closes the box: a key (without a window manager nothing gives the box
// the keyboard but the box), and a close of the game's window behind it,
// asked of openbox by its key for closing the window in front.
TEST_F(ErrorBoxTest, TheBoxFitsTheScreenAndCloses) {
  const std::optional<fs::path> openbox = nvtest::onPath("openbox");
  const struct {
    const char* name;
    bool underOpenbox;
    std::function<bool(const std::string&)> close;
    const char* picture;
  } cases[] = {
      {"Return without a window manager",
       false,
       [](const std::string& display) { return xdotool(display, "key Return"); },
       "error-box-on-320x240.png"},
      {"Escape under openbox",
       true,
       [](const std::string& display) { return xdotool(display, "key Escape"); },
       "error-box-on-320x240-with-openbox.png"},
      {"the game's window closed under openbox",
       true,
       [](const std::string& display) {
         const std::string game = outputOf("DISPLAY=" + display + " xdotool search --name '^Nightvault$' | head -1");
         return !game.empty() && xdotool(display, "windowactivate --sync " + game) && xdotool(display, "key alt+F4");
       },
       "error-box-on-320x240-over-the-game-window.png"},
  };
  std::string skipped;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.underOpenbox && !openbox) {
      skipped += std::string(skipped.empty() ? "" : ", ") + c.name;
      continue;
    }
    const fs::path xvfbLog = root / (std::string(c.picture) + ".xvfb.log");
    const nvtest::XvfbDisplay display(*xvfb, "320x240x24", xvfbLog);
    ASSERT_FALSE(display.name().empty()) << nvtest::readWhole(xvfbLog);
    // A window mapped while openbox is still starting may never be shown:
    // the program starts once openbox has run its startup command.
    std::optional<nvtest::ChildProcess> manager;
    const fs::path started = root / (std::string(c.picture) + ".openbox-started");
    if (c.underOpenbox) {
      manager.emplace(std::vector<std::string>{openbox->string(), "--startup", "touch '" + started.string() + "'"},
                      std::vector<std::string>{"DISPLAY=" + display.name()},
                      root / "openbox.log");
      ASSERT_TRUE(appears(started)) << nvtest::readWhole(root / "openbox.log");
    }
    showAndClose(display.name(), c.close, c.picture);
  }
  if (!skipped.empty()) GTEST_SKIP() << "openbox is not installed: not played " << skipped;
}

}  // namespace
