#include <concepts>
#include <cstdint>

#include "nvx/src/state/GameState.h"
#include "nvx/src/state/WorldState.h"

// A raw number stands for none of the game's sets of values: it converts to
// none of their types, and no field of one is set to or compared with a raw
// number. Each line fails to compile when that breaks.

namespace {

using nvx::Difficulty;
using nvx::GameState;
using nvx::LevelEnd;
using nvx::Transition;
using nvx::VanPhase;
using nvx::WorldState;

// Whether no value of the Raw types converts to Type.
template <typename Type, typename... Raw>
constexpr bool convertsFromNone = (!std::convertible_to<Raw, Type> && ...);

// Whether field is set to a Value and compared with one.
template <auto& field, typename Value>
constexpr bool takes = requires(Value value) {
  field = value;
  field == value;
};

template <typename Value>
constexpr bool checkedAsADifficulty = requires(Value value) {
  GameState::knownDifficulty(value);
};

static_assert(convertsFromNone<LevelEnd, int, uint8_t>);
static_assert(!takes<GameState::levelEndFlag, int> && takes<GameState::levelEndFlag, LevelEnd>);

static_assert(convertsFromNone<Transition, int, uint8_t>);
static_assert(!takes<GameState::pendingTransition, int> && takes<GameState::pendingTransition, Transition>);

static_assert(convertsFromNone<VanPhase, int, int8_t>);
static_assert(!takes<WorldState::phase, int> && takes<WorldState::phase, VanPhase>);

static_assert(convertsFromNone<Difficulty, int, int8_t>);
static_assert(!takes<GameState::difficulty, int> && takes<GameState::difficulty, Difficulty>);
static_assert(!checkedAsADifficulty<int> && checkedAsADifficulty<Difficulty>);

}  // namespace
