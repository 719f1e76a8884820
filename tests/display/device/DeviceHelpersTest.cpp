// This suite registers none of the device's optional libraries, so the display
// library's stand-ins for missing system entries are the ones in use.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "display/device/DeviceModel.h"
#include "display/device/DeviceTimer.h"
#include "display/device/DisplayEscapeQueries.h"
#include "display/device/Log.h"
#include "display/device/SystemLibraries.h"
#include "display/drivers/FrameBufferOrigin.h"
#include "platform/screen/DeviceScreen.h"
#include "platform/system/ActiveDevice.h"
#include "platform/system/Aygshell.h"
#include "platform/system/Clock.h"
#include "platform/testing/ManualClock.h"
#include "platform/window/Messages.h"
#include "platform/window/Windows.h"
#include "tests/display/LogFolderEnvironment.h"
#include "tests/display/device/probe/DeviceProbe.h"
#include "tests/platform/system/probe/AygshellProbe.h"
#include "tests/support/TempFolder.h"

namespace tdlx::testing {
namespace {

// Each test writes its log into its own temporary folder and starts with the cached device model,
// processor kind, page size and system-library lookups cleared, so the profile a test sets is the
// one the helpers read.
class DeviceHelpersTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder is set before forgetAll, so the restartLog inside it makes the test's first entry
    // count as the first of a run in that folder.
    setLogFolder(folder_.path());
    forgetAll();
  }
  // Clearing again keeps values read under this test's profile from reaching the next test; the
  // log then goes back to the suite-wide folder.
  void TearDown() override {
    forgetAll();
    setLogFolder(LogFolderEnvironment::folder());
  }
  // The getters keep their first answer until forgotten, as the tests below show, so every cache
  // is dropped together.
  static void forgetAll() {
    forgetDeviceModel();
    forgetProcessorAndPageSize();
    forgetSystemLibraries();
    restartLog();
  }
  nvtest::TempFolder folder_{"tdlx-device"};
};

// The table expects case to be ignored ("MotoQ" and "motoq" both give 8) and gives 0 for empty or
// unrecognised text. "Toshiba" alone gives 0, while the longer Toshiba text gives 6.
TEST(DeviceModelTest, OemTextsAndTheirModels) {
  struct Case {
    const char16_t* oem;
    int model;
  };
  for (const Case& c : {Case{u"MotoQ9c", 9},
                        Case{u"MotoQ", 8},
                        Case{u"motoq", 8},
                        Case{u"MotoQ1", 0},
                        Case{u"toshiba e740 pocket pc", 6},
                        Case{u"Unknown", 0},
                        Case{u"", 0},
                        Case{u"Compaq iPAQ H3800", 1},
                        Case{u"HTC VOYAGER", 11},
                        Case{u"SAMSUNG SCH-i760x", 10},
                        Case{u"Toshiba", 0}}) {
    EXPECT_EQ(deviceModelFromOem(c.oem), c.model);
  }
}

TEST_F(DeviceHelpersTest, DeviceModelComesFromTheProfileOnce) {
  wce::ScopedDeviceProfile profile(*wce::devicePreset("Toshiba e750"));
  // The first call reads and keeps the model, so the MotoQ profile pushed next has no effect until
  // forgetDeviceModel.
  EXPECT_EQ(getDeviceModel(), kModelToshibaE750);
  wce::ScopedDeviceProfile other(*wce::devicePreset("MotoQ"));
  EXPECT_EQ(getDeviceModel(), kModelToshibaE750);
  forgetDeviceModel();
  EXPECT_EQ(getDeviceModel(), kModelMotoQ);
}

// On both models getMilliseconds reads the manual clock directly: it is set to 5000, then advanced
// by 37 to give 5037.
TEST_F(DeviceHelpersTest, MillisecondsFollowTheDeviceClockOnEveryModel) {
  wce::ManualClock clock(5000);
  wce::ScopedClockSource scoped(clock);
  for (const char* preset : {"PocketPC", "HTC VOYAGER"}) {
    // Each preset's model is read afresh, so the second round really runs under the second model.
    forgetDeviceModel();
    wce::ScopedDeviceProfile profile(*wce::devicePreset(preset));
    clock.setMillis(5000);
    EXPECT_EQ(getMilliseconds(), 5000u) << preset;
    clock.advanceMillis(37);
    EXPECT_EQ(getMilliseconds(), 5037u) << preset;
  }
}

