/*
 * Checks that a moved SdlSubsystem keeps SDL running, that the moved-from object does not stop it,
 * and that SDL is fully quit once the last owner ends.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

#include "platform/sdl/SdlSubsystem.h"

namespace wce::sdl {
namespace {

TEST(SdlSubsystemTest, RunsWhileItsLastOwnerLivesThenSdlEnds) {
  ASSERT_EQ(SDL_WasInit(0), 0u);
  std::optional<SdlSubsystem> events = SdlSubsystem::start(SDL_INIT_EVENTS);
  ASSERT_TRUE(events.has_value()) << SDL_GetError();
  EXPECT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0u);
  {
    const SdlSubsystem owner = std::move(*events);
    events.reset();
    EXPECT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0u) << "the moved-from object quit the subsystem";
  }
  EXPECT_EQ(SDL_WasInit(0), 0u);
}

}  // namespace
}  // namespace wce::sdl
