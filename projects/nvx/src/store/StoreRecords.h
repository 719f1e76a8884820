#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "io/DDataInputStream.h"
#include "lang/DString.h"
#include "lang/DbyteArray.h"

namespace nvx {

// Whole records of the game's stores. Readers answer null for a store or
// record that is missing or cannot be read; writers replace a record in one
// step, so a failed write leaves the record as it was. Once the game's data
// is found damaged (gamelib::GameLib::archiveFailure) the game is ending:
// writers then leave every store as it was.
class StoreRecords {
public:
  // The store's name followed by the decimal number ("save" 1 -> "save1").
  static qel::lang::DStringPtr numberedName(const qel::lang::DStringPtr& base, int32_t number);

  struct Found {
    // Null when the store or the record is missing or cannot be read.
    qel::lang::DbyteArrayPtr record;
    // What was found in place of a record that cannot be read; empty when
    // it was read or is missing.
    std::string unreadable;
  };
  // Record id of the store.
  static Found find(const qel::lang::DStringPtr& store, int32_t id);
  // Record id of the store, or null; one that is there but cannot be read
  // is refused with a line saying what was found.
  static qel::lang::DbyteArrayPtr read(const qel::lang::DStringPtr& store, int32_t id);
  // A big-endian reader over a record.
  static qel::io::DDataInputStreamPtr reader(const qel::lang::DbyteArrayPtr& record);

  // Opens the store, creating it when missing, and adds the bytes as
  // record 1 when the store is empty, else replaces record 1. Framework
  // failures are thrown.
  static void putFirst(const qel::lang::DStringPtr& store, const qel::lang::DbyteArrayPtr& bytes);

  // Records 1 and 2, written so that they change together: the new pair
  // goes whole into record 3 first, then into records 1 and 2, and record 3
  // is deleted. A store with fewer than two records holds no pair to keep
  // and gets the records as they are. Framework failures are thrown until
  // the new pair is whole in record 3; one after it is reported
  // (SaveFailures::reportNotFinished), the pair being saved.
  static void putPair(const qel::lang::DStringPtr& store, const qel::lang::DbyteArrayPtr& first,
                      const qel::lang::DbyteArrayPtr& second);
  using Pair = std::pair<qel::lang::DbyteArrayPtr, qel::lang::DbyteArrayPtr>;
  // Whether the pair is one the game can have written; it says why not.
  using PairCheck = std::function<bool(const Pair&)>;
  // Records 1 and 2 as putPair left them, each pair used only when
  // accepted passes it; none when record 1 is missing. The pair of record 3
  // when a write was cut short after it (finished into records 1 and 2 when
  // it can be, a finish that fails reported by SaveFailures); else records 1
  // and 2, the second null when record 2 is missing. A pending pair that is
  // not accepted, and a record 3 that gives no pair (cut short, or no record
  // at all: a folder, say), said in a line, are dropped, and records 1 and 2
  // stay as they were.
  static std::optional<Pair> readPair(const qel::lang::DStringPtr& store, const PairCheck& accepted);

  // Deletes the store; false when there was none to delete. Other framework
  // failures are thrown.
  static bool remove(const qel::lang::DStringPtr& store);

  // One line on the error stream about a record that was not used.
  static void logRefused(const qel::lang::DStringPtr& store, const char* why);
};

}  // namespace nvx
