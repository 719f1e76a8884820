#include "nvx/src/store/StoreRecords.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "gamelib/GameLib.h"
#include "io/DByteArrayInputStream.h"
#include "lang/DExceptionBase.h"
#include "lang/TextCodec.h"
#include "microedition/rms/DRecordStore.h"
#include "nvx/src/store/SaveFailures.h"

namespace nvx {

using qel::lang::DbyteArrayPtr;
using qel::lang::DExceptionBase;
using qel::lang::DStringPtr;
using qel::rms::DRecordStore;
using qel::rms::DRecordStorePtr;
namespace Code = qel::lang::ExceptionCode;
using Pair = StoreRecords::Pair;

namespace {

constexpr int32_t pendingPairId = 3;

// After the game's data was found damaged the game is ending: what it holds
// may come from that data, and what was saved before stays as it was.
bool gameEnding() { return gamelib::GameLib::archiveFailure().has_value(); }

// The store's failure of the step what: missing (no reason given) or, with
// the reason, there but unusable.
StoreRecords::Found failed(const DExceptionBase& e, const std::string& what) {
  if (e.message().empty()) return {};
  return {nullptr, what + qel::lang::toMultiByte(e.message())};
}

// The pending pair: the first record's length (16 bits), the first record,
// the second record.
DbyteArrayPtr pairRecord(const DbyteArrayPtr& first, const DbyteArrayPtr& second) {
  if (first->length() > 0xFFFF) qel::lang::throwException(Code::IllegalArgument);
  DbyteArrayPtr pair = new qel::lang::DbyteArray(2 + first->length() + second->length());
  pair[0] = static_cast<int8_t>(first->length() >> 8);
  pair[1] = static_cast<int8_t>(first->length());
  std::copy_n(first->data(), first->length(), pair->data() + 2);
  std::copy_n(second->data(), second->length(), pair->data() + 2 + first->length());
  return pair;
}

std::optional<Pair> splitPair(const DbyteArrayPtr& pair) {
  if (!pair || pair->length() < 2) return std::nullopt;
  const int32_t firstLength = static_cast<uint8_t>(pair[0]) << 8 | static_cast<uint8_t>(pair[1]);
  if (2 + firstLength > pair->length()) return std::nullopt;
  DbyteArrayPtr first = new qel::lang::DbyteArray(firstLength);
  DbyteArrayPtr second = new qel::lang::DbyteArray(pair->length() - 2 - firstLength);
  std::copy_n(pair->data() + 2, firstLength, first->data());
  std::copy_n(pair->data() + 2 + firstLength, second->length(), second->data());
  return Pair{first, second};
}

// Writes the pair into records 1 and 2, then drops the pending pair.
void finishPair(DRecordStore& records, const Pair& pair) {
  records.setRecord(1, pair.first, 0, pair.first->length());
  records.setRecord(2, pair.second, 0, pair.second->length());
  records.deleteRecord(pendingPairId);
}

// Finishes the interrupted write of pair into records 1 and 2, or, without
// a pair, drops the pending one; a failure is reported.
void settlePendingPair(const DStringPtr& store, const Pair* pair) {
  if (gameEnding()) return;
  try {
    DRecordStorePtr records = DRecordStore::openRecordStore(store, false);
    if (pair)
      finishPair(*records, *pair);
    else
      records->deleteRecord(pendingPairId);
  } catch (DExceptionBase& e) {
    e.rethrowUnless(Code::Exception);
    SaveFailures::reportNotFinished(store, e);
  }
}

}  // namespace

DStringPtr StoreRecords::numberedName(const DStringPtr& base, int32_t number) { return base + number; }

// Missing stores and records are the failures without a reason.
StoreRecords::Found StoreRecords::find(const DStringPtr& store, int32_t id) {
  DRecordStorePtr records;
  try {
    records = DRecordStore::openRecordStore(store, false);
  } catch (DExceptionBase& e) {
    e.rethrowUnless(Code::Exception);
    return failed(e, "the store cannot be opened: ");
  }
  try {
    if (records->getNumRecords() < 1) return {};
    return {records->getRecord(id), {}};
  } catch (DExceptionBase& e) {
    e.rethrowUnless(Code::Exception);
    return failed(e, "");
  }
}

DbyteArrayPtr StoreRecords::read(const DStringPtr& store, int32_t id) {
  const Found found = find(store, id);
  if (!found.unreadable.empty()) logRefused(store, found.unreadable.c_str());
  return found.record;
}

qel::io::DDataInputStreamPtr StoreRecords::reader(const DbyteArrayPtr& record) {
  return new qel::io::DDataInputStream(new qel::io::DByteArrayInputStream(record));
}

void StoreRecords::putFirst(const DStringPtr& store, const DbyteArrayPtr& bytes) {
  if (gameEnding()) return;
  DRecordStorePtr records = DRecordStore::openRecordStore(store, true);
  if (records->getNumRecords() == 0)
    records->addRecord(bytes, 0, bytes->length());
  else
    records->setRecord(1, bytes, 0, bytes->length());
}

void StoreRecords::putPair(const DStringPtr& store, const DbyteArrayPtr& first, const DbyteArrayPtr& second) {
  if (gameEnding()) return;
  DRecordStorePtr records = DRecordStore::openRecordStore(store, true);
  const int32_t count = records->getNumRecords();
  if (count < 2) {
    if (count == 0)
      records->addRecord(first, 0, first->length());
    else
      records->setRecord(1, first, 0, first->length());
    records->addRecord(second, 0, second->length());
    return;
  }
  const DbyteArrayPtr pending = pairRecord(first, second);
  if (count == 2)
    records->addRecord(pending, 0, pending->length());
  else
    records->setRecord(pendingPairId, pending, 0, pending->length());
  // Whole in record 3, the pair is saved: the next reading finishes it.
  try {
    finishPair(*records, {first, second});
  } catch (DExceptionBase& e) {
    e.rethrowUnless(Code::Exception);
    SaveFailures::reportNotFinished(store, e);
  }
}

// A pending pair is only written over records 1 and 2: without record 1
// there is no pair. A pending record that gives no pair the game can use
// is said once: it is dropped.
std::optional<Pair> StoreRecords::readPair(const DStringPtr& store, const PairCheck& accepted) {
  const DbyteArrayPtr first = read(store, 1);
  if (!first) return std::nullopt;
  const Found pending = find(store, pendingPairId);
  if (pending.record || !pending.unreadable.empty()) {
    const std::optional<Pair> pair = splitPair(pending.record);
    if (!pending.unreadable.empty())
      logRefused(store, pending.unreadable.c_str());
    else if (!pair)
      logRefused(store, "interrupted save cut short");
    const bool used = pair && accepted(*pair);
    settlePendingPair(store, used ? &*pair : nullptr);
    if (used) return pair;
  }
  Pair pair{first, read(store, 2)};
  if (!accepted(pair)) return std::nullopt;
  return pair;
}

bool StoreRecords::remove(const DStringPtr& store) {
  if (gameEnding()) return false;
  try {
    DRecordStore::deleteRecordStore(store);
    return true;
  } catch (DExceptionBase& e) {
    // A missing store is the one failure without a reason.
    if (e.code() != Code::RecordStoreNotFound || !e.message().empty()) throw;
    return false;
  }
}

void StoreRecords::logRefused(const DStringPtr& store, const char* why) {
  const std::string name = store ? qel::lang::toMultiByte(store->view()) : std::string("?");
  std::fprintf(stderr, "record store \"%s\": %s, not used\n", name.c_str(), why);
}

}  // namespace nvx
