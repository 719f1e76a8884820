#pragma once

#include <cstdint>
#include <vector>

namespace nvx {

class Person;

// The crew a run sets out with (activePersons), as the map screen makes it:
// who the level offers, hiring and dismissing. Statics of MainCanvas.
struct Crew {
  // Whether the level offers person id: the leader always, persons 1 to 4
  // when the level has them and they are not in jail.
  static bool offered(int32_t id);
  // Hires person, with a fresh plan, when the level offers them; false
  // when it does not.
  static bool hire(Person& person);
  // The plan undone, the pockets' items sold back at their prices, and the
  // person no longer in the crew.
  static void dismiss(Person& person);
  // The crew let go and the leader's tools with it: every item in their
  // pockets sold back at its price, nothing carried, the crew empty. The
  // plans stay for the next level's start to reset.
  static void letGo();
  // Every plan of the crew that walks into an alarm box's cell, which the
  // boxes block once shown, undone back to the step before it enters
  // (Person::undoTo), so that no run walks a plan into a box its planner
  // could not see. The persons whose plans were cut, in crew order.
  static std::vector<Person*> cutPlansAtAlarmBoxes();
};

}  // namespace nvx
