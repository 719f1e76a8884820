#pragma once

#include <cstdint>

namespace nvx {

class Person;

// The persons in jail (jailedPersons) and their bails. An arrested person
// keeps the bail, in thousands, in loot element Person::bailSlot until
// released. Statics of MainCanvas.
struct Jail {
  // The bail of person id arrested with loot worth lootValue, in thousands:
  // the person's bail from the crew table, or the loot's worth when more.
  static int16_t bailFor(int32_t id, int32_t lootValue);
  // person leaves the crew for jail: the loot carried is taken and its bail
  // kept.
  static void arrest(Person& person, int32_t lootValue);
  // The money that frees person.
  static int32_t bail(const Person& person);
  // The jailed person at index of the list; null when there is none.
  static Person* jailed(int32_t index);
  static bool holds(const Person& person);
  // Nobody in jail and no bail owed, as an episode begins.
  static void clear();
  // person out of jail, owing no bail: the bail paid, or the arrest undone
  // by a retry.
  static void release(Person& person);
  // Releases person for the bail when the money reaches it, with empty
  // pockets and no loot; false, nothing changed, when it does not.
  static bool payBail(Person& person);
};

}  // namespace nvx
