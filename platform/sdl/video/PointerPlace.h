#pragma once
// Where the pointer is over a window, asked of the window system rather than
// taken from SDL's record of the last move it saw.

#include <SDL.h>
#include <optional>

namespace wce::sdl {

class PointerPlace {
public:
  // The pointer in the window's coordinates; empty when the video driver
  // cannot tell where the pointer is outside its own events.
  static std::optional<SDL_Point> inWindow(Uint32 windowId);
};

}  // namespace wce::sdl
