#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nvx {

// The error box's text for the data archive the game could not use: what
// became of it and where it was looked for, in German for the language id
// "de" and in English for any other or none.
//
//   ArchiveFailureText::of(path, ArchiveFailureText::State::missing, "", "en");
//   // "The data archive "game.dat" is missing. It was looked for at <path>."
class ArchiveFailureText {
public:
  enum class State { missing, empty, unreadable };

  // What became of the archive file at path when it did not open: missing
  // (a link to nothing too), empty, or there but not an archive the game
  // reads (a path the host cannot look up too, such as a link in a loop).
  static State stateOfFile(const std::filesystem::path& path);

  // reason is said for an unreadable archive only, as it is; language is the
  // id of the player's language, empty while it is not known. UTF-8 in and
  // out.
  static std::string of(const std::filesystem::path& path, State state, std::string_view reason,
                        std::string_view language);
};

}  // namespace nvx
