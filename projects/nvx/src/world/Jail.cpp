/*
 * Keeps the jail as the jailedPersons list plus each jailed person's bail, stored in thousands in
 * loot slot Person::bailSlot. arrest works out the bail, empties the loot, writes the bail and
 * moves the person from activePersons to jailedPersons. release and payBail take the person off
 * the list and zero the slot, and clear does that for everyone. bail scales the stored value back
 * to money.
 */
#include "nvx/src/world/Jail.h"

#include <algorithm>

#include "lang/DObjectArray.h"
#include "lang/DbyteArray2d.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/Person.h"
#include "util/DVector.h"

namespace nvx {

namespace {

constexpr int32_t thousand = 1000;

}  // namespace

int16_t Jail::bailFor(int32_t id, int32_t lootValue) {
  // Both values are compared in money and divided back to thousands. A crew bail of 5 with loot
  // worth 7400 gives max(5000, 7400) / 1000 = 7, and the division drops any part below a thousand.
  const int32_t bail = std::max(GameTables::crewTable[id][tables::crewBailColumn] * thousand, lootValue) / thousand;
  // Capped at Person::lootLimit so the bail fits a loot element.
  return static_cast<int16_t>(std::min(bail, Person::lootLimit));
}

void Jail::arrest(Person& person, int32_t lootValue) {
  const int16_t bail = bailFor(person.id, lootValue);
  // The loot is emptied first and the bail written into its slot after, then the load is
  // recomputed.
  person.clearLoot();
  person.loot[Person::bailSlot] = bail;
  person.updateLoad();
  GameTables::activePersons->removeElement(qel::lang::DObjectPtr(&person));
  GameTables::jailedPersons->addElement(qel::lang::DObjectPtr(&person));
}

int32_t Jail::bail(const Person& person) { return person.loot->at(Person::bailSlot) * thousand; }

Person* Jail::jailed(int32_t index) {
  if (index < 0 || index >= GameTables::jailedPersons->size()) return nullptr;
  return static_cast<Person*>(GameTables::jailedPersons->elementAt(index));
}

bool Jail::holds(const Person& person) {
  return GameTables::jailedPersons->contains(qel::lang::DObjectPtr(const_cast<Person*>(&person)));
}

void Jail::clear() {
  GameTables::jailedPersons->removeAllElements();
  // Every person's bail slot is zeroed, not only those who were on the list.
  for (int32_t i = 0; i < GameTables::persons->length(); ++i)
    static_cast<Person*>(GameTables::persons[i].get())->loot[Person::bailSlot] = 0;
}

void Jail::release(Person& person) {
  GameTables::jailedPersons->removeElement(qel::lang::DObjectPtr(&person));
  person.loot[Person::bailSlot] = 0;
}

bool Jail::payBail(Person& person) {
  // When pay fails the person stays jailed with loot and bail unchanged.
  if (!GameState::pay(bail(person))) return false;
  release(person);
  person.unload();
  return true;
}

}  // namespace nvx
