/*
 * Installs the program with cmake into a fresh prefix and checks what the install lays out. The
 * first test starts an Xvfb display, runs the installed program with a script up to the main menu,
 * then grabs the screen through ImageMagick's import and convert. It reads the PPM back through
 * Screenshot and checks the window's pixels against the black root around it. The second test
 * checks the desktop entry and the icon. Each test is skipped when a tool it needs is not on the
 * PATH.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "ChildProcess.h"
#include "ProgramRun.h"
#include "XvfbDisplay.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Within a step of RGB565 widening, channel by channel.
bool near(uint32_t a, uint32_t b) {
  // Red, green and blue (shifts 16, 8, 0) are compared apart, and a gap above 8 in any one fails.
  // For example, 0xB2003E against 0xB00038 differs by 2, 0 and 6, so the two count as near.
  for (int shift : {16, 8, 0})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) return false;
  return true;
}

// A file that cannot be opened gives an empty string, which the failure messages then print as it
// is.
std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A binary PPM (P6, 8-bit) as decoded by ImageMagick.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::string rgb;
  // Packs pixel (x, y) as 0xRRGGBB from rows of width * 3 bytes; x must lie in [0, width) and y in
  // [0, height).
  uint32_t at(int x, int y) const {
    const std::size_t i = static_cast<std::size_t>(y * width + x) * 3;
    return (static_cast<uint8_t>(rgb[i]) << 16) | (static_cast<uint8_t>(rgb[i + 1]) << 8) |
           static_cast<uint8_t>(rgb[i + 2]);
  }
  // Any header other than P6 with a maximum of 255 and a positive size, or fewer than width *
  // height * 3 pixel bytes, gives an empty Screenshot of width 0, which the callers' size asserts
  // then catch.
  static Screenshot readPpm(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string magic;
    int maxValue = 0;
    Screenshot shot;
    in >> magic >> shot.width >> shot.height >> maxValue;
    // Skips the one whitespace byte between the maximum value and the binary pixels.
    in.get();
    if (magic != "P6" || maxValue != 255 || shot.width <= 0 || shot.height <= 0) return {};
    shot.rgb.resize(static_cast<std::size_t>(shot.width * shot.height * 3));
    if (!in.read(shot.rgb.data(), static_cast<std::streamsize>(shot.rgb.size()))) return {};
    return shot;
  }
};

class XvfbStartTest : public ::testing::Test {
protected:
  // The program as `cmake --install` lays it out under `prefix`.
  void install(const fs::path& prefix) {
    // Every path is single-quoted so that spaces survive the shell, and all output goes to
    // install.log for the failure message.
    const std::string command = std::string("'") + NV_CMAKE_COMMAND + "' --install '" + NV_BUILD_DIR + "' --prefix '" +
                                prefix.string() + "' > '" + (root / "install.log").string() + "' 2>&1";
    // A failed ASSERT here returns only from install, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    ASSERT_EQ(std::system(command.c_str()), 0) << contentOf(root / "install.log");
  }

  nvtest::TempFolder temp{"nv-xvfb"};
  // Must stay declared after temp, because members are initialised in order and this one reads
  // temp's path.
  fs::path root = temp.path();
};

TEST_F(XvfbStartTest, TheInstalledProgramReachesTheMainMenuInAnXWindow) {
  const std::optional<fs::path> xvfb = nvtest::onPath("Xvfb");
  const std::optional<fs::path> import = nvtest::onPath("import");
  const std::optional<fs::path> convert = nvtest::onPath("convert");
  if (!xvfb || !import || !convert)
    GTEST_SKIP() << "Xvfb and ImageMagick (import, convert) are needed: scripts/setup installs xvfb and imagemagick";

  // The program folder as `cmake --install` lays it out.
  const fs::path prefix = root / "prefix";
  ASSERT_NO_FATAL_FAILURE(install(prefix));
  std::set<std::string> programFolder;
  for (const auto& entry : fs::directory_iterator(prefix / "lib" / "nightvault"))
    programFolder.insert(entry.path().filename().string());
  // The program folder must hold exactly these three entries; anything extra or missing fails.
  EXPECT_EQ(programFolder, (std::set<std::string>{"engine.ini", "game.dat", "nightvault"}));

  // An empty name means no display number came back from the server, and the Xvfb log is shown.
  const nvtest::XvfbDisplay server(*xvfb, "480x640x24", root / "xvfb.log");
  ASSERT_FALSE(server.name().empty()) << contentOf(root / "xvfb.log");
  const std::string display = server.name();

  std::ofstream(root / "main-menu.txt") << nvtest::firstStartToMainMenu;
  const fs::path gameLog = root / "game.log";
  nvtest::ChildProcess game({(prefix / "bin" / "nightvault").string(), "--script", (root / "main-menu.txt").string()},
                            {"DISPLAY=" + display,
                             "SDL_VIDEODRIVER=x11",
                             "SDL_AUDIODRIVER=dummy",
                             "NIGHTVAULT_ZOOM=1",
                             "NIGHTVAULT_USER_DIR=" + (root / "user").string(),
                             "NIGHTVAULT_PROGRAM_DIR="},
                            gameLog);
  // Either line ends the wait, but only "script done" passes the next check, so a stopped script
  // fails with its log shown.
  ASSERT_TRUE(nvtest::waitForOutput(
      gameLog, {"nightvault: script done", "nightvault: script stopped"}, std::chrono::seconds(120)))
      << contentOf(gameLog);
  ASSERT_NE(contentOf(gameLog).find("nightvault: script done"), std::string::npos) << contentOf(gameLog);
  ASSERT_TRUE(game.running());

  // The screenshot for people under the build tree, its pixels read back as PPM.
  const fs::path png = NV_BUILD_DIR "/tests/projects/nvx/app/main-menu-under-xvfb.png", shot = root / "screen.ppm";
  fs::create_directories(png.parent_path());
  // The && means no PPM is written unless the grab succeeded.
  const std::string grab = "'" + import->string() + "' -display " + display + " -window root '" + png.string() +
                           "' && '" + convert->string() + "' '" + png.string() + "' -depth 8 'ppm:" + shot.string() +
                           "'";
  ASSERT_EQ(std::system(grab.c_str()), 0);
  const Screenshot screen = Screenshot::readPpm(contentOf(shot));
  ASSERT_EQ(screen.width, 480);
  ASSERT_EQ(screen.height, 640);

  // The 240 x 320 window is centred on the screen; the root around it stays as Xvfb made it.
  const int left = 120, top = 160;
  std::set<uint32_t> colours;
  // The window spans (120, 160) to (359, 479): (480 - 240) / 2 and (640 - 320) / 2 centre it.
  for (int y = top; y < top + 320; ++y)
    for (int x = left; x < left + 240; ++x) colours.insert(screen.at(x, y));
  // At least four distinct colours rule out a blank or flat-filled window.
  EXPECT_GE(colours.size(), 4u) << "the window shows the game's pictures";
  EXPECT_FALSE(near(screen.at(left + 120, top + 160), 0xB2003E)) << "no wait box: nothing is loading";
  // The checked pixels are the two screen corners, the pixel just left of the window at mid height
  // and the one just right of it on its top row; each must be exactly 0.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{479, 639}, std::pair{left - 1, top + 160}, std::pair{left + 240, top}})
    EXPECT_EQ(screen.at(x, y), 0u) << "the black root at " << x << "," << y;
}

TEST_F(XvfbStartTest, TheInstallListsTheGameInDesktopMenus) {
  const std::optional<fs::path> validate = nvtest::onPath("desktop-file-validate");
  const std::optional<fs::path> identify = nvtest::onPath("identify");
  if (!validate || !identify)
    GTEST_SKIP() << "desktop-file-validate and identify are needed: scripts/setup installs desktop-file-utils and "
                    "imagemagick";
  const fs::path prefix = root / "prefix";
  ASSERT_NO_FATAL_FAILURE(install(prefix));

  const fs::path entry = prefix / "share" / "applications" / "nightvault.desktop";
  const std::string check =
      "'" + validate->string() + "' '" + entry.string() + "' > '" + (root / "validate.log").string() + "' 2>&1";
  EXPECT_EQ(std::system(check.c_str()), 0) << contentOf(root / "validate.log");
  const std::string text = contentOf(entry);
  // The newlines on both sides make each key a whole line, so Exec matches only the full installed
  // path.
  EXPECT_NE(text.find("\nExec=" + (prefix / "bin" / "nightvault").string() + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nIcon=nightvault\n"), std::string::npos) << text;

  const fs::path icon = prefix / "share" / "icons" / "hicolor" / "64x64" / "apps" / "nightvault.png";
  // The format adds no newline, so the file holds exactly "PNG 64x64" when the icon is right.
  const std::string size = "'" + identify->string() + "' -format '%m %wx%h' '" + icon.string() + "' > '" +
                           (root / "icon.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(size.c_str()), 0) << contentOf(root / "icon.txt");
  EXPECT_EQ(contentOf(root / "icon.txt"), "PNG 64x64");
}

}  // namespace
