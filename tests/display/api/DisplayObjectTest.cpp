/*
 * Drives the Display object end to end on a simulated device. Each test picks a device profile
 * with useDevice and opens a display on the fixture's window. It then reads the log file, the
 * parameters returned, the window messages seen, and the shell, key and screen records the
 * simulation keeps. The tests cover the log's contents and place, which orientation and driver are
 * used, and how a failed creation gives back what it took without throwing. They also cover how
 * the window hook turns pen points and arrow keys, hook limits and teardown order, and DMA timing.
 * Tests that swap a system entry or the working folder put it back before checking, since later
 * tests share that state.
 */
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include "DisplayFixture.h"
#include "display/api/WindowHook.h"
#include "display/detect/DriverChoice.h"
#include "display/device/SystemLibraries.h"
#include "display/drivers/GDIDriver.h"
#include "display/drivers/RotationDriver.h"
#include "platform/gdi/DisplaySettings.h"
#include "platform/system/Clock.h"
#include "platform/system/ModuleTable.h"
#include "platform/testing/FolderOverrides.h"
#include "platform/testing/ManualClock.h"
#include "platform/window/VirtualKeys.h"
#include "tests/display/api/probe/DisplayProbe.h"
#include "tests/display/device/probe/DeviceProbe.h"
#include "tests/platform/devices/probe/CoreServicesProbe.h"
#include "tests/platform/gapi/probe/GapiProbe.h"
#include "tests/platform/system/probe/AygshellProbe.h"

