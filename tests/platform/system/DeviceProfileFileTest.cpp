/*
 * Checks that device profile text becomes either a DeviceProfile or a one-line error.
 * parseDeviceProfile answers a result holding an optional profile and an error string.
 * loadDeviceProfile reads a path first and puts that path and a colon before any error. The
 * environment tests run their checks in a child process through EXPECT_EXIT, because
 * deviceProfile() and screenSize() take the profile named by NIGHTVAULT_DEVICE only on first use.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/ActiveDevice.h"
#include "platform/system/DeviceProfileFile.h"
#include "tests/support/TempFolder.h"

namespace wce {
namespace {

TEST(DeviceProfileFileTest, ReadsEveryKey) {
  // One line per key shows the accepted forms: os splits at the dots into major, minor and build,
  // and screen splits at the x into width and height. Booleans take no, false, 0 or yes, processor
  // takes a hex number, and modules split at both commas and spaces. The oem bytes are UTF-8 and
  // come out as UTF-16.
  const auto result = parseDeviceProfile(
      "# a rotated VGA phone\n"
      "platform = SmartPhone\n"
      "oem = HTC KOVS100 \xC3\xA9\n"
      "os = 4.21.1088\n"
      "screen = 640x480\n"
      "orientation = 270\n"
      "dpi = 131\n"
      "touch = no\n"
      "rotatable = false\n"
      "escape.rawframebuffer = 0\n"
      "escape.gxinfo = yes\n"
      "processor = 0x69052100\n"
      "modules = aygshell.dll, sms.dll phone.dll\n");
  ASSERT_TRUE(result.profile) << result.error;
  const DeviceProfile& profile = *result.profile;
  EXPECT_EQ(profile.platformType, u"SmartPhone");
  EXPECT_EQ(profile.oemInfo, u"HTC KOVS100 \u00E9");
  EXPECT_EQ(profile.osMajor, 4u);
  EXPECT_EQ(profile.osMinor, 21u);
  EXPECT_EQ(profile.osBuild, 1088u);
  EXPECT_EQ(profile.screenWidth, 640);
  EXPECT_EQ(profile.screenHeight, 480);
  // Orientation is stored in quarter turns: 270 degrees divided by 90 gives 3.
  EXPECT_EQ(profile.orientation, 3);
  EXPECT_EQ(profile.logPixelsY(), 131);
  EXPECT_FALSE(profile.touchScreen);
  EXPECT_FALSE(profile.rotatable);
  EXPECT_FALSE(profile.rawFrameBufferEscape);
  EXPECT_TRUE(profile.gxInfoEscape);
  EXPECT_EQ(profile.processorId, 0x69052100u);
  EXPECT_EQ(profile.modules, (std::vector<std::string>{"aygshell.dll", "sms.dll", "phone.dll"}));
}

TEST(DeviceProfileFileTest, WindowsEditorFileWithByteOrderMarkAndPreset) {
  // A leading byte order mark, CRLF endings, blank lines, indented comments and a key with no
  // spaces around = are all accepted. The VGA preset supplies width 480 and dpi 192, and the later
  // oem line sets its own value.
  const auto result = parseDeviceProfile("\xEF\xBB\xBFpreset = VGA\r\n\r\n  # note\r\noem=Typhoon\r\n");
  ASSERT_TRUE(result.profile) << result.error;
  EXPECT_EQ(result.profile->screenWidth, 480);
  EXPECT_EQ(result.profile->logPixelsY(), 192);
  EXPECT_EQ(result.profile->oemInfo, u"Typhoon");
}

// Text with no keys at all still yields a profile: that of the default PocketPC device.
TEST(DeviceProfileFileTest, EmptyFileIsTheDefaultDevice) {
  const auto result = parseDeviceProfile("");
  ASSERT_TRUE(result.profile);
  EXPECT_EQ(result.profile->platformType, u"PocketPC");
}

TEST(DeviceProfileFileTest, BadLinesAreErrorsNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"platform = PocketPC\ncolour = blue\n", "line 2: unknown key \"colour\""},
      {"just words\n", "line 1: expected key = value"},
      {"orientation = 45\n", "line 1: orientation wants 0, 90, 180 or 270"},
      {"orientation = -90\n", "line 1: orientation wants 0, 90, 180 or 270"},
      {"screen = 240\n", "line 1: screen wants WIDTHxHEIGHT (1 to 4096)"},
      {"screen = 0x320\n", "line 1: screen wants WIDTHxHEIGHT (1 to 4096)"},
      {"screen = 240x320x2\n", "line 1: screen wants WIDTHxHEIGHT (1 to 4096)"},
      {"screen = 99999x320\n", "line 1: screen wants WIDTHxHEIGHT (1 to 4096)"},
      {"os = 5\n", "line 1: os wants major.minor"},
      {"os = 5.x\n", "line 1: os wants major.minor"},
      {"touch = maybe\n", "line 1: wants yes or no"},
      {"dpi = many\n", "line 1: dpi wants a number or auto"},
      {"processor = 0xZZ\n", "line 1: processor wants a number"},
      {"preset = Brick\n", "line 1: unknown preset \"Brick\""},
      {"oem = \xC3\n", "line 1: value is not UTF-8"},
      {"oem = \xED\xA0\x80\n", "line 1: value is not UTF-8"},
      {"oem = \xC0\xAF\n", "line 1: value is not UTF-8"},
  };
  for (const Case& c : cases) {
    const auto result = parseDeviceProfile(c.text);
    EXPECT_FALSE(result.profile) << c.text;
    EXPECT_EQ(result.error, c.error) << c.text;
  }
}

class ProfileFileOnDisk : public ::testing::Test {
protected:
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // temp_ is declared before folder_, so it is built first and folder_ can be initialised from it.
  nvtest::TempFolder temp_{"nv-profile"};
  std::string folder_ = temp_.string();
};

TEST_F(ProfileFileOnDisk, LoadsAFile) {
  // The MotoQ preset carries its own oem name.
  const auto result = loadDeviceProfile(write("phone.txt", "preset = MotoQ\n"));
  ASSERT_TRUE(result.profile) << result.error;
  EXPECT_EQ(result.profile->oemInfo, u"MotoQ");
}

// What is no profile file is refused unread, saying why: nothing there, a
// folder, anything but a regular file (never waited on, nor read without
// end), a file past the limit of 64 KiB. One at the limit is read.
TEST_F(ProfileFileOnDisk, AFileThatCannotBeAProfileIsRefusedSayingWhy) {
  // A FIFO would block an open for reading until a writer came, and /dev/zero never ends, so both
  // must be refused by their file type before any read.
  const std::string pipe = folder_ + "/pipe.txt", zeros = folder_ + "/zeros.txt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", zeros);
  // One '#', 65534 dashes and a newline make exactly 65536 bytes; one more newline makes 65537,
  // one byte past the limit.
  const std::string comment = "#" + std::string((64 << 10) - 2, '-') + "\n";
  const struct {
    std::string path;
    const char* error;  // none: read
  } cases[] = {
      {folder_ + "/absent.txt", "No such file or directory"},
      {folder_, "a folder"},
      {pipe, "not a regular file"},
      {zeros, "not a regular file"},
      {write("at-the-limit.txt", comment), nullptr},
      {write("past-the-limit.txt", comment + "\n"), "more than 65536 bytes"},
  };
  for (const auto& c : cases) {
    const auto result = loadDeviceProfile(c.path);
    // A null error means the file should load and leave the error empty; otherwise the error is
    // the path, a colon and the reason.
    EXPECT_EQ(result.profile.has_value(), !c.error) << c.path;
    EXPECT_EQ(result.error, c.error ? c.path + ": " + c.error : "") << c.path;
  }
}

TEST_F(ProfileFileOnDisk, ErrorsNameTheFile) {
  const std::string path = write("bad.txt", "screen = big\n");
  EXPECT_EQ(loadDeviceProfile(path).error, path + ": line 1: screen wants WIDTHxHEIGHT (1 to 4096)");
}

// The process reads NIGHTVAULT_DEVICE once, on first use, so each case runs
// in a fresh process. The profile lies in the working folder, where the
// re-run child writes the same file again.
bool childSeesProfile(const char* fileName, const std::string& text, bool (*check)()) {
  std::ofstream(fileName, std::ios::binary) << text;
  setenv("NIGHTVAULT_DEVICE", fileName, 1);
  return check();
}

TEST(DeviceProfileEnvironmentTest, NamesTheProfileOfTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* file = "nv-device-env.txt";
  // The child exits with 3 when the check passes and with 4 otherwise; the empty pattern accepts
  // any output on standard error.
  EXPECT_EXIT(std::exit(childSeesProfile(
                            file,
                            "preset = SmartPhone\nscreen = 320x240\n",
                            [] { return deviceProfile().platformType == u"SmartPhone" && screenSize().width == 320; })
                            ? 3
                            : 4),
              ::testing::ExitedWithCode(3),
              "");
  // The parent removes the file that the child wrote in the working folder.
  std::filesystem::remove(file);
}

TEST(DeviceProfileEnvironmentTest, UnusableProfileFallsBackToTheDefaultWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* file = "nv-device-broken.txt";
  // The parse error is printed followed by "; using the default device", and the check expects the
  // default PocketPC with a screen 240 wide.
  EXPECT_EXIT(std::exit(childSeesProfile(
                            file,
                            "orientation = sideways\n",
                            [] { return deviceProfile().platformType == u"PocketPC" && screenSize().width == 240; })
                            ? 3
                            : 4),
              ::testing::ExitedWithCode(3),
              "line 1: orientation wants 0, 90, 180 or 270; using the default device");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace wce
