#include "FileChangeFaults.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<int> armedAt{0};
std::atomic<int> changes{0};
std::atomic<FileChangeFaults::Fault> armedFault{FileChangeFaults::Fault::kill};
std::atomic<pid_t> armedIn{0};

// False when the change is to fail; a change meant to kill never returns.
bool changeGoesAhead() {
  if (armedAt == 0 || ::getpid() != armedIn) return true;
  if (++changes != armedAt) return true;
  if (armedFault == FileChangeFaults::Fault::kill) ::raise(SIGKILL);
  errno = ENOSPC;
  return false;
}

template <class Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool isThere(int folder, const char* name) {
  struct stat entry {};
  return ::fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

void FileChangeFaults::arm(int nth, Fault fault) {
  changes = 0;
  armedIn = ::getpid();
  armedFault = fault;
  armedAt = nth;
}

// The C library's own calls, each behind the fault. A folder made where one
// is, or an entry moved or removed where none is, is no change: the call
// only says so.

extern "C" int mkdirat(int folder, const char* name, mode_t mode) noexcept {
  static const auto made = next<int (*)(int, const char*, mode_t)>("mkdirat");
  return isThere(folder, name) || changeGoesAhead() ? made(folder, name, mode) : -1;
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
  static const auto renamed = next<int (*)(int, const char*, int, const char*)>("renameat");
  return !isThere(fromFolder, from) || changeGoesAhead() ? renamed(fromFolder, from, toFolder, to) : -1;
}

extern "C" int unlinkat(int folder, const char* name, int flags) noexcept {
  static const auto unlinked = next<int (*)(int, const char*, int)>("unlinkat");
  return !isThere(folder, name) || changeGoesAhead() ? unlinked(folder, name, flags) : -1;
}
