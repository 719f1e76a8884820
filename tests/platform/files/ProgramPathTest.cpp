/*
 * Checks how program-relative paths, given as UTF-16 with either slash, become files on disk. The
 * fixture points the program folder and the user folder at two temporary folders. Reading looks in
 * the user folder first and falls back to the program folder, matching names without regard to
 * case. Writing always lands in the user folder. Escapes with "..", folders, missing names and
 * malformed text are refused. The last test derives both folders from environment variables when
 * no override is set.
 */
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

#include "platform/files/Folders.h"
#include "platform/files/ProgramPath.h"
#include "platform/testing/FolderOverrides.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class ProgramPathTest : public ::testing::Test {
protected:
  ProgramPathTest() {
    // The user folder is the "state" folder inside the temporary folder, so every on-disk check
    // below goes through user.path() / "state".
    wce::setProgramFolder(program.path());
    wce::setUserFolder(user.path() / "state");
  }
  ~ProgramPathTest() override {
    // Hands both setters an empty path when the test ends. Members are destroyed after this body
    // runs, so the temporary folders still exist at this point.
    wce::setProgramFolder({});
    wce::setUserFolder({});
  }

  nvtest::TempFolder program;
  nvtest::TempFolder user;
};

struct ReadCase {
  std::u16string path;
  std::string expected;  // relative to the program folder; empty: refused
};

// "snd2" holds both "x" and "X", so an exact spelling must win over a case-insensitive match.
TEST_F(ProgramPathTest, ReadingFollowsThePathRule) {
  program.writeFile("langid", "L");
  program.writeFile("a/b.dat", "B");
  program.writeFile("Snd/Music.WAV", "W");
  program.writeFile("snd2/x", "X");
  program.writeFile("snd2/X", "upper");
  fs::create_directories(program.path() / "folder");
  fs::create_directories(program.path() / "outside");
  program.writeFile("secret", "S");

  // Leading separators, backslashes, doubled separators and "." parts are dropped. A ".." part is
  // refused even where it would stay inside, as in "a/../secret". Folders, names used as folders
  // ("langid/x"), embedded NULs and an unpaired surrogate are refused too.
  const ReadCase cases[] = {
      {u"langid", "langid"},
      {u"/langid", "langid"},
      {u"\\langid", "langid"},
      {u"a/b.dat", "a/b.dat"},
      {u"\\a\\b.dat", "a/b.dat"},
      {u"a\\/b.dat", "a/b.dat"},
      {u"./a/./b.dat", "a/b.dat"},
      {u"snd/music.wav", "Snd/Music.WAV"},
      {u"SND\\MUSIC.wav", "Snd/Music.WAV"},
      {u"snd2/X", "snd2/X"},
      {u"snd2/x", "snd2/x"},
      {u"a/../secret", ""},
      {u"../secret", ""},
      {u"..", ""},
      {u"folder", ""},
      {u"a", ""},
      {u"missing", ""},
      {u"a/missing", ""},
      {u"langid/x", ""},
      {u"", ""},
      {u"\\", ""},
      {std::u16string(u"lang\0id", 7), ""},
      {u"\xD800", ""},
  };
  for (const ReadCase& c : cases) {
    std::optional<fs::path> resolved = wce::resolveForReading(c.path);
    // Narrows each UTF-16 unit to a char only to label failures.
    SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
    if (c.expected.empty()) {
      EXPECT_FALSE(resolved);
    } else {
      ASSERT_TRUE(resolved);
      // Uses equivalent rather than == because the resolved spelling can differ from the expected
      // one while naming the same file.
      EXPECT_TRUE(fs::equivalent(*resolved, program.path() / c.expected));
    }
  }
}

TEST_F(ProgramPathTest, NonAsciiNamesMatchCaseInsensitively) {
  program.writeFile("\xC3\x89t\xC3\xA9.txt", "e");  // "Été.txt"
  std::optional<fs::path> resolved = wce::resolveForReading(u"\u00E9T\u00C9.TXT");
  ASSERT_TRUE(resolved);
  EXPECT_EQ(nvtest::readWhole(*resolved), "e");
}

// Sets a folder's times well into the past, as an unchanged folder has.
void settle(const fs::path& folder) {
  const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), past, 0), 0);
}

