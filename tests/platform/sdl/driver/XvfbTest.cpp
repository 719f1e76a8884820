// A real X window under Xvfb: what the window shows, read back with
// ImageMagick's import, is the device screen.

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <span>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/driver/DeviceDriver.h"
#include "platform/screen/DeviceScreen.h"
#include "platform/sdl/driver/SdlDriver.h"
#include "platform/sdl/video/SdlVideo.h"
#include "platform/system/ActiveDevice.h"
#include "platform/threads/Wait.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Windows.h"

namespace wce::sdl {
namespace {

bool installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// An X server of our own, stopped with the object.
class XvfbServer {
public:
  XvfbServer() {
    int numbers[2];
    if (pipe(numbers) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(numbers[0]);
      const std::string fd = std::to_string(numbers[1]);
      execlp("Xvfb",
             "Xvfb",
             "-displayfd",
             fd.c_str(),
             "-screen",
             "0",
             "800x700x24",
             "-nolisten",
             "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(numbers[1]);
    // Xvfb may write the number and its newline apart; closing the pipe
    // before the newline arrives makes the server quit.
    std::string number;
    char c = 0;
    while (pid_ > 0 && read(numbers[0], &c, 1) == 1 && c != '\n') number += c;
    close(numbers[0]);
    if (!number.empty() && c == '\n') display_ = ":" + number;
  }
  ~XvfbServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::optional<std::string>& display() const { return display_; }

private:
  pid_t pid_ = -1;
  std::optional<std::string> display_;
};

std::string capture(const std::string& display, unsigned long window) {
  const std::string command =
      "DISPLAY=" + display + " import -window " + std::to_string(window) + " -depth 8 rgb:- 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string bytes;
  char chunk[65536];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) bytes.append(chunk, got);
  pclose(pipe);
  return bytes;
}

// The window's pixels once the server has mapped it at width x height
// (presented again at each try), as RGB bytes; empty when it never was.
std::string captureWhenMapped(const std::string& display, SdlVideo& video, int width, int height) {
  const std::size_t expected = static_cast<std::size_t>(width) * height * 3;
  std::string shot;
  for (int attempt = 0; attempt < 100 && shot.size() != expected; ++attempt) {
    SDL_PumpEvents();
    video.present();
    shot = capture(display, video.x11Window());
    if (shot.size() != expected) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return shot.size() == expected ? shot : std::string();
}

// The captured pixel at (x, y) of a width-pixel-wide shot, as RGB565.
std::uint16_t shownAt(const std::string& shot, int width, int x, int y) {
  const auto* rgb = reinterpret_cast<const unsigned char*>(shot.data()) + (y * width + x) * 3;
  return static_cast<std::uint16_t>((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | (rgb[2] >> 3));
}

// Shows a pattern on the server's display and answers what differs, or "".
// The environment the video start changed for X11 is as it was afterwards.
std::string showAndCompare(const std::string& display) {
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("DISPLAY", display.c_str(), 1);
  setenv("NIGHTVAULT_ZOOM", "2", 1);
  unsetenv("XCOMPOSEFILE");
  std::string error;
  auto video = SdlVideo::open(error);
  if (!video) return "SDL did not open: " + error;
  if (std::getenv("XCOMPOSEFILE")) return "XCOMPOSEFILE left set";
  if (video->x11Window() == 0) return "no X11 window";
  DeviceScreen& screen = DeviceScreen::instance();
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      const int red = x * 31 / 239;
      const int green = y * 63 / 319;
      const int blue = ((x / 16 + y / 16) & 1) ? 31 : 0;
      screen.setViewPixel(x, y, static_cast<std::uint16_t>(red << 11 | green << 5 | blue));
    }
  }
  // The server maps the window in its own time.
  const std::string shot = captureWhenMapped(display, *video, 480, 640);
  if (shot.empty()) return "no screenshot of the mapped window";
  int mismatches = 0;
  for (int y = 0; y < 640; ++y)
    for (int x = 0; x < 480; ++x)
      if (shownAt(shot, 480, x, y) != screen.viewPixel(x / 2, y / 2)) ++mismatches;
  return mismatches == 0 ? "" : std::to_string(mismatches) + " pixels differ";
}

// Resizes the window to 800 x 700 on the server: the panel at scale 2,
// centred at (160, 30) on black. Answers what differs, or "".
std::string showResized(const std::string& display) {
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("DISPLAY", display.c_str(), 1);
  setenv("NIGHTVAULT_ZOOM", "1", 1);
  std::string error;
  auto video = SdlVideo::open(error);
  if (!video) return "SDL did not open: " + error;
  DeviceScreen& screen = DeviceScreen::instance();
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) screen.setViewPixel(x, y, 0xFFFF);
  video->present();
  // Without a window manager the window keeps its place: it is moved to fill the screen.
  SDL_Window* window = SDL_GetWindowFromID(video->windowId());
  SDL_SetWindowPosition(window, 0, 0);
  SDL_SetWindowSize(window, 800, 700);
  const std::string shot = captureWhenMapped(display, *video, 800, 700);
  if (shot.empty()) return "no screenshot of the resized window";
  int mismatches = 0;
  for (int y = 0; y < 700; ++y) {
    for (int x = 0; x < 800; ++x) {
      const bool onPanel = x >= 160 && x < 160 + 480 && y >= 30 && y < 30 + 640;
      if (shownAt(shot, 800, x, y) != (onPanel ? 0xFFFF : 0x0000)) ++mismatches;
    }
  }
  return mismatches == 0 ? "" : std::to_string(mismatches) + " pixels differ";
}

// The SDL driver on the server's display, installed, with one device window;
// the window and its class go with the object.
class DriverOnServer {
public:
  explicit DriverOnServer(const std::string& display) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", display.c_str(), 1);
    driver_ = SdlDriver::open(error_);
    if (!driver_ || !driver_->video()) {
      error_ = "SDL did not open: " + error_ + (driver_ ? driver_->videoError() : "");
      return;
    }
    scope_.emplace(*driver_);
    WindowClassInfo info;
    info.procedure = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
      return DefWindowProcW(window, message, wParam, lParam);
    };
    info.className = u"Device";
    RegisterClassW(&info);
    window_ = CreateWindowExW(0, u"Device", u"", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
  }
  ~DriverOnServer() {
    if (!window_) return;
    DestroyWindow(window_);
    UnregisterClassW(u"Device", nullptr);
  }
  DriverOnServer(const DriverOnServer&) = delete;
  DriverOnServer& operator=(const DriverOnServer&) = delete;

