/*
 * Inflates the raw deflate data of one zip entry into exactly its declared uncompressed size.
 * Input arrives in reads of at most ChunkSize bytes into one reused array, each read only after
 * zlib has used up the previous one. RawInflateStream owns the zlib state, so inflateEnd runs on
 * every exit, thrown ones included. Corrupt data, data that end early and a size other than the
 * declared one all throw IO naming the entry.
 */
#include "io/ZipInflater.h"

#include <algorithm>
#include <zlib.h>

#include "io/EntryBuffer.h"
#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "lang/DbyteArray.h"

namespace qel::io {

using qel::lang::DbyteArray;
using qel::lang::DbyteArrayPtr;
using qel::lang::DExceptionBase;
using qel::lang::DStringPtr;
namespace ExceptionCode = qel::lang::ExceptionCode;

namespace {

constexpr int32_t ChunkSize = 1024;

// A raw-deflate zlib stream, ended when it goes.
class RawInflateStream {
public:
  explicit RawInflateStream(const DStringPtr& name) {
    // A negative window size selects raw deflate, with no zlib header or trailer.
    if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK)
      throw DExceptionBase(ExceptionCode::IO, u"zip entry %s: inflater not available", name);
  }
  ~RawInflateStream() { inflateEnd(&stream_); }
  RawInflateStream(const RawInflateStream&) = delete;
  RawInflateStream& operator=(const RawInflateStream&) = delete;

  z_stream* operator->() { return &stream_; }
  z_stream* get() { return &stream_; }

private:
  z_stream stream_{};
};

[[noreturn]] void damaged(const DStringPtr& name) {
  throw DExceptionBase(ExceptionCode::IO, u"zip entry %s: damaged deflate data", name);
}

[[noreturn]] void wrongSize(const DStringPtr& name) {
  throw DExceptionBase(ExceptionCode::IO, u"zip entry %s: size differs from its header", name);
}

}  // namespace

DbyteArrayPtr ZipInflater::inflate(DDataInputStream& in, int64_t compressedSize, int32_t uncompressedSize,
                                   const DStringPtr& name) {
  // Checked before any allocation. Example: 10 compressed bytes declaring 20000 exceed 10 × 1032 =
  // 10320 and fail as damaged.
  if (uncompressedSize > compressedSize * MaxRatio) damaged(name);
  EntryBuffer output(uncompressedSize);
  // Smaller than ChunkSize for small entries, so a 10-byte entry gets a 10-byte array.
  DbyteArrayPtr chunk = new DbyteArray(static_cast<int32_t>(std::min<int64_t>(compressedSize, ChunkSize)));
  RawInflateStream stream(name);
  int64_t consumed = 0;
  while (true) {
    if (stream->avail_in == 0 && consumed < compressedSize) {
      int32_t length = static_cast<int32_t>(std::min<int64_t>(chunk->length(), compressedSize - consumed));
      try {
        in.readFully(chunk, 0, length);
      } catch (DExceptionBase& e) {
        // EndOfFile (0x06000002) lies within the IO class under the bit-set rule.
        e.rethrowUnless(ExceptionCode::IO);
        throw DExceptionBase(ExceptionCode::IO, u"zip entry %s: data end early", name);
      }
      consumed += length;
      stream->next_in = reinterpret_cast<Bytef*>(chunk->data());
      stream->avail_in = static_cast<uInt>(length);
    }
    // Offering only the remaining room keeps zlib from writing past uncompressedSize.
    stream->avail_out = static_cast<uInt>(output.room());
    Bytef* start = output.end();
    stream->next_out = start;
    int result = ::inflate(stream.get(), Z_SYNC_FLUSH);
    output.advance(static_cast<size_t>(stream->next_out - start));
    if (result == Z_STREAM_END) break;
    // Z_OK always means progress; anything else means this stream cannot
    // reach its end with the input and output it has.
    if (result == Z_BUF_ERROR && output.full()) wrongSize(name);
    if (result != Z_OK) damaged(name);
  }
  // The stream ended before filling the declared size.
  if (!output.full()) wrongSize(name);
  return output.take();
}

}  // namespace qel::io