// Names found in a folder listed before stay found, and names added to it
// later are found too, whether it changed just now or long ago.
TEST_F(ProgramPathTest, CaseInsensitiveMatchesSeeFilesAddedAfterALookup) {
  program.writeFile("Data.bin", "d");
  // In the first pass the folder has just been written. In the second its times are set far back
  // before the lookups, so the folder looks long unchanged before the new file arrives.
  for (bool settled : {false, true}) {
    SCOPED_TRACE(settled);
    const std::string added = settled ? "Later.bin" : "Soon.bin";
    const char16_t* query = settled ? u"LATER.BIN" : u"SOON.BIN";
    if (settled) settle(program.path());
    // Dereferences without a check because DATA.BIN is written before the loop and must resolve in
    // both passes.
    EXPECT_EQ(nvtest::readWhole(*wce::resolveForReading(u"DATA.BIN")), "d");
    // The name must be missing here, so the success below shows that the newly added file was
    // seen, not that it was there all along.
    EXPECT_FALSE(wce::resolveForReading(query));
    program.writeFile(added, "a");
    ASSERT_TRUE(wce::resolveForReading(query));
    EXPECT_EQ(nvtest::readWhole(*wce::resolveForReading(query)), "a");
  }
}

TEST_F(ProgramPathTest, TheUserFolderComesFirstForReading) {
  program.writeFile("engine.ini", "installed");
  program.writeFile("langid", "installed");
  // The user's copy differs in case from the program's, and it still wins. engine.ini has no user
  // copy, so it falls through to the program folder.
  user.writeFile("state/LANGID", "mine");
  EXPECT_EQ(nvtest::readWhole(*wce::resolveForReading(u"/langid")), "mine");
  EXPECT_EQ(nvtest::readWhole(*wce::resolveForReading(u"engine.ini")), "installed");
}

TEST_F(ProgramPathTest, AFolderInTheUserFolderDoesNotHideTheProgramFile) {
  program.writeFile("data.bin", "installed");
  fs::create_directories(user.path() / "state" / "data.bin");
  EXPECT_EQ(nvtest::readWhole(*wce::resolveForReading(u"data.bin")), "installed");
}

// The entry a read meets is the one its failure is about: the file read,
// else what stands first in its place.
TEST_F(ProgramPathTest, TheEntryAReadMeetsIsTheFileItReadsElseTheFirstInItsPlace) {
  // locateForReading reports the entry a read meets. A user-folder directory counts only when no
  // program file stands behind it, which is why the third case yields mine.
  const fs::path mine = user.path() / "state" / "game.dat", installed = program.path() / "game.dat";
  const struct {
    const char* name;
    bool userFile, userFolder, programFile;
    std::optional<fs::path> met;
  } cases[] = {
      {"a file in the user folder beside the program's", true, false, true, mine},
      {"a folder in the user folder beside the program's file", false, true, true, installed},
      {"a folder in the user folder alone", false, true, false, mine},
      {"the program's file alone", false, false, true, installed},
      {"none", false, false, false, std::nullopt},
  };
  for (const auto& c : cases) {
    // Both entries are cleared before each case so none leaks into the next. remove_all accepts
    // paths that are missing.
    fs::remove_all(mine);
    fs::remove_all(installed);
    if (c.userFile) user.writeFile("state/game.dat", "");
    if (c.userFolder) fs::create_directories(mine);
    if (c.programFile) program.writeFile("game.dat", "installed");
    EXPECT_EQ(wce::locateForReading(u"/game.dat"), c.met) << c.name;
  }
}

TEST_F(ProgramPathTest, WritingGoesToTheUserFolderAndCreatesFolders) {
  program.writeFile("logs/keep.txt", "installed");
  // The "logs" folder exists only in the program folder, so the write must create "logs" inside
  // the user folder.
  std::optional<wce::File> file = wce::createProgramFile(u"logs\\Debug.txt");
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->writeAll("log", 3));
  file->close();
  EXPECT_EQ(nvtest::readWhole(user.path() / "state" / "logs" / "Debug.txt"), "log");
  // The program folder is never written to.
  EXPECT_FALSE(fs::exists(program.path() / "logs" / "Debug.txt"));
  // The new file is read back through a differently cased path.
  EXPECT_EQ(nvtest::readWhole(*wce::resolveForReading(u"LOGS/debug.TXT")), "log");
}

TEST_F(ProgramPathTest, WritingReusesAnExistingNameOfAnotherCase) {
  user.writeFile("state/Saves/LangID", "old");
  // An existing entry whose name differs only in case is reused, keeping its on-disk spelling.
  const std::optional<fs::path> target = wce::resolveForWriting(u"saves/langid");
  ASSERT_TRUE(target);
  EXPECT_TRUE(fs::equivalent(*target, user.path() / "state" / "Saves" / "LangID"));
  const std::optional<fs::path> fresh = wce::resolveForWriting(u"New/Name.TXT");
  ASSERT_TRUE(fresh);
  // Uses == rather than equivalent because the target does not exist yet. A new path keeps the
  // caller's spelling as given.
  EXPECT_EQ(*fresh, user.path() / "state" / "New" / "Name.TXT");
}

