#include "microedition/host/EscapedFailure.h"

#include <cstdint>
#include <exception>
#include <string_view>

#include "lang/DExceptionBase.h"
#include "lang/TextCodec.h"

namespace qel::host {

namespace {

namespace ExceptionCode = qel::lang::ExceptionCode;

std::optional<std::u16string>& keptFailure() {
  static std::optional<std::u16string> failure;
  return failure;
}

struct CodeName {
  uint32_t code;
  const char16_t* name;
};

constexpr CodeName codeNames[] = {
    {ExceptionCode::Exception, u"Exception"},
    {ExceptionCode::Media, u"Media"},
    {ExceptionCode::RecordStore, u"RecordStore"},
    {ExceptionCode::InvalidRecordID, u"InvalidRecordID"},
    {ExceptionCode::RecordStoreNotFound, u"RecordStoreNotFound"},
    {ExceptionCode::RecordStoreNotOpen, u"RecordStoreNotOpen"},
    {ExceptionCode::Runtime, u"Runtime"},
    {ExceptionCode::NullPointer, u"NullPointer"},
    {ExceptionCode::IllegalState, u"IllegalState"},
    {ExceptionCode::IllegalArgument, u"IllegalArgument"},
    {ExceptionCode::NumberFormat, u"NumberFormat"},
    {ExceptionCode::IndexOutOfBounds, u"IndexOutOfBounds"},
    {ExceptionCode::ArrayIndexOutOfBounds, u"ArrayIndexOutOfBounds"},
    {ExceptionCode::StringIndexOutOfBounds, u"StringIndexOutOfBounds"},
    {ExceptionCode::IO, u"IO"},
    {ExceptionCode::EndOfFile, u"EndOfFile"},
    {ExceptionCode::UTFDataFormat, u"UTFDataFormat"},
};

// The record's class by its name, else its code in hexadecimal; then its
// message, when it has one.
std::u16string describe(const qel::lang::DExceptionBase& e) {
  std::u16string text;
  for (const CodeName& entry : codeNames)
    if (entry.code == e.code()) text = entry.name;
  if (text.empty()) {
    constexpr char16_t digits[] = u"0123456789abcdef";
    text = u"exception 0x";
    for (int shift = 28; shift >= 0; shift -= 4) text.push_back(digits[(e.code() >> shift) & 0xF]);
  }
  if (!e.message().empty()) text += u": " + std::u16string(e.message());
  return text;
}

std::u16string describeCurrent() {
  try {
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
