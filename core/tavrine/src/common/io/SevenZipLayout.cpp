/*
 * Reads a 7z archive's start header and header to learn, for each file, the folder holding its
 * data, its offset and size in that folder's output, its CRC, name and whether it is a directory.
 * Parser::run checks the signature and the start header's CRC, reads the header and unpacks it
 * through SevenZipFolderDecoder while it is an encoded header, then reads the streams info and the
 * files list. Every helper reads through HeaderBytes, whose count() bounds declared counts by the
 * bytes left, so huge counts throw before memory is reserved. A shape the parser does not follow
 * throws Unfollowed, which read() turns into an empty layout.
 */
#include "io/SevenZipLayout.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <zlib.h>

#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "lang/DbyteArray.h"
#include "lang/TextCodec.h"

namespace qel::io {

using qel::lang::DExceptionBase;
namespace ExceptionCode = qel::lang::ExceptionCode;
using Method = SevenZipFolderDecoder::Method;

namespace {

// Property IDs of the 7z header. readFiles skips properties it does not name, by their size;
// elsewhere an unexpected ID throws Unfollowed.
enum Property : uint8_t {
  End = 0x00,
  Header = 0x01,
  ArchiveProperties = 0x02,
  AdditionalStreamsInfo = 0x03,
  MainStreamsInfo = 0x04,
  FilesInfo = 0x05,
  PackInfo = 0x06,
  UnpackInfo = 0x07,
  SubStreamsInfo = 0x08,
  Size = 0x09,
  Crc = 0x0A,
  FolderList = 0x0B,
  CodersUnpackSize = 0x0C,
  NumUnpackStream = 0x0D,
  EmptyStream = 0x0E,
  EmptyFile = 0x0F,
  Name = 0x11,
  WinAttributes = 0x15,
  EncodedHeader = 0x17,
};

constexpr uint8_t Signature[6] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};
// The start header is 32 bytes: signature, two bytes that are not read, the CRC of bytes 12 to 31,
// then the header's offset (counted from byte 32), its size and its CRC.
constexpr int64_t SignatureHeaderSize = 32;
// A packed header may expand this much and this far beyond its packed size.
constexpr int64_t PackedHeaderRatio = 1024;
// A packed size of 100 allows at most 100 * 1024 + 65536 = 167936 unpacked bytes.
constexpr int64_t PackedHeaderSlack = 1 << 16;
// Headers packed more often than this are Unfollowed, which bounds how many times run() decodes.
constexpr int MaxHeaderPackings = 4;

// A header shape left to libarchive: not followed here, never refused here.
struct Unfollowed {};

// Unlike Unfollowed, this escapes read() as an IO exception.
[[noreturn]] void tooManyItems() {
  throw DExceptionBase(ExceptionCode::IO, u"7z archive: header declares more items than it holds");
}

// libarchive parses a header before it checks its CRCs, so a damaged header
// is refused here, before it can claim memory there.
[[noreturn]] void damagedHeader() { throw DExceptionBase(ExceptionCode::IO, u"7z archive: damaged header"); }

// zlib's CRC-32, started from its initial value; the same CRC the 7z format stores.
uint32_t crcOf(const uint8_t* data, size_t size) {
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

// Bytes 78 56 34 12 with bytes = 4 give 0x12345678.
uint64_t littleEndian(const uint8_t* p, int bytes) {
  uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// Each call starts again from the stream's beginning. A short skip or read is Unfollowed rather
// than an error, so a truncated file gives an empty layout. The caller must pass a non-negative
// size.
std::vector<uint8_t> readRange(DInputStream& source, int64_t offset, int64_t size) {
  source.reset();
  if (source.skip(offset) != offset) throw Unfollowed{};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  int64_t filled = 0;
  while (filled < size) {
    int32_t count =
        source.readRaw(bytes.data() + filled, static_cast<int32_t>(std::min<int64_t>(size - filled, 1 << 20)));
    if (count <= 0) throw Unfollowed{};
    filled += count;
  }
  return bytes;
}

// A cursor over header bytes.
class HeaderBytes {
public:
  explicit HeaderBytes(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  size_t remaining() const { return bytes_.size() - at_; }
  uint8_t byte() {
    // Reading past the header's end is Unfollowed, not an error.
    if (at_ >= bytes_.size()) throw Unfollowed{};
    return bytes_[at_++];
  }
  const uint8_t* take(uint64_t count) {
    // The 64-bit count is compared before it is narrowed, so a huge length cannot wrap the
    // position.
    if (count > remaining()) throw Unfollowed{};
    const uint8_t* start = bytes_.data() + at_;
    at_ += static_cast<size_t>(count);
    return start;
  }
  // The format's variable-length number: the leading one bits of the first
  // byte count the bytes that follow, low byte first.
  uint64_t number() {
    uint8_t first = byte();
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
      uint8_t mask = static_cast<uint8_t>(0x80 >> i);
      // A first byte of 0x7F returns 0x7F. For 0x81 followed by 0x02, bit 0x80 pulls in 0x02; bit
      // 0x40 is clear, so the result is 0x02 | (0x01 << 8) = 0x102. A first byte of 0xFF reads
      // eight more bytes.
      if ((first & mask) == 0) return value | (static_cast<uint64_t>(first & (mask - 1)) << (8 * i));
      value |= static_cast<uint64_t>(byte()) << (8 * i);
    }
    return value;
  }
  // A count of items that each take at least one of the bytes left.
  size_t count() {
    uint64_t value = number();
    // Declaring a million folders with 50 bytes left throws before any vector is sized.
    if (value > remaining()) tooManyItems();
    return static_cast<size_t>(value);
  }

private:
  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
};

struct Streams {
  // Offset of the first packed stream, counted from the end of the 32-byte start header.
  int64_t packPosition = 0;
  std::vector<int64_t> packSizes;
  std::vector<SevenZipLayout::Folder> folders;
  // For each folder, the index in packSizes of its first packed stream.
  std::vector<size_t> firstPackStream;
  // Per unpacked stream, folder by folder.
  std::vector<int64_t> sizes;
  // Parallel to sizes; empty where no digest was given.
  std::vector<std::optional<uint32_t>> crcs;
};

std::vector<std::optional<uint32_t>> readDigests(HeaderBytes& in, size_t count) {
  std::vector<bool> defined(count, true);
  // A nonzero first byte means every digest is present. Zero means a bitfield follows, high bit
  // first, and 4-byte CRCs are read only for set bits: three items with bits 0xA0 give digests for
  // items 0 and 2.
  if (in.byte() == 0) {
    const uint8_t* bits = in.take((count + 7) / 8);
    for (size_t i = 0; i < count; ++i) defined[i] = bits[i / 8] & (0x80 >> (i % 8));
  }
  std::vector<std::optional<uint32_t>> digests(count);
  for (size_t i = 0; i < count; ++i)
    if (defined[i]) digests[i] = static_cast<uint32_t>(littleEndian(in.take(4), 4));
  return digests;
}

// Only the coder IDs shown here are decoded; anything else becomes Other, which
// SevenZipFolderDecoder::decode refuses.
Method methodOf(const uint8_t* id, size_t size) {
  static const uint8_t lzma[] = {0x03, 0x01, 0x01};
  if (size == 1 && id[0] == 0x00) return Method::Copy;
  if (size == 1 && id[0] == 0x21) return Method::Lzma2;
  if (size == 3 && std::memcmp(id, lzma, 3) == 0) return Method::Lzma;
  return Method::Other;
}

void readPackInfo(HeaderBytes& in, Streams& streams) {
  streams.packPosition = static_cast<int64_t>(in.number());
  streams.packSizes.assign(in.count(), 0);
  for (uint8_t id = in.byte(); id != End; id = in.byte()) {
    if (id == Size) {
      for (int64_t& size : streams.packSizes) size = static_cast<int64_t>(in.number());
    } else if (id == Crc) {
      // Pack stream digests are read only to step past them.
      readDigests(in, streams.packSizes.size());
    } else {
      throw Unfollowed{};
    }
  }
}

struct FolderShape {
  size_t outputs = 0;
  size_t packedStreams = 0;
  size_t finalOutput = 0;  // the output no other coder reads
};

// Flag byte: the low nibble is the ID's size, 0x10 means explicit input and output counts follow,
// 0x20 means properties follow, and 0x80 is Unfollowed. Only the first coder's method and
// properties are kept, and they are used only when the folder is single.
FolderShape readFolder(HeaderBytes& in, SevenZipLayout::Folder& folder) {
  size_t coders = in.count();
  size_t inputs = 0, outputs = 0;
  for (size_t i = 0; i < coders; ++i) {
    uint8_t flags = in.byte();
    if (flags & 0x80) throw Unfollowed{};
    size_t idSize = flags & 0x0F;
    const uint8_t* id = in.take(idSize);
    size_t coderInputs = 1, coderOutputs = 1;
    if (flags & 0x10) {
      coderInputs = in.count();
      coderOutputs = in.count();
    }
    std::vector<uint8_t> properties;
    if (flags & 0x20) {
      size_t size = in.count();
      const uint8_t* bytes = in.take(size);
      properties.assign(bytes, bytes + size);
    }
    if (i == 0) {
      folder.packed.method = methodOf(id, idSize);
      folder.packed.properties = std::move(properties);
    }
    inputs += coderInputs;
    outputs += coderOutputs;
    // Keeps the running totals within the bytes left plus one, so the loops over outputs and
    // packed streams below cannot be driven beyond what the header holds.
    if (inputs > in.remaining() + 1 || outputs > in.remaining() + 1) tooManyItems();
  }
  // At least one output is needed, and at least outputs - 1 inputs, so that every bind pair has an
  // input to consume.
  if (outputs == 0 || inputs + 1 < outputs) throw Unfollowed{};
  std::vector<bool> bound(outputs, false);
  // outputs - 1 bind pairs follow; the input index is skipped, and the output index marks that
  // output as read by another coder.
  for (size_t i = 0; i + 1 < outputs; ++i) {
    in.number();
    uint64_t output = in.number();
    if (output >= outputs) throw Unfollowed{};
    bound[static_cast<size_t>(output)] = true;
  }
  FolderShape shape;
  shape.outputs = outputs;
  // The first unbound output is the folder's result: with two outputs and one pair binding output
  // 0, it is output 1.
  shape.finalOutput = static_cast<size_t>(std::find(bound.begin(), bound.end(), false) - bound.begin());
  if (shape.finalOutput == outputs) throw Unfollowed{};
  // Inputs not fed by a bind pair are packed streams, so one coder with one input and one output
  // has one packed stream; their indexes are listed only when there is more than one.
  shape.packedStreams = inputs - (outputs - 1);
  if (shape.packedStreams > 1)
    for (size_t i = 0; i < shape.packedStreams; ++i) in.number();
  folder.single = coders == 1 && inputs == 1 && outputs == 1;
  return shape;
}

void readUnpackInfo(HeaderBytes& in, Streams& streams) {
  if (in.byte() != FolderList) throw Unfollowed{};
  streams.folders.resize(in.count());
  // A nonzero byte here means the folders are stored outside the header.
  if (in.byte() != 0) throw Unfollowed{};  // folders kept outside the header
  std::vector<FolderShape> shapes;
  size_t packStream = 0;
  for (SevenZipLayout::Folder& folder : streams.folders) {
    shapes.push_back(readFolder(in, folder));
    streams.firstPackStream.push_back(packStream);
    packStream += shapes.back().packedStreams;
  }
  // Together, the folders may not use more packed streams than PackInfo listed, so each single
  // folder's firstPackStream index is within packSizes.
  if (packStream > streams.packSizes.size()) throw Unfollowed{};
  if (in.byte() != CodersUnpackSize) throw Unfollowed{};
  for (size_t i = 0; i < streams.folders.size(); ++i) {
    // Every coder output has a size, but only the final output's size is the folder's unpacked
    // size.
    for (size_t j = 0; j < shapes[i].outputs; ++j) {
      int64_t size = static_cast<int64_t>(in.number());
      if (j == shapes[i].finalOutput) streams.folders[i].unpackSize = size;
    }
  }
  for (uint8_t id = in.byte(); id != End; id = in.byte()) {
    if (id != Crc) throw Unfollowed{};
    std::vector<std::optional<uint32_t>> digests = readDigests(in, streams.folders.size());
    // readDigests returns exactly one entry per folder.
    for (size_t i = 0; i < digests.size(); ++i) streams.folders[i].crc = digests[i];
  }
}

void readSubStreamsInfo(HeaderBytes& in, Streams& streams) {
  uint8_t id = in.byte();
  // Without this block, each folder keeps its default of one stream.
  if (id == NumUnpackStream) {
    size_t extra = 0;
    for (SevenZipLayout::Folder& folder : streams.folders) {
      folder.streams = static_cast<int64_t>(in.count());
      extra += folder.streams > 1 ? static_cast<size_t>(folder.streams - 1) : 0;
      // Each extra stream brings one size number later, so the total is bounded by the bytes left.
      if (extra > in.remaining()) tooManyItems();
    }
    id = in.byte();
  }
  streams.sizes.clear();
  for (const SevenZipLayout::Folder& folder : streams.folders) {
    if (folder.streams == 0) continue;
    if (folder.streams > 1 && id != Size) throw Unfollowed{};
    int64_t sum = 0;
    // Sizes are listed for all but the last stream, which gets the remainder: unpackSize 100 with
    // three streams and sizes 30 and 50 gives 30, 50 and 20. A size greater than what is left is
    // Unfollowed.
    for (int64_t j = 1; j < folder.streams; ++j) {
      int64_t size = static_cast<int64_t>(in.number());
      if (size < 0 || size > folder.unpackSize - sum) throw Unfollowed{};
      sum += size;
      streams.sizes.push_back(size);
    }
    streams.sizes.push_back(folder.unpackSize - sum);
  }
  // The Size block has been consumed in the loop above, so the next ID follows.
  if (id == Size) id = in.byte();
  streams.crcs.assign(streams.sizes.size(), std::nullopt);
  for (; id != End; id = in.byte()) {
    if (id != Crc) throw Unfollowed{};
    // Digests of every stream whose folder's own digest does not cover it.
    size_t wanted = 0;
    for (const SevenZipLayout::Folder& folder : streams.folders)
      if (!(folder.streams == 1 && folder.crc)) wanted += static_cast<size_t>(folder.streams);
    std::vector<std::optional<uint32_t>> digests = readDigests(in, wanted);
    size_t next = 0, stream = 0;
    for (const SevenZipLayout::Folder& folder : streams.folders) {
      for (int64_t j = 0; j < folder.streams; ++j, ++stream)
        streams.crcs[stream] = folder.streams == 1 && folder.crc ? folder.crc : digests[next++];
    }
  }
}

void readStreamsInfo(HeaderBytes& in, Streams& streams, int64_t sourceSize) {
  uint8_t id = in.byte();
  if (id == PackInfo) {
    readPackInfo(in, streams);
    id = in.byte();
  }
  if (id == UnpackInfo) {
    readUnpackInfo(in, streams);
    id = in.byte();
  }
  bool subStreams = id == SubStreamsInfo;
  if (subStreams) {
    readSubStreamsInfo(in, streams);
    id = in.byte();
  }
  if (id != End) throw Unfollowed{};
  // Without SubStreamsInfo, each folder is one stream, with its folder's size and CRC.
  if (!subStreams) {
    for (const SevenZipLayout::Folder& folder : streams.folders) {
      streams.sizes.push_back(folder.unpackSize);
      streams.crcs.push_back(folder.crc);
    }
  }
  // Packed streams lie back to back from 32 + packPosition: packPosition 0 with sizes 100 and 50
  // gives offsets 32 and 132.
  int64_t offset = SignatureHeaderSize + streams.packPosition;
  std::vector<int64_t> packOffsets;
  for (int64_t size : streams.packSizes) {
    // Written as size > sourceSize - offset so that offset + size is never computed before it is
    // known to fit.
    if (size < 0 || offset < 0 || size > sourceSize - offset) throw Unfollowed{};
    packOffsets.push_back(offset);
    offset += size;
  }
  for (size_t i = 0; i < streams.folders.size(); ++i) {
    SevenZipLayout::Folder& folder = streams.folders[i];
    // Folders that are not single get no packed offset and cannot be decoded by this reader.
    if (!folder.single) continue;
    folder.packed.packOffset = packOffsets[streams.firstPackStream[i]];
    folder.packed.packSize = streams.packSizes[streams.firstPackStream[i]];
  }
}

}  // namespace

class SevenZipLayout::Parser {
public:
  Parser(DInputStream& source, SevenZipLayout& layout)
      : source_(source), layout_(layout), sourceSize_(std::max(source.available(), 0)) {}

  void run() {
    std::vector<uint8_t> start = readRange(source_, 0, SignatureHeaderSize);
    if (std::memcmp(start.data(), Signature, sizeof Signature) != 0) throw Unfollowed{};
    // A CRC mismatch in the start header throws an IO exception rather than Unfollowed.
    if (crcOf(start.data() + 12, 20) != littleEndian(start.data() + 8, 4)) damagedHeader();
    uint64_t offset = littleEndian(start.data() + 12, 8);
    uint64_t size = littleEndian(start.data() + 20, 8);
    if (size == 0) throw Unfollowed{};
    // The header must end within the source: with a 1000-byte source and offset 900, size may be
    // at most 1000 - 32 - 900 = 68.
    if (offset > static_cast<uint64_t>(sourceSize_) ||
        size > static_cast<uint64_t>(sourceSize_ - SignatureHeaderSize) - std::min<uint64_t>(offset, sourceSize_))
      damagedHeader();
    std::vector<uint8_t> header =
        readRange(source_, SignatureHeaderSize + static_cast<int64_t>(offset), static_cast<int64_t>(size));
    // The whole header's CRC is checked before any of it is parsed.
    if (crcOf(header.data(), header.size()) != littleEndian(start.data() + 28, 4)) damagedHeader();
    // header[0] always exists here: the size was checked to be nonzero, and unpackHeader refuses
    // an empty result.
    for (int packings = 0; header[0] == EncodedHeader; ++packings) {
      if (packings == MaxHeaderPackings) throw Unfollowed{};
      header = unpackHeader(std::move(header));
    }
    readHeader(HeaderBytes(std::move(header)));
  }

private:
  std::vector<uint8_t> unpackHeader(std::vector<uint8_t> packed) {
    HeaderBytes in(std::move(packed));
    // Skips the EncodedHeader ID.
    in.byte();
    Streams streams;
    readStreamsInfo(in, streams, sourceSize_);
    if (streams.folders.size() != 1 || !streams.folders[0].single) throw Unfollowed{};
    const Folder& folder = streams.folders[0];
    // Refused before decoding, so a packed header cannot claim far more memory than its packed
    // bytes.
    if (folder.unpackSize <= 0 || folder.unpackSize > PackedHeaderRatio * folder.packed.packSize + PackedHeaderSlack)
      tooManyItems();
    qel::lang::DbyteArrayPtr bytes;
    try {
      bytes = SevenZipFolderDecoder::decode(source_, folder.packed, static_cast<int32_t>(folder.unpackSize), u"header");
    } catch (DExceptionBase& e) {
      // After rethrowUnless lets out the exceptions it does not keep, the decode failure becomes
      // Unfollowed, leaving the header to libarchive.
      e.rethrowUnless(ExceptionCode::IO);
      throw Unfollowed{};
    }
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes->data());
    if (folder.crc && crcOf(data, static_cast<size_t>(bytes->length())) != *folder.crc) damagedHeader();
    // An empty result would leave no header[0] for run()'s loop to test.
    if (bytes->length() == 0) throw Unfollowed{};
    return std::vector<uint8_t>(data, data + bytes->length());
  }

  void readHeader(HeaderBytes in) {
    if (in.byte() != Header) throw Unfollowed{};
    uint8_t id = in.byte();
    if (id == ArchiveProperties) {
      while (in.number() != 0) in.take(in.number());
      id = in.byte();
    }
    if (id == AdditionalStreamsInfo) {
      // Additional streams are parsed only to step past them.
      Streams ignored;
      readStreamsInfo(in, ignored, sourceSize_);
      id = in.byte();
    }
    Streams streams;
    if (id == MainStreamsInfo) {
      readStreamsInfo(in, streams, sourceSize_);
      id = in.byte();
    }
    if (id == FilesInfo) {
      readFiles(in, streams);
      id = in.byte();
    }
    if (id != End) throw Unfollowed{};
    // Folders are stored only after the whole header has been parsed.
    layout_.folders_ = std::move(streams.folders);
  }

  // A property's bytes, as the files list gives it.
  struct Property {
    const uint8_t* data = nullptr;
    uint64_t size = 0;
  };

  // Each property is a type, a size and that many bytes. Only EmptyStream, EmptyFile, Name and
  // WinAttributes are kept; others are skipped, and a repeated property replaces the earlier one.
  void readFiles(HeaderBytes& in, const Streams& streams) {
    size_t count = in.count();
    std::vector<bool> empty(count, false);
    Property emptyFiles, names, attributes;
    for (uint64_t type = in.number(); type != End; type = in.number()) {
      uint64_t size = in.number();
      const uint8_t* data = in.take(size);
      if (type == EmptyFile) emptyFiles = {data, size};
      if (type == Name) names = {data, size};
      if (type == WinAttributes) attributes = {data, size};
      if (type != EmptyStream) continue;
      // The empty-stream bitfield must cover every file.
      if (size < (count + 7) / 8) throw Unfollowed{};
      for (size_t i = 0; i < count; ++i) empty[i] = data[i / 8] & (0x80 >> (i % 8));
    }
    std::vector<File> files(count);
    size_t folder = 0, stream = 0;
    int64_t inFolder = 0, offset = 0;
    for (size_t i = 0; i < count; ++i) {
      if (empty[i]) continue;
      // Files with data take streams in order, and folders whose streams are used up, including
      // folders with none, are passed over. With folders of {2, 1} streams, files 0 and 1 go to
      // folder 0 at offsets 0 and size0, and file 2 goes to folder 1 at offset 0.
      while (folder < streams.folders.size() && inFolder == streams.folders[folder].streams) {
        ++folder;
        inFolder = 0;
        offset = 0;
      }
      // More files with data than streams is Unfollowed.
      if (folder == streams.folders.size() || stream == streams.sizes.size()) throw Unfollowed{};
      files[i] = File{static_cast<int32_t>(folder), offset, streams.sizes[stream], streams.crcs[stream], {}, false};
      offset += streams.sizes[stream];
      ++stream;
      ++inFolder;
    }
    // classifyFiles runs only when nameFiles succeeds; files are kept either way.
    layout_.named_ = nameFiles(files, names) && classifyFiles(files, empty, emptyFiles, attributes);
    layout_.files_ = std::move(files);
  }

  // Null-terminated UTF-16LE names, one per file, kept in the header.
  static bool nameFiles(std::vector<File>& files, Property names) {
    // The first byte must be 0 (names stored inline), followed by an even number of bytes, so
    // names.data[at + 1] below is always within the property.
    if (names.size < 1 || names.data[0] != 0 || (names.size - 1) % 2 != 0) return false;
    std::u16string name;
    size_t file = 0;
    for (uint64_t at = 1; at < names.size; at += 2) {
      char16_t unit = static_cast<char16_t>(names.data[at] | (names.data[at + 1] << 8));
      if (unit != 0) {
        name.push_back(unit);
        continue;
      }
      if (file == files.size() || !wellFormed(name)) return false;
      files[file++].name = qel::lang::toMultiByte(name);
      name.clear();
    }
    // Exactly one name per file, with the last one terminated.
    return file == files.size() && name.empty();
  }

  static bool wellFormed(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      // A high surrogate followed by a low one is a pair and is stepped over together; any lone
      // surrogate makes the name ill-formed.
      bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF, low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
      if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        ++i;
      } else if (high || low) {
        return false;
      }
    }
    return true;
  }

  // libarchive's kinds: the high half of an attribute is a file mode; a
  // file without data is a folder unless marked an empty file. Anything
  // but plain files and folders is left to libarchive.
  static bool classifyFiles(std::vector<File>& files, const std::vector<bool>& empty, Property emptyFiles,
                            Property attributes) {
    constexpr uint32_t TypeMask = 0170000, Folder = 0040000, Plain = 0100000;
    std::vector<uint32_t> modes(files.size(), 0);
    if (attributes.data) {
      // Only the form with every attribute present and stored inline is accepted, with four bytes
      // per file.
      if (attributes.size != 2 + 4 * uint64_t{files.size()} || attributes.data[0] != 1 || attributes.data[1] != 0)
        return false;
      for (size_t i = 0; i < files.size(); ++i)
        modes[i] = static_cast<uint32_t>(littleEndian(attributes.data + 2 + 4 * i, 4)) >> 16;
    }
    size_t emptyIndex = 0;
    for (size_t i = 0; i < files.size(); ++i) {
      uint32_t type = modes[i] & TypeMask;
      if (type != 0 && type != Folder && type != Plain) return false;
      if (!empty[i]) {
        files[i].directory = type == Folder;
        continue;
      }
      // EmptyFile bits count only files without data; a missing bit means the file is not an empty
      // file, so it becomes a folder.
      bool emptyFile = emptyFiles.data && emptyIndex / 8 < emptyFiles.size &&
                       (emptyFiles.data[emptyIndex / 8] & (0x80 >> (emptyIndex % 8)));
      ++emptyIndex;
      files[i].directory = type == Folder || !emptyFile;
    }
    return true;
  }

  DInputStream& source_;
  SevenZipLayout& layout_;
  int64_t sourceSize_;
};

// Unfollowed from anywhere in the parse gives an empty layout; DExceptionBase, such as
// tooManyItems, leaves read().
SevenZipLayout SevenZipLayout::read(DInputStream& source) {
  SevenZipLayout layout;
  try {
    Parser(source, layout).run();
  } catch (const Unfollowed&) {
    return SevenZipLayout();
  }
  return layout;
}

bool SevenZipLayout::hasSignature(DInputStream& source) {
  try {
    // A source shorter than the signature is Unfollowed, so the answer is false.
    std::vector<uint8_t> start = readRange(source, 0, sizeof Signature);
    return std::memcmp(start.data(), Signature, sizeof Signature) == 0;
  } catch (const Unfollowed&) {
    return false;
  } catch (DExceptionBase& e) {
    // Exceptions that rethrowUnless lets pass leave hasSignature; any others count as no
    // signature.
    e.rethrowUnless(ExceptionCode::IO);
    return false;
  }
}

int32_t SevenZipLayout::folderOf(int32_t index) const {
  // An index out of range gives -1, the same answer as a file without data.
  if (index < 0 || static_cast<size_t>(index) >= files_.size()) return -1;
  return files_[static_cast<size_t>(index)].folder;
}

}  // namespace qel::io
