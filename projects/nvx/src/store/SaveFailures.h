#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lang/DExceptionBase.h"
#include "lang/DString.h"

namespace nvx {

// Changes to the game's stores that failed: saves, deletes, and the write
// that finishes an interrupted save when the store is read. Each failure
// writes one line on the error stream naming the store, what failed and the
// reason in words (the failure's message, or what its code means). A failure that would leave the player misled owes a
// notice; failures before a notice is shown share it, and notices of different kinds are shown in the order they were
// first owed.
class SaveFailures {
public:
  enum class Notice : uint8_t {
    none,
    // The game could not be saved; what was saved before stays.
    notSaved,
    // The saved game could not be deleted; it may still be offered.
    savedGameKept,
    // The options could not be saved; they last until the game ends.
    optionsNotKept,
  };

  // A save that could not be written: owes notSaved.
  static void report(const qel::lang::DStringPtr& store, const qel::lang::DExceptionBase& failure);
  // A save not written because the game's own reader would refuse it,
  // `why` saying what the reader would say: owes notSaved.
  static void reportRefused(const qel::lang::DStringPtr& store, const char* why);
  // The options that could not be written: owes optionsNotKept.
  static void reportOptions(const qel::lang::DStringPtr& store, const qel::lang::DExceptionBase& failure);
  // A store that could not be deleted; owes the notice given.
  static void reportNotDeleted(const qel::lang::DStringPtr& store, const qel::lang::DExceptionBase& failure,
                               Notice notice);
  // An interrupted save whose store was read but could not be finished. It
  // owes nothing: the reading still gives the save, and the next one tries
  // again.
  static void reportNotFinished(const qel::lang::DStringPtr& store, const qel::lang::DExceptionBase& failure);

  static bool noticeOwed() { return !owed_.empty(); }
  // The notice owed first, no longer owed once taken.
  static std::optional<Notice> takeNotice();

private:
  static void note(const qel::lang::DStringPtr& store, const char* what, const qel::lang::DExceptionBase& failure,
                   Notice notice);
  static void note(const qel::lang::DStringPtr& store, const std::string& line, Notice notice);

  static inline std::vector<Notice> owed_;
};

}  // namespace nvx
