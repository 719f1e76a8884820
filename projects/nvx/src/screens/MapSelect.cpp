/*
 * Handles the map screen's keys and what they open. updateMapScreen turns pendingKey into an
 * action, acts on it according to shopMode, and always clears pendingKey. selectPlace opens the
 * job or person menu or a notice, or sets pendingTransition. buyOrGiveBack gives an item back or,
 * unless ShopRules refuses it, buys it; a refusal opens its notice. showSpotDialog lists what a
 * shop item works on, and showResultEvent opens the window of the pending mapMessage.
 */
#include <vector>

#include "lang/DInteger.h"
#include "lang/DObjectArray.h"
#include "lang/DShort.h"
#include "lang/DshortArray.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/screens/MapScreen.h"
#include "nvx/src/screens/Ticker.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/ItemCodes.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/Offers.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/ShopRules.h"

namespace nvx {

using qel::lang::DInteger;
using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::lang::DshortArray;
using qel::lang::DshortArrayPtr;

namespace {

// Sprite row of the object shape pictures; items 9 and 10 get a single chance notice instead of a
// list; the first text ids of item and object names.
constexpr int8_t spriteObjectIcon = 4;
constexpr int32_t bombInfoFirst = 9;
constexpr int32_t bombInfoLast = 10;
constexpr int32_t itemNameFirst = 104;
constexpr int32_t objectNameFirst = 51;

// A notice on the map screen with one soft key.
void notice(int32_t body, const DObjectArrayPtr& params, int32_t title) {
  DialogWindow::openDialog(
      WindowId::notice, nullptr, body, params, DialogWindow::softKeysFor(1), static_cast<int16_t>(title));
}

void openJobMenu() {
  std::vector<MenuItem> items;
  // Bail-out appears only while someone is jailed, the alarm plan only while offered, and the job
  // summary only at level 5 or above 6; the briefing always appears.
  if (GameTables::jailedPersons->size() > 0) items.push_back(MenuItem::bailOut);
  items.push_back(MenuItem::briefing);
  if (Offers::alarmPlanOffered()) items.push_back(MenuItem::alarmPlan);
  if (GameState::levelNumber > 6 || GameState::levelNumber == 5) items.push_back(MenuItem::jobSummary);
  DialogWindow::openListDialog(WindowId::jobMenu,
                               DialogWindow::kindList,
                               DialogWindow::picture(SpriteRows::spriteMapPicture, 0),
                               DialogWindow::menuItems(items),
                               nullptr,
                               nullptr,
                               nullptr,
                               136,
                               2);
}

void openPersonMenu(const Person& person) {
  // Hired means listed in activePersons; the const_cast only lets the const person be wrapped for
  // the lookup.
  const bool hired = GameTables::activePersons->contains(qel::lang::DObjectPtr(const_cast<Person*>(&person)));
  // Person 0 can be equipped or described but never hired or dismissed. A hired person adds
  // dismiss, and anyone else can be hired or described.
  const DshortArrayPtr items =
      DialogWindow::menuItems(person.id == 0 ? std::vector{MenuItem::equip, MenuItem::details}
                              : hired        ? std::vector{MenuItem::equip, MenuItem::details, MenuItem::dismiss}
                                             : std::vector{MenuItem::hire, MenuItem::details});
  DialogWindow::openListDialog(WindowId::personMenu,
                               DialogWindow::kindList,
                               DialogWindow::picture(SpriteRows::spritePictureBox, person.id),
                               items,
                               nullptr,
                               nullptr,
                               nullptr,
                               static_cast<int16_t>(Person::nameTextFirst + person.id),
                               2);
}

// The notice of item k weighing more than person can still carry.
void refuseWeight(const Person& person, int32_t k) {
  // Text 187 is used while some capacity is left and 188 when none is; the values are the item's
  // weight, the person's name and the capacity left.
  const int32_t free = person.capacityLeft();
  notice(free > 0 ? 187 : 188,
         DialogWindow::values({new DInteger(GameTables::itemTable->at(k)->at(tables::itemWeightColumn)),
                               new qel::lang::DShort(static_cast<int16_t>(Person::nameTextFirst + person.id)),
                               new DInteger(free)}),
         136);
}

// Whether item k is not sold to person (ShopRules), with the notice saying
// why.
bool refusesSale(const Person& person, int32_t k) {
  // Every refusal other than none opens its notice and returns true; a price refusal goes through
  // refuseAmount with the item's price.
  switch (ShopRules::refusal(person, k)) {
    case ShopRules::Refusal::none: return false;
    case ShopRules::Refusal::price:
      MapScreen::refuseAmount(GameTables::itemTable->at(k)->at(tables::itemPriceColumn));
      break;
    case ShopRules::Refusal::notSold: notice(182, nullptr, 136); break;
    case ShopRules::Refusal::weight: refuseWeight(person, k); break;
  }
  return true;
}

}  // namespace

void MapScreen::updateMapScreen() {
  // Action 0 only leaves an open shop. Outside the shop, the right soft key toggles the ticker
  // between the place hint and nothing.
  const int32_t action = KeyInput::keyAction(GameState::pendingKey);
  switch (action) {
    case KeyInput::actionUp: moveCursor(2); break;
    case KeyInput::actionDown: moveCursor(3); break;
    case KeyInput::actionLeft: moveCursor(0); break;
    case KeyInput::actionRight: moveCursor(1); break;
    case KeyInput::softKeyLeft:
      if (GameState::shopMode)
        leaveShop();
      else
        GameDialogs::showMapMenu();
      break;
    case KeyInput::softKeyRight:
      if (GameState::shopMode) {
        showSpotDialog(ItemCodes::itemIndex(GameTables::shopGrid->at(GameState::shopColumn)->at(GameState::shopRow)));
      } else {
        GameState::tickerRunning_ = GameState::tickerRunning ? 0 : 1;
        if (GameState::tickerRunning)
          Ticker::showPlaceHint();
        else
          Ticker::clearTicker();
      }
      break;
    case 0:
      if (GameState::shopMode) leaveShop();
      break;
    case KeyInput::actionSelect:
      if (GameState::shopMode)
        buyOrGiveBack();
      else
        selectPlace();
      break;
    default: break;
  }
  // pendingKey is cleared after every action, including the select that glideCursor simulates.
  GameState::pendingKey = GameState::noKey;
}

void MapScreen::selectPlace() {
  const qel::lang::DintArray& place = *GameTables::mapPlaces->at(GameState::mapPlace);
  // Acts once the gliding cursor has reached the place.
  if (cursorX != place.at(GameState::placeXColumn) || cursorY != place.at(GameState::placeYColumn)) return;
  const int32_t spot = GameState::mapPlace;
  // Closed person places do nothing. Places 2 to 6 choose their person before the switch, so the
  // menus below read it through chosen().
  if (!placeOpen(spot)) return;
  if (spot >= placeLeader && spot <= placeLastPerson)
    WorldState::chosenPerson = GameTables::persons->at(spot - placeLeader);
  switch (spot) {
    case placeJobMenu: openJobMenu(); break;
    case placeBreakIn: GameState::pendingTransition = Transition::levelSetUp; break;
    case placeLeader:
      // Below level 6, the leader's place only shows notice 183.
      if (GameState::levelNumber < 6) {
        DialogWindow::openNotice(183);
      } else if (const Person* leader = chosen()) {
        openPersonMenu(*leader);
      }
      break;
    case placePlanning:
      // On level 1 with nobody hired, planning is refused with the nobodyHired dialog. Otherwise
      // only the transition is requested, and it happens outside this call.
      if (GameTables::activePersons->size() == 0 && GameState::levelNumber == 1)
        DialogWindow::openDialog(WindowId::nobodyHired, nullptr, 149, nullptr, DialogWindow::softKeysFor(1), 136);
      else
        GameState::pendingTransition = Transition::planning;
      break;
    case placeMapMenu: GameDialogs::showMapMenu(); break;
    // The remaining places are the person places 3 to 6, whose person was chosen just above.
    default:
      if (const Person* person = chosen()) openPersonMenu(*person);
      break;
  }
}

void MapScreen::buyOrGiveBack() {
  Person* person = chosen();
  const int32_t letter = GameTables::shopGrid->at(GameState::shopColumn)->at(GameState::shopRow);
  const int32_t k = ItemCodes::itemIndex(letter);
  // An empty cell, an index outside the item table or no chosen person does nothing.
  if (!person || k < 0 || k >= GameTables::itemTable->length()) return;
  // Giving back is tried first; only when giveBackItem returns false is the item checked and
  // bought. Either way, the shop panel and the person on the map are redrawn.
  if (!person->giveBackItem(letter)) {
    if (refusesSale(*person, k)) return;
    person->buyItem(letter);
  }
  shopRepaint_ = 1;
  personRepaint_ = 1;
}

void MapScreen::refuseAmount(int32_t amount) {
  // Text 181 shows the amount asked and the money held.
  notice(181, DialogWindow::values({new DInteger(amount), new DInteger(GameState::money)}), 136);
}

void MapScreen::showSpotDialog(int32_t k) {
  if (k < 0 || k >= GameTables::itemTable->length()) return;
  const int16_t title = static_cast<int16_t>(itemNameFirst + k);
  // Items 9 and 10 show one value, objectChances row 0 at column k, with text 83 or 84.
  if (k == bombInfoFirst || k == bombInfoLast) {
    DialogWindow::openDialog(WindowId::notice,
                             DialogWindow::picture(SpriteRows::spriteItemIcons, k),
                             k == bombInfoFirst ? 83 : 84,
                             DialogWindow::values({new DInteger(GameTables::objectChances->at(0)->at(k))}),
                             DialogWindow::softKeysFor(1),
                             title);
    return;
  }
  std::vector<int32_t> kinds;
  // The list shows object rows with a chance above 0 for item k, never row 11. List row 0 is
  // header text 81 with no value or picture. Each further row is text 82 with the object's name,
  // its chance and its shape picture. Chances above 0 in rows 2 and 5 give n = 3.
  for (int32_t r = 0; r < GameTables::objectChances->length(); ++r)
    if (r != 11 && GameTables::objectChances->at(r)->at(k) > 0) kinds.push_back(r);
  const int32_t n = static_cast<int32_t>(kinds.size()) + 1;
  DshortArrayPtr items = new DshortArray(n);
  DObjectArrayPtr itemValues = new DObjectArray(n);
  DObjectArrayPtr itemPictures = new DObjectArray(n);
  items->at(0) = 81;
  for (int32_t i = 1; i < n; ++i) {
    const int32_t r = kinds[i - 1];
    items->at(i) = 82;
    itemValues->at(i) = DialogWindow::values({new qel::lang::DShort(static_cast<int16_t>(objectNameFirst + r)),
                                              new DInteger(GameTables::objectChances->at(r)->at(k))});
    itemPictures->at(i) =
        DialogWindow::picture(spriteObjectIcon, GameTables::objectTypeTable->at(r)->at(tables::objectShapeColumn));
  }
  // A value list: plain rows whose pictures are outline shapes.
  DialogWindow::openValueMenu(WindowId::notice,
                              DialogWindow::picture(SpriteRows::spriteItemIcons, k),
                              items,
                              itemValues,
                              itemPictures,
                              nullptr,
                              title,
                              1);
}

void MapScreen::showResultEvent() {
  // mapMessage serves as both the switch key and the window's body text id.
  const int32_t event = GameState::mapMessage;
  const DshortArrayPtr keys = DialogWindow::softKeysFor(1);
  auto result = [&](int32_t sound, WindowId dialog, int16_t title, bool withValues) {
    if (GameState::sounds) GameState::sounds->play(sound, false, 0);
    DialogWindow::openDialog(dialog, nullptr, event, withValues ? WorldState::resultValues : nullptr, keys, title);
  };
  switch (event) {
    case 153: result(11, WindowId::trainingGoal, 141, false); break;
    case 164: result(11, WindowId::gameCompleted, 131, false); break;
    case 165: result(11, WindowId::trainingDone, 132, false); break;
    case 152: result(2, WindowId::noLoot, 140, true); break;
    case 150: result(11, WindowId::payOut, 140, true); break;
    case 151: result(2, WindowId::payOut, 140, true); break;
    case hintMessage: GameDialogs::showHint(3, -1, 0, false); break;
    case briefingMessage: GameDialogs::showLevelBriefing(); break;
    default: break;
  }
  // A hint is followed by the briefing on a later tick. Every other event, handled or not, is
  // cleared, so an unknown one disappears without a window.
  GameState::mapMessage = event == hintMessage ? briefingMessage : noMessage;
}

}  // namespace nvx
