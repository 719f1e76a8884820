#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "ProgramFolderFixture.h"
#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

class StartFileLimitTest : public nvtest::ProgramFolderFixture {};

// A zip archive at path of one entry, which serves no screen.
void makeArchiveServingNoScreen(const fs::path& path) {
  const fs::path entry = path.parent_path() / "readme.txt";
  std::ofstream(entry) << "no screen\n";
  const std::string zip = "zip -q -j '" + path.string() + "' '" + entry.string() + "'";
  ASSERT_EQ(std::system(zip.c_str()), 0);
  fs::remove(entry);
}

// Each file the start reads beside the program, in the user folder or named
// by a variable is read within its reader's limit: one a byte past it is
// passed over unread, as one that cannot be read is, with one line saying
// so, and the start goes on as without it. Each start ends at once: without
// a data archive, or on one that serves no screen, after the options are
// read.
TEST_F(StartFileLimitTest, AFilePastItsReadersLimitIsPassedOverWithOneLine) {
  const fs::path profile = root / "device.txt", engineIni = program() / "engine.ini";
  const fs::path options = user() / "options.dat", included = user() / "included.dat";
  const std::string noArchive = "nightvault: The data archive \"game.dat\" is missing. It was looked for at " +
                                (program() / "game.dat").string() + ".\n";
  const std::string noScreen =
      "nightvault: the screen size 240 x 320 is not supported: \"game.dat\" has no resolution file for it\n";
  // The line of a file of a byte past the limit.
  const auto passedOver = [](const fs::path& file, uint64_t limit) {
    return "nightvault: " + file.string() + ": " + std::to_string(limit + 1) + " bytes, more than the " +
           std::to_string(limit) + " it may hold; passed over\n";
  };
  const auto sized = [](const fs::path& file, uint64_t size) { return [=] { nvtest::makeSparseFile(file, size); }; };
  // options.dat of one record, which includes the file beside it.
  const auto including = [&](uint64_t size) {
    return [=] {
      const std::string record = "#INCLUDE included.dat";
      std::ofstream(options, std::ios::binary) << '\0' << static_cast<char>(record.size()) << record;
      nvtest::makeSparseFile(included, size);
    };
  };
  const struct {
    const char* name;
    std::function<void()> make;
    bool withArchive;
    std::string errors;
  } cases[] = {
      {"engine.ini", sized(engineIni, (64 << 10) + 1), false, passedOver(engineIni, 65536) + noArchive},
      {"options.dat in the user folder",
       sized(options, (16 << 20) + 1),
       true,
       passedOver(options, 16 << 20) + noScreen},
      {"a file options.dat includes", including((16 << 20) + 1), true, passedOver(included, 16 << 20) + noScreen},
      {"the device profile",
       sized(profile, (64 << 10) + 1),
       false,
       "nightvault: device profile " + profile.string() + ": more than 65536 bytes; using the default device\n" +
           noArchive},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(user());
    fs::create_directories(user());
    for (const fs::path& file : {program() / "game.dat", profile, engineIni}) fs::remove(file);
    std::ofstream(engineIni) << "resolution=240x320\n";
    if (c.withArchive) makeArchiveServingNoScreen(program() / "game.dat");
    c.make();
    const bool profileMade = fs::exists(profile);
    const nvtest::ProgramOutcome outcome = run(profileMade ? "NIGHTVAULT_DEVICE='" + profile.string() + "'" : "");
    EXPECT_EQ(outcome.status, 1) << outcome.errors;
    EXPECT_EQ(outcome.errors, c.errors);
  }
}

}  // namespace
