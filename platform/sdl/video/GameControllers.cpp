/*
 * Keeps one open SDL_GameController per joystick instance ID for as long as the game-controller
 * subsystem it owns is running. Each Closer closes its controller when its entry is erased or the
 * map is destroyed.
 */
#include "platform/sdl/video/GameControllers.h"

#include <optional>
#include <utility>

namespace wce::sdl {

std::unique_ptr<GameControllers> GameControllers::open() {
  std::optional<SdlSubsystem> subsystem = SdlSubsystem::start(SDL_INIT_GAMECONTROLLER);
  if (!subsystem) return nullptr;
  return std::unique_ptr<GameControllers>(new GameControllers(std::move(*subsystem)));
}

bool GameControllers::handle(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // In an added event, which is a device index; in a removed event it is the instance ID, which
    // is why entries are keyed by instance ID.
    if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      // A controller already open under this ID is closed again, keeping one handle per ID.
      if (open_.count(id) != 0) {
        SDL_GameControllerClose(controller);
      } else {
        open_[id].reset(controller);
      }
    }
    return true;
  }
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    open_.erase(event.cdevice.which);
    return true;
  }
  return false;
}

}  // namespace wce::sdl
