#pragma once

#include <cstdint>
#include <initializer_list>

namespace nvx {

// Draws the identities of games (GameState::gameIdentity) from
// GameTables::gameIdentities, 31 bits a draw, until one is free.
struct IdentityDraw {
  // A new game's identity: one that names a game and is none of taken.
  static int32_t newGame(std::initializer_list<int32_t> taken);
  // An older game's identity (GameState::olderGameIdentity): none of taken.
  static int32_t olderGame(std::initializer_list<int32_t> taken);
};

}  // namespace nvx
