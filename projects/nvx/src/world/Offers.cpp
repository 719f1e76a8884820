#include "nvx/src/world/Offers.h"

#include "lang/DintArray.h"
#include "lang/DshortArray.h"
#include "lang/DshortArray2d.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"

namespace nvx {

namespace {

// The level table's column of the further text, which some levels have.
constexpr int32_t insideStoryColumn = 26;

}  // namespace

bool Offers::anyLeft() {
  for (int32_t k = first; k <= last; ++k)
    if (forSale(k)) return true;
  return false;
}

int32_t Offers::price(int32_t offer) { return GameTables::offerPrices->at(offer); }

bool Offers::lootPlannable(int32_t kind) {
  return kind < 0 || kind >= GameTables::offerPrices->length() || !forSale(kind);
}

bool Offers::buy(int32_t offer) {
  if (!isOffer(offer) || !GameState::pay(price(offer))) return false;
  GameTables::offerPrices->at(offer) = 0;
  return true;
}

std::optional<int16_t> Offers::insideStory(int32_t offer) {
  const int32_t level = GameState::levelNumber - 1;
  if (offer != last || level < 0 || level >= GameTables::levelTable->length()) return std::nullopt;
  const qel::lang::DshortArray& row = *GameTables::levelTable->at(level);
  if (row.length() <= insideStoryColumn) return std::nullopt;
  return row.at(insideStoryColumn);
}

bool Offers::alarmPlanOffered() { return WorldState::alarmPlanFee > 0; }

bool Offers::buyAlarmPlan() {
  if (!alarmPlanOffered() || !GameState::pay(WorldState::alarmPlanFee)) return false;
  WorldState::alarmPlanFee = 0;
  return true;
}

}  // namespace nvx
