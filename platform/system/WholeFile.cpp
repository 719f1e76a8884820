/*
 * Reads a regular file whole, and refuses it when it is larger than the caller's limit.
 * openRegularFile opens without blocking and keeps only regular files, and Descriptor closes the
 * result on every return. readWholeFile then reads chunks of at most kChunk until a short read or
 * one byte past the limit. whyNotOpened explains a failed open afterwards by checking the path
 * again.
 */
#include "platform/system/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wce {
namespace {

// The most read at once: a small file costs one read, a large one no more
// memory than it holds.
constexpr std::size_t kChunk = 64 << 10;

// An open descriptor, closed with the object.
class Descriptor {
public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  bool open() const { return descriptor_ >= 0; }
  std::optional<std::size_t> read(char* buffer, std::size_t count) const {
    return readUpTo(descriptor_, buffer, count);
  }

private:
  int descriptor_;
};

}  // namespace

int openRegularFile(const std::filesystem::path& path, int flags, mode_t mode) {
  // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; it is cleared below once
  // the file is known to be regular.
  const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
  if (descriptor < 0) return -1;
  struct stat info {};
  const int status = ::fcntl(descriptor, F_GETFL);
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || status < 0 ||
      ::fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) != 0) {
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

std::optional<std::size_t> readUpTo(int descriptor, void* buffer, std::size_t count) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::read(descriptor, bytes + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

WholeFile readWholeFile(const std::filesystem::path& path, std::size_t limit) {
  const Descriptor file(openRegularFile(path, O_RDONLY, 0));
  if (!file.open()) return {std::nullopt, whyNotOpened(path)};
  std::string bytes;
  for (bool atEnd = false; !atEnd && bytes.size() <= limit;) {
    const std::size_t at = bytes.size();
    // Asking for at most limit + 1 bytes in all finds an oversized file without reading further.
    // Example: with limit 65536 and a 65537-byte file, the first read gets 65536, the second asks
    // for 1 and gets it, and the size check refuses the file.
    const std::size_t wanted = std::min(kChunk, limit + 1 - at);
    bytes.resize(at + wanted);
    const std::optional<std::size_t> got = file.read(bytes.data() + at, wanted);
    if (!got) return {std::nullopt, std::strerror(errno)};
    bytes.resize(at + *got);
    // A read shorter than asked means end of file, since readUpTo stops early only there.
    atEnd = *got < wanted;
  }
  if (bytes.size() > limit) return {std::nullopt, "more than " + std::to_string(limit) + " bytes"};
  return {std::move(bytes), {}};
}

std::string whyNotOpened(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file.open()) return std::strerror(errno);
  return {};
}

}  // namespace wce
