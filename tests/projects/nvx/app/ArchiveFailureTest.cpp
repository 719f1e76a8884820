#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "ProgramFolderFixture.h"
#include "ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZipBytes.h"

namespace fs = std::filesystem;

namespace {

class ArchiveFailureTest : public nvtest::ProgramFolderFixture {};

TEST_F(ArchiveFailureTest, AnUnusableArchiveEndsTheProgramWithAFailureThatSaysWhy) {
  const struct {
    const char* name;
    const char* content;  // null: no file
    const char* says;
  } cases[] = {
      {"missing", nullptr, "is missing"},
      {"empty", "", "is empty"},
      {"damaged", "PK\x03\x04 this is no archive at all", "cannot be read ("},
  };
  for (const auto& c : cases) {
    fs::remove(program() / "game.dat");
    if (c.content) std::ofstream(program() / "game.dat", std::ios::binary) << c.content;
    const nvtest::ProgramOutcome outcome = run();
    const std::string output = outcome.output + outcome.errors;
    EXPECT_EQ(outcome.status, 1) << c.name << ": " << output;
    EXPECT_NE(output.find("nightvault: The data archive \"game.dat\" " + std::string(c.says)), std::string::npos)
        << c.name << ": " << output;
    EXPECT_NE(output.find("It was looked for at " + (program() / "game.dat").string() + "."), std::string::npos)
        << c.name << ": " << output;
  }
}

// The demo data set's "game.dat" (a zip archive), built once for the suite.
const std::string& demoArchive() {
  static const nvtest::TempFolder folder{"nv-archive-demo"};
  static const std::string bytes = [] {
    EXPECT_EQ(nvtest::buildDemoData(folder.path(), folder.path() / "demodata.txt"), 0)
        << nvtest::readWhole(folder.path() / "demodata.txt");
    return nvtest::readWhole(folder.path() / "game.dat");
  }();
  return bytes;
}

// The demo archive with the claimed size of the entry name (every entry for
// an empty name) set to size.
std::string demoClaiming(const std::string& name, uint32_t size) {
  std::string zip = demoArchive();
  nvtest::forEachCentralRecord(zip, [&](const std::string& entry, size_t at) {
    if (!name.empty() && entry != name) return;
    for (int i = 0; i < 4; ++i) zip[at + 24 + i] = static_cast<char>(size >> (8 * i));
  });
  return zip;
}

// The demo archive with the first data byte of the entry name flipped.
std::string demoDamaging(const std::string& name) {
  std::string zip = demoArchive();
  EXPECT_TRUE(nvtest::damageZipEntry(zip, name)) << name;
  return zip;
}

std::string archiveFixture(const std::string& name) {
  return nvtest::readWhole(NV_SOURCE_DIR "/tests/core/tavrine/src/common/io/data/archives/" + name);
}

// A damaged archive is reported as a missing one is, with the reason of the
// reader of its format naming the entry, whenever the entry is read: never
// a game that waits on a blank screen, nor a screen size said unsupported,
// nor a level in progress written from the damaged data.
TEST_F(ArchiveFailureTest, ADamagedArchiveEndsTheProgramWithTheReasonNamingTheEntry) {
  const struct {
    const char* name;
    std::string content;
    const char* says;
  } cases[] = {
      {"zip, lang.dat damaged", demoDamaging("lang.dat"), "(zip entry lang.dat: "},
      {"zip, lang.dat claiming 2^31 - 1 bytes",
       demoClaiming("lang.dat", 0x7FFFFFFF),
       "zip entry lang.dat: claims 2147483647 bytes"},
      {"zip, every entry claiming 2^31 bytes", demoClaiming("", 0x80000000u), ": claims 2147483648 bytes"},
      {"7z, options.dat damaged", archiveFixture("damaged-options.7z"), "(7z entry options.dat: "},
      {"7z, text.txt claiming 2^31 - 1 bytes",
       archiveFixture("claims-gigabytes.7z"),
       "7z entry text.txt: claims 2147483647 bytes"},
      {"7z, header cut short", archiveFixture("many-files-cut.7z"), "7z archive: damaged header"},
  };
  for (const auto& c : cases) {
    std::ofstream(program() / "game.dat", std::ios::binary) << c.content;
    const nvtest::ProgramOutcome outcome = run();
    EXPECT_EQ(outcome.status, 1) << c.name << ": " << outcome.errors;
    const std::string line = "nightvault: The data archive \"game.dat\" cannot be read (";
    const size_t at = outcome.errors.find(line);
    if (at == std::string::npos) {
      ADD_FAILURE() << c.name << ": " << outcome.errors;
      continue;
    }
    const std::string report = outcome.errors.substr(at, outcome.errors.find('\n', at) - at);
    EXPECT_NE(report.find(c.says), std::string::npos) << c.name << ": " << report;
    EXPECT_EQ(outcome.errors.find("screen size"), std::string::npos) << c.name << ": " << outcome.errors;
    EXPECT_EQ(outcome.errors.find("record store"), std::string::npos) << c.name << ": " << outcome.errors;
  }
}

// Damage met once the game runs ends the program the same way: a picture
// every screen draws from is missing, found when the splash loads it after
// the language is chosen.
TEST_F(ArchiveFailureTest, AMissingPictureTheGameNeedsEndsTheProgramWithTheReasonNamingIt) {
  std::ofstream(program() / "game.dat", std::ios::binary) << demoArchive();
  const std::string remove = "zip -q -d '" + (program() / "game.dat").string() + "' 240x320/pic1.png";
  ASSERT_EQ(std::system(remove.c_str()), 0);
  std::ofstream(root / "language.txt") << "until state=5 timeout=30s\nkey Return\nwait 30s\n";
  const nvtest::ProgramOutcome outcome = run("", "--script '" + (root / "language.txt").string() + "'");
  EXPECT_EQ(outcome.status, 1) << outcome.errors;
  EXPECT_EQ(
      outcome.errors,
      "nightvault: The data archive \"game.dat\" cannot be read (no entry for the picture pic1). It was looked for "
      "at " +
          (program() / "game.dat").string() + ".\n");
  EXPECT_FALSE(std::filesystem::exists(user() / "registry")) << "nothing saved";
}

}  // namespace