  // Empty when the driver and its window are there.
  const std::string& error() const { return error_; }
  SdlDriver& driver() { return *driver_; }
  HWND window() const { return window_; }

private:
  std::string error_;
  std::unique_ptr<SdlDriver> driver_;
  std::optional<DeviceDriverScope> scope_;
  HWND window_ = nullptr;
};

// The driver on the server's display with its window at zoom 2, passing on
// a press that comes with the focus: without a window manager the focus
// follows the pointer, and SDL would drop such a press.
std::unique_ptr<DriverOnServer> driverTakingClicks(const std::string& display) {
  setenv("NIGHTVAULT_ZOOM", "2", 1);
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  return std::make_unique<DriverOnServer>(display);
}

// Waits in the SDL driver on the server's window: a post from another
// thread ends the wait (a lost wake-up would leave it to its minute).
// Answers what failed, or "".
std::string waitAndWake(const std::string& display) {
  DriverOnServer server(display);
  if (!server.error().empty()) return server.error();
  HWND window = server.window();
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  std::thread poster([window] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PostMessageW(window, WM_USER + 5, 0, 0);
  });
  // The server's own events may end a wait early; only the post ends them all.
  const auto start = std::chrono::steady_clock::now();
  bool arrived = false;
  while (!arrived && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    MsgWaitForMultipleObjects(0, nullptr, false, 60'000, QS_ALLINPUT);
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      arrived |= message.message == WM_USER + 5;
      DispatchMessageW(&message);
    }
  }
  poster.join();
  const bool inTime = std::chrono::steady_clock::now() - start < std::chrono::seconds(30);
  return arrived && inTime ? "" : "the post did not end the wait";
}

// Runs xdotool's command on the display; answers whether it succeeded. Each
// command runs alone: chained after one that names a window, a button would
// go to that window as a sent event, which makes no pointer grab.
bool xdotool(const std::string& display, const std::string& command) {
  return std::system(("DISPLAY=" + display + " xdotool " + command + " >/dev/null 2>&1").c_str()) == 0;
}

