#pragma once

#include <optional>
#include <string>

namespace qel::host {

// A failure that escaped the application and ended the engine's run: the
// host shuts the engine down as a close does, then keeps the failure here,
// in words, for the program to report.
//
//   try { ... } catch (...) { EscapedFailure::keepCurrent(); }
//   if (std::optional<std::u16string> what = EscapedFailure::last()) ...  // u"NullPointer"
class EscapedFailure {
public:
  // Keeps the exception being handled: a framework exception's class and
  // message ("NullPointer", "IO: closed"), another C++ exception's what(),
  // or "unknown exception". Only in a catch block.
  static void keepCurrent();
  // The failure kept since the last forget; none when there was none.
  static std::optional<std::u16string> last();
  static void forget();
};

}  // namespace qel::host
