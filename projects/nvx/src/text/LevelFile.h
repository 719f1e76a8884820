#pragma once

#include "io/DDataInputStream.h"

namespace nvx {

// The level file "m": per level, in level order, a 16-bit length and that
// many bytes. Each record is handed out as a stream of its own bytes alone,
// so that no reading of it runs on into the record after it.
class LevelFile {
public:
  static constexpr const char16_t* name = u"m";

  // Opens the file; none when the game's data lacks it.
  LevelFile();
  ~LevelFile();
  LevelFile(const LevelFile&) = delete;
  LevelFile& operator=(const LevelFile&) = delete;

  // Record n (from 1), as nextRecord hands it out. Records outside the level
  // table are refused with the index exception, a missing file with the I/O
  // exception (0x06000000) and a file that ends before the record's length
  // with the end-of-file exception (0x06000002).
  static qel::io::DDataInputStreamPtr openRecord(int32_t n);

  bool exists() const { return in_ != nullptr; }
  // The next record, as much of its length as the file still holds; null
  // when the file ends before the record's length field.
  qel::io::DDataInputStreamPtr nextRecord();

private:
  qel::io::DDataInputStreamPtr in_;
};

}  // namespace nvx
