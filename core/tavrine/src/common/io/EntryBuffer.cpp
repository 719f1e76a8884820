/*
 * Grows one entry's byte array by doubling from a capped start, so memory tracks the bytes
 * actually decoded rather than the size the entry claims; callers ask room() before each write and
 * advance() after it.
 */
#include "io/EntryBuffer.h"

#include <algorithm>
#include <cstring>

#include "lang/DbyteArray.h"

namespace qel::io {

using qel::lang::DbyteArray;
using qel::lang::DbyteArrayPtr;

namespace {

constexpr int32_t InitialCapacity = 1 << 20;

}  // namespace

EntryBuffer::EntryBuffer(int32_t size) : size_(size), data_(new DbyteArray(std::min(size, InitialCapacity))) {}

uint8_t* EntryBuffer::end() { return reinterpret_cast<uint8_t*>(data_->data()) + filled_; }

size_t EntryBuffer::room() {
  if (filled_ == data_->length() && filled_ < size_) {
    // Growth happens only once every allocated byte is filled, and min clamps the last step to the
    // claim: a 3 MB claim grows from 1 MB to 2 MB, then to 3 MB.
    DbyteArrayPtr larger = new DbyteArray(static_cast<int32_t>(std::min<int64_t>(int64_t{filled_} * 2, size_)));
    std::memcpy(larger->data(), data_->data(), static_cast<size_t>(filled_));
    data_ = larger;
  }
  return static_cast<size_t>(data_->length() - filled_);
}

void EntryBuffer::advance(size_t count) { filled_ += static_cast<int32_t>(count); }

}  // namespace qel::io
