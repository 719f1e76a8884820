/*
 * Keeps the level's tips and alarm plan on sale. Prices live in offerPrices at indices first to
 * last, with the alarm plan in alarmPlanFee; putOnSale sets them from the level row, given there
 * in hundreds. A bought offer's price becomes zero, so a zero price also means sold. Buying goes
 * through GameState::pay, and giveBackBought refunds by putting everything back on sale and paying
 * the difference.
 */
#include "nvx/src/world/Offers.h"

#include <algorithm>

#include "lang/DintArray.h"
#include "lang/DshortArray.h"
#include "lang/DshortArray2d.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/Crew.h"

namespace nvx {

namespace {

// The level table's prices are in hundreds.
constexpr int32_t hundred = 100;

// What the tips and the alarm plan still on sale cost together.
int64_t onSale() {
  // The alarm plan fee is part of the sum, so a bought plan is refunded too.
  int64_t sum = WorldState::alarmPlanFee;
  for (int32_t k = Offers::first; k <= Offers::last; ++k) sum += Offers::price(k);
  return sum;
}

}  // namespace

void Offers::putOnSale(int32_t level) {
  // A fresh zeroed array, so with no level row every offer is priced 0 and none is for sale.
  GameTables::offerPrices = new qel::lang::DintArray(tables::offerPriceCount);
  WorldState::alarmPlanFee = 0;
  const qel::lang::DshortArray* row = GameTables::levelRow(level);
  if (!row) return;
  for (int32_t k = first; k <= last; ++k)
    GameTables::offerPrices->at(k) = row->at(tables::levelOfferPriceColumns[k - first]) * hundred;
  WorldState::alarmPlanFee = row->at(tables::levelAlarmFeeColumn) * hundred;
}

void Offers::giveBackBought() {
  const int64_t unsold = onSale();
  putOnSale(GameState::levelNumber);
  // The refund is the full prices less what was still unsold: with tips of 300 and 500 and the 500
  // one bought, 800 - 300 = 500 comes back, never less than 0.
  GameState::gainMoney(std::max<int64_t>(onSale() - unsold, 0));
}

bool Offers::anyLeft() {
  for (int32_t k = first; k <= last; ++k)
    if (forSale(k)) return true;
  return false;
}

int32_t Offers::price(int32_t offer) { return GameTables::offerPrices->at(offer); }

bool Offers::lootPlannable(int32_t kind) {
  const int32_t tip = tipOf(kind);
  // A kind whose tip index is outside the price array, or whose tip is not for sale, can be
  // planned.
  return tip < 0 || tip >= GameTables::offerPrices->length() || !forSale(tip);
}

bool Offers::buy(int32_t offer) {
  if (!isOffer(offer) || !GameState::pay(price(offer))) return false;
  // A zero price marks the offer bought.
  GameTables::offerPrices->at(offer) = 0;
  return true;
}

std::optional<int16_t> Offers::insideStory(int32_t offer) {
  const qel::lang::DshortArray* row = GameTables::currentLevelRow();
  // Only the last offer has an inside story, and only when the level row is long enough to hold
  // the column.
  if (offer != last || !row || row->length() <= tables::levelInsideStoryColumn) return std::nullopt;
  return row->at(tables::levelInsideStoryColumn);
}

bool Offers::alarmPlanOffered() { return WorldState::alarmPlanFee > 0; }

std::optional<std::vector<Person*>> Offers::buyAlarmPlan() {
  if (!alarmPlanOffered() || !GameState::pay(WorldState::alarmPlanFee)) return std::nullopt;
  // The fee is zeroed first, so alarmPlanOffered is already false when the plans are cut.
  WorldState::alarmPlanFee = 0;
  return Crew::cutPlansAtAlarmBoxes();
}

}  // namespace nvx
