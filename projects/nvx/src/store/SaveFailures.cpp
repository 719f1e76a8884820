/*
 * Turns each failed store change into one line on the error stream and, when the failure owes a
 * notice, queues that notice once. The public reports differ only in the words put before the
 * reason and in the notice they owe. Each report passes through the two note overloads: the first
 * finds the reason, and the second writes the line and queues the notice. takeNotice hands queued
 * notices back in the order they were first owed.
 */
#include "nvx/src/store/SaveFailures.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "lang/TextCodec.h"

namespace nvx {

namespace {

namespace Code = qel::lang::ExceptionCode;

// A failure that brought no message of its own, said by its code.
std::string inWords(uint32_t code) {
  // Only these codes get words of their own; any other code falls through to the hex form below.
  switch (code) {
    case Code::InvalidRecordID: return "a record to replace is missing";
    case Code::RecordStoreNotFound: return "the store is missing";
    case Code::RecordStoreNotOpen: return "the store is not open";
    case Code::RecordStore: return "the store refused the record";
    case Code::IllegalArgument: return "the record is too long to keep";
    case Code::NullPointer: return "a person of the game is missing";
    default: break;
  }
  char text[48];
  // For example, code 0x1234 prints as "unexpected error 0x00001234", which fits well within the
  // 48 bytes.
  std::snprintf(text, sizeof text, "unexpected error 0x%08x", static_cast<unsigned>(code));
  return text;
}

}  // namespace

void SaveFailures::report(const qel::lang::DStringPtr& store, const qel::lang::DExceptionBase& failure) {
  note(store, "not saved", failure, Notice::notSaved);
}

void SaveFailures::reportRefused(const qel::lang::DStringPtr& store, const char* why) {
  note(store, std::string("not saved: its reader would refuse it: ") + why, Notice::notSaved);
}

void SaveFailures::reportOptions(const qel::lang::DStringPtr& store, const qel::lang::DExceptionBase& failure) {
  note(store, "not saved", failure, Notice::optionsNotKept);
}

void SaveFailures::reportNotDeleted(const qel::lang::DStringPtr& store, const qel::lang::DExceptionBase& failure,
                                    Notice notice) {
  note(store, "not deleted", failure, notice);
}

void SaveFailures::reportNotFinished(const qel::lang::DStringPtr& store, const qel::lang::DExceptionBase& failure) {
  note(store, "interrupted save not finished", failure, Notice::none);
}

std::optional<SaveFailures::Notice> SaveFailures::takeNotice() {
  if (owed_.empty()) return std::nullopt;
  const Notice first = owed_.front();
  // Because notices are never queued twice, the queue holds at most the three real kinds, so
  // erasing the front stays cheap.
  owed_.erase(owed_.begin());
  return first;
}

void SaveFailures::note(const qel::lang::DStringPtr& store, const char* what, const qel::lang::DExceptionBase& failure,
                        Notice notice) {
  std::string reason = qel::lang::toMultiByte(failure.message());
  // A failure whose message is empty is described by its code instead.
  if (reason.empty()) reason = inWords(failure.code());
  note(store, std::string(what) + ": " + reason, notice);
}

void SaveFailures::note(const qel::lang::DStringPtr& store, const std::string& line, Notice notice) {
  // A null store name is printed as "?" so that the line is still written.
  const std::string name = store ? qel::lang::toMultiByte(store->view()) : std::string("?");
  std::fprintf(stderr, "record store \"%s\": %s\n", name.c_str(), line.c_str());
  // Notice::none is never queued, and a notice already owed is not added again, so it keeps its
  // first place.
  if (notice != Notice::none && std::find(owed_.begin(), owed_.end(), notice) == owed_.end()) owed_.push_back(notice);
}

}  // namespace nvx
