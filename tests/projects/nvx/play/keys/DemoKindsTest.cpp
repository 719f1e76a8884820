/*
 * Runs each object kind found on the demo levels through the real planning commands and then
 * through a run. It checks that kinds holding loot or otherwise usable get a use window and end
 * opened, and that decoration offers nothing. DemoKindsTest::play picks a standing cell and an
 * item, then plans the work, and possibly a follow-up use, through offerObjectUse and the window
 * answers. It then resets the person, the objects, the bombs and stepIndex, and ticks the plan out
 * with skipWorldLogic set. A second test plants a bomb by a level-8 safe and checks that the blast
 * opens the safe and stuns the planter. Both tests print what they saw to stdout.
 */
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "PlanFixture.h"
#include "nvx/src/play/Keys.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/projects/nvx/world/DemoLevels.h"
#include "tests/support/Writable.h"
#include "util/DEnumeration.h"

namespace nvx {
namespace {

// Indexed by object kind, so the order must follow kind numbers; the bomb test relies on kind 0
// being a safe. Used to match the sets below and to label output.
const char* const kindNames[tables::objectKinds] = {
    "safe", "door",     "steel door", "cabinet",      "card locker", "crate",   "alarm box", "desk",  "locker", "bomb",
    "box",  "wardrobe", "wall safe",  "wall cabinet", "case",        "counter", "table",     "plant", "sofa",   "shelf",
    "rug",  "pillar",   "chair",      "stool",        "lamp",        "mat",     "drawer",    "till",  "statue"};

// The kinds that hold loot, and the others a person facing one is offered
// to use; the rest are decoration.
const std::set<std::string> lootKinds = {"safe",
                                         "cabinet",
                                         "card locker",
                                         "crate",
                                         "desk",
                                         "locker",
                                         "box",
                                         "wardrobe",
                                         "wall safe",
                                         "wall cabinet",
                                         "case",
                                         "drawer",
                                         "till"};
// Usable kinds that must end a run with no loot.
const std::set<std::string> emptyUsableKinds = {"door", "steel door", "alarm box"};

// What a scripted plan did to one object of a kind.
struct Outcome {
  // level is where the kind was tried, offered whether window 8 opened, opened whether state[0]
  // fell below 1, loot the sum of loot slots 1 to 5, and item the pocket letter used or "none".
  int level = 0;
  bool offered = false, opened = false;
  int loot = 0;
  std::string item;
};

// Each object kind of the demo levels, planned through the level's commands
// by one person standing at an open side (work it with the quickest item
// that is no bomb, then take what it holds) and run.
class DemoKindsTest : public PlanFixture {
protected:
  void SetUp() override {
    PlanFixture::SetUp();
    GameState::difficulty = Difficulty{0};
  }

  // The first open side of o with floor to stand on, or false.
  static bool standingCell(const RoomObject& o, int& x, int& y, int& facing) {
    // Tries the four sides in order, skipping any whose bit in flags() is clear. Side d is turned
    // by the object's facing, so facing 3 with d 1 looks in direction 0. The cell must lie on the
    // map, have a grid value of 13 or more and hold no object. x and y are overwritten by rejected
    // sides too, so they mean nothing when the result is false.
    for (int d = 0; d < 4; ++d) {
      if (!(o.flags() >> d & 1)) continue;
      const int s = (o.facing + d) % 4;
      x = o.x + GameTables::directionSteps[0][s];
      y = o.y + GameTables::directionSteps[1][s];
      if (x < 0 || y < 0 || x >= WorldState::mapWidth || y >= WorldState::mapHeight) continue;
      if (WorldState::grid[x][y] < 13 || GameTables::roomObjects->get(WorldRules::cellKey(x, y))) continue;
      facing = (s + 2) % 4;
      return true;
    }
    return false;
  }

