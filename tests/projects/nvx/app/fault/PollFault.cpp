// A fault for the real program, loaded into it with LD_PRELOAD: SDL's
// SDL_PollEvent, which the SDL driver calls at every look at the machine's
// events, throws std::runtime_error("test fault") at its first call once the
// file NV_TEST_FAULT_FILE names exists; every other call is SDL's own.

#include <cstdlib>
#include <dlfcn.h>
#include <stdexcept>
#include <unistd.h>

union SDL_Event;

extern "C" int SDL_PollEvent(SDL_Event* event) {
  using Poll = int (*)(SDL_Event*);
  static const Poll sdlPoll = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
  static const char* const trigger = std::getenv("NV_TEST_FAULT_FILE");
  static bool thrown = false;
  if (!thrown && trigger && ::access(trigger, F_OK) == 0) {
    thrown = true;
    throw std::runtime_error("test fault");
  }
  return sdlPoll(event);
}