// Processor kind is cached like the model. Only after forgetProcessorAndPageSize does the H3800
// profile give StrongArm, with a 4096-byte page.
TEST_F(DeviceHelpersTest, ProcessorKindIsReadOnce) {
  wce::ScopedDeviceProfile xscale(*wce::devicePreset("Toshiba e740"));
  EXPECT_EQ(getProcessorKind(), ProcessorKind::XScale);
  wce::ScopedDeviceProfile strongArm(*wce::devicePreset("Compaq iPAQ H3800"));
  EXPECT_EQ(getProcessorKind(), ProcessorKind::XScale);
  forgetProcessorAndPageSize();
  EXPECT_EQ(getProcessorKind(), ProcessorKind::StrongArm);
  EXPECT_EQ(getPageSize(), 4096u);
}

// Without ChangeDisplaySettingsEx the device shows orientation 0 only.
TEST_F(DeviceHelpersTest, MissingOrientationCallIsReplaced) {
  wce::DeviceProfile turned;
  turned.screenWidth = 320;
  turned.screenHeight = 240;
  turned.orientation = 1;
  wce::ScopedDeviceProfile profile(turned);
  EXPECT_EQ(readSystemOrientation(), 0);
  // The refused change leaves the emulated display at the profile's orientation 1.
  EXPECT_EQ(setSystemOrientation(2), wce::DISP_CHANGE_BADFLAGS);
  EXPECT_EQ(wce::displayOrientation(), 1);

  // The core library's changeDisplaySettings is called directly. A 4-byte mode is refused with
  // DISP_CHANGE_BADPARAM. Queries under CDS_TEST return 0 and report DMDO_0, and asking for
  // orientation 7 returns -1. CDS_RESET accepts DMDO_0 and refuses DMDO_90 with -1, and flags of 0
  // give DISP_CHANGE_BADFLAGS.
  CoreLibrary& core = CoreLibrary::instance();
  struct Case {
    std::uint32_t size;
    wce::DWORD fields;
    wce::DWORD orientation;
    wce::DWORD flags;
    std::int32_t result;
  };
  for (const Case& c : {Case{4, wce::DM_DISPLAYORIENTATION, 0, wce::CDS_TEST, wce::DISP_CHANGE_BADPARAM},
                        Case{sizeof(wce::DeviceMode), wce::DM_DISPLAYQUERYORIENTATION, 7, wce::CDS_TEST, 0},
                        Case{sizeof(wce::DeviceMode), 1, 7, wce::CDS_TEST, 0},
                        Case{sizeof(wce::DeviceMode), wce::DM_DISPLAYORIENTATION, 7, wce::CDS_TEST, -1},
                        Case{sizeof(wce::DeviceMode), 1, wce::DMDO_0, wce::CDS_RESET, 0},
                        Case{sizeof(wce::DeviceMode), 1, wce::DMDO_90, wce::CDS_RESET, -1},
                        Case{sizeof(wce::DeviceMode), wce::DM_DISPLAYORIENTATION, 0, 0, wce::DISP_CHANGE_BADFLAGS}}) {
    wce::DeviceMode mode;
    mode.size = c.size;
    mode.fields = c.fields;
    mode.displayOrientation = c.orientation;
    EXPECT_EQ(core.changeDisplaySettings(&mode, c.flags), c.result) << c.fields << " " << c.flags;
    // Only a successful test call writes the answer back into the mode.
    if (c.flags == wce::CDS_TEST && c.result == 0) {
      EXPECT_EQ(mode.displayOrientation, wce::DMDO_0);
    }
  }
  // allKeys is called both ways with nothing to check except that it returns.
  core.allKeys(true);
  core.allKeys(false);
}

// Without aygshell the task bar window itself is shown and hidden.
TEST_F(DeviceHelpersTest, MissingFullScreenCallTogglesTheTaskBar) {
  // With no modules in the profile the shell library has no aygshell to call. It must then find a
  // window of class HHTaskBar, so one is registered and created visible.
  wce::DeviceProfile bare;
  bare.modules.clear();
  wce::ScopedDeviceProfile profile(bare);
  wce::WindowClassInfo info;
  info.procedure = &wce::DefWindowProcW;
  info.className = u"HHTaskBar";
  ASSERT_NE(wce::RegisterClassW(&info), 0);
  wce::HWND taskBar =
      wce::CreateWindowExW(0, u"HHTaskBar", u"", wce::WS_VISIBLE, 0, 0, 240, 26, nullptr, nullptr, nullptr, nullptr);
  wce::clearRecordedShellCalls();
  ShellLibrary& shell = ShellLibrary::instance();
  shell.fullScreen(nullptr, 0x2A);
  // ShowWindow answers whether the window was visible before, so false here means fullScreen had
  // already hidden the task bar.
  EXPECT_FALSE(wce::ShowWindow(taskBar, wce::SW_HIDE));
  shell.fullScreen(nullptr, 0x15);
  // true means the second fullScreen call had shown the task bar again.
  EXPECT_TRUE(wce::ShowWindow(taskBar, wce::SW_SHOW));
  // Neither call went through the recorded aygshell full-screen path.
  EXPECT_TRUE(wce::recordedFullScreenCalls().empty());
  // The window goes first, so that unregistering the class succeeds and leaves no class behind for
  // later tests.
  wce::DestroyWindow(taskBar);
  EXPECT_TRUE(wce::UnregisterClassW(u"HHTaskBar", nullptr));
}

