#pragma once
// A file the program reads whole before it uses any of it (a configuration
// file, a device profile, a script), held to its reader's limit: a regular
// file, read in one pass that stops one byte past the limit, so that a file
// that grows while it is read, or whose size says nothing (one of /proc), is
// held to it as a file of a stated size is. Anything but a regular file (a
// folder, a named pipe, a device, a link to one) is refused unread, without
// waiting on it.
//
//   const WholeFile profile = readWholeFile(path, 64 << 10);
//   if (!profile.bytes) std::fprintf(stderr, "%s: %s\n", path.c_str(), profile.error.c_str());

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace wce {

struct WholeFile {
  std::optional<std::string> bytes;
  // Why there are none: "a folder", "not a regular file", "more than N
  // bytes" (N the limit) or the system's reason.
  std::string error;
};

WholeFile readWholeFile(const std::filesystem::path& path, std::size_t limit);

// Why the entry at path is no file that opens for reading, in readWholeFile's
// words; empty when it is one.
std::string whyNotOpened(const std::filesystem::path& path);

// Opens path with the open flags and mode, without waiting on it, and keeps
// the descriptor only when it is a regular file; it then blocks as a file
// does. -1 otherwise.
int openRegularFile(const std::filesystem::path& path, int flags, mode_t mode);

// Up to count bytes from the descriptor, fewer only at its end; none on a
// failed read.
std::optional<std::size_t> readUpTo(int descriptor, void* buffer, std::size_t count);

}  // namespace wce
