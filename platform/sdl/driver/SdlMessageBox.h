#pragma once
// A message box of the SDL driver's own, where SDL's would not serve: SDL's
// X11 box has a fixed font that may leave it taller than a small screen,
// and without a window manager it never gets the keyboard. This one is laid
// out for the desktop's usable area with the device's font, takes the
// keyboard focus itself, and closes with Return, keypad Enter or Escape, a
// click on its button or a request to close it or any other of the
// program's windows.

#include <string>

namespace wce::sdl {

// Shows the box on the display and waits until it closes; false, showing
// nothing, when it cannot be shown (no font or no window), for the caller
// to fall back on SDL's own box. SDL's video must run.
bool showOwnMessageBox(const std::string& caption, const std::string& text, int display);

}  // namespace wce::sdl
