/*
 * Holds the process-wide current archive and what every archive format shares: the static calls
 * that forward to the current archive, the refusal of oversized entries, and the choice between 7z
 * and zip when an archive is made from a stream. The current archive lives in a function-local
 * static, which setCurrent overwrites and close sets to null.
 */
#include "io/DArchive.h"

#include <optional>
#include <string>
#include <utility>

#include "io/D7zArchive.h"
#include "io/DInputStream.h"
#include "io/DZipArchive.h"
#include "io/SevenZipLayout.h"
#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "lang/TextCodec.h"

namespace qel::io {

using qel::lang::DExceptionBase;
using qel::lang::DStringPtr;
using qel::lang::throwException;
namespace ExceptionCode = qel::lang::ExceptionCode;

namespace {

DArchivePtr& current() {
  static DArchivePtr archive;
  return archive;
}

DArchive& requireCurrent() {
  DArchive* archive = current().get();
  // Calls on the current archive throw IO here rather than work through a null pointer.
  if (!archive) throw DExceptionBase(ExceptionCode::IO, u"no archive is open");
  return *archive;
}

}  // namespace

DStringPtr DArchive::getName() { return name_; }

void DArchive::refuseEntrySize(const char16_t* format, std::u16string_view name, uint64_t size) {
  throw DExceptionBase(ExceptionCode::IO,
                       u"%s entry %s: claims %s bytes, more than an entry may hold",
                       format,
                       name,
                       qel::lang::widenLatin1(std::to_string(size)));
}

void DArchive::setCurrent(DArchivePtr a) { current() = std::move(a); }

DArchivePtr DArchive::getCurrent() { return current(); }

void DArchive::close() { setCurrent(nullptr); }

DInputStreamPtr DArchive::openCurrentEntryStream(DStringPtr name) {
  DArchivePtr archive = &requireCurrent();
  return archive->openEntryStream(std::move(name));
}

int32_t DArchive::lookupCurrentEntry(DStringPtr name) {
  DArchivePtr archive = &requireCurrent();
  return archive->lookupEntry(std::move(name));
}

DArchivePtr DArchive::createFromStream(DInputStreamPtr source, DStringPtr password) {
  if (!source) throwException(ExceptionCode::NullPointer);
  std::optional<DExceptionBase> sevenZipFailure;
  try {
    DArchivePtr archive = new D7zArchive();
    archive->open(source, password);
    return archive;
  } catch (DExceptionBase& e) {
    // The 7z failure is kept so that it can be thrown later if the stream turns out to begin with
    // the 7z signature.
    sevenZipFailure = e;
  }
  // The 7z attempt has read from the stream, so it is rewound before the zip reader starts at its
  // beginning.
  source->reset();
  try {
    DArchivePtr archive = new DZipArchive();
    archive->open(source, password);
    return archive;
  } catch (DExceptionBase&) {
    // A file that is neither fails for the reason of the format it claims.
    if (SevenZipLayout::hasSignature(*source)) throw *sevenZipFailure;
    throw;
  }
}

}  // namespace qel::io
