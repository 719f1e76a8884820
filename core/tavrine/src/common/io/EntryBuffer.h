#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/DbyteArray.ptr.h"

namespace qel::io {

// The bytes of one archive entry as they are decoded. The array starts at
// 1 MB at most and doubles as data arrive, never beyond the size the entry
// claims: a claim its data do not back costs no more than the data.
//
//   EntryBuffer out(size);
//   while (!out.full()) { size_t n = decode(out.end(), out.room()); out.advance(n); }
//   return out.take();
class EntryBuffer {
public:
  explicit EntryBuffer(int32_t size);

  // Where the next bytes go.
  uint8_t* end();
  // How many bytes fit at end(), growing the array when it is full; 0 once
  // the claimed size is reached.
  size_t room();
  void advance(size_t count);
  bool full() const { return filled_ == size_; }
  // The array; exactly the claimed size once full.
  qel::lang::DbyteArrayPtr take() { return data_; }

private:
  int32_t size_;
  int32_t filled_ = 0;
  qel::lang::DbyteArrayPtr data_;
};

}  // namespace qel::io
