#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace nvx {

class Person;

// What the job office sells beside the shop's tools: the level's tips,
// offers 1 to 6 at their prices in offerPrices until bought, and the alarm
// plan at its fee, alarmPlanFee, until bought. Statics of MainCanvas.
struct Offers {
  static constexpr int32_t first = 1;
  static constexpr int32_t last = 6;

  // Whether a tip is still for sale.
  static bool anyLeft();
  static bool isOffer(int32_t offer) { return offer >= first && offer <= last; }
  // The tips and the alarm plan on sale at the prices of level's row of the
  // level table; a level without a row sells none.
  static void putOnSale(int32_t level);
  // Every tip and the alarm plan bought on this level given back: on sale
  // again, its price paid back.
  static void giveBackBought();
  // 0 once bought.
  static int32_t price(int32_t offer);
  // Whether offer is still for sale: its price is above 0 until bought,
  // and 0 for an offer the level does not have.
  static bool forSale(int32_t offer) { return price(offer) > 0; }
  // The tip of loot of kind: offers 1 to 5 are the tips of the loot kinds 1
  // to 5.
  static constexpr int32_t tipOf(int32_t lootKind) { return lootKind; }
  // Whether loot of kind may be planned: once its tip is bought or when the
  // level has none. A kind without an offer may be.
  static bool lootPlannable(int32_t kind);
  // Buys offer when the money reaches its price: it is sold no more. False,
  // nothing changed, when the money does not reach it.
  static bool buy(int32_t offer);
  // The text the last offer, the inside story, shows once bought: the
  // level's further text; none for another offer or a level without one.
  static std::optional<int16_t> insideStory(int32_t offer);

  // Whether the alarm plan is for sale: from a level's load until bought,
  // unless the level has none. Meanwhile the alarm boxes are hidden, open
  // and cannot be worked on.
  static bool alarmPlanOffered();
  // Pays the alarm plan's fee when it is offered and the money reaches it:
  // the fee becomes 0, so the plan is sold no more and the alarm boxes show,
  // with the cells they guard, and can be worked on; shown, they block the
  // way, so the crew's plans are cut before them (Crew::cutPlansAtAlarmBoxes).
  // The persons whose plans were cut; none, nothing changed, when the plan is
  // not offered or the money does not reach its fee.
  static std::optional<std::vector<Person*>> buyAlarmPlan();
};

}  // namespace nvx
