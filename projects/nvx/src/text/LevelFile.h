#pragma once

#include <cstdint>
#include <optional>

#include "io/DDataInputStream.h"
#include "lang/DbyteArray.h"

namespace nvx {

// The level file "m": per level, in level order, a 16-bit length and that
// many bytes. Each record is handed out as its own bytes alone, so that no
// reading of it runs on into the record after it.
class LevelFile {
public:
  static constexpr const char16_t* name = u"m";

  // A record as the file holds it: the length its field says, and as many
  // of those bytes as the file still holds.
  struct Record {
    int32_t length = 0;
    qel::lang::DbyteArrayPtr bytes;

    // A stream of the bytes held.
    qel::io::DDataInputStreamPtr stream() const;
    bool sameAs(const Record& other) const;
  };

  // Opens the file; none when the game's data lacks it.
  LevelFile();
  ~LevelFile();
  LevelFile(const LevelFile&) = delete;
  LevelFile& operator=(const LevelFile&) = delete;

  // Record n (from 1), as nextRecord hands it out: its length and as many
  // of its bytes as the file holds. Records outside the level table are
  // refused with the index exception, a missing file with the I/O exception
  // (0x06000000) and a file that ends before the record's length field
  // with the end-of-file exception (0x06000002).
  static Record openRecord(int32_t n);

  bool exists() const { return in_ != nullptr; }
  // The next record; none when the file ends before the record's length
  // field.
  std::optional<Record> nextRecord();

private:
  qel::io::DDataInputStreamPtr in_;
};

}  // namespace nvx