  // The item class with the fewest work steps on the kind, bombs last; -1 none.
  static int quickestItem(int kind) {
    // Only positive entries of the kind's objectChances row count. A non-bomb class always beats
    // classes 9 and 10, and within the same group the smaller value wins, with ties kept by the
    // earlier class. For example, a row with 35 at class 2 and 15 at class 9 gives 2.
    const auto& row = GameTables::objectChances[kind];
    int best = -1;
    for (int c = 0; c < row->length(); ++c) {
      if (row[c] <= 0) continue;
      const bool bomb = c == 9 || c == 10;
      const bool bestIsBomb = best == 9 || best == 10;
      if (best < 0 || (bestIsBomb && !bomb) || (bomb == bestIsBomb && row[c] < row[best])) best = c;
    }
    return best;
  }

  Outcome play(int level, RoomObject& o) {
    Outcome out;
    out.level = level;
    int x, y, facing;
    // A kind with no usable side yields an Outcome with offered false and item empty.
    if (!standingCell(o, x, y, facing)) return out;
    const int item = quickestItem(o.type);
    GameTables::activePersons->removeAllElements();
    person(1)->resetPlan();
    // Item class c becomes pocket letter c + 104 (class 2 gives 'j'), followed by two 't's; a kind
    // with no working item gets "ttt".
    Person* p = join(1, x, y, item < 0 ? "ttt" : std::string(1, static_cast<char>(item + 104)).append("tt").c_str());
    out.item = item < 0 ? "none" : std::string(1, static_cast<char>(item + 104));
    // A fresh six-slot loot array, so the sum below counts only this run.
    p->loot = new qel::lang::DshortArray(6);
    nvtest::writable(GameState::skipWorldLogic) = 0;
    WorldState::stepIndex = 0;
    GameState::selectionIndex = 255;
    LevelKeys::selectPerson(0);
    p->direction = facing;
    nvtest::writable(DialogWindow::dialogId) = WindowId{255};
    // The first offer is answered with its first item. A second offer on the same spot is answered
    // only when 119 is its single item; otherwise the run uses the first plan alone.
    WorldRules::offerObjectUse(*p);
    out.offered = DialogWindow::dialogId == WindowId{8};
    if (!out.offered) return out;
    answerIndex(0);
    nvtest::writable(DialogWindow::dialogId) = WindowId{255};
    WorldRules::offerObjectUse(*p);
    if (DialogWindow::dialogId == WindowId{8} && itemIds() == std::vector<int>{119}) answerIndex(0);

    // Switches to running. The person goes back to its start, and objects, bombs and stepIndex are
    // reset so that the plan replays from scratch. The budget is twelve ticks per plan entry plus
    // four spare entries, and the loop stops early once the phase leaves walk.
    nvtest::writable(GameState::skipWorldLogic) = 1;
    p->resetToStart();
    WorldRules::resetRoomObjects(false);
    GameTables::bombs->clear();
    WorldState::stepIndex = 0;
    const int ticks = (p->steps->size() + 4) * 12;
    for (int i = 0; i < ticks && WorldState::phase == VanPhase::walk; ++i) tick();
    out.opened = o.state[0] < 1;
    for (int k = 1; k <= 5; ++k) out.loot += p->loot[k];
    return out;
  }
};

// The first object of each kind is always played. A later object replaces the result only if the
// earlier one was not offered and the later one has a standing cell, so a kind first met without
// an open side gets another chance.
TEST_F(DemoKindsTest, EveryKindOnTheDemoLevelsBehavesByItsKind) {
  std::map<int, Outcome> byKind;
  const int levels = static_cast<int>(nvtest::demoData().levels().size());
  for (int level = 1; level <= levels; ++level) {
    ASSERT_TRUE(loadDemoLevel(level)) << level;
    GameState::levelNumber = static_cast<int8_t>(level);
    WorldState::alarmPlanFee = 0;
    WorldState::phase = VanPhase::walk;
    // Objects are collected into a vector before any play, since play calls resetRoomObjects on
    // the same table.
    std::vector<RoomObjectPtr> objects;
    for (auto e = GameTables::roomObjects->elements(); e->hasMoreElements();)
      objects.push_back(static_cast<RoomObject*>(e->nextElement()));
    for (const RoomObjectPtr& o : objects) {
      if (byKind.count(o->type) && byKind[o->type].offered) continue;
      int x, y, facing;
      if (!standingCell(*o, x, y, facing) && byKind.count(o->type)) continue;
      byKind[o->type] = play(level, *o);
    }
  }
  for (const auto& [kind, out] : byKind) {
    std::cout << "kind " << kind << " (" << kindNames[kind] << "), level " << out.level << ": "
              << (out.offered ? "offered" : "not offered") << ", item " << out.item << ", "
              << (out.opened ? "opened" : "closed") << ", loot " << out.loot << "\n";
    // Every usable kind must be offered and must end opened, and decoration must not be offered.
    // Usable kinds outside the loot set must also yield no loot.
    const bool holdsLoot = lootKinds.count(kindNames[kind]) > 0;
    const bool usable = holdsLoot || emptyUsableKinds.count(kindNames[kind]) > 0;
    EXPECT_EQ(out.offered, usable) << kindNames[kind];
    if (!usable) continue;
    EXPECT_TRUE(out.opened) << kindNames[kind];
    if (!holdsLoot) {
      EXPECT_EQ(out.loot, 0) << kindNames[kind];
    }
  }
}

TEST_F(DemoKindsTest, APlantedBombBlastsTheSafeItStandsBy) {
  // The first safe of level 8 with floor before its door.
  ASSERT_TRUE(loadDemoLevel(8));
  GameState::levelNumber = 8;
  RoomObject* safe = nullptr;
  int x = 0, y = 0, facing = 0;
  for (auto e = GameTables::roomObjects->elements(); e->hasMoreElements() && !safe;) {
    auto* o = static_cast<RoomObject*>(e->nextElement());
    if (o->type == 0 && standingCell(*o, x, y, facing)) safe = o;
  }
  ASSERT_TRUE(safe);
  // Pockets "qtt" make 'q' the only item offered by the safe.
  Person* p = join(1, x, y, "qtt");
  LevelKeys::selectPerson(0);
  p->direction = facing;
  WorldRules::offerObjectUse(*p);
  ASSERT_EQ(itemIds(), std::vector<int>{'q'});
  answerIndex(0);
  // Planting takes 15 steps; openStamp 20 puts the blast five steps after the plant.
  ASSERT_EQ(WorldState::stepIndex, 15);
  EXPECT_EQ(safe->openStamp, 15 + 5) << "the plan shows the blast's opening";
  // Twelve ticks finish the plant's recorded step. Each press of 10003 then adds one step, 15 + 12
  // = 27, so the plan runs past step 20.
  tick(12);
  for (int i = 0; i < 12; ++i) press(10003);
  EXPECT_EQ(WorldState::stepIndex, 27);

  nvtest::writable(GameState::skipWorldLogic) = 1;
  p->resetToStart();
  WorldRules::resetRoomObjects(false);
  GameTables::bombs->clear();
  WorldState::stepIndex = 0;
  bool stunned = false;
  // The run is capped at 30 twelve-tick steps. stunned latches on any tick where stunSteps is
  // positive, since the stun may wear off before the loop ends.
  for (int i = 0; i < 30 * 12 && WorldState::phase == VanPhase::walk; ++i) {
    tick();
    stunned = stunned || p->stunSteps > 0;
  }
  // The bomb is looked up at the planter's standing cell; its state[1] below 1 counts as exploded.
  const auto* bomb = static_cast<const RoomObject*>(GameTables::bombs->get(WorldRules::cellKey(x, y)));
  ASSERT_TRUE(bomb);
  std::cout << "bomb ('q'), level 8: planted by a safe, " << (bomb->state[1] < 1 ? "exploded" : "not exploded")
            << ", safe " << (safe->state[0] < 1 ? "opened" : "closed") << ", planter "
            << (stunned ? "stunned" : "not stunned") << "\n";
  EXPECT_LT(bomb->state[1], 1);
  EXPECT_LT(safe->state[0], 1);
  EXPECT_TRUE(stunned);
}

}  // namespace
}  // namespace nvx
