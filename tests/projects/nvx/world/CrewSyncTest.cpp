/*
 * Checks that WorldRules::syncCrewToStep, called for person 1 at a given WorldState::stepIndex,
 * sets person 2's x, action and busy to what its recorded plan gives for that step. Each
 * recordSteps call is made with stepIndex set to the step where that part of the plan begins.
 */
#include <gtest/gtest.h>
#include <string>

#include "nvx/src/state/WorldState.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/projects/nvx/play/keys/PlanFixture.h"

namespace nvx {
namespace {

class CrewSyncTest : public CrewFixture {};

TEST_F(CrewSyncTest, CrewSyncShowsEachPlanAtTheStep) {
  // Person 2 plans: walk west twice, work 3 steps, wait.
  Person* other = person(2);
  other->action = 1;
  other->direction = 0;
  WorldState::stepIndex = 0;
  other->recordSteps(2);
  WorldState::stepIndex = 2;
  other->x = 4;
  other->action = 4;
  other->recordSteps(3);
  WorldState::stepIndex = 5;
  other->action = 2;
  other->recordSteps(1);
  struct Case {
    int step;
    bool busy;
    int x, action, busyAfter;
    bool refresh;
  };
  const Case cases[] = {
      {0, true, 6, 1, 1, false},
      {1, false, 5, 1, 0, false},
      {2, true, 4, 4, 1, false},
      {4, true, 4, 4, 1, true},
      {9, true, 4, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    // busy and sceneDirty are cleared before each case so that a value left by the previous case
    // cannot pass as this case's result.
    other->busy = 0;
    WorldState::sceneDirty = 0;
    WorldState::stepIndex = static_cast<int16_t>(c.step);
    WorldRules::syncCrewToStep(*person(1), c.busy);
    EXPECT_EQ(other->x, c.x);
    EXPECT_EQ(other->action, c.action);
    EXPECT_EQ(other->busy, c.busyAfter);
    EXPECT_EQ(WorldState::sceneDirty == 1, c.refresh) << "the work ends after this step";
  }
}

}  // namespace
}  // namespace nvx