namespace tdlx::testing {
namespace {

// Made before main, so exit() destroys it after every function-local static,
// as the game's static back-end table is destroyed.
std::unique_ptr<Display> displayHeldUntilExit;

TEST_F(DisplayTest, CreateWritesTheLogInOrder) {
  useDevice(vgaProfile());
  ASSERT_TRUE(open(0, 0));
  const std::vector<std::string> lines = logLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Tindralux (Version 1.0.6)");
  EXPECT_EQ(lines[1].rfind("Display::Create( hwnd = ", 0), 0u);
  EXPECT_NE(lines[1].find(", W:0, H:0, O:0, S:0 )"), std::string::npos);
  const std::vector<std::string> expected{
      "Swap effect forced to SWAP_DISCARD",
      "Initializing display...",
      "VideoDetect::DetectDrivers()",
      "OEM String: \"Nightvault Emulator\"",
      "GDIDriver: Found W:240, H:320, D:16",
      "VideoDetect: OS Version is 5.2",
      "DriverVGA: Native orientation is 0",
      "DriverVGA: Found W:240, H:320, D:16",
      "DriverVGA: Offset is 0",
      "CreateDriver( 00000008 )",
      "Initializing video driver...",
      "Driver initialized!",
      "Success, returning display params to caller (W:240, H:320, O:0, S:2)",
  };
  std::size_t at = 2;
  for (const std::string& line : expected) {
    while (at < lines.size() && lines[at] != line) ++at;
    EXPECT_LT(at, lines.size()) << "missing or out of order: " << line;
  }
  // The caller gets swap effect 2, the S:2 of the last log line.
  EXPECT_EQ(params_.swapEffect, 2);
}

TEST_F(DisplayTest, TheFirstEntryOfARunEmptiesTheLog) {
  {
    // Text left by an earlier run must be gone once the display writes its first log entry.
    std::ofstream old(folder_ / kLogFileName);
    old << "from an earlier run\n";
  }
  useDevice(vgaProfile());
  ASSERT_TRUE(open(4));
  const std::vector<std::string> lines = logLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Tindralux (Version 1.0.6)");
  const std::size_t count = lines.size();
  // Later entries append to the same file rather than starting it again.
  logLine("later %d", 7);
  EXPECT_EQ(logLines().size(), count + 1);
  EXPECT_EQ(logLines().back(), "later 7");

  // Logging into a folder that does not exist drops the line and does not create the folder.
  setLogFolder(folder_ / "missing");
  logLine("dropped");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

TEST_F(DisplayTest, WithoutAFolderTheLogGoesToTheUserFolderNotTheWorkingFolder) {
  const std::filesystem::path working = std::filesystem::current_path();
  std::filesystem::create_directories(folder_ / "user");
  std::filesystem::create_directories(folder_ / "work");
  wce::setUserFolder(folder_ / "user");
  // With no log folder set, restartLog and logLine must pick the user folder even though the
  // working folder has just moved.
  std::filesystem::current_path(folder_ / "work");
  setLogFolder({});
  restartLog();
  logLine("where am I");
  // The working folder and user folder are put back before any check, so a failure cannot leave
  // them changed for later tests.
  std::filesystem::current_path(working);
  wce::setUserFolder({});
  EXPECT_TRUE(std::filesystem::exists(folder_ / "user" / kLogFileName));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "work" / kLogFileName));
}

TEST_F(DisplayTest, AnyOrientationKeepsTheDriversOwn) {
  // The device is 320 by 240 with orientation 1. Asking for any orientation keeps what the driver
  // found, so no RotationDriver wraps it, and the caller sees 240 by 320 with orientation 1.
  useDevice(vgaProfile(320, 240, 1));
  ASSERT_TRUE(open(kAnyOrientation));
  EXPECT_EQ(dynamic_cast<RotationDriver*>(display_->impl().driver()), nullptr);
  EXPECT_EQ(params_.width, 240);
  EXPECT_EQ(params_.height, 320);
  EXPECT_EQ(params_.orientation, 1);
}

TEST_F(DisplayTest, AnOrientationNotOfferedFailsBeforeAnyDriverIsMade) {
  wce::DeviceProfile profile = vgaProfile(176, 220);
  useDevice(profile);
  // A 176 by 220 screen offers one orientation only, so asking for 2 fails during detection,
  // before CreateDriver is logged or the window is hooked.
  EXPECT_FALSE(open(2));
  EXPECT_EQ(processVideoDetect(window_).orientations().size(), 1u);
  for (const std::string& line : logLines()) EXPECT_EQ(line.rfind("CreateDriver", 0), std::string::npos) << line;
  EXPECT_TRUE(logHas("Failed, destroying internal structures"));
  EXPECT_EQ(hookedWindowCount(), 0);
}

TEST_F(DisplayTest, CreateFailsForADeadWindow) {
  useDevice(vgaProfile());
  wce::DestroyWindow(window_);
  EXPECT_FALSE(open(0));
  EXPECT_TRUE(logHas("Failed, destroying internal structures"));
}

// A shell library whose full-screen call throws, as a system library may.
struct ShellFailure {};
bool throwStandard = true;
// Throws either a std::runtime_error or a type not derived from std::exception, chosen by
// throwStandard, so both kinds of throw are tried.
bool throwingFullScreen(wce::HWND, wce::DWORD) {
  if (throwStandard) throw std::runtime_error("shell failed");
  throw ShellFailure{};
}

// Whatever a system call throws fails the creation: logged, the window
// unhooked and the keys given back, and nothing thrown to the caller.
TEST_F(DisplayTest, CreateFailsInsteadOfThrowing) {
  for (const bool standard : {true, false}) {
    SCOPED_TRACE(standard ? "std::runtime_error" : "another type");
    throwStandard = standard;
    // Replacing the shell entry makes the full-screen call throw during creation. The real entry
    // goes back straight after open, so the next iteration and later tests get it.
    wce::registerModuleEntry(u"aygshell.dll", u"SHFullScreen", &throwingFullScreen);
    useDevice(vgaProfile());
    bool opened = true;
    EXPECT_NO_THROW(opened = open(0));
    wce::registerModuleEntry(u"aygshell.dll", u"SHFullScreen", &wce::SHFullScreen);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(logHas("Failed, destroying internal structures"));
    EXPECT_EQ(hookedWindowCount(), 0);
    // The keys were taken (true) before the throw and given back (false) on the failure path.
    EXPECT_EQ(wce::recordedAllKeysCalls(), (std::vector<bool>{true, false}));
  }
}

TEST_F(DisplayTest, TakesKeysAndTaskBarWhileOpen) {
  useDevice(vgaProfile());
  ASSERT_TRUE(open(0));
  // Opening takes all keys once and calls the shell's full-screen once, with the window and flag
  // value 0x2A.
  EXPECT_EQ(wce::recordedAllKeysCalls(), std::vector<bool>{true});
  EXPECT_EQ(wce::recordedFullScreenCalls(), (std::vector<wce::ShellCall>{{window_, 0x2A}}));

  // Losing activation makes a full-screen call with a different flag value; while inactive, no
  // scene can begin and there is no back buffer.
  wce::SendMessageW(window_, wce::WM_ACTIVATE, wce::WA_INACTIVE, 0);
  EXPECT_EQ(wce::recordedFullScreenCalls().back(), (wce::ShellCall{window_, 0x15}));
  EXPECT_FALSE(display_->BeginScene());
  EXPECT_EQ(display_->GetBackBuffer(), nullptr);

  wce::SendMessageW(window_, wce::WM_ACTIVATE, wce::WA_ACTIVE, 0);
  EXPECT_EQ(wce::recordedFullScreenCalls().back(), (wce::ShellCall{window_, 0x2A}));
  EXPECT_TRUE(display_->BeginScene());
  // A second EndScene with no scene begun fails.
  EXPECT_TRUE(display_->EndScene(0));
  EXPECT_FALSE(display_->EndScene(0));

  // Destroying the display gives the keys back and removes its hook.
  display_.reset();
  EXPECT_EQ(wce::recordedAllKeysCalls(), (std::vector<bool>{true, false}));
  EXPECT_EQ(hookedWindowCount(), 0);
}

TEST_F(DisplayTest, GapiSuspendsWithTheWindow) {
  wce::GapiOptions dram;
  dram.dramBuffer = true;
  useDevice(gapiProfile(), dram);
  ASSERT_TRUE(open(0));
  // The window goes inactive and active again before the picture is presented, so the check shows
  // GAPI drawing resumes with a DRAM buffer.
  wce::SendMessageW(window_, wce::WM_ACTIVATE, wce::WA_INACTIVE, 0);
  wce::SendMessageW(window_, wce::WM_ACTIVATE, wce::WA_ACTIVE, 0);
  presentPicture();
  EXPECT_EQ(wce::DeviceScreen::instance().viewPixel(17, 33), picturePixel(17, 33));
}

// The window sees pen points and arrow keys in the display's orientation.
TEST_F(DisplayTest, HookTurnsPenAndArrowsToTheDisplay) {
  useDevice(vgaProfile());
  ASSERT_TRUE(open(3));
  ASSERT_EQ(params_.width, 320);
  ASSERT_EQ(params_.height, 240);
  // Cleared so that only the three messages sent below are compared.
  seenMessages().clear();
  wce::SendMessageW(window_, wce::WM_LBUTTONDOWN, wce::MK_LBUTTON, wce::MAKELPARAM(10, 20));
  wce::SendMessageW(window_, wce::WM_KEYDOWN, wce::VK_LEFT, 0);
  wce::SendMessageW(window_, wce::WM_KEYUP, wce::VK_RETURN, 0);
  ASSERT_EQ(seenMessages().size(), 3u);
  // d = 3: (x, y) -> (y, H - x - 1), the display pixel shown at that panel point.
  EXPECT_EQ(seenMessages()[0].lParam, wce::MAKELPARAM(20, 240 - 10 - 1));
  // At d = 3, Left becomes Down; Return is not an arrow and passes unchanged.
  EXPECT_EQ(seenMessages()[1].wParam, wce::VK_DOWN);
  EXPECT_EQ(seenMessages()[2].wParam, wce::VK_RETURN);
}

// A device and the orientation its display is asked for.
struct InputCase {
  const char* name;
  wce::DeviceProfile profile;
  // Orientation passed to open; kAnyOrientation keeps the driver's own.
  std::int32_t requested;
  // Lets gtest print a case by its name.
  friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

// Runs the DisplayTest fixture once for each InputCase.
class InputTest : public DisplayTest, public ::testing::WithParamInterface<InputCase> {};

// Gives the arrow key pointing from one pen point to the next. Any horizontal step decides alone,
// and a zero step on both axes gives VK_UP.
wce::WPARAM arrowAlong(int dx, int dy) {
  if (dx != 0) return dx > 0 ? wce::VK_RIGHT : wce::VK_LEFT;
  return dy > 0 ? wce::VK_DOWN : wce::VK_UP;
}

// A pen press reaches the window at the display pixel shown under it, and the
// screen's Right arrow moves the way the shown picture runs from there to the
// next screen pixel, whether the system shows the panel upright or turned.
TEST_P(InputTest, PenAndArrowsFollowThePictureShown) {
  useDevice(GetParam().profile);
  ASSERT_TRUE(open(GetParam().requested));
  presentPicture();
  seenMessages().clear();
  // (10, 20) and (11, 20) are neighbouring screen pixels one step right, so the window's view of
  // them gives both the mapped point and the direction of the screen's Right.
  wce::SendMessageW(window_, wce::WM_LBUTTONDOWN, wce::MK_LBUTTON, wce::MAKELPARAM(10, 20));
  wce::SendMessageW(window_, wce::WM_LBUTTONDOWN, wce::MK_LBUTTON, wce::MAKELPARAM(11, 20));
  wce::SendMessageW(window_, wce::WM_KEYDOWN, wce::VK_RIGHT, 0);
  ASSERT_EQ(seenMessages().size(), 3u);
  // LOWORD and HIWORD are read as signed 16-bit values, so a point mapped below zero shows as
  // negative rather than large.
  const auto x = [](const SeenMessage& seen) { return static_cast<std::int16_t>(wce::LOWORD(seen.lParam)); };
  const auto y = [](const SeenMessage& seen) { return static_cast<std::int16_t>(wce::HIWORD(seen.lParam)); };
  const SeenMessage& first = seenMessages()[0];
  const SeenMessage& next = seenMessages()[1];
  const wce::DeviceScreen& screen = wce::DeviceScreen::instance();
  // Each point the window sees must name the picture pixel the screen shows where the pen pressed.
  EXPECT_EQ(picturePixel(x(first), y(first)), screen.viewPixel(10, 20));
  EXPECT_EQ(picturePixel(x(next), y(next)), screen.viewPixel(11, 20));
  // VK_RIGHT must reach the window as the arrow for the step between the two mapped points.
  EXPECT_EQ(seenMessages()[2].wParam, arrowAlong(x(next) - x(first), y(next) - y(first)));
}

// Upright and turned VGA screens, each kept as found and forced to another orientation, plus the
// MotoQ preset; the lambda uses each case's name as the test name.
INSTANTIATE_TEST_SUITE_P(Devices, InputTest,
                         ::testing::Values(InputCase{"UprightAsIs", vgaProfile(), kAnyOrientation},
                                           InputCase{"UprightTo3", vgaProfile(), 3},
                                           InputCase{"TurnedAsIs", vgaProfile(320, 240, 1), kAnyOrientation},
                                           InputCase{"TurnedTo0", vgaProfile(320, 240, 1), 0},
                                           InputCase{"TurnedTo3", vgaProfile(320, 240, 1), 3},
                                           InputCase{"MotorolaQAsIs", *wce::devicePreset("MotoQ"), kAnyOrientation},
                                           InputCase{"MotorolaQTo0", *wce::devicePreset("MotoQ"), 0}),
                         [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// A display whose driver is chosen with the factory given.
class ChosenDisplay final : public DisplayBase {
public:
  ChosenDisplay(wce::HWND window, DriverFactory factory) : DisplayBase(window), factory_(std::move(factory)) {}

protected:
  // Runs detection on the display's window and lets chooseDriver try the detected drivers, each
  // made through factory_.
  std::unique_ptr<VideoDriver> CreateVideoDriver(const DisplayParams& params) override {
    return chooseDriver(processVideoDetect(window_), window_, params, factory_);
  }

private:
  DriverFactory factory_;
};

// When the raw frame buffer found on a turned screen cannot be taken, the GDI
// driver turns the system as asked and shows the picture upright: a pen press
// lands where it is pressed.
TEST_F(DisplayTest, PenFollowsTheGdiDriverAfterTheRawFrameBufferFails) {
  useDevice(vgaProfile(320, 240, 1));
  // Making the VGA driver throws, so chooseDriver skips it and falls back to the GDI driver.
  ChosenDisplay display(window_, [](std::uint32_t id) -> std::unique_ptr<VideoDriver> {
    if (id == kVgaDriver) throw std::runtime_error("no raw frame buffer");
    return CreateDriver(id);
  });
  DisplayParams params{0, 0, 3, kSwapDiscard};
  ASSERT_TRUE(display.Initialize(params));
  ASSERT_NE(dynamic_cast<GDIDriver*>(display.driver()), nullptr);
  // This display is not made through Display::Create, so it is hooked by hand. It is unhooked
  // right after the press, before any ASSERT can return while the hook still points at this local
  // display.
  ASSERT_TRUE(hookWindow(window_, &display));
  seenMessages().clear();
  wce::SendMessageW(window_, wce::WM_LBUTTONDOWN, wce::MK_LBUTTON, wce::MAKELPARAM(10, 20));
  unhookWindow(window_);
  ASSERT_EQ(seenMessages().size(), 1u);
  // The GDI driver turned the system itself, so the press arrives unmoved at (10, 20).
  EXPECT_EQ(seenMessages()[0].lParam, wce::MAKELPARAM(10, 20));
}

TEST(HookTurns, PointsAndKeysByOrientationDifference) {
  struct Case {
    int d;
    int x, y;
    int turnedX, turnedY;
    wce::WPARAM left;
  };
  // Points are turned on a 240 by 320 display. d = 1 gives (239 - y, x), so (10, 20) becomes (219,
  // 10); d = 2 gives (239 - x, 319 - y); d = 3 gives (y, 319 - x). Left turns to Up, Right and
  // Down for d = 1, 2 and 3.
  for (const Case& c : {Case{0, 5, 7, 5, 7, wce::VK_LEFT},
                        Case{1, 0, 0, 239, 0, wce::VK_UP},
                        Case{2, 0, 0, 239, 319, wce::VK_RIGHT},
                        Case{3, 0, 0, 0, 319, wce::VK_DOWN},
                        Case{1, 10, 20, 219, 10, wce::VK_UP}}) {
    EXPECT_EQ(turnPoint(wce::MAKELPARAM(c.x, c.y), c.d, 240, 320), wce::MAKELPARAM(c.turnedX, c.turnedY)) << c.d;
    EXPECT_EQ(turnArrowKey(wce::VK_LEFT, c.d), c.left) << c.d;
  }
  // Other arrows follow the same turn, Down to Left at d = 1, while keys that are not arrows pass
  // through.
  EXPECT_EQ(turnArrowKey(wce::VK_DOWN, 1), wce::VK_LEFT);
  EXPECT_EQ(turnArrowKey(wce::VK_A, 2), wce::VK_A);
}

TEST_F(DisplayTest, ASettingChangeReadsTheOrientationAgain) {
  useDevice(vgaProfile());
  ASSERT_TRUE(open(0));
  seenMessages().clear();
  wce::SendMessageW(window_, wce::WM_KEYDOWN, wce::VK_LEFT, 0);
  // Turning the system sends WM_SETTINGCHANGE: d is now (0 - 1) & 3 = 3.
  wce::DeviceMode mode;
  mode.fields = wce::DM_DISPLAYORIENTATION;
  mode.displayOrientation = wce::DMDO_90;
  ASSERT_EQ(wce::ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr), wce::DISP_CHANGE_SUCCESSFUL);
  wce::SendMessageW(window_, wce::WM_KEYDOWN, wce::VK_LEFT, 0);
  // The settings change may add messages of its own between the two presses, so only the first and
  // last are checked.
  ASSERT_GE(seenMessages().size(), 2u);
  EXPECT_EQ(seenMessages().front().wParam, wce::VK_LEFT);
  EXPECT_EQ(seenMessages().back().wParam, wce::VK_DOWN);
}

TEST_F(DisplayTest, SixteenHookedWindowsAreTheLimit) {
  useDevice(vgaProfile());
  std::vector<std::unique_ptr<Display>> displays;
  // Each extra display hooks a window of its own up to kMaxHookedWindows. The fixture's open then
  // fails, and succeeds again once all of them are destroyed.
  for (int i = 0; i < kMaxHookedWindows; ++i) {
    wce::HWND window =
        wce::CreateWindowExW(0, u"Game", u"", wce::WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    DisplayParams params{0, 0, 0, 1};
    displays.push_back(Display::Create(window, params));
    ASSERT_NE(displays.back(), nullptr) << i;
  }
  EXPECT_FALSE(open(0));
  displays.clear();
  EXPECT_EQ(hookedWindowCount(), 0);
  EXPECT_TRUE(open(0));
}

// The GDI driver turns the system to the requested orientation and back.
TEST_F(DisplayTest, GdiDriverRestoresTheSystemOrientation) {
  // A GDI-only device turned to 320 by 240 at orientation 1.
  wce::DeviceProfile profile = gdiOnlyProfile();
  profile.screenWidth = 320;
  profile.screenHeight = 240;
  profile.orientation = 1;
  useDevice(profile);
  ASSERT_TRUE(open(0));
  // Asking for 0 turns the system to 0, and the picture then shows upright at (3, 4); destroying
  // the display turns it back to 1.
  EXPECT_EQ(wce::displayOrientation(), 0);
  EXPECT_EQ(params_.width, 240);
  EXPECT_EQ(params_.height, 320);
  presentPicture();
  EXPECT_EQ(wce::DeviceScreen::instance().viewPixel(3, 4), picturePixel(3, 4));
  display_.reset();
  EXPECT_EQ(wce::displayOrientation(), 1);
}

// WM_DESTROY unhooks; the display's own unhook afterwards finds nothing to do.
TEST_F(DisplayTest, DestroyingTheWindowFirstUnhooksOnce) {
  useDevice(vgaProfile());
  ASSERT_TRUE(open(0));
  wce::HWND other = wce::CreateWindowExW(0, u"Game", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  DisplayParams params{0, 0, 0, 1};
  std::unique_ptr<Display> second = Display::Create(other, params);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(hookedWindowCount(), 2);
  seenMessages().clear();
  // Destroying the window brings exactly one message to the recording procedure and removes only
  // that window's hook; the other display's hook stays.
  wce::DestroyWindow(window_);
  EXPECT_EQ(seenMessages().size(), 1u);
  EXPECT_EQ(hookedWindowCount(), 1);
  // The display's own unhook, after WM_DESTROY already did it, changes nothing.
  display_.reset();
  EXPECT_EQ(hookedWindowCount(), 1);
  // While second lives, the other window's procedure is still the hook. Once second is reset, it
  // is recordMessages again, the procedure the window had before hooking.
  EXPECT_EQ(wce::GetWindowLongW(other, wce::GWL_WNDPROC) != reinterpret_cast<wce::LONG_PTR>(&recordMessages), true);
  second.reset();
  EXPECT_EQ(wce::GetWindowLongW(other, wce::GWL_WNDPROC), reinterpret_cast<wce::LONG_PTR>(&recordMessages));
}

// exit() with a display still held by a static tears it down after the
// libraries' and hooks' own statics are gone; that teardown must stay safe.
TEST_F(DisplayTest, ExitWithAStaticDisplayIsSafe) {
  // The threadsafe style runs the death test in a separate process, so exit() there runs the
  // static destructors without ending the test run.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit code 0 is reached only when open succeeded and tearing down displayHeldUntilExit at exit
  // did not crash; a failed open exits with 2 instead.
  EXPECT_EXIT(
      {
        useDevice(vgaProfile());
        if (!open(0)) std::exit(2);
        displayHeldUntilExit = std::move(display_);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "");
}

// A DMA engine that never reports ready holds each scene up for a bounded time only.
TEST_F(DisplayTest, DmaWaitIsBounded) {
  wce::GapiOptions stuck;
  // With dmaBusyPolls at -1 the simulated engine never reports ready.
  stuck.dmaBusyPolls = -1;
  useDevice(directProfile(true), stuck);
  wce::ManualClock clock;
  wce::ScopedClockSource scoped(clock);
  // The manual clock stands in for the system clock within this scope, so the wait is measured in
  // its milliseconds.
  clock.setAutoAdvance(1);
  ASSERT_TRUE(open(0));
  presentPicture();
  const std::uint64_t before = clock.peekMillis();
  ASSERT_TRUE(display_->BeginScene());
  // BeginScene must give up on the busy engine after at least 50 and under 200 milliseconds of
  // clock time, and the scene still ends normally.
  EXPECT_GE(clock.peekMillis() - before, 50u);
  EXPECT_LT(clock.peekMillis() - before, 200u);
  EXPECT_TRUE(display_->EndScene(0));
}

TEST_F(DisplayTest, DirectDriverSendsTheDirtyAreaByDma) {
  useDevice(directProfile(true));
  ASSERT_TRUE(open(0));
  EXPECT_TRUE(logHas("DriverDirect: GXDMA detected"));
  presentPicture();
  // One present sends the dirty area in exactly one DMA transfer.
  EXPECT_EQ(wce::dmaTransferCount(), 1);
}

}  // namespace
}  // namespace tdlx::testing

namespace tdlx::testing {
namespace {

// On the Motorola Q models a set turns one step further and a query one step back.
TEST_F(DisplayTest, MotorolaQOrientationFixIsAppliedOnce) {
  useDevice(*wce::devicePreset("MotoQ"));
  ASSERT_TRUE(open(kAnyOrientation));
  int fixLines = 0;
  for (const std::string& line : logLines()) {
    // Adding each comparison's result counts the matching lines; the fix must be logged once for
    // the whole creation.
    fixLines += line == "CoreDLL: Applying orientation fix for Motorola Q, Blackjack and friends";
  }
  EXPECT_EQ(fixLines, 1);
  EXPECT_TRUE(logHas("DriverVGA: Motorola Q detected, overriding orientation to ORIENTATION_ROTATE90CW"));
  EXPECT_EQ(params_.orientation, 3);
  // The system is really at 0 while the read reports 3, one step back: (0 - 1) & 3 = 3.
  EXPECT_EQ(wce::displayOrientation(), 0);
  EXPECT_EQ(readSystemOrientation(), 3);
  wce::DeviceMode mode;
  mode.fields = wce::DM_DISPLAYORIENTATION;
  mode.displayOrientation = wce::DMDO_0;
  // Setting 0 through CoreLibrary stores 1, one step further, which reads back as 0.
  EXPECT_EQ(CoreLibrary::instance().changeDisplaySettings(&mode, wce::CDS_RESET), wce::DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(wce::displayOrientation(), 1);
  EXPECT_EQ(readSystemOrientation(), 0);
}

}  // namespace
}  // namespace tdlx::testing
