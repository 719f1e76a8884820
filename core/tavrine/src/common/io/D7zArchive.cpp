/*
 * Builds a name index for a 7z archive and pulls entries out of it. open reads the layout first.
 * When the layout names the files, the index comes from it; otherwise a libarchive pass builds the
 * index and decides whether the layout is kept for decoding. Lookups turn the query into its
 * stored UTF-8 form and search entries_ or folders_. Extraction first tries to decode a lone entry
 * straight from its packed folder; failing that, it uses the shared reader_, which is kept between
 * calls only while stepping forward stays inside the target's folder.
 */
#include "io/D7zArchive.h"

#include <optional>
#include <utility>
#include <zlib.h>

#include "io/DArchiveEntryStream.h"
#include "io/SevenZipReader.h"
#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "lang/DbyteArray.h"
#include "lang/TextCodec.h"

namespace qel::io {

using qel::lang::DbyteArray;
using qel::lang::DbyteArrayPtr;
using qel::lang::DExceptionBase;
using qel::lang::DStringPtr;
using qel::lang::throwException;
namespace ExceptionCode = qel::lang::ExceptionCode;

namespace {

bool isSeparator(char16_t unit) { return unit == u'/' || unit == u'\\'; }
bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The stored form of a query: '\' read as '/', leading separators dropped,
// in UTF-8. None when the query cannot name a stored file.
std::optional<std::string> storedFormOf(std::u16string_view query) {
  size_t start = 0;
  while (start < query.size() && isSeparator(query[start])) ++start;
  // Every leading separator of either kind is dropped before the rest is rewritten, so a query
  // \img\a.png becomes img/a.png.
  std::u16string name(query.substr(start));
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == u'\\') name[i] = u'/';
    // A surrogate pair is stepped over whole; a lone high or low surrogate has no UTF-8 form, so
    // such a query names nothing.
    if (isHighSurrogate(name[i]) && i + 1 < name.size() && isLowSurrogate(name[i + 1])) {
      ++i;
    } else if (isHighSurrogate(name[i]) || isLowSurrogate(name[i])) {
      return std::nullopt;
    }
  }
  std::string bytes = qel::lang::toMultiByte(name);
  // The limit counts bytes after conversion: 100 characters of three UTF-8 bytes each make 300
  // bytes and are refused, although only 100 units were given.
  if (bytes.size() > D7zArchive::MaxNameBytes) return std::nullopt;
  return bytes;
}

}  // namespace

D7zArchive::D7zArchive() = default;

D7zArchive::~D7zArchive() = default;

void D7zArchive::open(DInputStreamPtr source, DStringPtr /*password*/) {
  if (!source) throwException(ExceptionCode::NullPointer);
  source_ = std::move(source);
  layout_ = SevenZipLayout::read(*source_);
  if (layout_.named()) {
    listLayout();
  } else {
    listThroughLibarchive();
  }
}

void D7zArchive::addEntry(const std::string& name, int32_t index, int64_t size, bool directory) {
  // A directory gets a closing '/' because ArchiveFolders records only the text before each '/';
  // img becomes img/, which adds img itself.
  folders_.add(directory ? name + "/" : name);
  // Folders are never found as entries, nor files whose size is not given.
  if (directory || size < 0) return;
  if (!entrySizeFits(static_cast<uint64_t>(size)))
    refuseEntrySize(u"7z", qel::lang::fromMultiByte(name), static_cast<uint64_t>(size));
  // emplace leaves an existing key alone, so of two equal names the first listed keeps its index;
  // the int32 cast cannot overflow because entrySizeFits bounded size by MaxEntrySize.
  entries_.emplace(name, Entry{index, static_cast<int32_t>(size)});
}

void D7zArchive::listLayout() {
  const std::vector<SevenZipLayout::File>& files = layout_.files();
  for (size_t i = 0; i < files.size(); ++i)
    addEntry(files[i].name, static_cast<int32_t>(i), files[i].size, files[i].directory);
}

// libarchive judges the archive; the layout is kept only where it agrees.
void D7zArchive::listThroughLibarchive() {
  SevenZipReader reader(*source_);
  bool layoutAgrees = true;
  while (reader.next()) {
    const SevenZipReader::Header& header = reader.header();
    const std::vector<SevenZipLayout::File>& files = layout_.files();
    size_t index = static_cast<size_t>(header.index);
    // A header size of zero or less is not compared, so only positive sizes can disagree; an index
    // outside the layout's file list also ends agreement.
    if (index >= files.size() || (header.size > 0 && files[index].size != header.size)) layoutAgrees = false;
    addEntry(header.name, header.index, header.size, header.directory);
  }
  // The last header's index must also be the layout's last file; otherwise the layout is replaced
  // by an empty one, so decodeAlone returns null and stepsOnWithinFolder answers true.
  if (!layoutAgrees || static_cast<size_t>(reader.header().index + 1) != layout_.files().size())
    layout_ = SevenZipLayout();
}