// The default profile answers the raw frame-buffer escape with 240x320 and refuses the GX one. The
// MotoQ copy flips both escapes. GX then reports 320x240 with a stride of 640 bytes (320 pixels of
// two bytes), pointing at the screen's own pixels.
TEST_F(DeviceHelpersTest, EscapeQueriesFollowTheProfile) {
  wce::RawFrameBufferInfo raw;
  EXPECT_TRUE(queryRawFrameBuffer(raw));
  EXPECT_EQ(raw.width, 240);
  EXPECT_EQ(raw.height, 320);
  wce::GxDeviceInfo gx;
  EXPECT_FALSE(queryGxInfo(gx));

  wce::DeviceProfile landscape = *wce::devicePreset("MotoQ");
  landscape.gxInfoEscape = true;
  landscape.rawFrameBufferEscape = false;
  wce::ScopedDeviceProfile profile(landscape);
  EXPECT_FALSE(queryRawFrameBuffer(raw));
  ASSERT_TRUE(queryGxInfo(gx));
  EXPECT_EQ(gx.width, 320u);
  EXPECT_EQ(gx.height, 240u);
  EXPECT_EQ(gx.stride, 640u);
  EXPECT_EQ(gx.frameBuffer, wce::DeviceScreen::instance().pixels());
}

// The origin rule brings every orientation's raw frame buffer back to the panel.
TEST_F(DeviceHelpersTest, FrameBufferOriginIsThePanelInEveryOrientation) {
  for (int orientation = 0; orientation < 4; ++orientation) {
    wce::DeviceProfile device;
    device.orientation = orientation;
    // Odd orientations swap the sides, so the profile's screen is 320x240 there.
    if (orientation & 1) std::swap(device.screenWidth, device.screenHeight);
    wce::ScopedDeviceProfile profile(device);
    wce::RawFrameBufferInfo raw;
    ASSERT_TRUE(queryRawFrameBuffer(raw));
    // Given the raw strides and 16 bits per pixel, the rule recovers the orientation and the
    // panel's 240x320 with a 480-byte pitch (240 pixels of two bytes). Its offset leads from
    // framePointer to the panel's first pixel.
    const FrameBufferOrigin origin = frameBufferOrigin(raw.width, raw.height, raw.xStride, raw.yStride, 16);
    EXPECT_EQ(origin.orientation, static_cast<std::uint32_t>(orientation));
    EXPECT_EQ(origin.width, 240);
    EXPECT_EQ(origin.height, 320);
    EXPECT_EQ(origin.pitch, 480);
    EXPECT_EQ(static_cast<std::uint8_t*>(raw.framePointer) + origin.offset,
              reinterpret_cast<std::uint8_t*>(wce::DeviceScreen::instance().pixels()))
        << orientation;
  }
}

// The log goes only into a plain file: the first entry of a run empties it,
// later ones follow. A folder or a named pipe in its place is left alone,
// and an entry for it is dropped without waiting for a reader.
TEST_F(DeviceHelpersTest, TheLogIsWrittenOnlyIntoAPlainFile) {
  // The old text stands in for a previous run. logLine formats printf-style ("first %d" with 1
  // gives "first 1") and ends each entry with a newline.
  const std::filesystem::path log = folder_.path() / kLogFileName;
  std::ofstream(log) << "the last run's entries\n";
  logLine("first %d", 1);
  logLine("second");
  EXPECT_EQ(nvtest::readWhole(log), "first 1\nsecond\n");
  // For each case the log's name is taken by another kind of node. The log is restarted so the
  // next entry counts as a run's first, and the node must still be there afterwards.
  const struct {
    const char* name;
    void (*make)(const std::filesystem::path&);
    bool (*stays)(const std::filesystem::path&);
  } others[] = {
      {"a folder",
       [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
       [](const std::filesystem::path& at) { return std::filesystem::is_directory(at); }},
      {"a named pipe",
       [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       [](const std::filesystem::path& at) { return std::filesystem::is_fifo(at); }},
  };
  for (const auto& o : others) {
    SCOPED_TRACE(o.name);
    // remove_all clears both the plain file of the first round and the folder left by the second.
    std::filesystem::remove_all(log);
    o.make(log);
    restartLog();
    logLine("dropped");
    logLine("dropped too");
    EXPECT_TRUE(o.stays(log));
  }
}

}  // namespace
}  // namespace tdlx::testing
