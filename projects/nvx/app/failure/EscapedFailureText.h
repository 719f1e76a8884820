#pragma once

#include <string>
#include <string_view>

namespace nvx {

// The error box's text for a failure that escaped the game and ended it:
// what failed, in German for the language id "de" and in English for any
// other or none.
//
//   EscapedFailureText::of("NullPointer", "en");
//   // "The game ended on an error it did not expect (NullPointer)."
class EscapedFailureText {
public:
  // what is said as it is; language is the id of the player's language,
  // empty while it is not known. UTF-8 in and out.
  static std::string of(std::string_view what, std::string_view language);
};

}  // namespace nvx
