#include "nvx/app/failure/ArchiveFailureText.h"

#include <system_error>

namespace nvx {

ArchiveFailureText::State ArchiveFailureText::stateOfFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return State::missing;
  if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0)
    return State::empty;
  return State::unreadable;
}

std::string ArchiveFailureText::of(const std::filesystem::path& path, State state, std::string_view reason) {
  std::string text = "The data archive \"game.dat\" ";
  switch (state) {
    case State::missing: text += "is missing"; break;
    case State::empty: text += "is empty"; break;
    case State::unreadable: text += "cannot be read (" + std::string(reason) + ")"; break;
  }
  return text + ". It was looked for at " + path.string() + ".";
}

}  // namespace nvx
