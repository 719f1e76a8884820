#include "nvx/src/world/ShopRules.h"

#include "lang/DshortArray.h"
#include "lang/DshortArray2d.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/Person.h"

namespace nvx {

namespace {

// The level table's columns of the tools sold, one per item from this one.
constexpr int32_t firstItemSoldColumn = 13;

}  // namespace

bool ShopRules::levelSells(int32_t item) {
  const int32_t level = GameState::levelNumber - 1;
  return level >= 0 && level < GameTables::levelTable->length() &&
         GameTables::levelTable->at(level)->at(firstItemSoldColumn + item) != 0;
}

ShopRules::Refusal ShopRules::refusal(const Person& person, int32_t item) {
  if (!GameState::affords(GameTables::itemTable->at(item)->at(tables::itemPriceColumn))) return Refusal::price;
  if (!levelSells(item)) return Refusal::notSold;
  if (GameTables::itemTable->at(item)->at(tables::itemWeightColumn) > person.capacityLeft()) return Refusal::weight;
  return Refusal::none;
}

}  // namespace nvx
