#pragma once

#include <cstdint>

#include "io/DInputStream.ptr.h"
#include "lang/DString.ptr.h"

namespace qel::io {

// The file beside the program at path, found as DFileInputStream finds it,
// read whole (wce::readWholeFile) for a reader that takes at most limit bytes
// of it (each reader names its own limit beside it), as a stream over its
// bytes. A file that holds more, or one that is there but cannot be read (a
// folder, a named pipe, a device), is passed over: a line on standard error
// names what was found and why, and 0x06000000 is thrown saying why. Nothing
// there throws 0x06000000 without a line, as DFileInputStream does.
//
//   DInputStreamPtr in = openFileWithinLimit(u"engine.ini", 64 << 10);
DInputStreamPtr openFileWithinLimit(const qel::lang::DStringPtr& path, int64_t limit);

}  // namespace qel::io
