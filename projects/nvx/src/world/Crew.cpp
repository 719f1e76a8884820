/*
 * Handles the crew list GameTables::activePersons on the map screen: which persons the current
 * level offers, adding and removing them, emptying the crew, and trimming plans that walk into
 * alarm boxes. Hiring and trimming act through Person's plan methods. Dismissal and letting go
 * empty pockets through Person::emptyPockets(true).
 */
#include "nvx/src/world/Crew.h"

#include "lang/DshortArray.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DHashtable.h"
#include "util/DVector.h"

namespace nvx {

namespace {

constexpr int32_t firstHireable = 1;
constexpr int32_t lastHireable = 4;

bool holdsAlarmBox(int32_t x, int32_t y) {
  // A cell holds an alarm box when roomObjects has an object under its key whose type is
  // tables::alarmBoxKind.
  const auto* object = static_cast<const RoomObject*>(GameTables::roomObjects->get(WorldRules::cellKey(x, y)));
  return object && object->type == tables::alarmBoxKind;
}

// The first step of the plan, after its start at the exit, that stands in
// an alarm box's cell; -1 for none.
int32_t firstStepInAlarmBox(const Person& person) {
  // Starts at 1 because step 0 is the plan's start at the exit.
  for (int32_t i = 1; i < person.steps->size(); ++i) {
    const Path& step = *person.getStep(i);
    if (holdsAlarmBox(step.x, step.y)) return i;
  }
  return -1;
}

}  // namespace

bool Crew::offered(int32_t id) {
  // Ids outside 1 to 4, the leader's id 0 among them, need no offer.
  if (id < firstHireable || id > lastHireable) return true;
  const qel::lang::DshortArray* row = GameTables::currentLevelRow();
  // With no current level row, nobody in 1 to 4 can be offered.
  if (!row) return false;
  const qel::lang::DObjectPtr person = GameTables::persons->at(id);
  if (!person || GameTables::jailedPersons->contains(person)) return false;
  // Persons 1 to 4 read consecutive level columns, so id 3 reads levelFirstPersonColumn + 2. A
  // zero there means the person is not offered.
  return row->at(tables::levelFirstPersonColumn + id - firstHireable) != 0;
}

bool Crew::hire(Person& person) {
  if (!offered(person.id)) return false;
  GameTables::activePersons->addElement(qel::lang::DObjectPtr(&person));
  person.resetPlan();
  return true;
}

void Crew::dismiss(Person& person) {
  person.undoAll();
  person.emptyPockets(true);
  GameTables::activePersons->removeElement(qel::lang::DObjectPtr(&person));
}

void Crew::letGo() {
  auto sellBack = [](Person& person) {
    person.emptyPockets(true);
    person.unload();
  };
  for (int32_t i = 0; i < GameTables::activePersons->size(); ++i)
    sellBack(*static_cast<Person*>(GameTables::activePersons->elementAt(i)));
  // The list is cleared only after every member has been emptied.
  GameTables::activePersons->removeAllElements();
  // The leader, persons[0], is emptied too, after the list has been cleared.
  sellBack(*static_cast<Person*>(GameTables::persons[0].get()));
}

std::vector<Person*> Crew::cutPlansAtAlarmBoxes() {
  std::vector<Person*> cut;
  for (int32_t i = 0; i < GameTables::activePersons->size(); ++i) {
    auto* person = static_cast<Person*>(GameTables::activePersons->elementAt(i));
    const int32_t entered = firstStepInAlarmBox(*person);
    if (entered < 0) continue;
    // Keeps the plan up to the step before the box. A box first met at step 4 leaves steps 0 to 3.
    person->undoTo(entered - 1);
    cut.push_back(person);
  }
  return cut;
}

}  // namespace nvx
