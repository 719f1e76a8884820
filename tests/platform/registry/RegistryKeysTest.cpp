/*
 * Exercises the registry layer, which keeps each root as a folder under root_, each key as a
 * folder named "k." plus its lowercased name, and each value as a file named "v." plus its name.
 * Names match without regard to case, and subkeys enumerate in sorted lowercase order. A handle to
 * a deleted key keeps failing even after the key is made again. Symbolic links, plain files in a
 * key's place, empty path parts and timestamps past 2038 are each covered. The create, set and get
 * helpers come from RegistryFixture.
 */
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>

#include "RegistryFixture.h"
#include "platform/registry/ScopedKey.h"

namespace {

using namespace wce;

TEST_F(RegistryTest, CreateMakesEveryMissingKeyAndOpenFindsIt) {
  HKEY key = HKEY_NULL;
  // A failed open leaves the handle as HKEY_NULL.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Palewinds\\A\\option", &key), ERROR_NOT_FOUND);
  EXPECT_EQ(key, HKEY_NULL);
  DWORD disposition = 0;
  // One call creates all four missing levels.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Palewinds\\A\\option", &key, &disposition), ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
  // A differently cased path reopens the same key and reports that it already existed.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\palewinds\\a\\OPTION", &key, &disposition), ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\PALEWINDS", &key), ERROR_SUCCESS);
  HKEY below = HKEY_NULL;
  // A handle also serves as the base for a relative path.
  EXPECT_EQ(RegOpenKeyExW(key, u"A\\Option", &below), ERROR_SUCCESS);
  RegCloseKey(below);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Palewinds", &key), ERROR_NOT_FOUND);
}

// A plain file where the root's or a key's folder would be is no key, nor
// can one be made there; it is found, so not reported as missing.
TEST_F(RegistryTest, APlainFileForAKeyIsAnotherErrorThanNotFound) {
  // The plain file stands in turn where the root folder, the key's own folder and a parent key's
  // folder would be.
  const struct {
    const char* name;
    std::filesystem::path file;
    const char16_t* path;
  } cases[] = {
      {"the root", "HKEY_CURRENT_USER", u"Software"},
      {"the key", "HKEY_CURRENT_USER/k.software/k.store", u"Software\\store"},
      {"a key above", "HKEY_CURRENT_USER/k.software/k.store", u"Software\\store\\below"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories((root_ / c.file).parent_path());
    // Written after create_directories has made only the file's parent, so the file takes the
    // folder's place.
    std::ofstream(root_ / c.file) << "not a folder";
    HKEY key = HKEY_NULL;
    const LONG status = RegOpenKeyExW(HKEY_CURRENT_USER, c.path, &key);
    EXPECT_NE(status, ERROR_SUCCESS) << c.name;
    EXPECT_NE(status, ERROR_NOT_FOUND) << c.name;
    EXPECT_NE(RegCreateKeyExW(HKEY_CURRENT_USER, c.path, &key), ERROR_SUCCESS) << c.name;
  }
}

// A key's folder that is a symbolic link to a folder elsewhere (the root's
// or a store's, as a player may link their files) opens as that folder. It
// is not listed among the subkeys, and deleting the key removes the link,
// never what it links to. A link to no folder is no key.
TEST_F(RegistryTest, AKeyFolderThatLinksToAFolderOpensAsIt) {
  const std::filesystem::path elsewhere = base_ / "elsewhere";
  // Links either the whole root folder or a single key's folder to elsewhere.
  for (const char* linked : {"HKEY_CURRENT_USER", "HKEY_CURRENT_USER/k.app/k.store"}) {
    SCOPED_TRACE(linked);
    std::filesystem::remove_all(root_);
    std::filesystem::remove_all(elsewhere);
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories((root_ / linked).parent_path());
    std::filesystem::create_directory_symlink(elsewhere, root_ / linked);
    const HKEY key = create(u"app\\store");
    ASSERT_EQ(set(key, u"1", "kept"), ERROR_SUCCESS);
    RegCloseKey(key);
    HKEY reopened = HKEY_NULL;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"app\\store", &reopened), ERROR_SUCCESS);
    EXPECT_EQ(get(reopened, u"1"), "kept");
    RegCloseKey(reopened);
  }
  // After the loop only k.store is a link, since the root is an ordinary folder in the last pass.
  const HKEY app = create(u"app");
  // Starts at 9 so that a call which writes nothing cannot pass as 0.
  DWORD subkeys = 9;
  ASSERT_EQ(RegQueryInfoKeyW(app, &subkeys, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 0u);
  RegCloseKey(app);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"app\\store"), ERROR_SUCCESS);
  EXPECT_FALSE(std::filesystem::is_symlink(root_ / "HKEY_CURRENT_USER/k.app/k.store"));
  // Deleting the key removed only the link. The value file in the linked folder remains.
  EXPECT_TRUE(std::filesystem::exists(elsewhere / "v.1"));

  std::ofstream(base_ / "file") << "no folder";
  for (const std::filesystem::path& target : {base_ / "file", base_ / "nowhere"}) {
    // Drops the previous link. In the first pass the key's delete has already removed it, and
    // remove returns false on a missing path without throwing.
    std::filesystem::remove(root_ / "HKEY_CURRENT_USER/k.app/k.store");
    std::filesystem::create_symlink(target, root_ / "HKEY_CURRENT_USER/k.app/k.store");
    HKEY key = HKEY_NULL;
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, u"app\\store", &key), ERROR_SUCCESS) << target;
  }
}

