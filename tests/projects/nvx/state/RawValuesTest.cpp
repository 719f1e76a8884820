#include <concepts>
#include <cstdint>

#include "nvx/src/state/GameState.h"

// A raw number stands for none of the game's sets of values: it converts to
// none of their types, and no field of one is set to or compared with a raw
// number. Each line fails to compile when that breaks.

namespace {

using nvx::GameState;
using nvx::LevelEnd;

template <typename Value>
constexpr bool endsTheLevel = requires(Value value) {
  GameState::levelEndFlag = value;
  GameState::levelEndFlag == value;
};

static_assert(!std::convertible_to<int, LevelEnd>);
static_assert(!std::convertible_to<uint8_t, LevelEnd>);
static_assert(!endsTheLevel<int>);
static_assert(endsTheLevel<LevelEnd>);

}  // namespace