const D7zArchive::Entry* D7zArchive::findEntry(const DStringPtr& name) const {
  if (!name) throwException(ExceptionCode::NullPointer);
  std::optional<std::string> stored = storedFormOf(name->view());
  if (!stored) return nullptr;
  auto found = entries_.find(*stored);
  return found == entries_.end() ? nullptr : &found->second;
}

bool D7zArchive::containsEntry(DStringPtr name) { return findEntry(name) != nullptr; }

bool D7zArchive::containsFolder(DStringPtr name) {
  if (!name) throwException(ExceptionCode::NullPointer);
  const std::optional<std::string> stored = storedFormOf(name->view());
  return stored && folders_.contains(*stored);
}

int32_t D7zArchive::lookupEntry(DStringPtr name) {
  const Entry* entry = findEntry(name);
  return entry ? entry->size : -1;
}

DInputStreamPtr D7zArchive::openEntryStream(DStringPtr name) {
  const Entry* entry = findEntry(name);
  if (!entry) throw DExceptionBase(ExceptionCode::IO, u"7z entry %s not found", name);
  return new DArchiveEntryStream(this, extract(*entry, name), name);
}

bool D7zArchive::stepsOnWithinFolder(int32_t from, int32_t to) const {
  // Without a layout the folders are unknown, so the existing reader is reused whenever it has not
  // passed the index.
  if (layout_.empty()) return true;
  // Only entries strictly between the two are checked, with entries of negative folder ignored.
  // Example: from 2, to 5, with entries 3, 4 and 5 in folder 1, gives true; entry 4 in folder 2
  // gives false.
  for (int32_t i = from + 1; i < to; ++i) {
    int32_t folder = layout_.folderOf(i);
    if (folder >= 0 && folder != layout_.folderOf(to)) return false;
  }
  return true;
}

SevenZipReader& D7zArchive::readerBefore(int32_t index) {
  // A new reader is made when none exists, when the old one has already passed index (it only goes
  // forward), or when reaching index would decode another folder.
  if (!reader_ || reader_->nextIndex() > index || !stepsOnWithinFolder(reader_->header().index, index)) {
    // Resetting first releases the old reader before the new one is built on the same source.
    reader_.reset();
    reader_ = std::make_unique<SevenZipReader>(*source_);
  }
  return *reader_;
}

DbyteArrayPtr D7zArchive::extract(const Entry& entry, const DStringPtr& name) {
  // Empty entries need no decoding, so neither the layout nor a reader is touched.
  if (entry.size == 0) return new DbyteArray(0);
  if (DbyteArrayPtr data = decodeAlone(entry, name)) return data;
  return readThroughLibarchive(entry, name);
}

DbyteArrayPtr D7zArchive::decodeAlone(const Entry& entry, const DStringPtr& name) {
  if (layout_.empty()) return nullptr;
  const SevenZipLayout::File& file = layout_.files()[static_cast<size_t>(entry.index)];
  if (file.folder < 0) return nullptr;
  const SevenZipLayout::Folder& folder = layout_.folders()[static_cast<size_t>(file.folder)];
  // Only a folder holding this one entry, with a single stream of a known method, is decoded on
  // its own; anything else goes to libarchive.
  if (!folder.single || folder.streams != 1 || folder.packed.method == SevenZipFolderDecoder::Method::Other)
    return nullptr;
  DbyteArrayPtr data = SevenZipFolderDecoder::decode(*source_, folder.packed, entry.size, name);
  // The CRC is checked only when the layout recorded one, computed over the whole decoded entry in
  // one call.
  if (file.crc &&
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data->data()), static_cast<uInt>(data->length())) !=
          *file.crc)
    throw DExceptionBase(ExceptionCode::IO, u"7z entry %s: damaged data or bad CRC", name);
  return data;
}

bool D7zArchive::stepOn(SevenZipReader& reader, const DStringPtr& name) {
  try {
    return reader.next();
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::IO);
    // With no header read yet there is no entry to name, so the reader's own exception is kept.
    if (reader.header().index < 0) throw;
    throw DExceptionBase(ExceptionCode::IO,
                         u"7z entry %s: the archive's data cannot be read past %s",
                         name,
                         std::u16string_view(qel::lang::fromMultiByte(reader.header().name)));
  }
}

DbyteArrayPtr D7zArchive::readThroughLibarchive(const Entry& entry, const DStringPtr& name) {
  try {
    SevenZipReader& reader = readerBefore(entry.index);
    // Stepping stops once the reader's next index is past entry.index, that is, when its current
    // header is the entry's; running out of headers first means the entry is missing.
    while (reader.nextIndex() <= entry.index) {
      if (!stepOn(reader, name)) throw DExceptionBase(ExceptionCode::IO, u"7z entry %s: missing", name);
    }
    return reader.readData(entry.size, name);
  } catch (...) {
    // A reader that failed partway is dropped, so the next extraction starts a fresh one rather
    // than resume from an unknown point.
    reader_.reset();
    throw;
  }
}

}  // namespace qel::io
