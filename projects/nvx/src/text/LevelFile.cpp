/*
 * Reads the level file record by record. The constructor opens the file, nextRecord reads one
 * length-prefixed record at a time into its own byte array, and the destructor closes the file.
 * openRecord opens a fresh file on each call and reads records in order up to the one asked for.
 */
#include "nvx/src/text/LevelFile.h"

#include "io/DByteArrayInputStream.h"
#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "lang/DSystem.h"
#include "lang/DbyteArray.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/text/LanguageTexts.h"

namespace nvx {

using qel::io::DDataInputStreamPtr;
using qel::lang::DbyteArray;
using qel::lang::DbyteArrayPtr;
namespace ExceptionCode = qel::lang::ExceptionCode;

// A missing resource leaves in_ null, which exists reports.
LevelFile::LevelFile() : in_(LanguageTexts::openTextStream(new qel::lang::DString(name))) {}

LevelFile::~LevelFile() {
  if (!in_) return;
  // Close errors are swallowed so that the destructor never throws.
  try {
    in_->close();
  } catch (const qel::lang::DExceptionBase&) {}
}

DDataInputStreamPtr LevelFile::Record::stream() const {
  return new qel::io::DDataInputStream(new qel::io::DByteArrayInputStream(bytes));
}

bool LevelFile::Record::sameAs(const Record& other) const {
  return length == other.length && bytes->sameElements(*other.bytes);
}

LevelFile::Record LevelFile::openRecord(int32_t n) {
  if (!GameTables::levelRow(n)) qel::lang::throwException(ExceptionCode::IndexOutOfBounds);
  LevelFile file;
  if (!file.exists()) qel::lang::throwException(ExceptionCode::IO);
  std::optional<Record> record = file.nextRecord();
  // Example n = 3: records 1, 2 and 3 are read in turn. If the file ends earlier, the result is
  // empty and the end-of-file exception follows.
  for (int32_t skipped = 1; record && skipped < n; ++skipped) record = file.nextRecord();
  if (!record) qel::lang::throwException(ExceptionCode::EndOfFile);
  return *record;
}

std::optional<LevelFile::Record> LevelFile::nextRecord() {
  if (!in_) return std::nullopt;
  int32_t length = 0;
  try {
    length = in_->readUnsignedShort();
  } catch (const qel::lang::DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::EndOfFile);
    return std::nullopt;
  }
  DbyteArrayPtr bytes = new DbyteArray(length);
  int32_t held = 0;
  // A read may return fewer bytes than asked for, so reading repeats until the record is full. A
  // count of zero or less stops it.
  while (held < length) {
    const int32_t count = in_->read(bytes, held, length - held);
    if (count <= 0) break;
    held += count;
  }
  // For a cut record, bytes shrinks to what was read while length keeps the field's value. sameAs
  // therefore tells a cut record from a whole one.
  if (held < length) {
    DbyteArrayPtr cut = new DbyteArray(held);
    qel::lang::DSystem::arraycopy(bytes, 0, cut, 0, held);
    bytes = cut;
  }
  return Record{length, bytes};
}

}  // namespace nvx
