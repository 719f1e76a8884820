/*
 * Carries out what the selected person does with the object in front of them, and the commands of
 * level play's windows. useChosenEntry leads either to taking the object or to useItem, which
 * checks itemAction and the plan's remaining room, then hands the step count to Person::useObject.
 * The other commands change the selected person, every active person, or the van's phase in
 * WorldState.
 */
#include "nvx/src/play/Commands.h"

#include "lang/DInteger.h"
#include "lang/DObjectArray.h"
#include "lang/DshortArray.h"
#include "nvx/src/play/Keys.h"
#include "nvx/src/screens/BestResults.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/ItemCodes.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/LevelView.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DHashtable.h"

namespace nvx {

namespace {

constexpr int32_t takeSteps = 8;
constexpr int32_t itemClasses = 12;

// Work steps of the object's kind with an item class; 0 when it does not apply.
int32_t workSteps(const RoomObject& o, int32_t itemClass) {
  // Rows come from objectChances by the object's type; any class, type or column out of range
  // gives 0, which itemAction reads as not applying.
  if (itemClass < 0 || itemClass >= itemClasses || o.type < 0 || o.type >= GameTables::objectChances->length())
    return 0;
  const auto& row = GameTables::objectChances[o.type];
  return itemClass < row->length() ? row[itemClass] : 0;
}

// The test is strictly less: if planSteps were 32 and stepIndex 24, a use of 8 steps would not
// fit.
bool fitsThePlan(int32_t steps) { return WorldState::stepIndex + steps < LevelKeys::planSteps; }

}  // namespace

int32_t LevelCommands::itemAction(const Person& p, int32_t itemClass) {
  // Applicability is checked before the side, so an item that does not apply gives -1 even from a
  // closed side.
  if (!p.target || workSteps(*p.target, itemClass) <= 0) return itemDoesNotApply;
  const int32_t code = ItemCodes::itemCode(itemClass);
  // Item codes 'q' and 'r' plant; every other applicable item works.
  const int32_t action = code == 'q' || code == 'r' ? 5 : 4;
  return WorldRules::isOnOpenSide(*p.target, p.x, p.y) ? action : wrongSide;
}

void LevelCommands::useChosenEntry(int32_t n) {
  Person* p = Person::selected();
  if (!p) return;
  if (!p->target) {
    DialogWindow::openNotice(169);
    return;
  }
  // Entry 0 on a target that shows open means taking it, as action 3 with a fixed 8 steps.
  if (n == 0 && WorldRules::showsOpen(*p->target)) {
    if (fitsThePlan(takeSteps)) {
      p->action = 3;
      p->useObject(takeSteps, true);
    }
    return;
  }
  const int32_t slot = p->nthFilledPocket(n);
  // Other entries name the n-th filled pocket; when there is no filled pocket at n, nothing
  // happens.
  if (slot >= 0) useItem(*p, slot);
}

void LevelCommands::useItem(Person& p, int32_t slot) {
  const int32_t itemClass = ItemCodes::itemIndex(p.pockets[slot]);
  const int32_t action = itemAction(p, itemClass);
  // The slot is recorded before the checks, so a refused use still leaves it chosen.
  p.pocketSlot = slot;
  if (action == wrongSide) {
    DialogWindow::openNotice(168);
    return;
  }
  if (action == itemDoesNotApply) {
    DialogWindow::openNotice(166);
    return;
  }
  const int32_t steps = workSteps(*p.target, itemClass);
  // A use that would overrun the plan is dropped without a notice.
  if (!fitsThePlan(steps)) return;
  if (action == 4) {
    p.action = 4;
    p.useObject(steps, true);
    // In run mode a closed target stores the work's step count in its first state byte, in place
    // of the closed mark.
    if (GameState::runMode() && p.target && p.target->state[0] == RoomObject::closed)
      p.target->state[0] = static_cast<int8_t>(steps);
    return;
  }
  if (GameState::planMode()) {
    // Planting in plan mode onto a cell that already holds a bomb shows that bomb's time instead:
    // openStamp 125 gives 2, 0 and 5.
    if (const auto* bomb = static_cast<const RoomObject*>(GameTables::bombs->get(WorldRules::cellKey(p.x, p.y)))) {
      const int32_t t = bomb->openStamp;
      qel::lang::DObjectArrayPtr clock = new qel::lang::DObjectArray(3);
      clock[0] = new qel::lang::DInteger(t / 60);
      clock[1] = new qel::lang::DInteger(t % 60 / 10);
      clock[2] = new qel::lang::DInteger(t % 10);
      DialogWindow::openNotice(172, clock);
      return;
    }
  }
  p.action = 5;
  p.useObject(steps, true);
}

void LevelCommands::runPersonCommand(MenuItem command) {
  Person* p = Person::selected();
  if (!p) return;
  switch (command) {
    case MenuItem::leaveNow: WorldRules::depart(); break;
    case MenuItem::dropItems:
      // Pocket weight comes off load before the pockets empty; load is then set back to that
      // value, whatever emptyPockets did to it.
      p->load = static_cast<int8_t>(p->load - p->getPocketsWeight());
      p->planLoad = p->load;
      p->emptyPockets(false);
      p->load = p->planLoad;
      break;
    case MenuItem::backToMap: GameState::pendingTransition = Transition::mapScreen; break;
    case MenuItem::erasePlan:
      p->undoAll();
      // The view centres on the selected person after undoAll, before every active person goes
      // back to start.
      LevelView::centerViewOn(p->x, p->y, true, false, false);
      for (int32_t i = 0; i < GameTables::activePersons->size(); ++i)
        static_cast<Person*>(GameTables::activePersons->elementAt(i))->resetToStart();
      break;
    default: break;
  }
}

void LevelCommands::leaveWithCrew() {
  // Training levels take their result from the rules; other levels count as left with the crew.
  GameState::levelEndFlag = GameState::training() ? WorldRules::trainingResult() : LevelEnd::leftWithCrew;
  for (int32_t i = 0; i < GameTables::activePersons->size(); ++i) {
    Person& p = *static_cast<Person*>(GameTables::activePersons->elementAt(i));
    // Every active person stops so the van can leave; speed 1 and a zeroed counter start the leave
    // phase.
    p.busy = 0;
    p.stepTick = 0;
    p.action = 0;
  }
  WorldState::vehicleSpeed = 1;
  WorldState::phaseCounter = 0;
  WorldState::phase = VanPhase::leave;
}

void LevelCommands::failLevel() {
  if (GameState::gameOver) {
    GameDialogs::showGameOver();
    return;
  }
  // As the failed run counts: the retries left once its settling spent one
  // (SavedProgress::settleResult).
  GameDialogs::showRetryNotice(GameState::retriesLeft);
}

void LevelCommands::endGame() { BestResults::enterBestResults(); }

}  // namespace nvx
