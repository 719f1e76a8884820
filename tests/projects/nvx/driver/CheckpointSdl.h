#pragma once

#include <SDL.h>
#include <memory>
#include <string>

#include "platform/sdl/driver/SdlDriver.h"

// The SDL driver through which a checkpoint hook sends SDL events to the
// game, in the game's process, as the program's driver turns a desktop's
// events into the game window's messages: SDL's video as the tests run it
// (its dummy driver), the window at zoom 1, so that a window point is the
// screen's. It opens at the first checkpoint.
class CheckpointSdl {
public:
  // A frame has passed since the last checkpoint; the event, when there is
  // one, is queued, and the driver turns what SDL holds into messages.
  // Answers what went wrong, empty when nothing did.
  std::string send(const SDL_Event* event);

private:
  std::unique_ptr<wce::sdl::SdlDriver> sdl_;
};
