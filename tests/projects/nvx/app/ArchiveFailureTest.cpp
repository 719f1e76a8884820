#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "ProgramFolderFixture.h"
#include "ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZipBytes.h"

namespace fs = std::filesystem;

namespace {

class ArchiveFailureTest : public nvtest::ProgramFolderFixture {};

// An archive that is no file the game can read is refused at once, without
// waiting on a named pipe or reading a device or a large file, and the
// refusal says why.
TEST_F(ArchiveFailureTest, AnUnusableArchiveEndsTheProgramWithAFailureThatSaysWhy) {
  const fs::path archive = program() / "game.dat";
  const struct {
    const char* name;
    std::function<void()> make;  // none: no file
    const char* says;
  } cases[] = {
      {"missing", {}, "is missing"},
      {"empty", [&] { std::ofstream(archive, std::ios::binary); }, "is empty"},
      {"damaged",
       [&] { std::ofstream(archive, std::ios::binary) << "PK\x03\x04 this is no archive at all"; },
       "cannot be read (game.dat: zip archive: "},
      {"a folder", [&] { fs::create_directory(archive); }, "cannot be read (game.dat: a folder)"},
      {"a named pipe",
       [&] { ASSERT_EQ(::mkfifo(archive.c_str(), 0600), 0); },
       "cannot be read (game.dat: not a regular file)"},
      {"a link to a device",
       [&] { fs::create_symlink("/dev/zero", archive); },
       "cannot be read (game.dat: not a regular file)"},
      {"a link to itself",
       [&] { fs::create_symlink("game.dat", archive); },
       "cannot be read (game.dat: Too many levels of symbolic links)"},
      {"3 GB with nothing written",
       [&] {
         std::ofstream(archive, std::ios::binary);
         fs::resize_file(archive, uint64_t{3} << 30);
       },
       "cannot be read (game.dat: more than 2 GiB to read)"},
  };
  for (const auto& c : cases) {
    fs::remove_all(archive);
    if (c.make) c.make();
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
// the language is chosen, or the picture or the glyph table of the font
// every text is set in, found at a first start before the language screen
// is shown. The box speaks the language chosen, and English while none is
// known: before the language list is read whole.
TEST_F(ArchiveFailureTest, AMissingPictureTheGameNeedsEndsTheProgramWithTheReasonNamingIt) {
  const std::string archive = (program() / "game.dat").string();
  const struct {
    const char* name;
    const char* missing;  // the entries taken out of the demo archive
    bool germanKept;      // "langid" holds German, highlighted on the language screen
    std::string box;
  } cases[] = {
      {"English",
       "240x320/pic1.png",
       false,
       "The data archive \"game.dat\" cannot be read (no entry for the picture pic1). It was looked for at " + archive +
           "."},
      {"German",
       "240x320/pic1.png",
       true,
       "Das Datenarchiv \xE2\x80\x9Egame.dat\xE2\x80\x9C kann nicht gelesen werden (no entry for the picture pic1). "
       "Es wurde unter " +
           archive + " gesucht."},
      {"the font's picture, at a first start",
       "240x320/game_0.png",
       false,
       "The data archive \"game.dat\" cannot be read (no entry for the picture game_0). It was looked for at " +
           archive + "."},
      {"the font's glyph table, at a first start",
       "240x320/game_0",
       false,
       "The data archive \"game.dat\" cannot be read (entry game_0: missing). It was looked for at " + archive + "."},
      {"German kept, the language list missing",
       "lang.dat",
       true,
       "The data archive \"game.dat\" cannot be read (entry lang.dat: missing). It was looked for at " + archive + "."},
  };
  std::ofstream(root / "language.txt") << "until state=5 timeout=30s\nkey Return\nwait 30s\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(user());
    if (c.germanKept) {
      fs::create_directories(user());
      std::ofstream(user() / "langid", std::ios::binary) << std::string("\0\0\0\1", 4);
    }
    std::ofstream(archive, std::ios::binary) << demoArchive();
    const std::string remove = "zip -q -d '" + archive + "' " + c.missing;
    ASSERT_EQ(std::system(remove.c_str()), 0);
    const nvtest::ProgramOutcome outcome = run("", "--script '" + (root / "language.txt").string() + "'");
    EXPECT_EQ(outcome.status, 1) << outcome.errors;
    EXPECT_EQ(outcome.errors, "nightvault: " + c.box + "\n");
    EXPECT_FALSE(std::filesystem::exists(user() / "registry")) << "nothing saved";
  }
}

// A "game.dat" in the user folder is the one the start reads, before the
// program folder's: the failure names it, by its whole path, and says what
// became of it. A folder there is passed over for a file in the program
// folder, and named when there is none.
TEST_F(ArchiveFailureTest, TheFailureNamesTheArchiveTheStartRead) {
  const fs::path mine = user() / "game.dat", installed = program() / "game.dat";
  const struct {
    const char* name;
    std::function<void()> make;
    const char* says;
    fs::path named;
    std::string environment = {};
  } cases[] = {
      {"an empty one in the user folder beside a good one",
       [&] {
         std::ofstream(installed, std::ios::binary) << demoArchive();
         std::ofstream(mine, std::ios::binary);
       },
       "is empty",
       mine},
      {"a folder in the user folder beside a damaged one",
       [&] {
         std::ofstream(installed, std::ios::binary) << "PK\x03\x04 this is no archive at all";
         fs::create_directory(mine);
       },
       "cannot be read (game.dat: zip archive: ",
       installed},
      {"a folder in the user folder alone",
       [&] { fs::create_directory(mine); },
       "cannot be read (game.dat: a folder)",
       mine},
      {"an empty one in a user folder named relative to the working folder",
       [&] { std::ofstream(mine, std::ios::binary); },
       "is empty",
       mine,
       "NIGHTVAULT_USER_DIR='" + fs::relative(user()).string() + "'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(user());
    fs::remove_all(installed);
    fs::create_directories(user());
    c.make();
    const nvtest::ProgramOutcome outcome = run(c.environment);
    EXPECT_EQ(outcome.status, 1) << outcome.errors;
    EXPECT_NE(outcome.errors.find("nightvault: The data archive \"game.dat\" " + std::string(c.says)),
              std::string::npos)
        << outcome.errors;
    EXPECT_NE(outcome.errors.find("It was looked for at " + c.named.string() + ".\n"), std::string::npos)
        << outcome.errors;
  }
}

// An archive cut to nothing once the game has opened it: the entry read
// next cannot be read, and the program says so of that entry, not that the
// archive is empty. The archive is cut as soon as the language is chosen;
// entries the game cannot do without are read after it, by the splash and
// the training's first level.
TEST_F(ArchiveFailureTest, AnArchiveCutWhileTheGameRunsIsReportedByTheEntryThatFailed) {
  std::ofstream(program() / "game.dat", std::ios::binary) << demoArchive();
  std::ofstream(root / "training.txt") << "until state=5 timeout=30s\nkey Return\nuntil dialog=48 timeout=60s\nkey F1\n"
                                          "until dialog=21 timeout=10s\nkey F1\nuntil dialog=22 timeout=10s\n"
                                          "key Return\nuntil dialog=37 timeout=10s\nkey Return\nwait 5s\n";
  nvtest::ProgramOutcome outcome;
  std::thread game([&] { outcome = run("", "--script '" + (root / "training.txt").string() + "'"); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(user() / "langid") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ofstream(program() / "game.dat", std::ios::binary | std::ios::trunc);
  game.join();
  EXPECT_EQ(outcome.status, 1) << outcome.errors;
  const std::string line = "nightvault: The data archive \"game.dat\" cannot be read (";
  EXPECT_NE(outcome.errors.find(line), std::string::npos) << outcome.errors;
  EXPECT_NE(outcome.errors.find("entry "), std::string::npos) << outcome.errors;
}

}  // namespace
