/*
 * Locates a program-relative file, reads all of it up to a byte limit, and returns a stream over a
 * copy of its bytes. A file that is not found or that fails to read throws IO with the reason
 * converted to UTF-16, and a failed read is first reported on standard error.
 */
#include "io/FileWithinLimit.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "io/DByteArrayInputStream.h"
#include "io/FilePath.h"
#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "lang/DbyteArray.h"
#include "lang/TextCodec.h"
#include "platform/files/ProgramPath.h"
#include "platform/system/WholeFile.h"

namespace qel::io {

using qel::lang::DExceptionBase;
namespace ExceptionCode = qel::lang::ExceptionCode;

namespace {

[[noreturn]] void throwUnread(const std::string& why) {
  const std::u16string reason = qel::lang::fromMultiByte(why);
  throw DExceptionBase(ExceptionCode::IO, u"%s", std::u16string_view(reason));
}

}  // namespace

DInputStreamPtr openFileWithinLimit(const qel::lang::DStringPtr& path, int64_t limit) {
  const qel::lang::DStringPtr filePath = programFilePath(path);
  const std::u16string_view name = filePath->view();
  // When nothing is found, whyNotReadable supplies the reason for the exception.
  const std::optional<std::filesystem::path> found = wce::locateForReading(name);
  if (!found) throwUnread(wce::whyNotReadable(name));
  // Reading is bounded by limit, so a larger file comes back with bytes empty and a reason in
  // error.
  const wce::WholeFile file = wce::readWholeFile(*found, static_cast<std::size_t>(limit));
  if (!file.bytes) {
    std::fprintf(stderr, "nightvault: %s: %s; passed over\n", found->c_str(), file.error.c_str());
    throwUnread(file.error);
  }
  qel::lang::DbyteArrayPtr bytes = new qel::lang::DbyteArray(static_cast<int32_t>(file.bytes->size()));
  // A zero-length DbyteArray holds no storage, so the copy is skipped for an empty file.
  if (!file.bytes->empty()) std::memcpy(bytes->data(), file.bytes->data(), file.bytes->size());
  return new DByteArrayInputStream(bytes);
}

}  // namespace qel::io
