// Lays any byte string out as the registry's folder tree
// (tests/support/FuzzedFolder.h), makes the game's stores, reads every key
// and value of both roots, writes and drops a record in each key, and
// deletes every key of HKEY_CURRENT_USER from the leaves up, as the record
// stores do. Each key the listing names opens by that name, each value it
// names reads by that name, a record written reads back, and every key can
// be deleted.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/registry/ScopedKey.h"
#include "platform/testing/FolderOverrides.h"
#include "tests/support/FuzzedFolder.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace wce;

void require(bool holds) {
  if (!holds) std::abort();
}

std::vector<std::u16string> subkeyNames(HKEY key, DWORD count, DWORD longest) {
  std::vector<std::u16string> names;
  std::vector<char16_t> name(longest + 1);
  for (DWORD index = 0; index < count; ++index) {
    DWORD length = longest + 1;
    require(RegEnumKeyExW(key, index, name.data(), &length) == ERROR_SUCCESS);
    names.emplace_back(name.data(), length);
  }
  DWORD length = longest + 1;
  require(RegEnumKeyExW(key, count, name.data(), &length) == ERROR_NO_MORE_ITEMS);
  return names;
}

void readValues(HKEY key, DWORD count, DWORD longestName, DWORD largest) {
  std::vector<char16_t> name(longestName + 1);
  std::vector<BYTE> listed(largest + 1), named(largest + 1);
  for (DWORD index = 0; index <= count; ++index) {
    DWORD length = longestName + 1, type = 0, size = largest + 1;
    const LONG status = RegEnumValueW(key, index, name.data(), &length, &type, listed.data(), &size);
    if (index == count) {
      require(status == ERROR_NO_MORE_ITEMS);
      break;
    }
    DWORD namedSize = largest + 1;
    const LONG again = RegQueryValueExW(key, {name.data(), length}, nullptr, named.data(), &namedSize);
    require(again == status);
    if (status == ERROR_SUCCESS) {
      require(type == REG_BINARY && namedSize == size);
      require(std::equal(listed.begin(), listed.begin() + size, named.begin()));
    }
  }
}

void readKey(HKEY key) {
  DWORD subkeys = 0, longestKey = 0, values = 0, longestName = 0, largest = 0;
  if (RegQueryInfoKeyW(key, &subkeys, &longestKey, &values, &longestName, &largest) != ERROR_SUCCESS) return;
  KeyStamp stamp;
  require(RegQueryKeyStamp(key, stamp) == ERROR_SUCCESS);
  readValues(key, values, longestName, largest);
  // A record written, read back and dropped, as a store's save does.
  const BYTE record[] = {7};
  if (RegSetValueExW(key, u"1", REG_BINARY, record, 1) == ERROR_SUCCESS) {
    BYTE back = 0;
    DWORD size = 1;
    require(RegQueryValueExW(key, u"1", nullptr, &back, &size) == ERROR_SUCCESS && size == 1 && back == 7);
    require(RegDeleteValueW(key, u"1") == ERROR_SUCCESS);
  }
  for (const std::u16string& name : subkeyNames(key, subkeys, longestKey)) {
    ScopedKey subkey;
    require(RegOpenKeyExW(key, name, subkey.receive()) == ERROR_SUCCESS);
    readKey(subkey.get());
  }
}

void deleteSubkeys(HKEY key) {
  DWORD subkeys = 0, longest = 0;
  require(RegQueryInfoKeyW(key, &subkeys, &longest, nullptr, nullptr, nullptr) == ERROR_SUCCESS);
  for (const std::u16string& name : subkeyNames(key, subkeys, longest)) {
    {
      ScopedKey subkey;
      require(RegOpenKeyExW(key, name, subkey.receive()) == ERROR_SUCCESS);
      deleteSubkeys(subkey.get());
    }
    require(RegDeleteKeyW(key, name) == ERROR_SUCCESS);
  }
  DWORD left = 0;
  require(RegQueryInfoKeyW(key, &left, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS && left == 0);
}

std::filesystem::path registryFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Removed when the fuzzer exits; memory-backed: the registry syncs every
  // change.
  static const nvtest::TempFolder root("nv-registry-fuzz", nvtest::memoryBackedRoot());
  registryFolder = root / "registry";
  setRegistryRoot(registryFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  std::filesystem::create_directories(registryFolder);
  nvtest::clearFolder(registryFolder);
  nvtest::layFolder(registryFolder, data, size);
  // The game's stores made where they are missing.
  for (const char16_t* store : {u"Software\\Palewinds\\nvx\\save1", u"Software\\Palewinds\\nvx\\path"}) {
    ScopedKey created;
    RegCreateKeyExW(HKEY_CURRENT_USER, store, created.receive());
  }
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) readKey(root);
  ScopedKey user;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, u"", user.receive()) == ERROR_SUCCESS) deleteSubkeys(user.get());
  return 0;
}
