/*
 * HostFixture's run starts a GameEngine with key/value settings such as "driver" and "resolution".
 * It runs a TestApplication whose behaviour testScript sets: step count, idle time, a hook per
 * step, a start failure. Lifecycle, input and present events land in hostEvents in order. onStep
 * runs inside the engine's loop, so hooks read engine state there or post window messages for
 * later passes to handle. After each run the tests check that the engine has torn down its
 * instance, the current MIDlet, the backend table and its window.
 */
#include <functional>
#include <optional>
#include <stdexcept>

#include "HostFixture.h"
#include "lang/DExceptionBase.h"
#include "lang/DSystem.h"
#include "lang/Host.h"
#include "microedition/host/EscapedFailure.h"
#include "microedition/host/GameEngine.h"
#include "microedition/midlet/PlatformLibraries.h"
#include "nvx/app/splash/SplashBitmap.h"
#include "nvx/app/splash/SplashResource.h"
#include "platform/driver/MemoryDriver.h"
#include "platform/gdi/BitmapResources.h"
#include "platform/gdi/PixelFormat.h"
#include "platform/system/ActiveDevice.h"
#include "platform/system/SystemInfo.h"
#include "platform/window/Resources.h"
#include "tests/platform/system/probe/AygshellProbe.h"
#include "tests/platform/window/probe/MessageBoxProbe.h"

