#pragma once

#include <cstdint>
#include <optional>

namespace wce::sdl {

// One SDL subsystem (an SDL_INIT_ flag), started while the object lives: the
// one way the driver's parts start and quit SDL's subsystems, each part
// owning its own (the events the driver, the video its window, the game
// controllers theirs, the audio its wave-out driver). The last owner also
// releases what SDL keeps for the whole process.
class SdlSubsystem {
public:
  // Nothing, with SDL's reason in SDL_GetError, when it cannot start.
  static std::optional<SdlSubsystem> start(std::uint32_t flag);

  SdlSubsystem(SdlSubsystem&& other) noexcept;
  SdlSubsystem& operator=(SdlSubsystem&&) = delete;
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;
  ~SdlSubsystem();

private:
  explicit SdlSubsystem(std::uint32_t flag) : flag_(flag) {}

  std::uint32_t flag_;
};

}  // namespace wce::sdl
