#include <concepts>
#include <cstdint>

#include "nvx/src/state/GameState.h"
#include "nvx/src/state/WorldState.h"

// A raw number stands for none of the game's sets of values: it converts to
// none of their types, and no field of one is set to or compared with a raw
// number. Each line fails to compile when that breaks.

namespace {

using nvx::GameState;
using nvx::LevelEnd;
using nvx::Transition;
using nvx::VanPhase;
using nvx::WorldState;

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

template <typename Value>
constexpr bool putsTheVanInAPhase = requires(Value value) {
  WorldState::phase = value;
  WorldState::phase == value;
};

static_assert(!std::convertible_to<int, LevelEnd>);
static_assert(!std::convertible_to<uint8_t, LevelEnd>);
static_assert(!endsTheLevel<int>);
static_assert(endsTheLevel<LevelEnd>);

static_assert(!std::convertible_to<int, Transition>);
static_assert(!std::convertible_to<uint8_t, Transition>);
static_assert(!requestsATransition<int>);
static_assert(requestsATransition<Transition>);

static_assert(!std::convertible_to<int, VanPhase>);
static_assert(!std::convertible_to<int8_t, VanPhase>);
static_assert(!putsTheVanInAPhase<int>);
static_assert(putsTheVanInAPhase<VanPhase>);

}  // namespace
