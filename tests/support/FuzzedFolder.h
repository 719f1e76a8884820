#pragma once
// A folder tree written from a fuzzer's bytes, for the readers of the user
// folder: a run of entries, each
//
//   kind (1 byte), path length (1 byte), path, data length (2 bytes, big-endian), data
//
// kind & 3: 0 a folder, 1 a file holding the data, 2 a symbolic link to the
// data read as a path, 3 a named pipe. Paths are relative and '/'-separated;
// empty, "." and ".." parts are left out, so that nothing lands or points
// outside the tree. Folders on a path are made as needed; an entry takes the
// place of one of the same path but a folder; an entry that cannot be made
// (its name too long, a file on its path) is left out.
// tests/projects/nvx/fuzz/make_seeds.py writes folders the same way.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace nvtest {

// The parts of a path that stay inside the tree.
inline std::filesystem::path treePath(std::string_view text) {
  std::filesystem::path path;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('/', start), text.size());
    const std::string_view part = text.substr(start, end - start);
    if (!part.empty() && part != "." && part != ".." && part.find('\0') == std::string_view::npos) path /= part;
    start = end + 1;
  }
  return path;
}

inline void layFolder(const std::filesystem::path& root, const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  while (at + 2 <= size) {
    const int kind = data[at] & 3;
    const std::size_t pathLength = data[at + 1];
    at += 2;
    if (at + pathLength + 2 > size) return;
    const std::filesystem::path relative = treePath({reinterpret_cast<const char*>(data + at), pathLength});
    at += pathLength;
    const std::size_t dataLength = std::min<std::size_t>(size - at - 2, data[at] << 8 | data[at + 1]);
    const std::string_view content(reinterpret_cast<const char*>(data + at + 2), dataLength);
    at += 2 + dataLength;
    if (relative.empty()) continue;
    const std::filesystem::path path = root / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // A named pipe already there would hold the file's writer.
    if (kind != 0) std::filesystem::remove(path, error);
    switch (kind) {
      case 0: std::filesystem::create_directory(path, error); break;
      case 1:
        std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
        break;
      case 2: std::filesystem::create_symlink(treePath(content), path, error); break;
      default: ::mkfifo(path.c_str(), 0600); break;
    }
  }
}

// Empties the tree's root for the next input.
inline void clearFolder(const std::filesystem::path& root) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root, error)) std::filesystem::remove_all(entry, error);
}

}  // namespace nvtest
