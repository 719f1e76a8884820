#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ChildProcess.h"
#include "ProgramFolderFixture.h"
#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// The game on the demo data set, started by a script as far as job 1's map:
// a new game saved in the user folder. The user folder is the default one
// under $XDG_DATA_HOME, named by NIGHTVAULT_USER_DIR for this first start.
class SecondStartTest : public nvtest::ProgramFolderFixture {
protected:
  void SetUp() override {
    ProgramFolderFixture::SetUp();
    ASSERT_EQ(nvtest::buildDemoData(program(), root / "demodata.txt"), 0) << nvtest::readWhole(root / "demodata.txt");
    fs::create_directories(saves());
    std::ofstream(root / "new-game.txt") << nvtest::firstStartToMainMenu
                                         << "key Return\nuntil dialog=37 timeout=10s\nkey Down\nkey Down\nkey Return\n"
                                            "until level=7 timeout=30s\nuntil state=3 timeout=30s\nwait 2s\n";
  }

  fs::path data() const { return root / "data"; }
  fs::path saves() const { return data() / "nightvault"; }

  std::unique_ptr<nvtest::ChildProcess> startFirst() const {
    return std::make_unique<nvtest::ChildProcess>(
        std::vector<std::string>{NV_NIGHTVAULT, "--script", (root / "new-game.txt").string()},
        std::vector<std::string>{"SDL_VIDEODRIVER=dummy",
                                 "SDL_AUDIODRIVER=dummy",
                                 "NIGHTVAULT_PROGRAM_DIR=" + program().string(),
                                 "NIGHTVAULT_USER_DIR=" + saves().string()},
        root / "first.txt");
  }
};

// No second start on the user folder runs a second game on it, however it
// spells either folder: it says so, ends with status 3 and leaves the first
// game's files as they are. Each start is on a device whose screen the data
// set does not serve, so that one past the lock ends at once (status 1)
// instead of playing on.
TEST_F(SecondStartTest, ASecondStartOnTheUserFolderIsRefusedWhateverItsSpelling) {
  const fs::path copy = root / "copied program folder";
  fs::create_directories(copy);
  for (const char* name : {"game.dat", "engine.ini"}) fs::copy_file(program() / name, copy / name);
  fs::copy_file(NV_NIGHTVAULT, copy / "nightvault");
  fs::create_directory_symlink(saves(), root / "saves link");
  std::ofstream(root / "device.txt") << "screen = 200x200\n";

  const std::unique_ptr<nvtest::ChildProcess> first = startFirst();
  ASSERT_TRUE(nvtest::waitForOutput(
      root / "first.txt", {"nightvault: script done", "nightvault: script stopped"}, std::chrono::seconds(180)))
      << nvtest::readWhole(root / "first.txt");
  ASSERT_NE(nvtest::readWhole(root / "first.txt").find("nightvault: script done"), std::string::npos)
      << nvtest::readWhole(root / "first.txt");
  const std::map<std::string, std::string> firstFiles = nvtest::filesUnder(saves());
  ASSERT_TRUE(firstFiles.count("registry/HKEY_CURRENT_USER/k.software/k.palewinds/k.nvx/k.save1/v.1"))
      << "the first start saved its game";

  const std::string refusedLine = "nightvault: the game is already running on the user folder " +
                                  fs::canonical(saves()).string() + "; switch to its window\n";
  const std::string quoted = "'" + root.string();
  const struct {
    const char* name;
    std::string environment;
    fs::path executable;
    bool refused;
  } cases[] = {
      {"the same folders", "", NV_NIGHTVAULT, true},
      {"a trailing slash on both folders",
       "NIGHTVAULT_USER_DIR=" + quoted + "/data/nightvault/' NIGHTVAULT_PROGRAM_DIR=" + quoted + "/program folder/'",
       NV_NIGHTVAULT,
       true},
      {"the user folder through a symlink and '..'",
       "NIGHTVAULT_USER_DIR=" + quoted + "/program folder/../saves link'",
       NV_NIGHTVAULT,
       true},
      {"a copied program folder and the default user folder",
       "NIGHTVAULT_PROGRAM_DIR= NIGHTVAULT_USER_DIR= XDG_DATA_HOME=" + quoted + "/data'",
       copy / "nightvault",
       true},
      {"another user folder", "NIGHTVAULT_USER_DIR=" + quoted + "/other'", NV_NIGHTVAULT, false},
  };
  for (const auto& c : cases) {
    const nvtest::ProgramOutcome outcome = nvtest::runProgram(
        program(), saves(), root, c.environment + " NIGHTVAULT_DEVICE=" + quoted + "/device.txt'", "", c.executable);
    if (c.refused) {
      EXPECT_EQ(outcome.status, 3) << c.name << ": " << outcome.errors;
      EXPECT_EQ(outcome.errors, refusedLine) << c.name;
    } else {
      EXPECT_EQ(outcome.status, 1) << c.name << ": " << outcome.errors;
      EXPECT_TRUE(outcome.errors.starts_with("nightvault: the screen size 200 x 200 is not supported"))
          << c.name << ": " << outcome.errors;
    }
    EXPECT_EQ(nvtest::filesUnder(saves()), firstFiles) << c.name;
    EXPECT_TRUE(first->running()) << c.name;
  }
}

