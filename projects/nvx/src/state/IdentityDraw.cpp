#include "nvx/src/state/IdentityDraw.h"

#include <algorithm>

#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"

namespace nvx {

namespace {

constexpr int32_t identityBits = 31;

// Draws until form makes of a draw an identity that names a game and is
// none of taken.
int32_t drawFree(int32_t (*form)(int32_t), std::initializer_list<int32_t> taken) {
  for (;;) {
    const int32_t identity = form(GameTables::gameIdentities->next(identityBits));
    if (GameState::identifies(identity) && std::find(taken.begin(), taken.end(), identity) == taken.end())
      return identity;
  }
}

}  // namespace

int32_t IdentityDraw::newGame(std::initializer_list<int32_t> taken) {
  return drawFree([](int32_t drawn) { return drawn; }, taken);
}

int32_t IdentityDraw::olderGame(std::initializer_list<int32_t> taken) {
  return drawFree(GameState::olderGameIdentity, taken);
}

}  // namespace nvx
