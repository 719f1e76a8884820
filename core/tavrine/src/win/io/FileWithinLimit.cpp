#include "io/FileWithinLimit.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "io/DFileInputStream.h"
#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "lang/TextCodec.h"
#include "platform/files/ProgramPath.h"

namespace qel::io {

using qel::lang::DExceptionBase;
namespace ExceptionCode = qel::lang::ExceptionCode;

DInputStreamPtr openFileWithinLimit(const qel::lang::DStringPtr& path, int64_t limit) {
  DFileInputStreamPtr file = new DFileInputStream(path);
  const int64_t size = file->size();
  if (size <= limit) return file;
  file->close();
  const std::u16string_view name = file->getName()->view();
  const std::optional<std::filesystem::path> found = wce::locateForReading(name);
  std::fprintf(stderr,
               "nightvault: %s: %lld bytes, more than the %lld it may hold; passed over\n",
               found ? found->c_str() : qel::lang::toMultiByte(name).c_str(),
               static_cast<long long>(size),
               static_cast<long long>(limit));
  throw DExceptionBase(ExceptionCode::IO, u"more than %d bytes", limit);
}

}  // namespace qel::io
