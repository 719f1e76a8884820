#pragma once
// One copy of a program per user folder, window class and title, across
// processes: an advisory lock (flock) on a file in the user folder itself,
// named by a hash of class and title. Every path that reaches the folder (a
// symlink, a trailing slash, "..") opens the same file, whatever the program
// folder, so no spelling of either folder runs two copies on one user's
// state. A lock once taken is held until the process ends. A lock that
// cannot be taken (its file does not open, is a symbolic link, which is
// never followed, or anything but a regular file, or the system will not
// lock it) is not taken as free: the claim fails, saying why. On a file
// system that keeps no locks nobody can hold one: the claim succeeds, and a
// line on standard error says once that a second copy would go unnoticed.

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace wce {

class SingleInstanceLock {
public:
  static SingleInstanceLock& instance();

  // Turns the lock on for the user folder, which must exist; until then
  // every claim succeeds.
  void configure(const std::filesystem::path& userFolder);
  void disable();
  // True when this process holds, or now takes, the lock of (class, title);
  // false when another process holds it or it cannot be taken.
  bool claim(std::u16string_view className, std::u16string_view title);
  // Whether a claim since configure found the lock held by another process.
  bool foundAnotherCopy() const;
  // Why a claim since configure could not take the lock: the lock file's
  // path and the system's reason; empty when none failed so.
  std::string failure() const;
  // The user folder's real path; empty while the lock is off.
  std::filesystem::path folder() const;
  std::string lockFilePath(std::u16string_view className, std::u16string_view title) const;

private:
  // A claim of the lock file at path that failed for the reason; the first
  // such failure is kept. Answers false.
  bool refuse(const std::string& path, const std::string& reason);
  // The line of a lock file at path on a file system without locks (the
  // system's error), once a configuration.
  void sayUnguarded(const std::string& path, int error);

  mutable std::mutex guard_;
  std::filesystem::path folder_;
  bool foundAnotherCopy_ = false;
  std::string failure_;
  bool unguardedSaid_ = false;
  std::map<std::string, int> held_;  // lock file path -> open descriptor
};

}  // namespace wce
