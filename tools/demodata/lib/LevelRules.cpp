/*
 * Checks that each playable level can be won with what the game's level table offers. checkPlay
 * picks the level's table row and sends training levels to checkTraining and later ones to
 * checkJob. Both build an Offer from the row to learn which items the crew can carry and buy, pass
 * its opens test to LevelReach flood fills, and report each broken rule through level.fail.
 * Training needs its goal worked without a guarded cell and within the row's money. Jobs need
 * every loot container reachable, loot worth more than tips and fee, one way without an alarm and
 * one affordable opener.
 */
#include "tools/demodata/lib/LevelRules.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "tools/demodata/lib/GameTables.h"
#include "tools/demodata/lib/LevelReach.h"
#include "tools/demodata/lib/PlayTables.h"

namespace nv::demodata {

namespace {

// Indexed by loot kind, where 0 means none; used only in failure messages.
const char* const kLootNames[] = {"none", "cash", "jewels", "bonds", "watches", "gold"};

bool isContainer(int kind) { return (kObjectKindTable[kind].flags & kContainerFlag) != 0; }
// A container holds loot only with a loot kind of 1 or more and a positive amount.
bool holdsLoot(const RoomObjectRecord& o) { return isContainer(o.kind) && o.content >= 1 && o.amount >= 1; }

std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// What one row of the level table offers: the items sold that some offered person (or the
// leader) can carry and the level's money can pay.
class Offer {
public:
  // capacity_ starts at the leader's capacity and rises to the strongest offered person's; person
  // p is offered when its column is nonzero.
  Offer(const LevelRow& row, int money) : row_(row), money_(money) {
    for (int p = 1; p <= 4; ++p)
      if (row[nvx::tables::levelFirstPersonColumn + p - 1] != 0) capacity_ = std::max(capacity_, kCarryCapacity[p]);
  }