TEST_F(ProgramPathTest, WritingRefusesEscapesAndFolders) {
  fs::create_directories(user.path() / "state" / "folder");
  user.writeFile("state/file", "f");
  EXPECT_FALSE(wce::resolveForWriting(u"../escape"));
  EXPECT_FALSE(wce::resolveForWriting(u"a/../../escape"));
  EXPECT_FALSE(wce::resolveForWriting(u"file/below"));
  EXPECT_FALSE(wce::createProgramFile(u"folder"));
  // The refusals leave nothing behind outside the user folder.
  EXPECT_FALSE(fs::exists(user.path() / "escape"));
}

TEST_F(ProgramPathTest, OpeningReadsTheResolvedFile) {
  program.writeFile("a/b.dat", "content");
  std::optional<wce::File> file = wce::openProgramFile(u"A/B.DAT");
  ASSERT_TRUE(file);
  char buffer[7];
  // "content" is 7 bytes, so a full read returns 7.
  EXPECT_EQ(file->read(buffer, 7), 7u);
  // "a" exists only as a folder, so opening it is refused.
  EXPECT_FALSE(wce::openProgramFile(u"a"));
}

// Restores the environment variables a test changes.
class EnvironmentGuard {
public:
  // Snapshots each name in kNames in order, recording absent variables as nullopt, so saved_[i]
  // always belongs to kNames[i].
  EnvironmentGuard() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  // Restores a saved value, or unsets a variable that was absent before.
  ~EnvironmentGuard() {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) {
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kNames[i]);
      }
    }
  }

private:
  static constexpr const char* kNames[] = {"NIGHTVAULT_PROGRAM_DIR", "NIGHTVAULT_USER_DIR", "XDG_DATA_HOME", "HOME"};
  std::vector<std::optional<std::string>> saved_;
};

// The guard is declared before the folder, so the folder is removed first and the environment is
// restored last.
TEST(Folders, EnvironmentNamesTheFolders) {
  const EnvironmentGuard guard;
  const nvtest::TempFolder folder;
  ::setenv("NIGHTVAULT_PROGRAM_DIR", folder.path().c_str(), 1);
  ::setenv("NIGHTVAULT_USER_DIR", (folder.path() / "u").c_str(), 1);
  EXPECT_EQ(wce::programFolder(), folder.path());
  EXPECT_EQ(wce::userFolder(), folder.path() / "u");
  ::unsetenv("NIGHTVAULT_USER_DIR");
  ::setenv("XDG_DATA_HOME", (folder.path() / "xdg").c_str(), 1);
  // With no NIGHTVAULT_USER_DIR, an absolute XDG_DATA_HOME gives XDG_DATA_HOME/nightvault.
  EXPECT_EQ(wce::userFolder(), folder.path() / "xdg" / "nightvault");
  ::setenv("XDG_DATA_HOME", "relative", 1);
  ::setenv("HOME", folder.path().c_str(), 1);
  // A relative XDG_DATA_HOME is passed over in favour of HOME/.local/share/nightvault.
  EXPECT_EQ(wce::userFolder(), folder.path() / ".local" / "share" / "nightvault");
  ::unsetenv("NIGHTVAULT_PROGRAM_DIR");
  // With no NIGHTVAULT_PROGRAM_DIR, the program folder is the folder of the running executable.
  EXPECT_EQ(wce::programFolder(), fs::canonical("/proc/self/exe").parent_path());
  // Relative, each lies in the working folder.
  ::setenv("NIGHTVAULT_PROGRAM_DIR", "program", 1);
  ::setenv("NIGHTVAULT_USER_DIR", "saves/u", 1);
  EXPECT_EQ(wce::programFolder(), fs::current_path() / "program");
  EXPECT_EQ(wce::userFolder(), fs::current_path() / "saves" / "u");
  ::unsetenv("NIGHTVAULT_USER_DIR");
  ::setenv("HOME", "home", 1);
  // A relative HOME is also taken against the working folder before .local/share/nightvault is
  // appended.
  EXPECT_EQ(wce::userFolder(), fs::current_path() / "home" / ".local" / "share" / "nightvault");
}

}  // namespace