// Looks at SDL's events through the driver, dispatching the messages each
// look brings, until `done` holds of one look's messages, for at most 10
// seconds; answers whether it came to hold.
bool pumpUntil(SdlDriver& driver, const std::function<bool(const std::vector<MSG>&)>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (; std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
    driver.pollEvents();
    std::vector<MSG> looked;
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
      looked.push_back(message);
      DispatchMessageW(&message);
    }
    if (done(looked)) return true;
  }
  return false;
}

// One step of a scripted input: what it does (false when it could not), the
// message to the device window that shows it arrived, and what failed when
// it did not.
struct Step {
  std::function<bool()> act;
  bool (*arrived)(const MSG&);
  std::string failure;
};

// Plays the steps in turn, each until its message comes; answers the
// failure of the first that did not, or "".
std::string play(SdlDriver& driver, std::span<const Step> steps) {
  for (const Step& step : steps) {
    const bool arrived = step.act() && pumpUntil(driver, [&](const std::vector<MSG>& looked) {
                           return std::ranges::any_of(looked, step.arrived);
                         });
    if (!arrived) return step.failure;
  }
  return "";
}

template <UINT message, int x, int y>
bool pen(const MSG& m) {
  return m.message == message && m.lParam == MAKELPARAM(x, y);
}

template <WPARAM state>
bool activation(const MSG& m) {
  return m.message == WM_ACTIVATE && m.wParam == state;
}

// Waits until the X server has the left button up, for at most 10 seconds;
// answers whether it has.
bool pointerUp() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The pen is held on the window when it is hidden, and let go while it is
// away, so the release never reaches SDL; shown again, SDL still holds the
// button and swallows the next press. That click still reaches the game as a
// tap where it was. Answers what failed, or "".
std::string tapAfterAReleaseElsewhere(const std::string& display) {
  const std::unique_ptr<DriverOnServer> server = driverTakingClicks(display);
  if (!server->error().empty()) return server->error();
  SdlDriver& driver = server->driver();
  SDL_Window* shown = SDL_GetWindowFromID(driver.video()->windowId());
  const std::string onWindow = "mousemove --sync --window " + std::to_string(driver.video()->x11Window());
  bool sdlHeld = false;
  const Step steps[] = {
      {[&] { return xdotool(display, onWindow + " 40 80"); },
       &pen<WM_MOUSEMOVE, 20, 40>,
       "the pointer did not come onto the window"},
      {[&] { return xdotool(display, "mousedown 1"); }, &pen<WM_LBUTTONDOWN, 20, 40>, "the press did not come"},
      {[&] { return SDL_HideWindow(shown), true; }, &activation<WA_INACTIVE>, "hidden, the window stayed active"},
      {[&] { return xdotool(display, "mouseup 1") && pointerUp() && (SDL_ShowWindow(shown), true); },
       &activation<WA_ACTIVE>,
       "shown, the window did not become active"},
      {[&] { return xdotool(display, onWindow + " 200 300"); },
       &pen<WM_MOUSEMOVE, 100, 150>,
       "the pointer did not come back onto the window"},
      {[&] { return (sdlHeld = SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK), xdotool(display, "click 1"); },
       &pen<WM_LBUTTONDOWN, 100, 150>,
       "the click did not reach the game"},
      {[&] { return driver.present(), true; }, &pen<WM_LBUTTONUP, 100, 150>, "the click's release did not come"},
  };
  const std::string failure = play(driver, steps);
  return failure.empty() || !sdlHeld ? failure : failure + " (SDL held the button)";
}