  // An item is usable when the row sells it, the strongest carrier can lift it and the money
  // covers its price.
  bool usable(int item) const {
    return row_[nvx::tables::levelFirstItemColumn + item] != 0 && kItemTable[item].weight <= capacity_ &&
           kItemTable[item].price <= money_;
  }
  // The price of the cheapest usable item that works on `kind`, INT_MAX when none does.
  int cheapestOpener(int kind) const {
    int best = INT_MAX;
    for (int item = 0; item < kItems; ++item)
      if (usable(item) && kWorkTable[kind][item] > 0) best = std::min(best, kItemTable[item].price);
    return best;
  }
  bool opens(int kind) const { return cheapestOpener(kind) != INT_MAX; }
  int tipPrice(int lootKind) const {
    // Loot kind k reads offer price column k-1, scaled by 100; e.g. a stored 3 gives a tip of 300.
    // Kind 0 has no tip.
    return lootKind >= 1 ? row_[nvx::tables::levelOfferPriceColumns[lootKind - 1]] * 100 : 0;
  }
  // Scaled by 100, like tipPrice.
  int alarmFee() const { return row_[nvx::tables::levelAlarmFeeColumn] * 100; }

private:
  const LevelRow& row_;
  int money_;
  int capacity_ = kCarryCapacity[0];
};

void checkTraining(const Level& level, int number, const LevelRow& row) {
  // The training money is both the Offer's budget and the bound on the goal's total cost.
  const int money = row[nvx::tables::levelTrainingMoneyColumn];
  const Offer offer(row, money);
  const auto opens = [&](int kind) { return offer.opens(kind); };
  // avoidGuarded is set because in training every route must avoid guarded cells.
  const LevelReach safe(level, opens, true);
  const TrainingGoal& goal = kTrainingGoals[number - 1];
  const RoomObjectRecord* target = level.objectAt(goal.x, goal.y);
  if (target == nullptr) level.fail(number, 0, "the training goal cell " + at(goal.x, goal.y) + " needs its object");
  if (level.guarded(goal.x, goal.y))
    level.fail(number, target->line, "the training goal is guarded: working it fails the level");
  // canWork succeeds when any working side of the goal touches a cell reached from the exit.
  if (!safe.canWork(*target))
    level.fail(number,
               target->line,
               "the training goal cannot be reached without a guarded cell, and in training a guarded cell fails "
               "the level");
  // Level 5 is won with bombs rather than by opening its goal: both charges and the goal's tip
  // must fit in the money together.
  if (number == 5) {
    // Item indices count from 'h', so these are the items at 'q' and 'r'.
    constexpr int kSmallBomb = 'q' - 'h', kBigBomb = 'r' - 'h';
    if (!offer.usable(kSmallBomb) || !offer.usable(kBigBomb) ||
        kItemTable[kSmallBomb].price + kItemTable[kBigBomb].price + offer.tipPrice(target->content) > money)
      level.fail(number, 0, "the money does not buy both charges and the tip");
    for (const auto& [x, y] : kLevel5BombCells) {
      // A bomb cell passes when it or one of its four neighbours is reached without a guarded
      // cell.
      const bool besideReached = safe.reaches(x - 1, y) || safe.reaches(x + 1, y) || safe.reaches(x, y - 1) ||
                                 safe.reaches(x, y + 1) || safe.reaches(x, y);
      if (!besideReached) level.fail(number, 0, "the bomb cell " + at(x, y) + " cannot be reached");
    }
    // Returning here skips the opener-price check below, which level 5's goal does not have to
    // meet.
    return;
  }
  // The cheapest item that works the goal, plus the goal's tip, must fit the money; e.g. price
  // 1500 and tip 300 pass with 2000.
  const int price = offer.cheapestOpener(target->kind);
  if (price == INT_MAX || price + offer.tipPrice(target->content) > money)
    level.fail(number,
               target->line,
               "no item this level sells, an offered person carries and its money buys opens the training goal");
}

void checkJob(const Level& level, int number, const LevelRow& row) {
  // Only the first job after training has a budget; later jobs get INT_MAX, so any price passes
  // the affordability test.
  const int money = number == kTrainingLevels + 1 ? kFirstJobMoney : INT_MAX;
  // The Offer gets INT_MAX even for the first job, so usable ignores price here; affordability is
  // tested against money separately below.
  const Offer offer(row, INT_MAX);
  const auto opens = [&](int kind) { return offer.opens(kind); };
  // open may pass guarded cells and safe may not; both treat a door as passable when some usable
  // item works it.
  const LevelReach open(level, opens, false), safe(level, opens, true);

  // Sums amounts by loot kind 1-5; index 0 stays zero because holdsLoot rejects kind 0.
  std::array<int, 6> amounts{};
  for (const auto& o : level.objects)
    if (holdsLoot(o)) amounts[o.content] += o.amount;
  // costs sums the alarm fee and every kind's tip; value prices each unit at kLootUnitValue
  // whatever its kind.
  int value = 0, costs = offer.alarmFee();
  for (int kind = 1; kind <= kLootKinds; ++kind) {
    value += amounts[kind] * kLootUnitValue;
    const int tip = offer.tipPrice(kind);
    costs += tip;
    if (tip > 0 && amounts[kind] == 0)
      level.fail(number, 0, std::string("the level sells a tip for ") + kLootNames[kind] + " but holds none");
    // Uses <=, so with a unit value of 100, 2 units (200) against a tip of 200 fail.
    if (tip > 0 && amounts[kind] * kLootUnitValue <= tip)
      level.fail(number, 0, std::string("the ") + kLootNames[kind] + " is worth no more than its tip");
  }
  if (offer.alarmFee() > 0 && level.alarms.empty()) level.fail(number, 0, "an alarm fee but no alarm box");
  // Equal costs and value also fail, so the loot must leave a profit.
  if (costs >= value) level.fail(number, 0, "the tips and the alarm fee cost as much as the loot is worth");

  bool takenWithoutAlarm = false, affordable = false;
  for (const auto& o : level.objects) {
    if (!holdsLoot(o)) continue;
    if (!offer.opens(o.kind))
      level.fail(
          number, o.line, "no item sold here that an offered person can carry opens the container at " + at(o.x, o.y));
    if (!open.canWork(o))
      level.fail(number, o.line, "the container at " + at(o.x, o.y) + " lies behind doors no item sold here opens");
    // One unguarded container that can be worked along unguarded cells is enough for the rule
    // checked after the loop.
    if (!level.guarded(o.x, o.y) && safe.canWork(o)) takenWithoutAlarm = true;
    // Widening to long long keeps INT_MAX (no opener) plus a tip from overflowing int; for the
    // first job's money, a missing opener never passes.
    if (static_cast<long long>(offer.cheapestOpener(o.kind)) + offer.tipPrice(o.content) <= money) affordable = true;
  }
  // With no alarm fee, an unguarded alarm box that a usable item works and that can be reached
  // without guarded cells also counts as a way without an alarm.
  if (offer.alarmFee() == 0)
    for (const auto& o : level.objects)
      if (o.kind == kAlarmBoxKind && offer.opens(o.kind) && !level.guarded(o.x, o.y) && safe.canWork(o))
        takenWithoutAlarm = true;
  if (!takenWithoutAlarm)
    level.fail(
        number, 0, "every container with loot can only be worked through guarded cells: leave a way without an alarm");
  if (!affordable) level.fail(number, 0, "the money of the first job buys no item that opens a container with loot");
}

}  // namespace

void checkPlay(const Level& level, int number) {
  // Numbers outside 1..kLevels are not checked at all.
  if (number < 1 || number > kLevels) return;
  const LevelRow& row = kLevelTable[number - 1];
  // Levels 1 to kTrainingLevels are training; the rest are jobs.
  if (number <= kTrainingLevels)
    checkTraining(level, number, row);
  else
    checkJob(level, number, row);
}

}  // namespace nv::demodata
