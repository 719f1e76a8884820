#include <concepts>
#include <type_traits>

#include "nvx/src/state/GameState.h"
#include "nvx/src/state/WorldState.h"
#include "tests/support/ScopedEnum.h"

// A raw number stands for none of the game's sets of values: each is a
// scoped enumeration, which no number converts to, each field of one holds
// exactly its type, and no such field is set to or compared with a raw
// number. Each line fails to compile when that breaks.

namespace {

using nvtest::scopedEnum;
using nvx::Difficulty;
using nvx::GameState;
using nvx::LevelEnd;
using nvx::Transition;
using nvx::VanPhase;
using nvx::WorldState;

// Whether field is a Type, set to a Type and compared with one.
template <auto& field, typename Type>
constexpr bool holds = std::same_as<std::remove_cvref_t<decltype(field)>, Type>&& requires(Type value) {
  field = value;
  field == value;
};

// Whether field is set to a Value.
template <auto& field, typename Value>
constexpr bool setTo = requires(Value value) {
  field = value;
};

// Whether field is compared with a Value.
template <auto& field, typename Value>
constexpr bool comparedWith = requires(Value value) {
  field == value;
};

template <typename Value>
constexpr bool checkedAsADifficulty = requires(Value value) {
  GameState::knownDifficulty(value);
};

static_assert(scopedEnum<LevelEnd> && holds<GameState::levelEndFlag, LevelEnd>);
static_assert(!setTo<GameState::levelEndFlag, int> && !comparedWith<GameState::levelEndFlag, int>);

static_assert(scopedEnum<Transition> && holds<GameState::pendingTransition, Transition>);
static_assert(!setTo<GameState::pendingTransition, int> && !comparedWith<GameState::pendingTransition, int>);

static_assert(scopedEnum<VanPhase> && holds<WorldState::phase, VanPhase>);
static_assert(!setTo<WorldState::phase, int> && !comparedWith<WorldState::phase, int>);

static_assert(scopedEnum<Difficulty> && holds<GameState::difficulty, Difficulty>);
static_assert(!setTo<GameState::difficulty, int> && !comparedWith<GameState::difficulty, int>);
static_assert(!checkedAsADifficulty<int> && checkedAsADifficulty<Difficulty>);

}  // namespace
