#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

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

// `lines` padded with a comment line of `comment` to `size` bytes.
std::string paddedTo(uint64_t size, const std::string& lines, const std::string& comment) {
  const std::string head = lines + comment;
  return head + std::string(size - head.size() - 1, '-') + "\n";
}

// Each file the start reads beside the program, in the user folder or named
// by a variable or an option is read within its reader's limit, in one
// pass: one at the limit is read, one a byte past it is passed over unread,
// and so is anything there that is no regular file (a named pipe, a link to
// a device), as one that cannot be read is, with one line saying why, in
// the same words for every file; the start goes on as without it. Each start
// ends at once: without a data archive, on one that serves no screen, after
// the options are read, or at a script that cannot be read.
TEST_F(StartFileLimitTest, AFileItsReaderCannotTakeWholeIsPassedOverWithOneLine) {
  const fs::path profile = root / "device.txt", engineIni = program() / "engine.ini";
  const fs::path options = user() / "options.dat", included = user() / "included.dat", script = root / "script.txt";
  const std::string noArchive = "nightvault: The data archive \"game.dat\" is missing. It was looked for at " +
                                (program() / "game.dat").string() + ".\n";
  const std::string noScreen =
      "nightvault: the screen size 240 x 320 is not supported: \"game.dat\" has no resolution file for it\n";
  const auto passedOver = [](const fs::path& file, const std::string& why) {
    return "nightvault: " + file.string() + ": " + why + "; passed over\n";
  };
  const auto defaultDevice = [&](const std::string& why) {
    return "nightvault: device profile " + profile.string() + ": " + why + "; using the default device\n";
  };
  // Each takes the place of what is there.
  const auto pipe = [](const fs::path& file) {
    return [=] {
      fs::remove(file);
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    };
  };
  const auto zeros = [](const fs::path& file) {
    return [=] {
      fs::remove(file);
      fs::create_symlink("/dev/zero", file);
    };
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
    std::string arguments;
    int status;
    std::string errors;
  } cases[] = {
      {"engine.ini at its limit",
       [&] { std::ofstream(engineIni) << paddedTo(64 << 10, "resolution=240x320\n", "//"); },
       false,
       "",
       1,
       noArchive},
      {"engine.ini a byte past it",
       sized(engineIni, (64 << 10) + 1),
       false,
       "",
       1,
       passedOver(engineIni, "more than 65536 bytes") + noArchive},
      {"engine.ini a named pipe",
       pipe(engineIni),
       false,
       "",
       1,
       passedOver(engineIni, "not a regular file") + noArchive},
      {"engine.ini a link to /dev/zero",
       zeros(engineIni),
       false,
       "",
       1,
       passedOver(engineIni, "not a regular file") + noArchive},
      {"the device profile at its limit",
       [&] { std::ofstream(profile) << paddedTo(64 << 10, "preset = PocketPC\n", "#"); },
       false,
       "",
       1,
       noArchive},
      {"the device profile a byte past it",
       sized(profile, (64 << 10) + 1),
       false,
       "",
       1,
       defaultDevice("more than 65536 bytes") + noArchive},
      {"the device profile a named pipe", pipe(profile), false, "", 1, defaultDevice("not a regular file") + noArchive},
      {"the device profile a link to /dev/zero",
       zeros(profile),
       false,
       "",
       1,
       defaultDevice("not a regular file") + noArchive},
      {"options.dat in the user folder a byte past its limit",
       sized(options, (16 << 20) + 1),
       true,
       "",
       1,
       passedOver(options, "more than 16777216 bytes") + noScreen},
      {"options.dat a named pipe", pipe(options), true, "", 1, passedOver(options, "not a regular file") + noScreen},
      {"options.dat a link to /dev/zero",
       zeros(options),
       true,
       "",
       1,
       passedOver(options, "not a regular file") + noScreen},
      {"a file options.dat includes a byte past it",
       including((16 << 20) + 1),
       true,
       "",
       1,
       passedOver(included, "more than 16777216 bytes") + noScreen},
      {"the script a byte past its limit",
       sized(script, (1 << 20) + 1),
       false,
       "--script '" + script.string() + "'",
       2,
       "nightvault: " + script.string() + ": more than 1048576 bytes\n"},
      {"the script /dev/zero", {}, false, "--script /dev/zero", 2, "nightvault: /dev/zero: not a regular file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(user());
    fs::create_directories(user());
    for (const fs::path& file : {program() / "game.dat", profile, engineIni, script}) fs::remove(file);
    std::ofstream(engineIni) << "resolution=240x320\n";
    if (c.withArchive) makeArchiveServingNoScreen(program() / "game.dat");
    if (c.make) c.make();
    const bool profileMade = fs::symlink_status(profile).type() != fs::file_type::not_found;
    const nvtest::ProgramOutcome outcome =
        run(profileMade ? "NIGHTVAULT_DEVICE='" + profile.string() + "'" : "", c.arguments);
    EXPECT_EQ(outcome.status, c.status) << outcome.errors;
    EXPECT_EQ(outcome.errors, c.errors);
  }
}

}  // namespace
