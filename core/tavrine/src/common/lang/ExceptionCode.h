#pragma once

#include <cstdint>

// Class codes of DExceptionBase. Codes are bit sets: a handler for class X
// catches every code c with (c & X) == X.
namespace qel::lang::ExceptionCode {

inline constexpr uint32_t Exception = 0x04000000;
inline constexpr uint32_t Media = 0x04000010;
inline constexpr uint32_t RecordStore = 0x04200000;
inline constexpr uint32_t InvalidRecordID = 0x04200001;
inline constexpr uint32_t RecordStoreNotFound = 0x04200004;
inline constexpr uint32_t RecordStoreNotOpen = 0x04200008;
inline constexpr uint32_t Runtime = 0x05000000;
inline constexpr uint32_t NullPointer = 0x05000080;
inline constexpr uint32_t IllegalState = 0x05000100;
inline constexpr uint32_t IllegalArgument = 0x05400000;
inline constexpr uint32_t NumberFormat = 0x05400002;
inline constexpr uint32_t IndexOutOfBounds = 0x05800000;
inline constexpr uint32_t ArrayIndexOutOfBounds = 0x05800001;
inline constexpr uint32_t StringIndexOutOfBounds = 0x05800002;
inline constexpr uint32_t IO = 0x06000000;
inline constexpr uint32_t EndOfFile = 0x06000002;
inline constexpr uint32_t UTFDataFormat = 0x06000010;

// The name of the class whose code is code ("NullPointer"); null for a code
// of none above.
constexpr const char16_t* className(uint32_t code) {
  switch (code) {
    case Exception: return u"Exception";
    case Media: return u"Media";
    case RecordStore: return u"RecordStore";
    case InvalidRecordID: return u"InvalidRecordID";
    case RecordStoreNotFound: return u"RecordStoreNotFound";
    case RecordStoreNotOpen: return u"RecordStoreNotOpen";
    case Runtime: return u"Runtime";
    case NullPointer: return u"NullPointer";
    case IllegalState: return u"IllegalState";
    case IllegalArgument: return u"IllegalArgument";
    case NumberFormat: return u"NumberFormat";
    case IndexOutOfBounds: return u"IndexOutOfBounds";
    case ArrayIndexOutOfBounds: return u"ArrayIndexOutOfBounds";
    case StringIndexOutOfBounds: return u"StringIndexOutOfBounds";
    case IO: return u"IO";
    case EndOfFile: return u"EndOfFile";
    case UTFDataFormat: return u"UTFDataFormat";
    default: return nullptr;
  }
}

}  // namespace qel::lang::ExceptionCode
