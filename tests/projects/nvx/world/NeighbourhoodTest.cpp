/*
 * Tests the world rules for neighbouring cells: cell classes, stepping, blocking by objects, open
 * sides, blasts, noise and alarms. SetUp plays a level in an 8 x 6 walled room with a seeded
 * random generator and step index 10. place() files an object in roomObjects under its cell key,
 * and join() adds a person to activePersons. The WorldRules calls then see both through the shared
 * GameTables. Directions, as the cases use them, are 0 west, 1 north, 2 east and 3 south.
 */
#include <gtest/gtest.h>
#include <vector>

#include "Floor.h"
#include "lang/DbyteArray2d.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/world/Offers.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/projects/nvx/world/ShownWindow.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"
#include "util/DHashtable.h"
#include "util/DRandom.h"

namespace nvx {
namespace {

// An 8 x 6 room: walls on the border, the exit at (3, 3), while a level
// plays.
class NeighbourhoodTest : public ::testing::Test {
protected:
  // A random generator seeded with 5 makes the police-step cuts repeatable from run to run. Step
  // index 10 is the "now" against which open stamps are compared while planning. Seven offer
  // prices cover index 5, which the locked-door cases set.
  void SetUp() override {
    MainCanvas::initStatics();
    loadDemoTexts(folder_);
    nvtest::writable(GameState::gameState) = GameState::stateLevel;
    nvtest::writable(GameTables::random) = new qel::util::DRandom(5);
    layFloor(8, 6, 3, 3, true);
    WorldState::stepIndex = 10;
    nvtest::writable(GameState::skipWorldLogic) = 0;
    WorldState::alarmPlanFee = 0;
    GameState::difficulty = Difficulty{0};
    WorldRules::clearRunFlags();
    GameTables::offerPrices = new qel::lang::DintArray(7);
  }
  void TearDown() override {
    releaseDemoTexts();
    nvtest::writable(GameState::gameState) = 254;
  }

