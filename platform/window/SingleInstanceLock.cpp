/*
 * Keeps one copy of a program per user folder, window class and title by holding an flock on a
 * lock file whose name is a hash of class and title. configure resolves the folder and resets the
 * per-configuration reports. claim opens, checks and locks the file under guard_, and keeps each
 * descriptor it locks in held_ without closing it, so the lock lasts until the process exits.
 * refuse records the first failure, and sayUnguarded warns once when the file system keeps no
 * locks.
 */
#include "platform/window/SingleInstanceLock.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace wce {
namespace {

void appendUtf8(std::string& out, std::u16string_view text) {
  for (char16_t unit : text) {
    // Units below 0x80 become one byte each; every other unit becomes three bytes.
    if (unit < 0x80) {
      out.push_back(static_cast<char>(unit));
    } else {
      out.push_back(static_cast<char>(0xC0 | (unit >> 11)));
      out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x1F)));
      out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
  }
}

// The system keeps no locks on the file's file system (some network
// folders): nobody can hold its lock, and nobody is kept out by it.
bool locksUnsupported(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS; }

std::uint64_t fnv1a(const std::string& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace

SingleInstanceLock& SingleInstanceLock::instance() {
  static SingleInstanceLock lock;
  return lock;
}

void SingleInstanceLock::configure(const std::filesystem::path& userFolder) {
  std::error_code error;
  std::filesystem::path real = std::filesystem::canonical(userFolder, error);
  // canonical fails when the folder does not exist; the absolute, normalized path is used then,
  // which resolves ".." without resolving links.
  if (error) real = std::filesystem::absolute(userFolder, error).lexically_normal();
  std::lock_guard lock(guard_);
  folder_ = std::move(real);
  // The reports start afresh but held_ stays, so locks already taken remain held.
  foundAnotherCopy_ = false;
  failure_.clear();
  unguardedSaid_ = false;
}

void SingleInstanceLock::disable() {
  std::lock_guard lock(guard_);
  folder_.clear();
  foundAnotherCopy_ = false;
  failure_.clear();
  unguardedSaid_ = false;
}

bool SingleInstanceLock::foundAnotherCopy() const {
  std::lock_guard lock(guard_);
  return foundAnotherCopy_;
}

std::string SingleInstanceLock::failure() const {
  std::lock_guard lock(guard_);
  return failure_;
}

std::filesystem::path SingleInstanceLock::folder() const {
  std::lock_guard lock(guard_);
  return folder_;
}

std::string SingleInstanceLock::lockFilePath(std::u16string_view className, std::u16string_view title) const {
  // The key keeps the parts apart with a separator no name holds.
  std::string key;
  appendUtf8(key, className);
  key.push_back('\0');
  appendUtf8(key, title);
  char name[40];
  // The 64-bit FNV-1a hash is printed as 16 hex digits, which with the fixed prefix and ".lock"
  // fits in name's 40 bytes.
  std::snprintf(name, sizeof name, "/nightvault-%016llx.lock", static_cast<unsigned long long>(fnv1a(key)));
  return folder_.string() + name;
}

bool SingleInstanceLock::refuse(const std::string& path, const std::string& reason) {
  if (failure_.empty()) failure_ = path + ": " + reason;
  return false;
}

void SingleInstanceLock::sayUnguarded(const std::string& path, int error) {
  if (unguardedSaid_) return;
  unguardedSaid_ = true;
  std::fprintf(stderr,
               "nightvault: the user folder %s cannot be locked (%s: %s); a second copy of the game on it would not "
               "be noticed\n",
               folder_.c_str(),
               path.c_str(),
               std::strerror(error));
}

bool SingleInstanceLock::claim(std::u16string_view className, std::u16string_view title) {
  std::lock_guard lock(guard_);
  if (folder_.empty()) return true;
  const std::string path = lockFilePath(className, title);
  // flock locks belong to an open file description, so opening the file again here would find this
  // process's own lock held; a path already held answers true at once.
  if (held_.count(path)) return true;
  // The lock is the folder's own file: a link in its place is not followed,
  // and a file with a name elsewhere is not locked through it.
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) return refuse(path, errno == ELOOP ? "a symbolic link" : std::strerror(errno));
  struct stat info {};
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    return refuse(path, "not a regular file");
  }
  // More than one link means the file also has a name elsewhere, and such a file is refused.
  if (info.st_nlink != 1) {
    close(descriptor);
    return refuse(path, "a hard link");
  }
  // LOCK_NB makes a held lock fail with EWOULDBLOCK instead of waiting; EINTR retries.
  while (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    // Without lock support the descriptor is still kept in held_ and the claim succeeds, so later
    // claims of the path answer true with no further warning.
    if (locksUnsupported(error)) {
      sayUnguarded(path, error);
      break;
    }
    close(descriptor);
    if (error != EWOULDBLOCK) return refuse(path, std::strerror(error));
    foundAnotherCopy_ = true;
    return false;
  }
  // The descriptor is never closed, so the lock lasts until the process ends.
  held_[path] = descriptor;
  return true;
}

}  // namespace wce
