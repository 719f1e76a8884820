/*
 * Builds the error box's sentence: a German or English opening chosen by language id, the
 * failure's text, then a closing bracket and a full stop.
 */
#include "nvx/app/failure/EscapedFailureText.h"

namespace nvx {

std::string EscapedFailureText::of(std::string_view what, std::string_view language) {
  const char* opening = language == "de" ? "Das Spiel wurde durch einen unerwarteten Fehler beendet ("
                                         : "The game ended on an error it did not expect (";
  return opening + std::string(what) + ").";
}

}  // namespace nvx
