#pragma once

#include <type_traits>

namespace nvtest {

// Whether Type is a scoped enumeration: no number converts to it, and it
// converts to no number (C++20 has no std::is_scoped_enum).
template <typename Type>
constexpr bool scopedEnum = std::is_enum_v<Type> && !std::is_convertible_v<Type, int>;

}  // namespace nvtest
