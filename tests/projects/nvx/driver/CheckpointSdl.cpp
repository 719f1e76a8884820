/*
 * Opens the SDL driver at the first call, then presents a frame, queues any event and polls it.
 */
#include "CheckpointSdl.h"

#include <cstdlib>

std::string CheckpointSdl::send(const SDL_Event* event) {
  if (!sdl_) {
    setenv("NIGHTVAULT_ZOOM", "1", 1);
    std::string error;
    sdl_ = wce::sdl::SdlDriver::open(error);
    if (!sdl_ || !sdl_->video()) return "no SDL video: " + error + (sdl_ ? sdl_->videoError() : "");
  }
  sdl_->present();
  if (event) {
    SDL_Event queued = *event;
    // Any answer but 1, filtered or failed, counts as not queued.
    if (SDL_PushEvent(&queued) != 1) return std::string("not queued: ") + SDL_GetError();
  }
  sdl_->pollEvents();
  return "";
}
