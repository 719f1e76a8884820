/*
 * Turns the exception currently being handled into text and keeps it in one process-wide optional
 * string. last reads that string and forget clears it; each keepCurrent replaces whatever was kept
 * before.
 */
#include "microedition/host/EscapedFailure.h"

#include <cstdint>
#include <exception>
#include <string_view>

#include "lang/DExceptionBase.h"
#include "lang/DInteger.h"
#include "lang/DString.h"
#include "lang/TextCodec.h"

namespace qel::host {

namespace {

namespace ExceptionCode = qel::lang::ExceptionCode;

// A function-local static, so the slot is built on first use whatever order other files' statics
// start in.
std::optional<std::u16string>& keptFailure() {
  static std::optional<std::u16string> failure;
  return failure;
}

// The record's class by its name, else its code in eight hexadecimal
// digits; then its message, when it has one.
std::u16string describe(const qel::lang::DExceptionBase& e) {
  std::u16string text;
  if (const char16_t* name = ExceptionCode::className(e.code())) {
    text = name;
  } else {
    const std::u16string digits(qel::lang::DInteger::toHexString(static_cast<int32_t>(e.code()))->view());
    text = u"exception 0x" + std::u16string(8 - digits.size(), u'0') + digits;
  }
  if (!e.message().empty()) text += u": " + std::u16string(e.message());
  return text;
}

std::u16string describeCurrent() {
  try {
    // Rethrows the exception in flight so the clauses below can sort it by type; outside a handler
    // this ends the program through std::terminate.
    throw;
  } catch (const qel::lang::DExceptionBase& e) {
    return describe(e);
  } catch (const std::exception& e) {
    return qel::lang::fromMultiByte(e.what());
  } catch (...) {
    return u"unknown exception";
  }
}

}  // namespace

void EscapedFailure::keepCurrent() { keptFailure() = describeCurrent(); }

std::optional<std::u16string> EscapedFailure::last() { return keptFailure(); }

void EscapedFailure::forget() { keptFailure().reset(); }

}  // namespace qel::host