TEST_F(RegistryTest, PathsWithEmptyNamesAreRefused) {
  HKEY key = HKEY_NULL;
  // A leading, doubled or trailing backslash, or a lone one, each makes an empty name.
  for (std::u16string_view path : {u"\\a", u"a\\\\b", u"a\\", u"\\"}) {
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, &key), ERROR_INVALID_PARAMETER);
  }
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"bad\xD800", &key), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, TheLayoutOnDiskIsOneFolderPerKeyAndOneFilePerValue) {
  const HKEY key = create(u"Software\\Palewinds\\Nightvault\\save1");
  // The value holds 4 bytes, one of which is zero. Its file keeps all 4.
  ASSERT_EQ(set(key, u"1", std::string("\x01\x02\x00\x03", 4)), ERROR_SUCCESS);
  ASSERT_EQ(set(key, u"2", ""), ERROR_SUCCESS);
  RegCloseKey(key);
  const auto folder = root_ / "HKEY_CURRENT_USER" / "k.software" / "k.palewinds" / "k.nightvault" / "k.save1";
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(std::filesystem::file_size(folder / "v.1"), 4u);
  EXPECT_EQ(std::filesystem::file_size(folder / "v.2"), 0u);
  // Exactly two entries, so nothing besides the value files is stored in the key's folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
}

