#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <ostream>
#include <string_view>
#include <type_traits>
#include <utility>

namespace nvtest {

// The compiler's name of this function, which spells V: "... V = nvx::WindowId::mainMenu ..." for an
// enumerator, "... V = (nvx::WindowId)99 ..." for a value no enumerator names.
template <auto V>
constexpr const char* spellingOf() {
  return __PRETTY_FUNCTION__;
}

// Prints an enumeration's value as its number and, when one of the enumerators from -128 to 511 is the
// value, that enumerator's name: "22 (mainMenu)", "99".
template <class Enumeration>
void printEnumerator(Enumeration value, std::ostream* out) {
  using Number = std::underlying_type_t<Enumeration>;
  constexpr int first = std::max<int>(std::numeric_limits<Number>::min(), -128);
  constexpr int last = std::min<int>(std::numeric_limits<Number>::max(), 511);
  static const auto spellings = []<int... Offset>(std::integer_sequence<int, Offset...>) {
    return std::array<std::string_view, sizeof...(Offset)>{spellingOf<static_cast<Enumeration>(first + Offset)>()...};
  }
  (std::make_integer_sequence<int, last - first + 1>());
  const int number = static_cast<int>(value);
  *out << number;
  if (number < first || number > last) return;
  const std::string_view spelling = spellings[number - first];
  const std::size_t from = spelling.find("V = ") + 4;
  const std::string_view spelled = spelling.substr(from, spelling.find_first_of(";]", from) - from);
  const std::string_view name = spelled.substr(spelled.rfind("::") + 2);
  if (name.find(')') == std::string_view::npos) *out << " (" << name << ")";
}

}  // namespace nvtest
