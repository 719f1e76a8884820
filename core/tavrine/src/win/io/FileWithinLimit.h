#pragma once

#include <cstdint>

#include "io/DInputStream.ptr.h"
#include "lang/DString.ptr.h"

namespace qel::io {

// Opens the file beside the program at path as DFileInputStream does, for a
// reader that takes at most limit bytes of it (each reader names its own
// limit beside it). A file that holds more is passed over as one that cannot
// be read: a line on standard error names the file that was found and the
// limit, and 0x06000000 is thrown saying so. Throws as DFileInputStream
// does otherwise.
//
//   DInputStreamPtr in = openFileWithinLimit(u"engine.ini", 64 << 10);
DInputStreamPtr openFileWithinLimit(const qel::lang::DStringPtr& path, int64_t limit);

}  // namespace qel::io