// A window of another program on the server, at (0, 0) and as large as the
// screen: what the focus goes to. It goes with the object.
class OtherWindow {
public:
  explicit OtherWindow(const std::string& display) {
    int stop[2];
    if (pipe(stop) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(stop[1]);
      show(display, stop[0]);
      _exit(0);
    }
    close(stop[0]);
    stop_ = stop[1];
    const std::string command = "DISPLAY=" + display + " xdotool search --sync --name '^other$' 2>/dev/null";
    if (std::FILE* search = popen(command.c_str(), "r")) {
      for (int c; (c = std::fgetc(search)) != EOF && c != '\n';) id_ += static_cast<char>(c);
      pclose(search);
    }
  }
  ~OtherWindow() {
    if (stop_ >= 0) close(stop_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;

  // The X window's id; empty when it did not open.
  const std::string& id() const { return id_; }

private:
  // Keeps the window until `stop` closes.
  static void show(const std::string& display, int stop) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", display.c_str(), 1);
    if (SDL_Init(SDL_INIT_VIDEO) == 0 &&
        SDL_CreateWindow("other", 0, 0, 800, 700, SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS))
      for (pollfd wait{stop, POLLIN, 0}; poll(&wait, 1, 20) == 0;) SDL_PumpEvents();
    SDL_Quit();
  }

  pid_t pid_ = -1;
  int stop_ = -1;
  std::string id_;
};

// The pen is held on the window when another program's window comes over it
// and takes the focus, as a switch by the keyboard does, and the pointer
// moves over that window and lets go there. The window comes back to the
// front over the pointer without SDL seeing the pointer arrive, and SDL
// places the clicks that follow where the hold began; they still reach the
// game as taps where the pointer is. Answers what failed, or "".
std::string clicksWhereThePointerIsAfterASwitchWhileHeld(const std::string& display) {
  OtherWindow other(display);
  if (other.id().empty()) return "the other window did not open";
  const std::unique_ptr<DriverOnServer> server = driverTakingClicks(display);
  if (!server->error().empty()) return server->error();
  SdlDriver& driver = server->driver();
  const std::string game = std::to_string(driver.video()->x11Window());
  const auto click = [&] { return xdotool(display, "click 1"); };
  const auto present = [&] { return driver.present(), true; };
  const Step steps[] = {
      {[&] { return xdotool(display, "mousemove --sync --window " + game + " 40 80"); },
       &pen<WM_MOUSEMOVE, 20, 40>,
       "the pointer did not come onto the window"},
      {[&] { return xdotool(display, "mousedown 1"); }, &pen<WM_LBUTTONDOWN, 20, 40>, "the press did not come"},
      {[&] {
         return xdotool(display, "windowraise " + other.id()) && xdotool(display, "windowfocus --sync " + other.id());
       },
       &activation<WA_INACTIVE>,
       "the window stayed active"},
      {[&] {
         return xdotool(display, "mousemove --sync --window " + game + " 200 300") && xdotool(display, "mouseup 1") &&
                pointerUp() && xdotool(display, "windowfocus --sync " + game) &&
                xdotool(display, "windowraise " + game);
       },
       &activation<WA_ACTIVE>,
       "the window did not become active again"},
      {click, &pen<WM_LBUTTONDOWN, 100, 150>, "the first click did not come where the pointer is"},
      {present, &pen<WM_LBUTTONUP, 100, 150>, "the first click's release did not come"},
      {click, &pen<WM_LBUTTONDOWN, 100, 150>, "the second click did not come where the pointer is"},
      {present, &pen<WM_LBUTTONUP, 100, 150>, "the second click's release did not come"},
  };
  return play(driver, steps);
}

// Looks at SDL's events through the driver until SDL has the window at
// `place`, for at most 10 seconds; answers whether it came there.
bool pumpUntilPlaced(SdlDriver& driver, SDL_Window* window, SDL_Rect place) {
  return pumpUntil(driver, [&](const std::vector<MSG>&) {
    SDL_Rect now{};
    SDL_GetWindowPosition(window, &now.x, &now.y);
    SDL_GetWindowSize(window, &now.w, &now.h);
    return SDL_RectEquals(&now, &place);
  });
}

// The window is made nearly as large as the screen and the pointer moved
// onto it; then, the pointer staying at (400, 330) of the screen, the window
// is made its own size again elsewhere, as a window manager un-maximising it
// does. SDL has seen the pointer move only in the large window, and would
// place a click at (390, 320) of the small one; it reaches the game where
// the pointer is, at (300, 290) of the window. Answers what failed, or "".
// (SDL reports no move to (0, 0) as the window's first.)
std::string clickAfterTheWindowShrinksUnderAStillPointer(const std::string& display) {
  const std::unique_ptr<DriverOnServer> server = driverTakingClicks(display);
  if (!server->error().empty()) return server->error();
  SdlDriver& driver = server->driver();
  SDL_Window* shown = SDL_GetWindowFromID(driver.video()->windowId());
  const std::string game = std::to_string(driver.video()->x11Window());
  const auto placed = [&](SDL_Rect place) {
    const std::string at = " " + std::to_string(place.x) + " " + std::to_string(place.y);
    const std::string size = " " + std::to_string(place.w) + " " + std::to_string(place.h);
    return xdotool(display, "windowmove " + game + at) && xdotool(display, "windowsize " + game + size) &&
           pumpUntilPlaced(driver, shown, place);
  };
  // Shown once, the window keeps the size it is given.
  driver.present();
  if (!pumpUntilPlaced(driver, shown, {160, 30, 480, 640})) return "the window did not open centred";
  // In the large window the panel lies at (150, 20), scaled by 2.
  const Step steps[] = {
      {[&] {
         return placed({10, 10, 780, 680}) && xdotool(display, "mousemove --sync 400 330");
       },
       &pen<WM_MOUSEMOVE, 120, 150>,
       "the pointer did not come onto the large window"},
      {[&] {
         return placed({100, 40, 480, 640}) && xdotool(display, "click 1");
       },
       &pen<WM_LBUTTONDOWN, 150, 145>,
       "the click did not come where the pointer is"},
      {[&] { return driver.present(), true; }, &pen<WM_LBUTTONUP, 150, 145>, "the click's release did not come"},
  };
  return play(driver, steps);
}

// Runs client in a child process, so that the X and D-Bus libraries'
// process-wide state stays out of this one; answers what it answered.
std::string inChild(std::string (*client)(const std::string&), const std::string& display) {
  int result[2];
  if (pipe(result) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no child";
  if (child == 0) {
    close(result[0]);
    const std::string outcome = client(display);
    (void)!write(result[1], outcome.data(), outcome.size());
    _exit(0);
  }
  close(result[1]);
  std::string outcome;
  char chunk[256];
  for (ssize_t got; (got = read(result[0], chunk, sizeof chunk)) > 0;)
    outcome.append(chunk, static_cast<std::size_t>(got));
  close(result[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + outcome;
  return outcome;
}

// Runs client in a child process on an X server of its own, with the
// default device profile; answers what it answered.
std::string onOwnServer(std::string (*client)(const std::string&)) {
  XvfbServer server;
  if (!server.display()) return "Xvfb did not start";
  ScopedDeviceProfile profile(DeviceProfile{});
  return inChild(client, *server.display());
}

TEST(XvfbTest, TheWindowShowsTheDeviceScreen) {
  if (!installed("Xvfb") || !installed("import")) GTEST_SKIP() << "Xvfb or ImageMagick is not installed";
  EXPECT_EQ(onOwnServer(&showAndCompare), "");
}

TEST(XvfbTest, AResizedWindowScalesThePanelCentredOnBlack) {
  if (!installed("Xvfb") || !installed("import")) GTEST_SKIP() << "Xvfb or ImageMagick is not installed";
  EXPECT_EQ(onOwnServer(&showResized), "");
}

TEST(XvfbTest, AClickAfterAHoldReleasedElsewhereIsATap) {
  if (!installed("Xvfb") || !installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  EXPECT_EQ(onOwnServer(&tapAfterAReleaseElsewhere), "");
}

TEST(XvfbTest, ClicksAfterASwitchWhileHeldActWhereThePointerIs) {
  if (!installed("Xvfb") || !installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  EXPECT_EQ(onOwnServer(&clicksWhereThePointerIsAfterASwitchWhileHeld), "");
}

TEST(XvfbTest, AClickAfterTheWindowShrinksUnderAStillPointerActsWhereThePointerIs) {
  if (!installed("Xvfb") || !installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  EXPECT_EQ(onOwnServer(&clickAfterTheWindowShrinksUnderAStillPointer), "");
}

TEST(XvfbTest, APostFromAnotherThreadEndsAWaitOnTheWindow) {
  if (!installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  EXPECT_EQ(onOwnServer(&waitAndWake), "");
}

}  // namespace
}  // namespace wce::sdl
