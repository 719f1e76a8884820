/*
 * Reads a file beside the program through a wce::FileReader held in an optional. close empties the
 * optional, and every operation except reset goes through file(), which throws "closed" from then
 * on. Sizes and positions come from seeks, and size moves the file position and then restores it.
 * Host failures throw IO with errno's text converted to UTF-16.
 */
#include "io/DFileInputStream.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "io/FilePath.h"
#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "lang/DbyteArray.h"
#include "lang/TextCodec.h"
#include "platform/files/ProgramPath.h"

namespace qel::io {

using qel::lang::DbyteArrayPtr;
using qel::lang::DExceptionBase;
using qel::lang::DStringPtr;
using qel::lang::throwException;
using wce::File;
using wce::FileReader;
namespace ExceptionCode = qel::lang::ExceptionCode;

namespace {

// The host's reason for the file operation that just failed.
[[noreturn]] void throwHostFailure() {
  // Captured first, before later calls can change errno.
  const int error = errno;
  // The host set no reason, so a generic one is given.
  if (error == 0) throw DExceptionBase(ExceptionCode::IO, u"cannot be read");
  throw DExceptionBase(ExceptionCode::IO, u"%s", std::u16string_view(qel::lang::fromMultiByte(std::strerror(error))));
}

int64_t checked(std::optional<int64_t> position) {
  if (!position) throwHostFailure();
  return *position;
}

}  // namespace

DFileInputStream::DFileInputStream(const DStringPtr& path) : name_(programFilePath(path)) {
  // When no file opens, whyNotReadable supplies the reason used in the message.
  std::optional<File> file = wce::openProgramFile(name_->view());
  if (!file) {
    const std::u16string why = qel::lang::fromMultiByte(wce::whyNotReadable(name_->view()));
    throw DExceptionBase(ExceptionCode::IO, u"%s", std::u16string_view(why));
  }
  file_.emplace(std::move(*file));
}

FileReader& DFileInputStream::file() {
  if (!file_) throw DExceptionBase(ExceptionCode::IO, u"closed");
  return *file_;
}

int64_t DFileInputStream::size() {
  FileReader& f = file();
  // Example: at position 10 in a 100-byte file this seeks to 10, then to the end (100), then back
  // to 10, and answers 100.
  const int64_t position = checked(f.seek(0, File::Origin::current));
  const int64_t end = checked(f.seek(0, File::Origin::end));
  checked(f.seek(position, File::Origin::begin));
  return end;
}

int32_t DFileInputStream::available() {
  const int64_t count = size() - getPosition();
  // Example: 3 GiB left to read fails here instead of wrapping to a negative count.
  if (!std::in_range<int32_t>(count)) throw DExceptionBase(ExceptionCode::IO, u"more than 2 GiB to read");
  return static_cast<int32_t>(count);
}

int32_t DFileInputStream::readRaw(uint8_t* buf, int32_t len) {
  if (!buf) throwException(ExceptionCode::NullPointer);
  if (len < 0) throwException(ExceptionCode::IndexOutOfBounds);
  std::optional<size_t> count = file().read(buf, static_cast<size_t>(len));
  if (!count) throwHostFailure();
  return static_cast<int32_t>(*count);
}

int32_t DFileInputStream::read(const DbyteArrayPtr& b, int32_t off, int32_t len) {
  if (!b) throwException(ExceptionCode::NullPointer);
  // This test comes before the sign checks, so an off past the array throws IO even when len is
  // negative.
  if (off > b->length() || len == 0) throwException(ExceptionCode::IO);
  if (off < 0 || len < 0 || int64_t{off} + len > b->length()) throwException(ExceptionCode::IndexOutOfBounds);
  std::optional<size_t> count = file().read(b->data() + off, static_cast<size_t>(len));
  if (!count) throwHostFailure();
  // Unlike readRaw, the end of the file answers -1 here.
  return *count == 0 ? -1 : static_cast<int32_t>(*count);
}

int32_t DFileInputStream::read(const DbyteArrayPtr& b) {
  if (!b) throwException(ExceptionCode::NullPointer);
  return read(b, 0, b->length());
}

int32_t DFileInputStream::read() {
  uint8_t byte = 0;
  std::optional<size_t> count = file().read(&byte, 1);
  if (!count) throwHostFailure();
  if (*count == 0) throwException(ExceptionCode::EndOfFile);
  return byte;
}

void DFileInputStream::close() { file_.reset(); }

void DFileInputStream::reset() {
  // The seek's result is ignored, and a closed stream is left as it is.
  if (file_) file_->seek(0, File::Origin::begin);
}

int64_t DFileInputStream::skip(int64_t n) {
  FileReader& f = file();
  int64_t before = checked(f.seek(0, File::Origin::current));
  // Only the low 32 bits are used, read as signed. Example: n = 0x100000005 moves by 5, and n =
  // 0xFFFFFFFF moves back by 1. The answer is the distance the seeks report.
  int64_t after = checked(f.seek(static_cast<int32_t>(static_cast<uint32_t>(n)), File::Origin::current));
  return after - before;
}

int64_t DFileInputStream::getPosition() { return checked(file().seek(0, File::Origin::current)); }

DStringPtr DFileInputStream::getName() { return name_; }

}  // namespace qel::io
