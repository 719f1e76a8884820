/*
 * Opens the map screen's windows through DialogWindow::openDialog. Each window gets a WindowId, an
 * optional picture, a body text id, a parameter array, a soft-key set and a title text id. Numbers
 * read from GameTables, WorldState, Offers and Jail go in as DInteger values. Text ids, built by
 * adding an index to a first id, go in as DShort values. namesOf joins person names for
 * showPlansCut and reportArrests, and reportArrests opens the game menu instead when the jail has
 * not grown during the run.
 */
#include "nvx/src/screens/MapDialogs.h"

#include <string>

#include "gamelib/SoundManager.h"
#include "lang/DInteger.h"
#include "lang/DObjectArray.h"
#include "lang/DShort.h"
#include "lang/DString.h"
#include "lang/DbyteArray.h"
#include "lang/DbyteArray2d.h"
#include "lang/DintArray.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/Jail.h"
#include "nvx/src/world/Offers.h"
#include "nvx/src/world/Person.h"
#include "util/DVector.h"

namespace nvx {

using qel::lang::DInteger;
using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::lang::DShort;
using qel::lang::DString;
using qel::lang::DStringPtr;

namespace {

// First ids of text ranges indexed by person id, offer number and loot kind. failSound plays once,
// not looping, when arrests are reported.
constexpr int32_t personTextFirst = 99;
constexpr int32_t offerNameFirst = 221;
constexpr int32_t lootNameFirst = 235;
constexpr int32_t failSound = 2;
constexpr int32_t plansCutText = 306;

qel::lang::DbyteArrayPtr portrait(int32_t id) { return DialogWindow::picture(SpriteRows::spritePictureBox, id); }

// The name text id is narrowed to int16_t because titles and DShort values take that width; person
// 2 gives Person::nameTextFirst + 2.
int16_t nameText(const Person& person) { return static_cast<int16_t>(Person::nameTextFirst + person.id); }

}  // namespace

// Person 0 gets body text 147 and every other person 148. The values are the crew table's capacity
// and share from the person's row, then the description text personTextFirst + id.
void MapDialogs::showPersonDetails(const Person& person) {
  DialogWindow::openDialog(
      WindowId::notice,
      portrait(person.id),
      person.id == 0 ? 147 : 148,
      DialogWindow::values({new DInteger(GameTables::crewTable->at(person.id)->at(tables::crewCapacityColumn)),
                            new DInteger(GameTables::crewTable->at(person.id)->at(tables::crewShareColumn)),
                            new DShort(static_cast<int16_t>(personTextFirst + person.id))}),
      DialogWindow::softKeysFor(1),
      nameText(person));
}

void MapDialogs::showJobSummary() {
  const qel::lang::DintArray& worth = *GameTables::levelLootWorth;
  int32_t kinds = 0;
  // Slot 0 is the worth passed first and is not counted; the comparison adds 1 for each kind worth
  // more than 0. With worth {500, 0, 3, 1}, kinds is 2 and params gets 4 slots.
  for (int32_t k = 1; k < worth.length(); ++k) kinds += worth.at(k) > 0;
  DObjectArrayPtr params = new DObjectArray(2 + kinds);
  params->at(0) = new DInteger(worth.at(0));
  params->at(1) = new DShort(Offers::anyLeft() ? 175 : 176);
  int32_t i = 2;
  // This uses the same test as the count, so i ends at exactly 2 + kinds; in the example,
  // lootNameFirst + 2 and + 3 fill slots 2 and 3.
  for (int32_t k = 1; k < worth.length(); ++k)
    if (worth.at(k) > 0) params->at(i++) = new DShort(static_cast<int16_t>(lootNameFirst + k));
  DialogWindow::openDialog(WindowId::jobSummary, nullptr, 174, params, DialogWindow::softKeysFor(2), 137);
}

void MapDialogs::showAlarmPlan() {
  DialogWindow::openDialog(WindowId::alarmPlan,
                           nullptr,
                           177,
                           DialogWindow::values({new DInteger(WorldState::alarmPlanFee)}),
                           DialogWindow::softKeysFor(2),
                           189);
}

void MapDialogs::showPlansCut(const std::vector<Person*>& persons) {
  DialogWindow::openNotice(plansCutText, DialogWindow::values({namesOf(persons)}));
}

void MapDialogs::showOffer(int32_t offer) {
  DialogWindow::openDialog(WindowId::offer,
                           DialogWindow::picture(SpriteRows::spriteMapPicture, 0),
                           offer == Offers::last ? 180 : 179,
                           DialogWindow::values({new DShort(static_cast<int16_t>(offerNameFirst + offer)),
                                                 new DInteger(Offers::price(offer))}),
                           DialogWindow::softKeysFor(2),
                           189);
}

void MapDialogs::showInsideStory(int16_t text) {
  DialogWindow::openDialog(WindowId::insideStory,
                           DialogWindow::picture(SpriteRows::spriteMapPicture, 0),
                           text,
                           nullptr,
                           DialogWindow::softKeysFor(2),
                           189);
}

void MapDialogs::showBail(const Person& person) {
  DialogWindow::openDialog(WindowId::bail,
                           portrait(person.id),
                           178,
                           DialogWindow::values({new DInteger(Jail::bail(person))}),
                           DialogWindow::softKeysFor(2),
                           nameText(person));
}

DStringPtr MapDialogs::namesOf(const std::vector<Person*>& persons) {
  std::u16string names;
  for (size_t i = 0; i < persons.size(); ++i) {
    // A separator goes before every name but the first: text 161 before the last and text 160
    // before the others, so A, B, C reads A 160 B 161 C. An empty list gives an empty string, and
    // one name has no separator.
    if (i > 0) names += LanguageTexts::getTextString(i == persons.size() - 1 ? 161 : 160)->view();
    names += LanguageTexts::getTextString(nameText(*persons[i]))->view();
  }
  return new DString(std::u16string_view(names));
}

void MapDialogs::reportArrests() {
  // jailedAtRunSetUp holds the jail as it was at the run's set-up. If the jail has not grown, no
  // arrest is reported and the game menu opens.
  if (GameTables::jailedPersons->size() <= GameTables::jailedAtRunSetUp->size()) {
    GameDialogs::showGameMenu();
    return;
  }
  if (GameState::sounds) GameState::sounds->play(failSound, false, 0);
  std::vector<Person*> jailed;
  // Every jailed person is named, including any already jailed before the run.
  for (int32_t i = 0; i < GameTables::jailedPersons->size(); ++i) jailed.push_back(Jail::jailed(i));
  DialogWindow::openDialog(WindowId::arrests,
                           DialogWindow::picture(WorldState::jailParamByte, 0),
                           159,
                           DialogWindow::values({namesOf(jailed)}),
                           DialogWindow::softKeysFor(1),
                           136);
}

}  // namespace nvx
