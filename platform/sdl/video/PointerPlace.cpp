#include "platform/sdl/video/PointerPlace.h"

#include <string_view>

namespace wce::sdl {

std::optional<SDL_Point> PointerPlace::inWindow(Uint32 windowId) {
  // X11 asks the server; the other drivers of this platform would answer
  // with SDL's own record.
  const char* driver = SDL_GetCurrentVideoDriver();
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!driver || std::string_view(driver) != "x11" || !window) return std::nullopt;
  SDL_Point pointer{}, origin{};
  SDL_GetGlobalMouseState(&pointer.x, &pointer.y);
  SDL_GetWindowPosition(window, &origin.x, &origin.y);
  return SDL_Point{pointer.x - origin.x, pointer.y - origin.y};
}

}  // namespace wce::sdl
