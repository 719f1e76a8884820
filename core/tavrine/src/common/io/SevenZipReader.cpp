/*
 * Reads 7z archives through libarchive, which pulls its input from a DInputStream through the read
 * and seek callbacks that the constructor registers with this object as their data. The
 * constructor rewinds the source and records its size, which seekTo uses to resolve SEEK_END and
 * to bound every target. next moves to the following entry and fills header_, and readData then
 * reads that entry into exactly the size asked for. Source failures become ARCHIVE_FATAL inside
 * the callbacks so that no exception crosses libarchive's C frames.
 */
#include "io/SevenZipReader.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cstdio>

#include "io/EntryBuffer.h"
#include "io/Utf8ThreadLocale.h"
#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "lang/DbyteArray.h"

namespace qel::io {

using qel::lang::DbyteArrayPtr;
using qel::lang::DExceptionBase;
using qel::lang::DStringPtr;
namespace ExceptionCode = qel::lang::ExceptionCode;

struct SevenZipReader::Callbacks {
  // Hands libarchive buffer_ and the count readBlock put in it; a count of 0 tells libarchive the
  // source has ended.
  static la_ssize_t read(struct archive* a, void* self, const void** buffer) {
    auto* reader = static_cast<SevenZipReader*>(self);
    *buffer = reader->buffer_.get();
    try {
      return reader->readBlock();
    } catch (...) {
      // EIO lets readData tell a source failure ("cannot be read") from damaged data.
      archive_set_error(a, EIO, "read failed");
      return ARCHIVE_FATAL;
    }
  }

  static la_int64_t seek(struct archive* a, void* self, la_int64_t offset, int whence) {
    try {
      return static_cast<SevenZipReader*>(self)->seekTo(offset, whence);
    } catch (...) {
      archive_set_error(a, EIO, "seek failed");
      return ARCHIVE_FATAL;
    }
  }
};

SevenZipReader::SevenZipReader(DInputStream& source)
    : source_(source), buffer_(new uint8_t[BufferSize]), archive_(archive_read_new()) {
  if (!archive_) throw DExceptionBase(ExceptionCode::IO, u"7z archive: reader not available");
  source_.reset();
  // The source was just rewound, so this is the whole size; a negative answer counts as 0.
  sourceSize_ = std::max(source_.available(), 0);
  archive_read_support_format_7zip(archive_);
  archive_read_set_read_callback(archive_, &Callbacks::read);
  archive_read_set_seek_callback(archive_, &Callbacks::seek);
  archive_read_set_callback_data(archive_, this);
  // Held through open1, as in next().
  Utf8ThreadLocale utf8;
  if (archive_read_open1(archive_) != ARCHIVE_OK) {
    // The destructor does not run when the constructor throws, so the handle is freed here.
    archive_read_free(archive_);
    throw DExceptionBase(ExceptionCode::IO, u"7z archive: not readable");
  }
}

SevenZipReader::~SevenZipReader() { archive_read_free(archive_); }

int32_t SevenZipReader::readBlock() {
  int32_t count = source_.readRaw(buffer_.get(), BufferSize);
  return std::max(count, 0);
}

// Example with sourceSize_ 1000: seekTo(-10, SEEK_END) rewinds, skips 990 bytes and answers 990. A
// target below 0 or past 1000 throws, and the callback turns that into ARCHIVE_FATAL.
int64_t SevenZipReader::seekTo(int64_t offset, int whence) {
  int64_t position = offset;
  if (whence == SEEK_CUR) position += source_.getPosition();
  if (whence == SEEK_END) position += sourceSize_;
  if (position < 0 || position > sourceSize_) throw DExceptionBase(ExceptionCode::IO);
  source_.reset();
  if (source_.skip(position) != position) throw DExceptionBase(ExceptionCode::IO);
  return position;
}

void SevenZipReader::fail(const char16_t* what, const DStringPtr& name) {
  throw DExceptionBase(ExceptionCode::IO, u"7z entry %s: %s", name, what);
}

bool SevenZipReader::next() {
  struct archive_entry* entry = nullptr;
  // Names are converted from the archive's UTF-16 through the thread's locale.
  Utf8ThreadLocale utf8;
  int result = archive_read_next_header(archive_, &entry);
  if (result == ARCHIVE_EOF) return false;
  if (result != ARCHIVE_OK && result != ARCHIVE_WARN)
    throw DExceptionBase(ExceptionCode::IO, u"7z archive: damaged header");
  header_.index += 1;
  const char* name = archive_entry_pathname_utf8(entry);
  header_.name = name ? name : "";
  // -1 when the header gives no size.
  header_.size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
  header_.directory = archive_entry_filetype(entry) == AE_IFDIR;
  return true;
}

DbyteArrayPtr SevenZipReader::readData(int32_t size, const DStringPtr& name) {
  EntryBuffer data(size);
  while (true) {
    // Once the entry is complete, one more read must find its end (and
    // reports a bad CRC).
    uint8_t probe = 0;
    size_t room = data.room();
    la_ssize_t count =
        data.full() ? archive_read_data(archive_, &probe, 1) : archive_read_data(archive_, data.end(), room);
    // Example with size 4: a 6-byte entry fills 4 bytes, then the probe gets 1 byte and fails
    // "longer". A 3-byte entry reads 3 bytes, then gets 0 and fails "shorter" below.
    if (count < 0) fail(archive_errno(archive_) == EIO ? u"cannot be read" : u"damaged data or bad CRC", name);
    if (count == 0) break;
    if (data.full()) fail(u"longer than its header says", name);
    data.advance(static_cast<size_t>(count));
  }
  if (!data.full()) fail(u"shorter than its header says", name);
  return data.take();
}

}  // namespace qel::io