namespace qel::host::testing {
namespace {

using Events = std::vector<std::string>;

// These return usable values only while run is in progress, since the instance is null afterwards.
GameEngine* engine() { return GameEngine::instance(); }

wce::HWND engineWindow() { return engine()->getWindow(); }

TEST_F(HostTest, StartStepsAndShutsDownInOrder) {
  // Aygshell is loaded so the run's full-screen calls are recorded. It is unloaded before the
  // checks.
  qel::midlet::PlatformLibraries::loadAygshell();
  bool sawBackend = false;
  testScript().onStep = [&](int step) {
    if (step == 1) sawBackend = std::u16string(engine()->getBackend()->getName()) == u"gdi";
  };
  const int before = applicationsMade();
  run({{u"driver", u"gdi"}});
  qel::midlet::PlatformLibraries::unload();
  EXPECT_TRUE(sawBackend);
  EXPECT_EQ(applicationsMade(), before + 1);
  EXPECT_EQ(hostEvents(), (Events{"startApp", "showNotify", "step", "step", "step", "destroyApp true"}));
  EXPECT_EQ(GameEngine::instance(), nullptr);
  EXPECT_EQ(qel::midlet::DMIDlet::current(), nullptr);
  EXPECT_FALSE(qel::lcdui::BackendTable::exists());
  EXPECT_EQ(wce::FindWindowW(u"GameEngine", nullptr), nullptr);
  std::vector<wce::DWORD> fullScreen;
  for (const wce::ShellCall& call : wce::recordedFullScreenCalls()) fullScreen.push_back(call.argument);
  // The engine makes exactly two full-screen calls, with these arguments, in this order.
  EXPECT_EQ(fullScreen, (std::vector<wce::DWORD>{0x2A, 0x15}));
  // Every seventh column and ninth row of the 240 by 320 panel is sampled, and each must be
  // non-zero after the run.
  for (int y = 0; y < 320; y += 9)
    for (int x = 0; x < 240; x += 7) ASSERT_NE(wce::DeviceScreen::instance().viewPixel(x, y), 0) << x << "," << y;
}

// The executable's splash resource is painted centred by WM_PAINT while the
// host starts, and is on the panel when the first frame is about to be drawn.
TEST_F(HostTest, TheSplashBitmapIsPaintedCentredBeforeTheFirstFrame) {
  nvx::registerSplashResource();
  const std::span<const uint8_t> file = nvx::splashBitmapBytes;
  // Width and height are read little-endian from bytes 18-19 and 22-23 of the bitmap file.
  const int width = file[18] | file[19] << 8, height = file[22] | file[23] << 8;
  // Each 3-byte pixel row is padded to a multiple of 4 bytes: width 101 gives 303 bytes, rounded
  // up to 304.
  const int stride = (width * 3 + 3) & ~3;
  // The splash is centred, so width 100 gives left (240 - 100) / 2 = 70.
  const int left = (240 - width) >> 1, top = (320 - height) >> 1;
  // mismatches starts at -1 and outside at 1, so a hook that never reaches step 1 fails both
  // checks.
  int mismatches = -1;
  uint16_t outside = 1;
  testScript().onStep = [&](int step) {
    if (step != 1) return;
    mismatches = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Pixel rows start at byte 54 and run bottom-up, so screen row y reads file row height - 1
        // - y. Each pixel's bytes are blue, green, red.
        const uint8_t* bgr = file.data() + 54 + (height - 1 - y) * stride + x * 3;
        const uint16_t expected = wce::toRgb565({bgr[2], bgr[1], bgr[0]});
        if (wce::DeviceScreen::instance().viewPixel(left + x, top + y) != expected) ++mismatches;
      }
    // The pixel just left of the splash must still be the 0 background.
    outside = wce::DeviceScreen::instance().viewPixel(left - 1, top);
  };
  run({{u"driver", u"gdi"}});
  wce::unregisterBitmapResource(wce::IDB_SPLASH);
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(hostEvents(), (Events{"startApp", "showNotify", "step", "step", "step", "destroyApp true"}));
}

TEST_F(HostTest, DriverChoiceDefaultsToTdlx) {
  const std::pair<const char16_t*, std::u16string> cases[] = {
      {nullptr, u"tdlx"}, {u"xyz", u"tdlx"}, {u"EXTESC", u"extesc"}, {u"Gdi", u"gdi"}};
  for (const auto& [driver, chosen] : cases) {
    std::u16string seen;
    testScript().onStep = [&](int) { seen = engine()->getBackend()->getName(); };
    if (driver) {
      run({{u"driver", driver}});
    } else {
      run({});
    }
    EXPECT_EQ(seen, chosen);
  }
}

// The device as the host uses it: where it sleeps and when it shows the panel.
class WatchingDriver final : public wce::MemoryDriver {
public:
  // Each sleep request is recorded and returns at once, without calling the base driver, so the
  // run does not actually wait.
  std::vector<uint32_t> waits;
  void waitEvents(uint32_t timeoutMs) override { waits.push_back(timeoutMs); }
  // Presents go into hostEvents, so they interleave with the lifecycle events.
  void present() override { hostEvents().push_back("present"); }
};

// Each back-end's frame is shown as it ends, also one drawn while the
// application starts (the logos); between frames the host sleeps in the
// driver as long as the application has nothing to do, unless a frame was
// requested.
TEST_F(HostTest, EveryFrameIsShownAsItEndsAndTheHostSleepsUntilTheNextStep) {
  for (const char16_t* backend : {u"tdlx", u"gdi", u"extesc"}) {
    SCOPED_TRACE(std::string(backend, backend + std::char_traits<char16_t>::length(backend)));
    hostEvents().clear();
    // The script is reset for each back-end, so settings from the last pass do not carry over.
    testScript() = TestScript{};
    testScript().idleMs = 30;
    testScript().frameAtStart = true;
    testScript().onStep = [](int step) {
      if (step == 2) GameEngine::requestFrame();
    };
    WatchingDriver driver;
    {
      // The watching driver serves only the run inside this scope.
      wce::DeviceDriverScope scope(driver);
      run({{u"driver", backend}});
    }
    Events afterFrames;
    const Events& events = hostEvents();
    // This collects the event that follows each showNotify or step. It expects four presents: the
    // frame drawn at start, then one after each of the three steps.
    for (std::size_t i = 0; i + 1 < events.size(); ++i)
      if (events[i] == "step" || events[i] == "showNotify") afterFrames.push_back(events[i + 1]);
    EXPECT_EQ(afterFrames, (Events{"present", "present", "present", "present"}));
    // Step 2 asked for the next frame at once; step 3 ended the application.
    EXPECT_EQ(driver.waits, (std::vector<uint32_t>{30}));
  }
}

TEST_F(HostTest, WindowCloseEndsTheLoop) {
  testScript().stepsToRun = 1000;
  testScript().onStep = [](int step) {
    // WM_COMMAND with IDOK acts as the window's close.
    if (step == 2) wce::PostMessageW(engineWindow(), wce::WM_COMMAND, wce::IDOK, 0);
  };
  run({{u"driver", u"extesc"}});
  // The pass that handles the close still ticks once.
  EXPECT_EQ(hostEvents(), (Events{"startApp", "showNotify", "step", "step", "step", "destroyApp true"}));
}

TEST_F(HostTest, DeactivationPausesWithoutStepsAndReactivationShowsAgain) {
  testScript().onStep = [](int step) {
    if (step != 1) return;
    // While inactive the '5' key (53) still reaches the canvas, but no step runs until
    // reactivation brings showNotify back.
    wce::PostMessageW(engineWindow(), wce::WM_ACTIVATE, wce::WA_INACTIVE, 0);
    wce::PostMessageW(engineWindow(), wce::WM_KEYDOWN, '5', 0);
    wce::PostMessageW(engineWindow(), wce::WM_ACTIVATE, wce::WA_ACTIVE, 0);
  };
  run({{u"driver", u"gdi"}});
  EXPECT_EQ(
      hostEvents(),
      (Events{
          "startApp", "showNotify", "step", "pauseApp", "press 53", "showNotify", "step", "step", "destroyApp true"}));
}

TEST_F(HostTest, KeysAndThePenReachTheCanvas) {
  testScript().onStep = [](int step) {
    if (step != 1) return;
    wce::HWND window = engineWindow();
    // Each posted message is handled in its own pass, with a step after it. The repeat bit turns
    // the second key down into "repeat". Key 124 produces no canvas event. A move with the button
    // held is a drag, and a move without it is a plain move.
    wce::PostMessageW(window, wce::WM_KEYDOWN, 112, 0);
    wce::PostMessageW(window, wce::WM_KEYDOWN, 112, wce::KF_REPEAT_BIT);
    wce::PostMessageW(window, wce::WM_KEYUP, 112, 0);
    wce::PostMessageW(window, wce::WM_KEYDOWN, 124, 0);
    wce::PostMessageW(window, wce::WM_LBUTTONDOWN, wce::MK_LBUTTON, wce::MAKELPARAM(10, 20));
    wce::PostMessageW(window, wce::WM_MOUSEMOVE, wce::MK_LBUTTON, wce::MAKELPARAM(11, 21));
    wce::PostMessageW(window, wce::WM_MOUSEMOVE, 0, wce::MAKELPARAM(12, 22));
    wce::PostMessageW(window, wce::WM_LBUTTONUP, 0, wce::MAKELPARAM(13, 23));
  };
  testScript().stepsToRun = 9;
  run({{u"driver", u"gdi"}});
  EXPECT_EQ(hostEvents(),
            (Events{"startApp",
                    "showNotify",
                    "step",
                    "press 10000",
                    "step",
                    "repeat 10000",
                    "step",
                    "release 10000",
                    "step",
                    "step",
                    "pen down 10,20",
                    "step",
                    "pen drag 11,21",
                    "step",
                    "pen move 12,22",
                    "step",
                    "pen up 13,23",
                    "step",
                    "destroyApp true"}));
}

TEST_F(HostTest, PixelDoublingOnlyOnAHighResolutionDisplay) {
  struct Case {
    const char* preset;
    const char16_t* property;
    bool doubled;
  };
  // On VGA any property value, even "0", turns doubling on, while no property leaves it off. On
  // PocketPC, "1" does not double.
  const Case cases[] = {{"VGA", u"0", true}, {"VGA", nullptr, false}, {"PocketPC", u"1", false}};
  for (const Case& c : cases) {
    wce::ScopedDeviceProfile profile(*wce::devicePreset(c.preset));
    testScript() = TestScript{};
    testScript().scale2xProperty = c.property;
    // doubled starts opposite to the expected value, so a hook that never runs fails the check.
    bool doubled = !c.doubled;
    int canvasWidth = 0;
    testScript().onStep = [&](int) {
      doubled = engine()->isScale2x();
      canvasWidth = static_cast<TestApplication*>(engine()->getMidlet().get())->canvas()->getWidth();
    };
    run({{u"driver", u"extesc"}});
    EXPECT_EQ(doubled, c.doubled) << c.preset;
    // A doubled canvas is 240 wide. Otherwise it is as wide as GetSystemMetrics(0) reports the
    // screen.
    EXPECT_EQ(canvasWidth, c.doubled ? 240 : wce::GetSystemMetrics(0)) << c.preset;
  }
}

TEST_F(HostTest, PenIsHalvedUnderPixelDoubling) {
  wce::ScopedDeviceProfile profile(*wce::devicePreset("VGA"));
  testScript().scale2xProperty = u"yes";
  testScript().onStep = [](int step) {
    // Under doubling the pen's 479,639 is halved with integer division to 239,319. Index 3 follows
    // startApp, showNotify and step.
    if (step == 1) wce::PostMessageW(engineWindow(), wce::WM_LBUTTONDOWN, wce::MK_LBUTTON, wce::MAKELPARAM(479, 639));
  };
  run({{u"driver", u"gdi"}});
  ASSERT_GE(hostEvents().size(), 4u);
  EXPECT_EQ(hostEvents()[3], "pen down 239,319");
}

TEST_F(HostTest, HighResolutionFromEitherSide) {
  wce::DeviceProfile wide;
  wide.screenWidth = 480;
  wide.screenHeight = 272;
  wce::ScopedDeviceProfile profile(wide);
  bool highRes = false;
  testScript().onStep = [&](int) { highRes = engine()->isHighRes(); };
  // The configured 320x240 overrides the 480-wide device, so it is not high-res. Without that
  // setting the device's own size makes it high-res.
  run({{u"driver", u"gdi"}, {u"resolution", u"320x240"}});
  EXPECT_FALSE(highRes);
  run({{u"driver", u"gdi"}});
  EXPECT_TRUE(highRes);
}

TEST_F(HostTest, DeviceRulesFromThePlatformAndOemTexts) {
  wce::ScopedDeviceProfile profile(*wce::devicePreset("SmartPhone"));
  bool smartphone = false;
  testScript().onStep = [&](int step) {
    smartphone = engine()->isSmartphone();
    // On the SmartPhone preset, key 119 reaches the canvas as 10004.
    if (step == 1) wce::PostMessageW(engineWindow(), wce::WM_KEYDOWN, 119, 0);
  };
  run({{u"driver", u"extesc"}});
  EXPECT_TRUE(smartphone);
  EXPECT_EQ(hostEvents()[3], "press 10004");
}

TEST_F(HostTest, WindowTimersRunTheirCallbacks) {
  // The callbacks are captureless lambdas, passed as plain function pointers, so what they record
  // must be static.
  static std::vector<int32_t> fired;
  fired.clear();
  testScript().stepsToRun = 50;
  testScript().onStep = [this](int step) {
    if (step == 1) {
      // Only timer 1 may fire. The stopped timer and a WM_TIMER for the unknown id 99 must add
      // nothing. Three milliseconds per step over 50 steps gives 150 ms, enough for a 10 ms timer.
      qel::lang::DSystem::timerCreate([](int32_t id, intptr_t) { fired.push_back(id); }, 0, 10, true);
      int32_t stopped = qel::lang::DSystem::timerCreate([](int32_t, intptr_t) { fired.push_back(-1); }, 0, 10, true);
      qel::lang::DSystem::timerStop(stopped);
      wce::PostMessageW(engineWindow(), wce::WM_TIMER, 99, 0);
    }
    clock_.advanceMillis(3);
  };
  run({{u"driver", u"gdi"}});
  EXPECT_FALSE(fired.empty());
  for (int32_t id : fired) EXPECT_EQ(id, 1);
}

TEST_F(HostTest, AnExistingWindowOfTheGameEndsTheSecondStart) {
  wce::WindowClassInfo info;
  info.procedure = &wce::DefWindowProcW;
  info.className = u"GameEngine";
  ASSERT_NE(wce::RegisterClassW(&info), 0);
  char16_t title[64] = {};
  // The window has the engine's class and the title from IDS_TITLE. The run finds it, brings it to
  // the foreground, makes no application and shows no box.
  wce::LoadStringW(nullptr, wce::IDS_TITLE, title, 64);
  wce::HWND first =
      wce::CreateWindowExW(0, u"GameEngine", title, wce::WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(first, nullptr);
  const int before = applicationsMade();
  run({{u"driver", u"gdi"}});
  EXPECT_EQ(applicationsMade(), before);
  EXPECT_EQ(wce::GetForegroundWindow(), first);
  EXPECT_TRUE(wce::recordedMessageBoxes().empty());
}

TEST_F(HostTest, ABackEndThatDoesNotOpenEndsQuietly) {
  wce::DeviceProfile bare;
  // Without the frame-buffer escape the extesc back-end cannot open. The run then ends with no
  // application, no events and no engine.
  bare.rawFrameBufferEscape = false;
  wce::ScopedDeviceProfile profile(bare);
  const int before = applicationsMade();
  run({{u"driver", u"extesc"}});
  EXPECT_EQ(applicationsMade(), before);
  EXPECT_TRUE(hostEvents().empty());
  EXPECT_TRUE(wce::recordedMessageBoxes().empty());
  EXPECT_EQ(GameEngine::instance(), nullptr);
}

TEST_F(HostTest, LogsThatCannotBeMadeEndTheStart) {
  writeFile(programFolder() / "uselog.txt", "");
  // uselog.txt asks for logs, but a folder sits where doutput.txt must be. Log creation fails and
  // the start ends before any window is made.
  std::filesystem::create_directories(userFolder() / "doutput.txt");
  const int before = applicationsMade();
  run({{u"driver", u"gdi"}});
  EXPECT_EQ(applicationsMade(), before);
  EXPECT_TRUE(hostEvents().empty());
  EXPECT_EQ(wce::FindWindowW(u"GameEngine", nullptr), nullptr);
  EXPECT_TRUE(wce::recordedMessageBoxes().empty());
}

TEST_F(HostTest, LogsAreMadeWhenAskedFor) {
  writeFile(programFolder() / "uselog.txt", "");
  run({{u"driver", u"gdi"}});
  std::ifstream log(userFolder() / "doutput.txt", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(log)), {});
  // A new log holds only the UTF-8 byte order mark. derror.txt is made beside it.
  EXPECT_EQ(bytes, "\xEF\xBB\xBF");
  EXPECT_TRUE(std::filesystem::exists(userFolder() / "derror.txt"));
}

// A failure that escapes the application, from its start or a step, a
// framework exception or any other, ends the run as a close does (the
// application ends, the window goes) and is kept, in words, for the program
// to report; the host shows no box of its own.
TEST_F(HostTest, AFailureEscapingTheApplicationShutsDownAndIsKept) {
  const struct {
    const char* name;
    std::function<void()> start;
    std::function<void(int)> step;
    Events events;
    std::optional<std::u16string> kept;
  } cases[] = {
      {"a framework exception from the start",
       [] { qel::lang::throwException(qel::lang::ExceptionCode::IO); },
       {},
       {"startApp", "destroyApp true"},
       u"IO"},
      {"another exception from the start",
       [] { throw std::runtime_error("boom"); },
       {},
       {"startApp", "destroyApp true"},
       u"boom"},
      {"a framework exception from a step",
       {},
       [](int step) {
         if (step == 2) throw qel::lang::DExceptionBase(qel::lang::ExceptionCode::IndexOutOfBounds, u"row %d", 9);
       },
       {"startApp", "showNotify", "step", "step", "destroyApp true"},
       u"IndexOutOfBounds: row 9"},
      {"an unknown exception from a step",
       {},
       [](int) { throw 7; },
       {"startApp", "showNotify", "step", "destroyApp true"},
       u"unknown exception"},
      {"none", {}, {}, {"startApp", "showNotify", "step", "step", "step", "destroyApp true"}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hostEvents().clear();
    testScript().startFailure = c.start;
    testScript().onStep = c.step;
    run({{u"driver", u"gdi"}});
    EXPECT_EQ(hostEvents(), c.events);
    EXPECT_EQ(EscapedFailure::last(), c.kept);
    EXPECT_TRUE(wce::recordedMessageBoxes().empty());
    EXPECT_EQ(GameEngine::instance(), nullptr);
    EXPECT_EQ(qel::midlet::DMIDlet::current(), nullptr);
    EXPECT_EQ(wce::FindWindowW(u"GameEngine", nullptr), nullptr);
  }
}

// The framework reaches the engine as its host while the engine runs, and
// nothing once it has gone: timers then fail to start instead of reaching a
// dead window.
TEST_F(HostTest, TheEngineIsTheHostOnlyWhileItExists) {
  bool engineWasHost = false;
  int32_t timer = 0;
  testScript().onStep = [&](int step) {
    if (step != 1) return;
    engineWasHost = qel::lang::Host::current() == engine();
    // The step-1 timer is never stopped, so timerDestroyAll clears it at the end of the test.
    timer = qel::lang::DSystem::timerCreate(
        +[](int32_t, intptr_t) {}, 0, 1000, true);
  };
  run({{u"driver", u"gdi"}});
  EXPECT_TRUE(engineWasHost);
  EXPECT_NE(timer, 0);
  EXPECT_EQ(qel::lang::Host::current(), nullptr);
  // With no host, timerCreate returns 0 instead of an id.
  EXPECT_EQ(qel::lang::DSystem::timerCreate(
                +[](int32_t, intptr_t) {}, 0, 1000, true),
            0);
  qel::lang::DSystem::timerDestroyAll();
}

TEST_F(HostTest, AppPropertiesComeFromTheRunningApplication) {
  // Outside a run there is no application, so the lookup throws. During the run the name is
  // "Test". engineDisplaySize reports width -1 for a null engine.
  EXPECT_THROW(GameEngine::getAppProperty(u"app.name"), qel::lang::DExceptionBase);
  std::u16string name;
  testScript().onStep = [&](int) { name = GameEngine::getAppProperty(u"app.name")->view(); };
  run({{u"driver", u"gdi"}});
  EXPECT_EQ(name, u"Test");
  EXPECT_EQ(engineDisplaySize(nullptr).width, -1);
}

using HostDeathTest = HostTest;

TEST_F(HostDeathTest, ASecondEngineEndsTheProcess) {
  // The body runs in a child process. Constructing a second engine while the first exists must
  // exit with code 0 after writing "GameEngine already exists!" to stderr.
  EXPECT_EXIT(
      {
        GameEngine first(configuration({}));
        GameEngine second(configuration({}));
      },
      ::testing::ExitedWithCode(0),
      "GameEngine already exists!");
}

}  // namespace
}  // namespace qel::host::testing
