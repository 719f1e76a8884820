#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
// passed over unread, as one that cannot be read is, with a line saying so,
// and the start goes on as without it. Each start ends at once: without a
// data archive, or on one that serves no screen, after the options are read.
TEST_F(StartFileLimitTest, AFilePastItsReadersLimitIsPassedOverWithALine) {
  const fs::path profile = root / "device.txt";
  const std::string noArchive = "nightvault: The data archive \"game.dat\" is missing.";
  const std::string noScreen = "nightvault: the screen size 240 x 320 is not supported";
  const struct {
    const char* name;
    fs::path file;
    uint64_t limit;
    bool withArchive;
    std::string line;
    std::string ending;
  } cases[] = {
      {"engine.ini",
       program() / "engine.ini",
       64 << 10,
       false,
       "nightvault: " + (program() / "engine.ini").string() +
           ": 65537 bytes, more than the 65536 it may hold; passed over\n",
       noArchive},
      {"options.dat in the user folder",
       user() / "options.dat",
       16 << 20,
       true,
       "nightvault: " + (user() / "options.dat").string() +
           ": 16777217 bytes, more than the 16777216 it may hold; passed over\n",
       noScreen},
      {"the device profile",
       profile,
       64 << 10,
       false,
       "nightvault: device profile " + profile.string() + ": more than 65536 bytes; using the default device\n",
       noArchive},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(user());
    fs::remove(program() / "game.dat");
    fs::remove(profile);
    std::ofstream(program() / "engine.ini") << "resolution=240x320\n";
    if (c.withArchive) makeArchiveServingNoScreen(program() / "game.dat");
    nvtest::makeSparseFile(c.file, c.limit + 1);
    const nvtest::ProgramOutcome outcome = run("NIGHTVAULT_DEVICE='" + profile.string() + "'");
    EXPECT_EQ(outcome.status, 1) << outcome.errors;
    EXPECT_NE(outcome.errors.find(c.line), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.errors.find(c.ending), std::string::npos) << outcome.errors;
  }
}

}  // namespace
