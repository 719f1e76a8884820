#pragma once
// SDL events as SDL hands them to the SDL driver, for the tests of what the
// driver makes of them.

#include <SDL.h>

namespace nvtest {

// A window event: focus, visibility, closing.
inline SDL_Event windowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// A key pressed (held on when `repeat`) or released.
inline SDL_Event keyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = key;
  return event;
}

// The left button pressed or released at a window point, or the pointer
// moved there with the left button held or not.
inline SDL_Event pointerEvent(Uint32 type, int x, int y, bool held = false) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = held ? SDL_BUTTON_LMASK : 0;
    return event;
  }
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

}  // namespace nvtest
