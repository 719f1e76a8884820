/*
 * Finds the two folders that program paths are resolved in: the program's own and the user's state
 * folder. Each takes its environment variable first, made absolute against the working folder.
 * Otherwise it uses a default from the executable's location or from the XDG and home settings.
 */
#include "platform/files/Folders.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace wce {
namespace {

std::filesystem::path environmentFolder(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// HOME wins even when it is relative; otherwise the password entry's home is used, then "/".
std::filesystem::path homeFolder() {
  std::filesystem::path home = environmentFolder("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return "/";
}

// Found once: the running executable does not move.
const std::filesystem::path& executableFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link falls back to the working folder, or to an empty path if that fails too.
    if (error) return std::filesystem::current_path(error);
    return executable.parent_path();
  }();
  return folder;
}

// The folder as a whole path: one given relative lies in the working folder.
std::filesystem::path whole(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  return error ? folder : absolute;
}

}  // namespace

std::filesystem::path programFolder() {
  std::filesystem::path folder = environmentFolder("NIGHTVAULT_PROGRAM_DIR");
  return folder.empty() ? executableFolder() : whole(folder);
}

std::filesystem::path userFolder() {
  std::filesystem::path folder = environmentFolder("NIGHTVAULT_USER_DIR");
  if (!folder.empty()) return whole(folder);
  const std::filesystem::path data = environmentFolder("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME counts; a relative or unset one falls through to the home
  // default.
  if (data.is_absolute()) return data / "nightvault";
  return whole(homeFolder() / ".local" / "share" / "nightvault");
}

}  // namespace wce