// A lock that cannot be taken is no lock that nobody holds: with a folder,
// a symbolic link (never followed: nothing is made or locked through it), a
// hard link to a file elsewhere or a named pipe in the place of the user
// folder's lock file, or on a user folder the game may not write to, the
// start is refused as a second start is, saying why, before it reads the
// data or writes anything. On a file
// system that keeps no locks (fault/NoLocks.cpp loaded into the program) the
// game starts, saying once that a second copy would go unnoticed; it ends at
// the missing data archive.
class LockFailureTest : public nvtest::ProgramFolderFixture {};

// Runs as root without its power over file permissions, so that a folder
// without write permission is one to it too.
std::string withoutPowerOverPermissions() {
  return ::geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search" : "";
}

TEST_F(LockFailureTest, ALockThatCannotBeTakenRefusesTheStartSayingWhy) {
  ASSERT_EQ(run().status, 1) << "no data archive: the start ends once it has taken its lock";
  std::vector<fs::path> locks;
  for (const fs::directory_entry& entry : fs::directory_iterator(user()))
    if (entry.path().filename().string().starts_with("nightvault-")) locks.push_back(entry.path());
  ASSERT_EQ(locks.size(), 1u);
  const fs::path lock = fs::canonical(user()) / locks[0].filename();
  const fs::path outside = root / "outside", othersLock = root / "other user" / lock.filename();
  const std::string lockedAs =
      "nightvault: the user folder " + fs::canonical(user()).string() + " cannot be locked (" + lock.string() + ": ";
  const std::string noArchive = "nightvault: The data archive \"game.dat\" is missing. It was looked for at " +
                                (program() / "game.dat").string() + ".\n";
  const struct {
    const char* name;
    std::function<void()> make;
    std::string environment;
    int status;
    std::string errors;
  } cases[] = {
      {"a folder", [&] { fs::create_directory(lock); }, "", 3, lockedAs + "Is a directory); the game does not start\n"},
      {"a link to nothing in a folder outside the user folder",
       [&] {
         fs::create_directories(outside);
         fs::create_symlink(outside / "made.lock", lock);
       },
       "",
       3,
       lockedAs + "a symbolic link); the game does not start\n"},
      {"a link to another user folder's lock",
       [&] {
         fs::create_directories(othersLock.parent_path());
         std::ofstream(othersLock).close();
         fs::create_symlink(othersLock, lock);
       },
       "",
       3,
       lockedAs + "a symbolic link); the game does not start\n"},
      {"a hard link to another user folder's lock",
       [&] {
         fs::create_directories(othersLock.parent_path());
         std::ofstream(othersLock).close();
         fs::create_hard_link(othersLock, lock);
       },
       "",
       3,
       lockedAs + "a hard link); the game does not start\n"},
      {"a named pipe",
       [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); },
       "",
       3,
       lockedAs + "not a regular file); the game does not start\n"},
      {"a user folder the game may not write to",
       [&] { fs::permissions(user(), fs::perms::owner_read | fs::perms::owner_exec); },
       withoutPowerOverPermissions(),
       3,
       lockedAs + "Permission denied); the game does not start\n"},
      {"a file system without locks",
       {},
       "LD_PRELOAD=" NV_NO_LOCKS,
       1,
       lockedAs + "No locks available); a second copy of the game on it would not be noticed\n" + noArchive},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(user(), fs::perms::owner_all);
    fs::remove_all(outside);
    fs::remove_all(othersLock.parent_path());
    fs::remove_all(lock);
    if (c.make) c.make();
    const std::map<std::string, std::string> before = nvtest::filesUnder(user());

    const nvtest::ProgramOutcome outcome = run(c.environment);
    EXPECT_EQ(outcome.status, c.status) << outcome.errors;
    EXPECT_EQ(outcome.errors, c.errors);
    if (c.status == 3) {
      EXPECT_EQ(nvtest::filesUnder(user()), before);
    }
    EXPECT_FALSE(fs::exists(outside / "made.lock")) << "nothing is made through the link";
  }
  fs::permissions(user(), fs::perms::owner_all);
}

}  // namespace