  // Registers the object under WorldRules::cellKey(x, y), so lookups by cell find it. The returned
  // pointer stays valid because the table keeps the object.
  RoomObject* place(int type, int x, int y, int facing) {
    RoomObjectPtr o = new RoomObject(type, x, y, facing, false, 0, 0);
    GameTables::roomObjects->put(WorldRules::cellKey(x, y), o);
    return o.get();
  }
  // The person is added to activePersons, which canStep consults for walkers wanting the same
  // cell.
  Person* join(int id, int x, int y, int direction, int action = 0) {
    PersonPtr p = new Person(id);
    p->x = static_cast<int8_t>(x);
    p->y = static_cast<int8_t>(y);
    p->direction = direction;
    p->action = static_cast<int8_t>(action);
    GameTables::activePersons->addElement(p);
    return p.get();
  }
  GameFolder folder_;
};

// Type 1 is treated as a door and classes as 12, like wall. Type 3 leaves its cell classed 13, the
// same as plain floor. Outside the map the class depends on the flag: 12 with true, 16 with false.
TEST_F(NeighbourhoodTest, CellClassesOfWallsFloorsDoorsAndTheOutside) {
  place(1, 2, 2, 0);
  place(3, 4, 2, 0);
  EXPECT_EQ(WorldRules::cellClass(0, 0, false), 2);
  EXPECT_EQ(WorldRules::cellClass(1, 1, false), 13);
  EXPECT_EQ(WorldRules::cellClass(2, 2, false), 12) << "a door counts as wall";
  EXPECT_EQ(WorldRules::cellClass(4, 2, false), 13);
  EXPECT_EQ(WorldRules::cellClass(-1, 2, true), 12);
  EXPECT_EQ(WorldRules::cellClass(8, 2, false), 16);
}

// (1, 3) facing east targets (2, 3), next to the exit at (3, 3). (1, 1) facing north targets the
// border wall at (1, 0).
TEST_F(NeighbourhoodTest, StepsAtTheEdgeBesideTheExitAndIntoOthers) {
  WorldState::mapWidth = 8;
  Person* atEdge = join(1, 0, 2, 0);
  EXPECT_FALSE(WorldRules::canStep(*atEdge, false));
  EXPECT_FALSE(WorldRules::isBlockedByObject(*atEdge, false));

  Person* besideExit = join(2, 1, 3, 2);
  EXPECT_FALSE(WorldRules::canStep(*besideExit, false)) << "the van stands at (2, 3)";
  Person* intoWall = join(3, 1, 1, 1);
  EXPECT_FALSE(WorldRules::canStep(*intoWall, false));
  EXPECT_FALSE(WorldRules::canStep(*intoWall, true));
}

// The second walker wants (4, 2), which the first is already entering, so it is refused while
// running. Stunning the first frees the cell. Two persons stand on the exit cell (3, 3), yet
// person 0 may still step onto it.
TEST_F(NeighbourhoodTest, TwoWalkersToOneCellAndASharedExit) {
  Person* first = join(1, 4, 1, 3, 1);  // walks south into (4, 2)
  Person* second = join(2, 5, 2, 0);    // wants (4, 2) too
  EXPECT_FALSE(WorldRules::canStep(*second, false));
  EXPECT_TRUE(WorldRules::canStep(*second, true)) << "persons are ignored while planning";
  EXPECT_TRUE(WorldRules::canStep(*first, false)) << "its own walk does not block it";
  first->stunSteps = 2;
  EXPECT_TRUE(WorldRules::canStep(*second, false)) << "a stunned person holds only nothing";

  join(3, 3, 3, 0);
  join(4, 3, 3, 1);
  Person* toExit = join(0, 3, 2, 3);
  EXPECT_TRUE(WorldRules::canStep(*toExit, false));
}

// The person faces, by direction: the door at (4, 2) from (4, 3) north; the locked object at (5,
// 3) from (4, 3) east; the alarm box at (2, 1) from (3, 1) west; the type-20 object at (5, 1) from
// (4, 1) east.
TEST_F(NeighbourhoodTest, WhatBlocksInRunningAndInPlanning) {
  RoomObject* door = place(1, 4, 2, 0);
  RoomObject* locked = place(4, 5, 3, 0);
  RoomObject* box = place(6, 2, 1, 0);
  place(20, 5, 1, 0);
  Person* p = join(1, 4, 3, 1);  // faces the door
  struct Case {
    const char* what;
    int x, y, direction;
    bool planning;
    int doorState, doorStamp, lockedStamp, goldTipPrice, alarmPlanFee;
    // A door stamped at step 5 is open by step 10 while planning; a stamp of 11 is still in the
    // future and blocks. A price at offerPrices[5] or a stamp unblocks the locked object only
    // while planning. An alarm plan fee hides the box.
    bool blocked;
  } cases[] = {
      {"closed door, running", 4, 3, 1, false, 'x', 0, 0, 0, 0, true},
      {"open door, running", 4, 3, 1, false, 0, 0, 0, 0, 0, false},
      {"stamped door, running", 4, 3, 1, false, 'x', 5, 0, 0, 0, true},
      {"stamped door, planning", 4, 3, 1, true, 'x', 5, 0, 0, 0, false},
      {"door stamped later, planning", 4, 3, 1, true, 'x', 11, 0, 0, 0, true},
      {"locked door, planning", 4, 3, 2, true, 'x', 0, 0, 0, 0, true},
      {"locked door, offer unbought", 4, 3, 2, true, 'x', 0, 0, 900, 0, false},
      {"locked door, stamped", 4, 3, 2, true, 'x', 0, 10, 0, 0, false},
      {"locked door, running", 4, 3, 2, false, 'x', 0, 10, 900, 0, true},
      {"alarm box", 3, 1, 0, false, 'x', 0, 0, 0, 0, true},
      {"alarm plan on sale", 3, 1, 0, false, 'x', 0, 0, 0, 100, false},
      {"rug", 4, 1, 2, false, 'x', 0, 0, 0, 0, false},
      {"nothing", 6, 3, 1, false, 'x', 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    p->x = static_cast<int8_t>(c.x);
    p->y = static_cast<int8_t>(c.y);
    p->direction = c.direction;
    door->state[0] = static_cast<int8_t>(c.doorState);
    door->openStamp = static_cast<int16_t>(c.doorStamp);
    locked->openStamp = static_cast<int16_t>(c.lockedStamp);
    box->openStamp = 0;
    GameTables::offerPrices[5] = c.goldTipPrice;
    WorldState::alarmPlanFee = c.alarmPlanFee;
    // The door, locked object and box are reset in every case, so no case inherits state from the
    // one before.
    EXPECT_EQ(WorldRules::isBlockedByObject(*p, c.planning), c.blocked);
  }
}

TEST_F(NeighbourhoodTest, ObjectInFrontHidesSwitchedOffAlarmBoxes) {
  RoomObject* box = place(6, 2, 1, 0);
  Person* p = join(1, 2, 2, 1);
  // The person at (2, 2) facing north sees the box at (2, 1) until an alarm plan fee is set.
  EXPECT_EQ(WorldRules::objectInFront(*p), box);
  WorldState::alarmPlanFee = 500;
  EXPECT_EQ(WorldRules::objectInFront(*p), nullptr);
}

// The alarm plan bought shows the boxes: the box in front can be worked on
// and blocks the way.
TEST_F(NeighbourhoodTest, TheAlarmPlanBoughtShowsTheBoxes) {
  // Buying the plan costs the fee: 600 - 500 leaves 100. After that the box both shows in front
  // and blocks.
  RoomObject* box = place(6, 2, 1, 0);
  Person* p = join(1, 2, 2, 1);
  WorldState::alarmPlanFee = 500;
  GameState::money = 600;
  ASSERT_EQ(WorldRules::objectInFront(*p), nullptr);
  ASSERT_FALSE(WorldRules::isBlockedByObject(*p, true));
  ASSERT_TRUE(Offers::buyAlarmPlan());
  EXPECT_EQ(WorldRules::objectInFront(*p), box);
  EXPECT_TRUE(WorldRules::isBlockedByObject(*p, true));
  EXPECT_EQ(GameState::money, 100);
}

TEST_F(NeighbourhoodTest, OpenSidesCountFromTheFacing) {
  // Kind 6 (flags 65): reached only from side 0, the cell in its facing direction.
  RoomObject* box = place(6, 3, 1, 3);
  EXPECT_TRUE(WorldRules::isOnOpenSide(*box, 3, 2));
  EXPECT_FALSE(WorldRules::isOnOpenSide(*box, 2, 1));
  // (5, 5) is two cells away and not on any side of the box at (3, 1), while the safe still
  // accepts the distant (1, 1).
  EXPECT_FALSE(WorldRules::isOnOpenSide(*box, 5, 5)) << "no side cell: bit 4";
  RoomObject* safe = place(0, 5, 2, 0);  // flags 17: side 0 and bit 4
  EXPECT_TRUE(WorldRules::isOnOpenSide(*safe, 4, 2));
  EXPECT_FALSE(WorldRules::isOnOpenSide(*safe, 6, 2));
  EXPECT_TRUE(WorldRules::isOnOpenSide(*safe, 1, 1));
}

// Walls sit at y 0. The object at (3, 0) faces south toward (3, 1), and the one at (2, 0) faces
// west, away from the room.
TEST_F(NeighbourhoodTest, BlastsOpenWhatTheyReach) {
  // A wall safe in the top wall facing south, and one beside it facing west.
  RoomObject* facing = place(12, 3, 0, 3);
  RoomObject* turned = place(12, 2, 0, 0);
  RoomObject* crate = place(3, 4, 1, 0);
  RoomObject* plant = place(17, 2, 1, 0);
  RoomObject* lockedDoor = place(4, 3, 2, 0);
  struct Case {
    int x, y;
    bool strong, diagonal;
    bool facingOpen, turnedOpen, crateOpen;
  } cases[] = {
      {3, 1, false, false, true, false, true},
      {2, 1, false, false, false, false, false},
      {2, 1, true, false, false, true, false},
      {3, 1, true, true, false, true, false},  // the diagonals only
  };
  // A blast at (3, 1) opens the safe facing it and the crate at (4, 1). A plain blast at (2, 1)
  // cannot open the safe turned away. A strong one can. A diagonal blast reaches only (2, 0) and
  // (4, 0), leaving the orthogonal (3, 0) and (4, 1) shut.
  for (const auto& c : cases) {
    for (RoomObject* o : {facing, turned, crate, plant, lockedDoor}) o->reset(false);
    WorldRules::affectNeighbours(c.x, c.y, false, false, 0, c.strong, c.diagonal);
    EXPECT_EQ(facing->state[0] == 0, c.facingOpen) << c.x << c.strong;
    EXPECT_EQ(turned->state[0] == 0, c.turnedOpen) << c.x << c.strong;
    EXPECT_EQ(crate->state[0] == 0, c.crateOpen) << c.x << c.strong;
    EXPECT_EQ(plant->state[0], 'x');
    EXPECT_EQ(lockedDoor->state[0], 'x');
  }
}

TEST_F(NeighbourhoodTest, EveryBlastedNeighbourRaisesTheAlarmCheck) {
  // The link makes the box at (6, 1) guard the plant's cell (2, 1), which is next to the blast at
  // (2, 2).
  place(17, 2, 1, 0);  // a plant the blast leaves alone, on a guarded cell
  place(6, 6, 1, 0);
  GameTables::alarmLinks->put(WorldRules::cellKey(2, 1), WorldRules::cellKey(6, 1));
  GameState::policeStep = 200;
  WorldRules::affectNeighbours(2, 2, false, false, 0, false, false);
  EXPECT_EQ(WorldState::alarmRaised, 1);
  // Starting from a police step of 200, the alarm must leave at most 40.
  EXPECT_LE(GameState::policeStep, 10 + 30);
  EXPECT_TRUE(showsWindow(0, 146, 137));

  closeWindow();
  WorldRules::affectNeighbours(2, 2, true, false, 14, false, false);
  EXPECT_NE(GameState::gameState, GameState::stateDialog) << "planned stamps raise nothing";
}

// With the planned flag set, a blast only stamps. A later step (25) does not replace an earlier
// one (20). An earlier step (15) does, and a clear removes the stamp only when its step matches.
// The state stays 'x' throughout.
TEST_F(NeighbourhoodTest, PlannedBlastsStampTheEarliestOpening) {
  RoomObject* crate = place(3, 4, 2, 0);
  WorldRules::affectNeighbours(4, 3, true, false, 20, false, false);
  EXPECT_EQ(crate->openStamp, 20);
  WorldRules::affectNeighbours(4, 3, true, false, 25, false, false);
  EXPECT_EQ(crate->openStamp, 20);
  WorldRules::affectNeighbours(4, 3, true, false, 15, false, false);
  EXPECT_EQ(crate->openStamp, 15);
  WorldRules::affectNeighbours(4, 3, true, true, 20, false, false);
  EXPECT_EQ(crate->openStamp, 15) << "only the bomb's own stamp is cleared";
  WorldRules::affectNeighbours(4, 3, true, true, 15, false, false);
  EXPECT_EQ(crate->openStamp, 0);
  EXPECT_EQ(crate->state[0], 'x');
}

// A repeated noise of the same kind leaves the police step unchanged. The first quiet noise cuts
// between 10 and 30 steps.
TEST_F(NeighbourhoodTest, NoisesShortenTheTimeOncePerKind) {
  GameState::policeStep = 300;
  WorldRules::makeNoise(false);
  const int afterQuiet = GameState::policeStep;
  EXPECT_GE(300 - afterQuiet, 10);
  EXPECT_LE(300 - afterQuiet, 30);
  WorldRules::makeNoise(false);
  EXPECT_EQ(GameState::policeStep, afterQuiet);
  WorldRules::makeNoise(true);
  const int afterLoud = GameState::policeStep;
  EXPECT_LE(afterQuiet - afterLoud, 30) << "a loud noise after a quiet one cuts 0-30";
  WorldRules::makeNoise(true);
  EXPECT_EQ(GameState::policeStep, afterLoud);
}

// On difficulty -1, stepping from (4, 3) north into the guarded (4, 2) is still allowed, but it
// sets level end 5 and shows window 39.
TEST_F(NeighbourhoodTest, TrainingAlarmFailsTheLevel) {
  GameState::difficulty = Difficulty{-1};
  GameState::levelEndFlag = LevelEnd{0};
  GameTables::alarmLinks->put(WorldRules::cellKey(4, 2), WorldRules::cellKey(6, 1));
  Person* p = join(1, 4, 3, 1);
  nvtest::writable(GameState::skipWorldLogic) = 1;
  EXPECT_TRUE(WorldRules::canStep(*p, false));
  EXPECT_EQ(GameState::levelEndFlag, LevelEnd{5});
  EXPECT_TRUE(showsWindow(39, 156, 137));
}

}  // namespace
}  // namespace nvx
