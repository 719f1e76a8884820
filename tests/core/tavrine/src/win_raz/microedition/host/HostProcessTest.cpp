/*
 * Runs the host process from its entry point once per display driver and checks what it leaves
 * behind. The device is composed as the program does it, but without its SDL window and sound. A
 * configuration file picks the driver, and a script callback records each step. After the run the
 * test checks the frames seen, the final host event, that the window and back-end table are gone,
 * and a sampled grid of screen pixels against frame 3.
 */
#include "HostFixture.h"
#include "display/device/Log.h"
#include "microedition/host/HostProcess.h"
#include "platform/devices/DeviceModules.h"
#include "platform/files/Folders.h"
#include "platform/gdi/PixelFormat.h"
#include "platform/mapi/Mapi.h"
#include "platform/sms/MessageFolders.h"
#include "platform/sms/Sms.h"

namespace qel::host::testing {
namespace {

// Sends an RGB565 pixel through RGB555 bytes and back. The expected value then carries what a 555
// surface cannot hold, since its green channel has one bit fewer.
uint16_t through555(uint16_t pixel) {
  uint8_t bytes[2];
  wce::writePixel(wce::PixelFormat::Rgb555,
                  bytes,
                  wce::readPixel(wce::PixelFormat::Rgb565, reinterpret_cast<const uint8_t*>(&pixel)));
  return wce::toRgb565(wce::readPixel(wce::PixelFormat::Rgb555, bytes));
}

// The device as the program composes it, without its SDL window and sound.
void composeDevice() {
  wce::registerDeviceModules();
  wce::registerSmsEntries();
  wce::registerMapiEntries();
  wce::setMessageUserFolder(wce::userFolder());
  tdlx::setLogFolder(wce::userFolder());
}

class HostProcessTest : public HostTest, public ::testing::WithParamInterface<const char*> {};

// The whole road from the process entry: three frames through the back-end,
// then the shutdown.
TEST_P(HostProcessTest, ThreeFramesThroughTheBackEnd) {
  composeDevice();
  const std::string driver = GetParam();
  // The driver line selects the back-end under test; it takes the instantiation's parameter, such
  // as "gdi".
  writeFile(programFolder() / "engine.ini", "// the test's configuration\ndriver=" + driver + "\n");
  std::vector<int> framesSeen;
  // Captures framesSeen by reference; it lives until the end of the test, past the whole run.
  testScript().onStep = [&](int step) { framesSeen.push_back(step); };
  char program[] = "nightvault";
  char* argv[] = {program, nullptr};
  // argc is 1 and argv ends with a null pointer, as a process entry receives them; 0 is the
  // expected exit status.
  EXPECT_EQ(runHostProcess(1, argv, &makeTestApplication), 0);

  EXPECT_EQ(framesSeen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(hostEvents().back(), "destroyApp true");
  EXPECT_EQ(wce::FindWindowW(u"GameEngine", nullptr), nullptr);
  EXPECT_FALSE(qel::lcdui::BackendTable::exists());
  const wce::DeviceScreen& screen = wce::DeviceScreen::instance();
  // Samples every third row and every fifth column rather than every pixel.
  for (int y = 0; y < screen.height(); y += 3) {
    for (int x = 0; x < screen.width(); x += 5) {
      uint16_t expected = framePixel(3, x, y);
      // Only the gdi run compares against the 555 round trip; the other drivers must show frame
      // 3's RGB565 values exactly.
      if (driver == "gdi") expected = through555(expected);
      ASSERT_EQ(screen.viewPixel(x, y), expected) << driver << " " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, HostProcessTest, ::testing::Values("tdlx", "gdi", "extesc"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace qel::host::testing
