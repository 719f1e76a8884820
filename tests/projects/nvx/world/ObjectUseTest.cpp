/*
 * Checks WorldRules::offerObjectUse and WorldRules::showsOpen against tables of cases. Each case
 * starts from a fresh FacingFixture with one room object placed at cell (5, 4). It then sets the
 * pockets, the object's stamps and state bytes, stepIndex and skipWorldLogic, which picks planning
 * (0) or running (1). Each case then reads which dialog window opened and which entries or notice
 * it shows. A separate test shows that a bomb in the bombs table at (5, 5) blocks the offer while
 * running, until its state[1] is -1.
 */
#include <gtest/gtest.h>
#include <vector>

#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/projects/nvx/play/keys/PlanFixture.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"

namespace nvx {
namespace {

// Adds nothing to FacingFixture; p_, place, itemIds and bodyIs are used here through that base.
class ObjectUseTest : public FacingFixture {};

TEST_F(ObjectUseTest, ObjectUseOffersTakeOrThePocketsByObject) {
  struct Case {
    const char* what;
    int kind, facing;
    bool wall, running;
    const char* pockets;
    // openStamp and takeStamp are judged against stepIndex 5: a safe stamped 5 counts as opened by
    // now, one stamped 6 as opened later. state0 and state1 go into the object's two state bytes,
    // where 'x' in state0 is the closed mark.
    int openStamp, takeStamp, state0, state1;
    // Expected: the window (255 none) and its entries, or the notice's text.
    int dialog;
    // ids is compared only when dialog is 8, and noticeText only when it is non-zero.
    std::vector<int> ids;
    int noticeText;
  };
  // stepIndex is 5 while planning.
  const Case cases[] = {
      {"closed safe: the filled pockets in order", safeKind, 3, false, false, "jtq", 0, 0, 'x', 8, 8, {'j', 'q'}, 0},
      {"safe opened by now: take", safeKind, 3, false, false, "jtq", 5, 0, 'x', 8, 8, {119}, 0},
      {"safe opened later: the pockets", safeKind, 3, false, false, "jtq", 6, 0, 'x', 8, 8, {'j', 'q'}, 0},
      {"safe already emptied by now", safeKind, 3, false, false, "jtq", 2, 4, 'x', 8, 255, {}, 0},
      {"empty pockets", safeKind, 3, false, false, "ttt", 0, 0, 'x', 8, 0, {}, 170},
      {"a door is never taken from", doorKind, 3, false, false, "hti", 5, 0, 'x', 8, 8, {'h', 'i'}, 0},
      {"a plant is never used", plantKind, 3, false, false, "jtq", 0, 0, 'x', 8, 255, {}, 0},
      {"wall safe from its open side", wallSafeKind, 3, true, false, "tjt", 0, 0, 'x', 8, 8, {'j'}, 0},
      {"wall safe from behind", wallSafeKind, 1, true, false, "tjt", 0, 0, 'x', 8, 255, {}, 0},
      {"running: worked open crate", crateKind, 1, false, true, "jtq", 0, 0, 0, 8, 8, {119}, 0},
      {"running: closed crate", crateKind, 1, false, true, "jtq", 0, 0, 12, 8, 8, {'j', 'q'}, 0},
      {"running: emptied crate", crateKind, 1, false, true, "jtq", 0, 0, 0, 0, 255, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // TearDown then SetUp gives every case a new fixture, so the wall cell, pockets and placed
    // object of one case cannot leak into the next.
    TearDown();
    SetUp();
    // 't' marks an empty pocket, so "jtq" lists 'j' then 'q' in pocket order and "ttt" gives the
    // empty-pockets notice instead of a window.
    for (int i = 0; i < 3; ++i) p_->pockets[i] = static_cast<int8_t>(c.pockets[i]);
    // Only the wall safe cases mark the object's own grid cell with 2; the facing then decides
    // whether the safe is reachable.
    if (c.wall) WorldState::grid[5][4] = 2;
    RoomObject* o = place(c.kind, 5, 4, c.facing, 1, 3);
    o->openStamp = static_cast<int16_t>(c.openStamp);
    o->takeStamp = static_cast<int16_t>(c.takeStamp);
    o->state[0] = static_cast<int8_t>(c.state0);
    o->state[1] = static_cast<int8_t>(c.state1);
    WorldState::stepIndex = 5;
    // In the running cases the stamps are 0 and the state bytes decide: a crate with state0 0 and
    // state1 8 offers the take entry, state0 12 the pockets, state1 0 nothing.
    nvtest::writable(GameState::skipWorldLogic) = c.running ? 1 : 0;
    WorldRules::offerObjectUse(*p_);
    EXPECT_EQ(static_cast<int>(DialogWindow::dialogId), c.dialog);
    // Window 8 is the only one whose entry list is compared; 255 means no window opened.
    if (c.dialog == 8) {
      EXPECT_EQ(itemIds(), c.ids);
    }
    if (c.noticeText) {
      EXPECT_TRUE(bodyIs(c.noticeText));
    }
  }
}

// While running, a bomb in the bombs table at (5, 5) turns the offer into window 0 with notice
// 171. Setting the bomb's state[1] to -1 lets the same call open window 8.
TEST_F(ObjectUseTest, ABombUnderfootStopsTheOfferWhileRunning) {
  place(safeKind, 5, 4, 3, 1, 3);
  RoomObjectPtr bomb = new RoomObject(tables::bombKind, 5, 5, 1, false, 'q', 0);
  GameTables::bombs->put(WorldRules::cellKey(5, 5), bomb);
  nvtest::writable(GameState::skipWorldLogic) = 1;
  WorldRules::offerObjectUse(*p_);
  EXPECT_EQ(DialogWindow::dialogId, WindowId{0});
  EXPECT_TRUE(bodyIs(171));
  bomb->state[1] = -1;
  WorldRules::offerObjectUse(*p_);
  EXPECT_EQ(DialogWindow::dialogId, WindowId{8}) << "a spent bomb is no obstacle";
}

// In planning the open stamp is compared with stepIndex: stamp 3 at step 3 shows open, 4 or 0 does
// not, and the door stamped 1 at step 3 stays closed. While running state[0] decides: 0 is open
// for the safe and wall safe, 1 is not, and the crate with 'x' is closed.
TEST_F(ObjectUseTest, ShowsOpenByModeStampsAndKind) {
  struct Case {
    int kind;
    bool running;
    int state0, openStamp, step;
    bool open;
  };
  const Case cases[] = {
      {safeKind, false, 'x', 3, 3, true},
      {safeKind, false, 'x', 4, 3, false},
      {safeKind, false, 'x', 0, 3, false},
      {doorKind, false, 'x', 1, 3, false},
      {safeKind, true, 0, 0, 0, true},
      {safeKind, true, 1, 9, 9, false},
      {crateKind, true, 'x', 0, 0, false},
      {wallSafeKind, true, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    // A stack object with no table entry suffices, since showsOpen is given the object directly.
    RoomObject o(c.kind, 5, 4, 3, false, 1, 1);
    o.state[0] = static_cast<int8_t>(c.state0);
    o.openStamp = static_cast<int16_t>(c.openStamp);
    WorldState::stepIndex = static_cast<int16_t>(c.step);
    nvtest::writable(GameState::skipWorldLogic) = c.running ? 1 : 0;
    EXPECT_EQ(WorldRules::showsOpen(o), c.open) << "kind " << c.kind << " stamp " << c.openStamp;
  }
}

}  // namespace
}  // namespace nvx
