/*
 * Wraps a POSIX descriptor in a move-only owner that closes it on destruction or reassignment.
 * Every open goes through openRegular. Failures come back as nullopt or false rather than as
 * errors, and readAt and writeAll retry calls cut short by signals. The build stops unless file
 * offsets are 64-bit.
 */
#include "platform/files/File.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/files/FileOffset.h"
#include "platform/system/WholeFile.h"

#if !defined(_FILE_OFFSET_BITS) || _FILE_OFFSET_BITS != 64
#error "File needs 64-bit file positions: build with _FILE_OFFSET_BITS=64"
#endif

namespace wce {

std::optional<File> File::openRegular(const std::filesystem::path& path, int flags) {
  // The 0666 mode matters only when O_CREAT makes a new file, and the process umask still trims
  // it.
  const int descriptor = openRegularFile(path, flags, 0666);
  if (descriptor < 0) return std::nullopt;
  return File(descriptor);
}

std::optional<File> File::openForReading(const std::filesystem::path& path) { return openRegular(path, O_RDONLY); }

// Emptied only once it is known to be a regular file.
std::optional<File> File::createForWriting(const std::filesystem::path& path) {
  std::optional<File> file = openRegular(path, O_WRONLY | O_CREAT);
  // Truncating here rather than through O_TRUNC keeps a non-regular path untouched. On failure the
  // optional is dropped, and its destructor closes the descriptor.
  if (file && ::ftruncate(file->descriptor_, 0) != 0) return std::nullopt;
  return file;
}

std::optional<File> File::openForAppending(const std::filesystem::path& path) {
  return openRegular(path, O_WRONLY | O_CREAT | O_APPEND);
}

// Leaving -1 behind makes the source's destructor a no-op.
File::File(File&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

File& File::operator=(File&& other) noexcept {
  // Without this check, self-assignment would close the descriptor and then keep -1.
  if (this != &other) {
    close();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

File::~File() { close(); }

std::optional<std::size_t> File::read(void* buffer, std::size_t count) {
  if (!isOpen()) return std::nullopt;
  return readUpTo(descriptor_, buffer, count);
}

std::optional<std::size_t> File::readAt(void* buffer, std::size_t count, std::int64_t offset) {
  const std::optional<off_t> at = toFileOffset<off_t>(offset);
  if (!isOpen() || offset < 0 || !at) return std::nullopt;
  for (;;) {
    const ssize_t got = ::pread(descriptor_, buffer, count, *at);
    // A single pread, so a short count is returned as it is; 0 means at or past the end.
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return std::nullopt;
  }
}

std::optional<std::int64_t> File::size() const {
  struct stat info {};
  if (!isOpen() || ::fstat(descriptor_, &info) != 0) return std::nullopt;
  return static_cast<std::int64_t>(info.st_size);
}

bool File::writeAll(const void* data, std::size_t count) {
  if (!isOpen()) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ::write(descriptor_, bytes + done, count - done);
    // Short writes loop on the rest. Any error other than EINTR fails, possibly after part of the
    // data was written.
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

std::optional<std::int64_t> File::seek(std::int64_t distance, Origin origin) {
  const std::optional<off_t> move = toFileOffset<off_t>(distance);
  if (!isOpen() || !move) return std::nullopt;
  const int whence = origin == Origin::begin ? SEEK_SET : origin == Origin::current ? SEEK_CUR : SEEK_END;
  const off_t position = ::lseek(descriptor_, *move, whence);
  // lseek gives -1 on failure and leaves the position as it was.
  if (position < 0) return std::nullopt;
  return static_cast<std::int64_t>(position);
}

bool File::flush() { return isOpen() && ::fsync(descriptor_) == 0; }

void File::close() {
  // The descriptor is set to -1 before close runs, so it is never closed twice.
  if (isOpen()) ::close(std::exchange(descriptor_, -1));
}

}  // namespace wce
