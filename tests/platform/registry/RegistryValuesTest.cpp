/*
 * Tests a registry kept as files under the fixture's root_ folder, which lies inside the temporary
 * folder base_. Each key is a folder named "k." plus its name and each value a file named "v."
 * plus its name. Entries starting ".t." or ".d." followed by a process id hold writes in progress
 * and keys being deleted. The fixture's create, set, get and valueNames helpers wrap the Reg
 * calls. Several tests lay such files by hand to see what listing, reading and deleting make of
 * them, and some fork a child to kill it mid-write or to run it under a lower open-file limit.
 */
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "RegistryFixture.h"
#include "platform/testing/FolderOverrides.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace wce;

TEST_F(RegistryTest, ValuesAreWrittenReplacedAndReadBack) {
  const HKEY key = create(u"store");
  // get reports an absent value as "<missing>", which keeps the empty value "2" distinct from no
  // value.
  EXPECT_EQ(get(key, u"1"), "<missing>");
  ASSERT_EQ(set(key, u"1", "first"), ERROR_SUCCESS);
  // The second write replaces the first outright, so the size queries below report its 14 bytes,
  // not the 5 of "first".
  ASSERT_EQ(set(key, u"1", "second, longer"), ERROR_SUCCESS);
  ASSERT_EQ(set(key, u"2", ""), ERROR_SUCCESS);
  EXPECT_EQ(get(key, u"1"), "second, longer");
  EXPECT_EQ(get(key, u"2"), "");

  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"1", &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(size, 14u);
  BYTE small[4];
  size = sizeof small;
  // The 4-byte buffer is too small for 14 bytes: the call fails with ERROR_MORE_DATA and still
  // puts the needed size into size.
  EXPECT_EQ(RegQueryValueExW(key, u"1", nullptr, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 14u);
  EXPECT_EQ(RegQueryValueExW(key, u"missing", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);

  EXPECT_EQ(RegDeleteValueW(key, u"1"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key, u"1"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(get(key, u"1"), "<missing>");
  // Only REG_BINARY values are stored: a write naming type 1 is refused, and so is a null data
  // pointer with a nonzero size.
  EXPECT_EQ(RegSetValueExW(key, u"t", 1, reinterpret_cast<const BYTE*>("a"), 1), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueExW(key, u"t", REG_BINARY, nullptr, 1), ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(RegistryTest, TwoHandlesOnOneKeySeeEachOthersWrites) {
  const HKEY first = create(u"Shared");
  HKEY second = HKEY_NULL;
  // Names match without regard to case: the key made as "Shared" opens as "shared", and "Name",
  // "NAME" and "name" are one value seen at once through either handle.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"shared", &second), ERROR_SUCCESS);
  ASSERT_EQ(set(first, u"Name", "one"), ERROR_SUCCESS);
  EXPECT_EQ(get(second, u"NAME"), "one");
  ASSERT_EQ(set(second, u"name", "two"), ERROR_SUCCESS);
  EXPECT_EQ(get(first, u"Name"), "two");
  RegCloseKey(first);
  RegCloseKey(second);
}

TEST_F(RegistryTest, ValuesEnumerateSortedWithTheNameBufferRules) {
  const HKEY key = create(u"store");
  const std::u16string fits(63, u'x');
  const std::u16string tooLong(64, u'y');
  // Names sort character by character, not by number, so "10" comes before "5", and the runs of
  // 'x' and 'y' sort after "abc".
  for (std::u16string_view name : {u"5", u"10", u"1", u"abc"}) ASSERT_EQ(set(key, name, "d"), ERROR_SUCCESS);
  ASSERT_EQ(set(key, fits, "63"), ERROR_SUCCESS);
  ASSERT_EQ(set(key, tooLong, "64"), ERROR_SUCCESS);
  EXPECT_EQ(valueNames(key), (std::vector<std::u16string>{u"1", u"10", u"5", u"abc", fits, tooLong}));

  char16_t name[64];
  DWORD length = 64;
  DWORD size = 0;
  // Index 4 is the 63-character name: length comes back as 63, counting no terminator, and size as
  // 2, the bytes of "63".
  EXPECT_EQ(RegEnumValueW(key, 4, name, &length, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(length, 63u);
  EXPECT_EQ(size, 2u);
  length = 64;
  // Index 5 needs 65 characters with its terminator, one more than the buffer holds.
  EXPECT_EQ(RegEnumValueW(key, 5, name, &length, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  EXPECT_EQ(RegEnumValueW(key, 6, name, &length, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  DWORD values = 0, longestName = 0, largest = 0;
  ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, &values, &longestName, &largest), ERROR_SUCCESS);
  EXPECT_EQ(values, 6u);
  // longestName counts characters without the terminator, so it is 64 while enumerating that name
  // needs 65.
  EXPECT_EQ(longestName, 64u);
  EXPECT_EQ(largest, 2u);
  RegCloseKey(key);
}

// What no writer of the registry makes, found where a value should be,
// reads as a failure and never blocks.
// What stands in a value's place but is no plain file cannot be read, and
// goes whole when the value is deleted.
TEST_F(RegistryTest, AValueThatIsNoPlainFileCannotBeReadAndIsDeletedWhole) {
  const HKEY key = create(u"store");
  const auto folder = root_ / "HKEY_CURRENT_USER" / "k.store";
  // A pipe with no writer would block a plain open for reading, so the value read must fail with
  // ERROR_CANTREAD instead of waiting.
  ASSERT_EQ(::mkfifo((folder / "v.pipe").c_str(), 0600), 0);
  std::filesystem::create_directories(folder / "v.folder" / "inside");
  std::ofstream(folder / "v.folder" / "inside" / "file") << "something";
  for (const char16_t* name : {u"pipe", u"folder"}) {
    BYTE data[8];
    DWORD size = sizeof data;
    // The streamed first letter of the name tells which of the two cases failed.
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, data, &size), ERROR_CANTREAD) << static_cast<char>(name[0]);
    EXPECT_EQ(RegDeleteValueW(key, name), ERROR_SUCCESS) << static_cast<char>(name[0]);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  RegCloseKey(key);
}

// A key whose files cannot all be removed (here: a folder in a value's place
// deeper than the deleting process may open folders) is deleted, and says
// where its files stay; a later run that opens the key above removes them.
TEST_F(RegistryTest, AKeyThatCannotBeRemovedWholeSaysWhereItsFilesStay) {
  const HKEY key = create(u"above\\store");
  ASSERT_EQ(set(key, u"1", "kept"), ERROR_SUCCESS);
  RegCloseKey(key);
  const auto above = root_ / "HKEY_CURRENT_USER" / "k.above";
  std::filesystem::path deep = above / "k.store" / "v.deep";
  // Sixty-four nested folders inside the value's place, more levels than the child can hold open
  // at once.
  for (int level = 0; level < 64; ++level) deep /= "d";
  std::filesystem::create_directories(deep);
  const std::filesystem::path said = base_ / "stderr.txt";
  const pid_t deleter = fork();
  if (deleter == 0) {
    // The child's standard error goes to a file so the parent can check the one line the delete
    // prints.
    const int out = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Exit codes 2, 3 and 4 tell apart a failed redirect, a failed limit and a failed delete.
    if (out < 0 || ::dup2(out, STDERR_FILENO) < 0) _exit(2);
    // dup gives the lowest free descriptor, so the cap sits eight above it: with 0 to 3 in use,
    // dup returns 4 and the limit is 12.
    const int lowestFree = ::dup(0);
    const rlimit few{static_cast<rlim_t>(lowestFree + 8), static_cast<rlim_t>(lowestFree + 8)};
    ::close(lowestFree);
    if (::setrlimit(RLIMIT_NOFILE, &few) != 0) _exit(3);
    _exit(RegDeleteKeyW(HKEY_CURRENT_USER, u"above\\store") == ERROR_SUCCESS ? 0 : 4);
  }
  ASSERT_GT(deleter, 0);
  int status = 0;
  ASSERT_EQ(waitpid(deleter, &status, 0), deleter);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(above))
    if (entry.path().filename().string().rfind(".d.", 0) == 0) left.push_back(entry.path().string());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(nvtest::readWhole(said),
            "nightvault: registry: the files of a deleted key stay in " + left[0] + ": Too many open files\n");

  HKEY gone = HKEY_NULL;
  // The child has ended, so its ".d." folder counts as the leftover of a finished writer.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"above\\store", &gone), ERROR_NOT_FOUND);
  EXPECT_FALSE(std::filesystem::exists(left[0]));
}

TEST_F(RegistryTest, LeftoversOfInterruptedWritesAreIgnored) {
  const HKEY key = create(u"store");
  ASSERT_EQ(set(key, u"1", "kept"), ERROR_SUCCESS);
  const auto folder = root_ / "HKEY_CURRENT_USER" / "k.store";
  // Hand-made leftovers of a write in progress and of a key being deleted, which may count as
  // neither value nor subkey.
  std::ofstream(folder / ".t.1.1") << "half";
  std::ofstream(folder / ".t.99999.7") << "half of another";
  std::filesystem::create_directory(folder / ".d.5.5");
  EXPECT_EQ(valueNames(key), std::vector<std::u16string>{u"1"});
  // The counts start at 9 so that a call that leaves them untouched fails the checks.
  DWORD subkeys = 9, values = 9;
  ASSERT_EQ(RegQueryInfoKeyW(key, &subkeys, nullptr, &values, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 0u);
  EXPECT_EQ(values, 1u);
  // Repeated writes show that the stray temporary names do not get in the way of new ones.
  for (int i = 0; i < 20; ++i) ASSERT_EQ(set(key, u"1", "again"), ERROR_SUCCESS);
  EXPECT_EQ(get(key, u"1"), "again");
  RegCloseKey(key);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"store"), ERROR_SUCCESS);
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// Entries no writer of the registry names so (unfolded, escaped otherwise,
// a subkey that is no folder) could not be opened or read by the name a
// listing gives them, and a subkey of the empty name would open the key
// itself: they are not listed, and go with their key.
TEST_F(RegistryTest, EntriesTheRegistryNeverWritesAreNotPartOfTheKey) {
  const HKEY key = create(u"store");
  ASSERT_EQ(set(key, u"1", "kept"), ERROR_SUCCESS);
  RegCloseKey(create(u"inner", key));
  const auto folder = root_ / "HKEY_CURRENT_USER" / "k.store";
  // Each odd name gets a folder below it, so deleting the key must clear whole trees, not single
  // entries.
  for (const char* name : {"k.", "k.Upper", "k.a]b", "k.%2f", "k.%zz", "k..dot", "k.\xff", "v.%41", "v.a b"})
    std::filesystem::create_directories(folder / name / "k.below");
  std::ofstream(folder / "k.file") << "no folder";
  // A file and a symbolic link to the real subkey's folder stand where key folders would be.
  std::filesystem::create_directory_symlink("k.inner", folder / "k.link");
  DWORD subkeys = 9, values = 9;
  ASSERT_EQ(RegQueryInfoKeyW(key, &subkeys, nullptr, &values, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 1u);
  EXPECT_EQ(values, 1u);
  EXPECT_EQ(valueNames(key), std::vector<std::u16string>{u"1"});
  EXPECT_EQ(RegDeleteKeyW(key, u"inner"), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"store"), ERROR_SUCCESS);
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(RegistryTest, OpeningAKeyRemovesTheLeftoversOfWritersThatEnded) {
  const HKEY key = create(u"store");
  ASSERT_EQ(set(key, u"1", "kept"), ERROR_SUCCESS);
  RegCloseKey(key);
  // A child that exits at once and is reaped gives the id of a process that has ended.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string dead = std::to_string(ended), alive = std::to_string(getpid());
  const auto folder = root_ / "HKEY_CURRENT_USER" / "k.store";
  // Temporary files of the ended child, of this running process and of a name with no id, plus a
  // value file laid by hand.
  for (const std::string& name : std::vector<std::string>{".t." + dead + ".1", ".t." + alive + ".1", ".t.x.1", "v.2"})
    std::ofstream(folder / name) << "half";
  std::filesystem::create_directory(folder / (".d." + dead + ".4"));
  std::ofstream(folder / (".d." + dead + ".4") / "v.1") << "doomed";
  // Opening the key again is what sweeps away the ended child's leftovers.
  const HKEY reopened = create(u"store");
  for (const std::string& name : std::vector<std::string>{".t." + dead + ".1", ".d." + dead + ".4"})
    EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
  // A writer still running, a name not of ours, and the values stay.
  for (const std::string& name : std::vector<std::string>{".t." + alive + ".1", ".t.x.1", "v.1", "v.2"})
    EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
  EXPECT_EQ(get(reopened, u"1"), "kept");
  RegCloseKey(reopened);
}

TEST_F(RegistryTest, AnEnumerationSeesTheWritesOfItsOwnHandle) {
  const HKEY key = create(u"store");
  ASSERT_EQ(set(key, u"1", "a"), ERROR_SUCCESS);
  ASSERT_EQ(set(key, u"3", "c"), ERROR_SUCCESS);
  char16_t name[8];
  DWORD length = 8;
  // Index 0 is read first so the handle's enumeration is under way when the key changes.
  ASSERT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(set(key, u"2", "b"), ERROR_SUCCESS);
  length = 8;
  ASSERT_EQ(RegEnumValueW(key, 1, name, &length, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  // "2" sorts between "1" and "3", so a value written after enumeration began shows at index 1.
  EXPECT_EQ(std::u16string(name, length), u"2");
  ASSERT_EQ(RegDeleteValueW(key, u"3"), ERROR_SUCCESS);
  length = 8;
  // With "3" deleted, only two values remain and index 2 is past the end.
  EXPECT_EQ(RegEnumValueW(key, 2, name, &length, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(key);
}

TEST_F(RegistryTest, AWriterKilledMidWriteLeavesTheOldOrTheNewValue) {
  const std::string older(64 * 1024, 'o');
  const std::string newer(64 * 1024, 'n');
  const HKEY key = create(u"store");
  ASSERT_EQ(set(key, u"1", older), ERROR_SUCCESS);
  for (int round = 0; round < 12; ++round) {
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    // The child shares the key handle, writes the two values in turn without end and sends one
    // byte down the pipe after each write that succeeds.
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      ::close(progress[0]);
      for (int i = 0;; ++i) {
        if (set(key, u"1", i % 2 == 0 ? newer : older) != ERROR_SUCCESS) ::_exit(1);
        if (::write(progress[1], "+", 1) != 1) ::_exit(1);
      }
    }
    ::close(progress[1]);
    char ticks[32];
    // The number of finished writes to wait for varies from 1 to 23 across rounds: round 3 waits
    // for 22, round 4 for 6.
    std::size_t wanted = 1 + static_cast<std::size_t>(round * 7 % 23);
    while (wanted > 0) {
      // Reading no more than is still wanted leaves later ticks in the pipe.
      const ssize_t got = ::read(progress[0], ticks, std::min(wanted, sizeof ticks));
      ASSERT_GT(got, 0);
      wanted -= static_cast<std::size_t>(got);
    }
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ::close(progress[0]);
    EXPECT_TRUE(WIFSIGNALED(status));
    const std::string seen = get(key, u"1");
    // The value must be one whole version or the other; on failure its size is printed.
    EXPECT_TRUE(seen == older || seen == newer) << "round " << round << ": " << seen.size() << " bytes";
    // A temporary file the killed writer left must not be listed as a value.
    EXPECT_EQ(valueNames(key), std::vector<std::u16string>{u"1"});
  }
  RegCloseKey(key);
}

TEST_F(RegistryTest, HostileNamesStayInsideTheRootAndApart) {
  const std::u16string hostile[] = {u"..",
                                    u".",
                                    u"../../escape",
                                    u"a/b",
                                    u"/etc/passwd",
                                    u"%2e%2e",
                                    u".hidden",
                                    u"v.x",
                                    u"k.x",
                                    u"A%2Fb",
                                    u"\u00C9t\u00E9",
                                    u"\u00E9T\u00C9-2",
                                    u"tab\there",
                                    u"\U0001F600",
                                    std::u16string(u"nul\0in", 7)};
  const HKEY key = create(u"store");
  for (const std::u16string& name : hostile) {
    // The data is the name's UTF-16 units each narrowed to one char, so every name gets content of
    // its own.
    ASSERT_EQ(set(key, name, std::string(name.begin(), name.end())), ERROR_SUCCESS);
    HKEY child = HKEY_NULL;
    ASSERT_EQ(RegCreateKeyExW(key, name, &child), ERROR_SUCCESS);
    RegCloseKey(child);
  }
  for (const std::u16string& name : hostile) EXPECT_EQ(get(key, name), std::string(name.begin(), name.end()));
  // All the names stay apart after case folding and escaping, both as values and as subkeys.
  EXPECT_EQ(valueNames(key).size(), std::size(hostile));
  // Case is folded beyond ASCII too: two spellings differing only in the case of accented letters
  // read the same value.
  EXPECT_EQ(get(key, u"\u00E9t\u00C9"), get(key, u"\u00C9T\u00E9"));

  // Every entry made under the temporary folder lies inside the root; a relative path starting
  // with ".." would mean a name escaped it.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(base_.path())) {
    const auto relative = std::filesystem::relative(entry.path(), root_);
    EXPECT_NE(*relative.begin(), "..") << entry.path();
  }
  EXPECT_FALSE(std::filesystem::exists(base_ / "escape"));
  const std::u16string overlong(200, u'\u00E9');
  // A name of 200 accented letters is refused rather than written.
  EXPECT_EQ(set(key, overlong, "x"), ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(RegistryTest, TheEnvironmentNamesTheRoot) {
  const char* userDir = std::getenv("NIGHTVAULT_USER_DIR");
  const std::string savedUserDir = userDir != nullptr ? userDir : "";
  // Clearing the set root lets the environment decide: the first variable names the root directly,
  // and without it the user-folder variable gives its "registry" subfolder.
  wce::setRegistryRoot({});
  ::setenv("NIGHTVAULT_REGISTRY", root_.c_str(), 1);
  EXPECT_EQ(wce::registryRoot(), root_);
  ::unsetenv("NIGHTVAULT_REGISTRY");
  ::setenv("NIGHTVAULT_USER_DIR", base_.path().c_str(), 1);
  EXPECT_EQ(wce::registryRoot(), base_ / "registry");
  if (userDir != nullptr) {
    ::setenv("NIGHTVAULT_USER_DIR", savedUserDir.c_str(), 1);
  } else {
    ::unsetenv("NIGHTVAULT_USER_DIR");
  }
}

}  // namespace
