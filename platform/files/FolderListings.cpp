/*
 * Caches each folder's names per path in one process-wide instance guarded by a mutex. A cached
 * listing is reused only while the caller's stat of the folder still matches its times, inode and
 * device. Listing happens outside the lock, so two callers that both miss may each list the
 * folder. Only listings whose times have settled are stored.
 */
#include "platform/files/FolderListings.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include "platform/files/Text.h"
#include "platform/system/UnixTime.h"

namespace wce {
namespace {

// Far longer than a tick of the coarse clock file systems stamp changes
// with; stamps in whole seconds (no nanoseconds) may be two seconds apart.
constexpr std::int64_t SettledNanoseconds = 50'000'000;
// Three seconds clears the two-second gap of whole-second stamps.
constexpr std::int64_t SettledWholeSeconds = 3'000'000'000;

bool sameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

FolderListings& FolderListings::instance() {
  static FolderListings listings;
  return listings;
}

std::shared_ptr<const FolderListings::Names> FolderListings::names(const std::filesystem::path& folder,
                                                                   const struct stat& info) {
  {
    std::lock_guard guard(lock_);
    auto found = listings_.find(folder);
    // Inode and device catch a different folder now standing at the same path with equal times.
    if (found != listings_.end() && sameTime(found->second.modified, info.st_mtim) &&
        sameTime(found->second.changed, info.st_ctim) && found->second.inode == info.st_ino &&
        found->second.device == info.st_dev)
      return found->second.names;
  }
  // Names are shared and const, so a caller keeps its listing even after a later call replaces the
  // entry.
  std::shared_ptr<const Names> names = list(folder);
  std::lock_guard guard(lock_);
  if (settled(info)) {
    listings_[folder] = Listing{info.st_mtim, info.st_ctim, info.st_ino, info.st_dev, names};
  } else {
    // A change within the same clock tick might not alter the times, so an unsettled listing is
    // dropped rather than kept.
    listings_.erase(folder);
  }
  return names;
}

std::shared_ptr<const FolderListings::Names> FolderListings::list(const std::filesystem::path& folder) {
  auto names = std::make_shared<Names>();
  std::error_code error;
  // An error ends the walk, keeping the names read so far; a folder that cannot be opened lists
  // empty.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    names->push_back({foldCase(fromUtf8(name)), std::move(name)});
  }
  return names;
}

// Whether a change made from now on is sure to give the folder new times.
bool FolderListings::settled(const struct stat& info) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // With ctime 10.020 s and now 10.050 s, 30 ms is under 50 ms, so the listing is unsettled; with
  // whole-second stamps at 10 s, it settles after 13 s.
  const std::int64_t latest = std::max(unixNanoseconds(info.st_mtim), unixNanoseconds(info.st_ctim));
  const bool wholeSeconds = info.st_mtim.tv_nsec == 0 && info.st_ctim.tv_nsec == 0;
  return unixNanoseconds(now) - latest > (wholeSeconds ? SettledWholeSeconds : SettledNanoseconds);
}

}  // namespace wce
