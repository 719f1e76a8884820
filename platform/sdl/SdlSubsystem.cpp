/*
 * Starts one SDL subsystem per object and quits it when the object dies; moving leaves flag 0,
 * which quits nothing.
 */
#include "platform/sdl/SdlSubsystem.h"

#include <SDL.h>
#include <utility>

namespace wce::sdl {

std::optional<SdlSubsystem> SdlSubsystem::start(std::uint32_t flag) {
  if (SDL_InitSubSystem(flag) != 0) return std::nullopt;
  return SdlSubsystem(flag);
}

SdlSubsystem::SdlSubsystem(SdlSubsystem&& other) noexcept : flag_(std::exchange(other.flag_, 0)) {}

SdlSubsystem::~SdlSubsystem() {
  if (flag_ == 0) return;
  SDL_QuitSubSystem(flag_);
  // With no subsystem left running, SDL itself is released too.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

}  // namespace wce::sdl
