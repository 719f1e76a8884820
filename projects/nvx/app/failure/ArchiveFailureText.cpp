#include "nvx/app/failure/ArchiveFailureText.h"

#include <system_error>

namespace nvx {

namespace {

struct Phrases {
  const char* opening;  // before the state
  const char* missing;
  const char* empty;
  const char* unreadable;  // before the reason in brackets
  const char* lookedFor;   // before the path
  const char* closing;     // after the path
};

constexpr Phrases english{
    "The data archive \"game.dat\" ", "is missing", "is empty", "cannot be read", ". It was looked for at ", "."};
// The name in German quotation marks, in UTF-8.
constexpr Phrases german{"Das Datenarchiv \xE2\x80\x9Egame.dat\xE2\x80\x9C ",
                         "fehlt",
                         "ist leer",
                         "kann nicht gelesen werden",
                         ". Es wurde unter ",
                         " gesucht."};

}  // namespace

ArchiveFailureText::State ArchiveFailureText::stateOfFile(const std::filesystem::path& path) {
  std::error_code error;
  // A path the host cannot look up (a link in a loop, say) is there but
  // unreadable, for the reason the reader gives.
  if (!std::filesystem::exists(path, error)) return error ? State::unreadable : State::missing;
  if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0)
    return State::empty;
  return State::unreadable;
}

std::string ArchiveFailureText::of(const std::filesystem::path& path, State state, std::string_view reason,
                                   std::string_view language) {
  const Phrases& phrases = language == "de" ? german : english;
  std::string text = phrases.opening;
  switch (state) {
    case State::missing: text += phrases.missing; break;
    case State::empty: text += phrases.empty; break;
    case State::unreadable: text += std::string(phrases.unreadable) + " (" + std::string(reason) + ")"; break;
  }
  return text + phrases.lookedFor + path.string() + phrases.closing;
}

}  // namespace nvx