TEST_F(RegistryTest, AKeyStampKeepsAFolderTimeAfter2038) {
  const HKEY key = create(u"Dated");
  const auto folder = root_ / "HKEY_CURRENT_USER" / "k.dated";
  const timespec newYear2040{2'208'988'800, 123'456'789};
  const timespec times[2] = {newYear2040, newYear2040};
  ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  // The modification time needs more than 32 bits of seconds. Some file systems cannot keep it,
  // and the test is skipped there.
  if (info.st_mtim.tv_sec != newYear2040.tv_sec) GTEST_SKIP() << "the file system keeps no times after 2038";
  KeyStamp stamp;
  ASSERT_EQ(RegQueryKeyStamp(key, stamp), ERROR_SUCCESS);
  // The stamp is seconds times 10^9 plus nanoseconds: 2208988800 × 10^9 + 123456789 =
  // 2208988800123456789.
  EXPECT_EQ(stamp.modified, 2'208'988'800'123'456'789);
  RegCloseKey(key);
}

TEST_F(RegistryTest, SubkeysEnumerateInOrderAndDeleteOnlyWhenEmpty) {
  const HKEY parent = create(u"Tree");
  RegCloseKey(create(u"Charlie", parent));
  RegCloseKey(create(u"alpha\\inner", parent));
  RegCloseKey(create(u"Bravo", parent));
  DWORD subkeys = 0, longest = 0;
  ASSERT_EQ(RegQueryInfoKeyW(parent, &subkeys, &longest, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 3u);
  // The longest name is "charlie", which has 7 units.
  EXPECT_EQ(longest, 7u);
  std::vector<std::u16string> names;
  char16_t name[8];
  DWORD length = 8;
  // length is an in/out size, so it is reset to the buffer's 8 units before each call.
  for (DWORD i = 0; RegEnumKeyExW(parent, i, name, &length) == ERROR_SUCCESS; ++i, length = 8) {
    names.emplace_back(name, length);
  }
  // The names come back lowercased and sorted, whatever order they were created in.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"alpha", u"bravo", u"charlie"}));
  length = 7;
  // A buffer exactly the name's length is one unit short.
  EXPECT_EQ(RegEnumKeyExW(parent, 2, name, &length), ERROR_MORE_DATA);
  EXPECT_EQ(RegEnumKeyExW(parent, 3, name, &length), ERROR_NO_MORE_ITEMS);

  // A key that still has a subkey cannot be deleted. It goes once the subkey has been deleted.
  EXPECT_EQ(RegDeleteKeyW(parent, u"ALPHA"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyW(parent, u"alpha\\Inner"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(parent, u"alpha"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(parent, u"alpha"), ERROR_NOT_FOUND);
  ASSERT_EQ(RegQueryInfoKeyW(parent, &subkeys, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 2u);
  RegCloseKey(parent);
}

TEST_F(RegistryTest, AHandleOfADeletedKeyFailsAndNeverRecreatesIt) {
  const HKEY stale = create(u"Software\\Palewinds\\A\\path");
  ASSERT_EQ(set(stale, u"1", "old"), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Palewinds\\A\\path"), ERROR_SUCCESS);

  DWORD values = 0;
  EXPECT_EQ(RegQueryInfoKeyW(stale, nullptr, nullptr, &values, nullptr, nullptr), ERROR_KEY_DELETED);
  EXPECT_EQ(set(stale, u"1", "ghost"), ERROR_KEY_DELETED);
  // The get helper gives "<missing>" when reading fails.
  EXPECT_EQ(get(stale, u"1"), "<missing>");
  DWORD size = 1;
  BYTE byte = 0;
  EXPECT_EQ(RegQueryValueExW(stale, u"1", nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(RegQueryValueExW(stale, u"1", nullptr, &byte, &size), ERROR_KEY_DELETED);
  HKEY child = HKEY_NULL;
  // A stale handle cannot create children, and the deleted path stays missing.
  EXPECT_EQ(RegCreateKeyExW(stale, u"child", &child), ERROR_KEY_DELETED);
  HKEY probe = HKEY_NULL;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Palewinds\\A\\path", &probe), ERROR_NOT_FOUND);

  const HKEY fresh = create(u"Software\\Palewinds\\A\\path");
  // Making the path again does not revive the stale handle. The fresh key starts with no values,
  // so the old value is gone.
  EXPECT_EQ(set(stale, u"2", "ghost"), ERROR_KEY_DELETED);
  ASSERT_EQ(RegQueryInfoKeyW(fresh, nullptr, nullptr, &values, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(values, 0u);
  // Closing a stale handle still succeeds.
  EXPECT_EQ(RegCloseKey(stale), ERROR_SUCCESS);
  RegCloseKey(fresh);
}

TEST_F(RegistryTest, ClosedAndNullHandlesFailHarmlessly) {
  const HKEY key = create(u"k");
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_NULL), ERROR_INVALID_HANDLE);
  // Closing a predefined root succeeds, unlike closing a closed handle or HKEY_NULL.
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryInfoKeyW(HKEY_NULL, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(set(key, u"1", "x"), ERROR_INVALID_HANDLE);
  HKEY child = HKEY_NULL;
  EXPECT_EQ(RegOpenKeyExW(key, u"", &child), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, ScopedKeyClosesItsHandle) {
  HKEY seen = HKEY_NULL;
  {
    ScopedKey key;
    // receive hands RegCreateKeyExW the place to store the new handle.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"scoped", key.receive()), ERROR_SUCCESS);
    seen = key.get();
    EXPECT_TRUE(key);
    EXPECT_EQ(set(seen, u"v", "1"), ERROR_SUCCESS);
  }
  // Leaving the scope closed the handle, so it is now refused.
  EXPECT_EQ(set(seen, u"v", "2"), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, TheRootsAreSeparate) {
  const HKEY user = create(u"HARDWARE\\DEVICEMAP\\TOUCH");
  ASSERT_EQ(set(user, u"DriverName", "x"), ERROR_SUCCESS);
  HKEY machine = HKEY_NULL;
  // A key under HKEY_CURRENT_USER does not appear under HKEY_LOCAL_MACHINE.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"HARDWARE\\DEVICEMAP\\TOUCH", &machine), ERROR_NOT_FOUND);
  RegCloseKey(user);
}

}  // namespace
