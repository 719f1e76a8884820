#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "nvx/src/state/GameState.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/world/Offers.h"
#include "nvx/src/world/Person.h"
#include "tests/projects/nvx/play/keys/PlanFixture.h"
#include "util/DHashtable.h"

namespace nvx {
namespace {

// The 10 x 8 floor with its exit at (2, 2), an alarm box hidden at (6, 2)
// for a fee of 900, a safe at (8, 2) and a door at (6, 5); 1000 to spend.
// Three persons of the crew plan from the exit:
// - person 1 walks east across the box's cell to the safe and works it;
// - person 2 walks south and east below the box, never into its cell;
// - person 3 steps north, waits three steps, walks east above the box and
//   only then south across its cell, on to the door, where a charge is
//   planted.
class AlarmPlanCutTest : public PlanFixture {
protected:
  void SetUp() override {
    PlanFixture::SetUp();
    place(alarmBoxKind, 6, 2, 2);
    safe_ = place(safeKind, 8, 2, 0, 1, 2);
    door_ = place(doorKind, 6, 5, 1);
    WorldState::alarmPlanFee = 900;
    GameState::money = 1000;
    record(*join(1, 2, 2), "EEEEE");
    work(*person(1), 2, 3);
    record(*join(2, 2, 2), "SSEEEEE");
    record(*join(3, 2, 2, "qtt"), "NwwwEEEESSS");
    plant(*person(3), 3);
  }

  // Steps recorded at the end of p's plan as planning records them: N, E, S
  // and W walk one cell, w waits one step.
  static void record(Person& p, const std::string& steps) {
    for (char c : steps) {
      WorldState::stepIndex = static_cast<int16_t>(p.steps->size() - 1);
      p.action = static_cast<int8_t>(c == 'w' ? 2 : 1);
      if (c != 'w') p.direction = c == 'W' ? 0 : c == 'N' ? 1 : c == 'E' ? 2 : 3;
      p.recordSteps(1);
      if (c == 'w') continue;
      p.x = static_cast<int8_t>(p.x + GameTables::directionSteps[0][p.direction]);
      p.y = static_cast<int8_t>(p.y + GameTables::directionSteps[1][p.direction]);
    }
  }
  // Three steps of work on the object in direction, as the use window plans
  // them.
  static void work(Person& p, int direction, int steps) { use(p, direction, 4, steps); }
  // The charge in the first pocket planted at the object in direction.
  static void plant(Person& p, int direction) { use(p, direction, 5, 1); }
  static void use(Person& p, int direction, int action, int steps) {
    WorldState::stepIndex = static_cast<int16_t>(p.steps->size() - 1);
    p.direction = direction;
    p.action = static_cast<int8_t>(action);
    p.pocketSlot = 0;
    p.target = WorldRules::objectInFront(p);
    p.useObject(steps, false);
    p.busy = 0;
  }

  static std::vector<int> ids(const std::vector<Person*>& persons) {
    std::vector<int> out;
    for (const Person* p : persons) out.push_back(p->id);
    return out;
  }

  RoomObject* safe_ = nullptr;
  RoomObject* door_ = nullptr;
};

const std::string personOnesPlan = "2,2:1 3,2:1 4,2:1 5,2:1 6,2:1 7,2:4 7,2:4 7,2:4 7,2:0";
const std::string personTwosPlan = "2,2:1 2,3:1 2,4:1 3,4:1 4,4:1 5,4:1 6,4:1 7,4:0";

// Buying the alarm plan cuts the plans that walk into the box's cell at the
// step before they enter it, as undoing them step by step would: what the
// steps cut worked or planted is no longer planned. The plan that keeps
// clear of the box stays as it was.
TEST_F(AlarmPlanCutTest, BuyingThePlanCutsEachPlanBeforeTheBoxAndNamesItsPerson) {
  ASSERT_EQ(planOf(*person(1)), personOnesPlan);
  ASSERT_EQ(planOf(*person(3)), "2,2:1 2,1:2 2,1:2 2,1:2 2,1:1 3,1:1 4,1:1 5,1:1 6,1:1 6,2:1 6,3:1 6,4:5 6,4:0");
  ASSERT_EQ(safe_->openStamp, 8);
  ASSERT_EQ(door_->openStamp, 17) << "the charge's blast, 5 steps after it is planted";
  ASSERT_EQ(GameTables::bombs->size(), 1);

  const auto cut = Offers::buyAlarmPlan();
  ASSERT_TRUE(cut);
  EXPECT_EQ(ids(*cut), (std::vector<int>{1, 3}));
  EXPECT_EQ(GameState::money, 100);
  EXPECT_EQ(WorldState::alarmPlanFee, 0);
  EXPECT_EQ(planOf(*person(1)), "2,2:1 3,2:1 4,2:1 5,2:0");
  EXPECT_EQ(planOf(*person(2)), personTwosPlan);
  EXPECT_EQ(planOf(*person(3)), "2,2:1 2,1:2 2,1:2 2,1:2 2,1:1 3,1:1 4,1:1 5,1:1 6,1:0");
  EXPECT_EQ(safe_->openStamp, 0);
  EXPECT_EQ(door_->openStamp, 0);
  EXPECT_EQ(GameTables::bombs->size(), 0);
  EXPECT_EQ(person(1)->x, 5);
  EXPECT_EQ(person(3)->y, 1);
}

TEST_F(AlarmPlanCutTest, APurchaseTheMoneyDoesNotReachCutsNothing) {
  GameState::money = 899;
  EXPECT_FALSE(Offers::buyAlarmPlan());
  EXPECT_EQ(GameState::money, 899);
  EXPECT_EQ(WorldState::alarmPlanFee, 900);
  EXPECT_EQ(planOf(*person(1)), personOnesPlan);
  EXPECT_EQ(GameTables::bombs->size(), 1);
}

}  // namespace
}  // namespace nvx
