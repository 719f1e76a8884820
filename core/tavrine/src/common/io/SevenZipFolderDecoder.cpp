/*
 * Decodes one 7z folder's packed bytes into exactly the number of output bytes the caller expects,
 * for stored, LZMA and LZMA2 folders. decode() refuses any other method, then a PackedInput
 * positions the source at the folder's packed offset and hands out chunks bounded by the packed
 * size. copy() or decodeLzma() pours those chunks into an EntryBuffer until it is full. Every
 * shortfall, damaged stream or bad coder property throws an IO exception that names the entry.
 */
#include "io/SevenZipFolderDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <lzma.h>
#include <memory>

#include "io/EntryBuffer.h"
#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "lang/DbyteArray.h"

namespace qel::io {

using qel::lang::DbyteArrayPtr;
using qel::lang::DExceptionBase;
using qel::lang::DStringPtr;
namespace ExceptionCode = qel::lang::ExceptionCode;

namespace {

// Packed input is read at most 64 KiB at a time, so the input buffer stays the same size whatever
// the packed size.
constexpr int32_t ChunkSize = 65536;

[[noreturn]] void fail(const char16_t* what, const DStringPtr& name) {
  throw DExceptionBase(ExceptionCode::IO, u"7z entry %s: %s", name, what);
}

// The packed bytes, read a chunk at a time.
class PackedInput {
public:
  PackedInput(DInputStream& source, const SevenZipFolderDecoder::Folder& folder, const DStringPtr& name)
      : source_(source), remaining_(folder.packSize), name_(name), chunk_(new uint8_t[ChunkSize]) {
    // The source is positioned from its start: reset(), then skip(). A negative offset or a skip
    // that falls short means the file ends before the data the header places there.
    source_.reset();
    if (folder.packOffset < 0 || source_.skip(folder.packOffset) != folder.packOffset) fail(u"data end early", name_);
  }

  // The next chunk, empty at the end of the packed data.
  std::pair<const uint8_t*, size_t> next() {
    // Never past the folder's packed size, so bytes of the next folder are never fed to the
    // decoder; a request of 0 marks the end.
    int32_t wanted = static_cast<int32_t>(std::min<int64_t>(remaining_, ChunkSize));
    if (wanted == 0) return {chunk_.get(), 0};
    int32_t count = source_.readRaw(chunk_.get(), wanted);
    // Zero or fewer bytes before packSize bytes have arrived means the archive is truncated.
    if (count <= 0) fail(u"data end early", name_);
    remaining_ -= count;
    return {chunk_.get(), static_cast<size_t>(count)};
  }

private:
  DInputStream& source_;
  int64_t remaining_;
  // Held by reference: a PackedInput must not outlive the name it was given.
  const DStringPtr& name_;
  std::unique_ptr<uint8_t[]> chunk_;
};

struct FilterOptions {
  // The second entry ends the filter list with LZMA_VLI_UNKNOWN, as lzma_raw_decoder expects.
  lzma_filter filters[2] = {{LZMA_VLI_UNKNOWN, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
  // Frees the options that lzma_properties_decode allocates; they stay null if that call never
  // succeeded, and free(nullptr) does nothing.
  ~FilterOptions() { std::free(filters[0].options); }
};

// The decoder never needs a dictionary larger than its output.
void setUpFilter(FilterOptions& options, const SevenZipFolderDecoder::Folder& folder, int32_t size,
                 const DStringPtr& name) {
  options.filters[0].id = folder.method == SevenZipFolderDecoder::Method::Lzma ? LZMA_FILTER_LZMA1 : LZMA_FILTER_LZMA2;
  if (lzma_properties_decode(&options.filters[0], nullptr, folder.properties.data(), folder.properties.size()) !=
      LZMA_OK)
    fail(u"bad coder properties", name);
  auto* lzma = static_cast<lzma_options_lzma*>(options.filters[0].options);
  // A 10 000-byte entry whose properties ask for a 64 MiB dictionary is decoded with a 10 000-byte
  // one; a 100-byte entry gets LZMA_DICT_SIZE_MIN, the smallest the library takes.
  lzma->dict_size = std::min(lzma->dict_size, std::max<uint32_t>(static_cast<uint32_t>(size), LZMA_DICT_SIZE_MIN));
}

DbyteArrayPtr decodeLzma(PackedInput& in, const SevenZipFolderDecoder::Folder& folder, int32_t size,
                         const DStringPtr& name) {
  FilterOptions options;
  setUpFilter(options, folder, size, name);
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_raw_decoder(&stream, options.filters) != LZMA_OK) fail(u"decoder not available", name);
  // lzma_end runs on every way out, including the throws in the loop below.
  std::unique_ptr<lzma_stream, void (*)(lzma_stream*)> owner(&stream, lzma_end);
  EntryBuffer out(size);
  while (!out.full()) {
    // Input is fetched only once the decoder has used up the previous chunk; no input left before
    // the output is full means truncation.
    if (stream.avail_in == 0) {
      auto [bytes, count] = in.next();
      if (count == 0) fail(u"data end early", name);
      stream.next_in = bytes;
      stream.avail_in = count;
    }
    // Output is limited to what EntryBuffer has allocated, and the loop stops once it is full, so
    // nothing beyond the claimed size is ever written.
    stream.avail_out = out.room();
    uint8_t* start = out.end();
    stream.next_out = start;
    lzma_ret result = lzma_code(&stream, LZMA_RUN);
    out.advance(static_cast<size_t>(stream.next_out - start));
    // A stream that ends early is refused, so an entry never comes back shorter than its listed
    // size.
    if (result == LZMA_STREAM_END && !out.full()) fail(u"shorter than its header says", name);
    // Any other result, such as a data or buffer error, counts as damaged data.
    if (result != LZMA_OK && result != LZMA_STREAM_END) fail(u"damaged data", name);
  }
  return out.take();
}

DbyteArrayPtr copy(PackedInput& in, int32_t size, const DStringPtr& name) {
  EntryBuffer out(size);
  while (!out.full()) {
    auto [bytes, count] = in.next();
    if (count == 0) fail(u"data end early", name);
    // One chunk may span several growths of the buffer, so it is copied in pieces; because decode
    // checks that packSize equals size, the chunks never hold more than the buffer still lacks.
    while (count > 0) {
      size_t used = std::min(count, out.room());
      std::memcpy(out.end(), bytes, used);
      out.advance(used);
      bytes += used;
      count -= used;
    }
  }
  return out.take();
}

}  // namespace

DbyteArrayPtr SevenZipFolderDecoder::decode(DInputStream& source, const Folder& folder, int32_t size,
                                            const DStringPtr& name) {
  if (folder.method == Method::Other) fail(u"coder not supported", name);
  // For stored data the packed and unpacked sizes must agree, which also keeps copy() from being
  // handed more bytes than it can place.
  if (folder.method == Method::Copy && folder.packSize != size) fail(u"size differs from its header", name);
  PackedInput in(source, folder, name);
  return folder.method == Method::Copy ? copy(in, size, name) : decodeLzma(in, folder, size, name);
}

}  // namespace qel::io
