#include <concepts>
#include <cstdint>

#include "nvx/src/state/GameState.h"

// A raw number stands for none of the game's sets of values: it converts to
// none of their types, and no field of one is set to or compared with a raw
// number. Each line fails to compile when that breaks.

namespace {

using nvx::GameState;
using nvx::LevelEnd;
using nvx::Transition;

template <typename Value>
constexpr bool endsTheLevel = requires(Value value) {
  GameState::levelEndFlag = value;
  GameState::levelEndFlag == value;
};

template <typename Value>
constexpr bool requestsATransition = requires(Value value) {
  GameState::pendingTransition = value;
  GameState::pendingTransition == value;
};

static_assert(!std::convertible_to<int, LevelEnd>);
static_assert(!std::convertible_to<uint8_t, LevelEnd>);
static_assert(!endsTheLevel<int>);
static_assert(endsTheLevel<LevelEnd>);

static_assert(!std::convertible_to<int, Transition>);
static_assert(!std::convertible_to<uint8_t, Transition>);
static_assert(!requestsATransition<int>);
static_assert(requestsATransition<Transition>);

}  // namespace
