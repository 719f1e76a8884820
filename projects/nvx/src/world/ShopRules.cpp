/*
 * Answers whether the shop sells a tool, testing its rules in a fixed order: price, then the
 * level's offer, then weight. refusal adds the person's carrying check after refusalToAnyone, so a
 * tool that is both too dear and too heavy reports price.
 */
#include "nvx/src/world/ShopRules.h"

#include "lang/DshortArray.h"
#include "lang/DshortArray2d.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/Person.h"

namespace nvx {

namespace {

// Whether the level in play sells item (a row of itemTable).
bool levelSells(int32_t item) {
  // With no current level row, nothing counts as sold.
  const qel::lang::DshortArray* row = GameTables::currentLevelRow();
  return row && row->at(tables::levelFirstItemColumn + item) != 0;
}

}  // namespace

ShopRules::Refusal ShopRules::refusalToAnyone(int32_t item) {
  if (!GameState::affords(GameTables::itemTable->at(item)->at(tables::itemPriceColumn))) return Refusal::price;
  if (!levelSells(item)) return Refusal::notSold;
  return Refusal::none;
}

ShopRules::Refusal ShopRules::refusal(const Person& person, int32_t item) {
  if (const Refusal refused = refusalToAnyone(item); refused != Refusal::none) return refused;
  if (GameTables::itemTable->at(item)->at(tables::itemWeightColumn) > person.capacityLeft()) return Refusal::weight;
  return Refusal::none;
}

}  // namespace nvx
