/*
 * Handles the keys of level play. handleLevelKeys takes the frame's pendingKey, maps it through
 * KeyInput::keyAction and sends it to undo, wait, the item list, centring, parking, the person
 * menu or the next person. planKeys repeats a held wait or undo key on the clock. Steps are
 * recorded or undone on the person at selectionIndex, at WorldState::stepIndex. After each change,
 * syncCrewToStep places the rest of the crew where their plans have them at that step, and
 * invalidateScene forces a repaint. Parking moves selectionIndex into parkedSelection, and
 * returnToParked brings it back through selectPerson.
 */
#include "nvx/src/play/Keys.h"

#include <vector>

#include "lang/DInteger.h"
#include "lang/DObjectArray.h"
#include "lang/DbyteArray.h"
#include "lang/DshortArray.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/play/PausedRun.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/LevelView.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"

namespace nvx {

namespace {

// These action codes come from KeyInput::keyAction, alongside the ones named in KeyInput.
constexpr int32_t itemListAction = 6;
constexpr int32_t centreAction = 7;
constexpr int32_t parkAction = 9;
constexpr int32_t personMenuAction = 10;
constexpr int32_t nextPersonAction = 11;
// Only the first itemClasses entries of an object's chance row are listed, and never more than the
// row holds.
constexpr int32_t itemClasses = 12;

// The wait and undo keys repeat at four phases of the clock's cycle.
bool repeatPhase() { return GameState::clockPhase % 3 == 0 && GameState::halfSecondCount >= 3; }

// The centre key uses this one; bringIntoView passes the other set of flags.
void centreOn(const Person& p) { LevelView::centerViewOn(p.x, p.y, true, false, false); }

// Turns the page to the person's cell, centring it when the view moves.
void bringIntoView(const Person& p) { LevelView::centerViewOn(p.x, p.y, false, true, false); }

// The person at selectionIndex, which may differ from the selected person
// for the tick after parking; null when it names nobody.
Person* personAtSelection() {
  const qel::util::DVectorPtr& crew = GameTables::activePersons;
  // Any index at or past the crew size, such as after parking, gives null instead of reading past
  // the vector.
  if (!crew || GameState::selectionIndex >= crew->size()) return nullptr;
  return static_cast<Person*>(crew->elementAt(GameState::selectionIndex));
}

}  // namespace

// With no crew the level cannot go on, so the map screen is queued. Otherwise the key is consumed
// so it does not act again. The parked index goes through selectPerson, which falls back to the
// first person if the crew has shrunk since.
void LevelKeys::returnToParked() {
  if (!GameTables::activePersons || GameTables::activePersons->size() == 0) {
    GameState::pendingTransition = Transition::mapScreen;
    return;
  }
  GameState::pendingKey = GameState::noKey;
  selectPerson(GameState::parkedSelection);
}

void LevelKeys::handleLevelKeys() {
  if (GameState::pendingKey == GameState::noKey) return;
  // release swallows this key when it takes a held run on. Outside the walk phase the key is left
  // pending, not cleared.
  if (PausedRun::release() || WorldState::phase != VanPhase::walk) return;
  Person* p = Person::selected();
  // While the planner is busy with a step, keys wait pending until the step is done.
  if (GameState::planMode() && p && p->busy) return;
  GameState::heldKey = GameState::pendingKey;
  const int32_t action = KeyInput::keyAction(GameState::pendingKey);
  // With someone selected, the right soft key opens a hint: 7 while planning, 8 in a run. Planning
  // also clears hintPending first.
  if (action == KeyInput::softKeyRight) {
    if (!p) return;
    if (GameState::planMode()) GameState::hintPending = 0;
    GameDialogs::showHint(GameState::planMode() ? 7 : 8, -1, 0, true);
    return;
  }
  if (!p && action == KeyInput::softKeyLeft) {
    returnToParked();
    return;
  }
  // Any key that gets past the soft keys stops the screen animation.
  WorldState::screenAnimationActive_ = 0;
  // With nobody selected, undo restores the parked person and the arrows scroll the view. The
  // range check relies on actionUp to actionRight being consecutive codes.
  if (!p) {
    if (action == KeyInput::actionUndo) {
      returnToParked();
    } else if (action >= KeyInput::actionUp && action <= KeyInput::actionRight) {
      LevelView::scrollView(action);
    }
    return;
  }
  // Keys handled at once clear pendingKey. Undo and wait keep it so planKeys can repeat them while
  // held, and arrows keep it for the world tick.
  switch (action) {
    case KeyInput::actionUndo:
      if (GameState::planMode()) undoLastStep();
      break;
    case KeyInput::actionWait:
      // No wait is recorded once the plan has reached lastPlanStep.
      if (GameState::planMode() && WorldState::stepIndex < Person::lastPlanStep) recordWait(*p);
      break;
    // The item list opens only while planning, but the key is consumed in either mode.
    case itemListAction:
      if (GameState::planMode()) listUsableItems(*p);
      GameState::pendingKey = GameState::noKey;
      break;
    case centreAction:
      centreOn(*p);
      GameState::pendingKey = GameState::noKey;
      break;
    case parkAction:
      // Only the index is parked; WorldState::selectedPerson is left as it is.
      GameState::parkedSelection = GameState::selectionIndex;
      GameState::selectionIndex = GameState::noSelection;
      GameState::pendingKey = GameState::noKey;
      break;
    case personMenuAction:
      GameState::pendingKey = GameState::noKey;
      openPersonMenu();
      break;
    case nextPersonAction:
      GameState::pendingKey = GameState::noKey;
      selectPerson(-1);
      break;
    default:
      // The arrows stay pending for the world tick's steering.
      break;
  }
}

// Acts only in planning, with a selected idle person, a pending key and the crew walking.
void LevelKeys::planKeys() {
  Person* p = Person::selected();
  if (!p || GameState::runMode() || p->busy || GameState::pendingKey == GameState::noKey ||
      WorldState::phase != VanPhase::walk)
    return;
  const int32_t action = KeyInput::keyAction(GameState::pendingKey);
  // The key also needs a repeat phase, which requires halfSecondCount of 3 or more. recordWait and
  // undoLastStep set it to 1, below that threshold. The repeated undo here sets it to 3, which
  // keeps it at the threshold.
  if (!repeatPhase()) return;
  if (action == KeyInput::actionWait && WorldState::stepIndex < Person::lastPlanStep) {
    recordWait(*p);
  } else if (action == KeyInput::actionUndo && WorldState::stepIndex > 0) {
    // This does the same as undoLastStep, except for the count it leaves.
    if (Person* q = personAtSelection()) {
      GameState::halfSecondCount = 3;
      q->undoStep();
      WorldRules::syncCrewToStep(*q, false);
      LevelView::invalidateScene();
    }
  }
}

// Records a wait as action 2 through useObject(1, false). busy is then cleared so
// handleLevelKeys's busy check does not hold back the next key.
void LevelKeys::recordWait(Person& p) {
  p.action = 2;
  p.useObject(1, false);
  p.busy = 0;
  GameState::halfSecondCount = 1;
  LevelView::invalidateScene();
}

// Does nothing at step 0 or when selectionIndex names nobody, for instance just after parking.
void LevelKeys::undoLastStep() {
  Person* p = personAtSelection();
  if (!p || WorldState::stepIndex <= 0) return;
  p->undoStep();
  WorldRules::syncCrewToStep(*p, false);
  LevelView::invalidateScene();
  GameState::halfSecondCount = 1;
}

// Builds one entry for each item class c with a positive chance against the type of the object in
// front: text id 85 + c, icon c of spriteItemIcons, and the chance as the single value. For
// example, a row starting {0, 40, 0, 70} gives ids 86 and 88 with values 40 and 70.
void LevelKeys::listUsableItems(Person& p) {
  const RoomObject* front = WorldRules::objectInFront(p);
  if (!front) return;
  const auto& work = GameTables::objectChances[front->type];
  int32_t count = 0;
  // The first pass only counts, so the arrays can be sized exactly.
  for (int32_t c = 0; c < itemClasses && c < work->length(); ++c) count += work[c] > 0;
  // No dialog opens when no class can work the object.
  if (count == 0) return;
  qel::lang::DshortArrayPtr ids = new qel::lang::DshortArray(count);
  qel::lang::DObjectArrayPtr icons = new qel::lang::DObjectArray(count);
  qel::lang::DObjectArrayPtr values = new qel::lang::DObjectArray(count);
  // i advances only on kept classes, so it ends at count.
  for (int32_t c = 0, i = 0; c < itemClasses && c < work->length(); ++c) {
    if (work[c] <= 0) continue;
    ids[i] = static_cast<int16_t>(85 + c);
    icons[i] = new qel::lang::DbyteArray(2, 0, SpriteRows::spriteItemIcons, c);
    qel::lang::DObjectArrayPtr steps = new qel::lang::DObjectArray(1);
    steps[0] = new qel::lang::DInteger(work[c]);
    values[i] = steps;
    ++i;
  }
  DialogWindow::openListDialog(WindowId::notice, DialogWindow::kindList, nullptr, ids, icons, values, nullptr, 98, 1);
}

void LevelKeys::selectPerson(int32_t index) {
  const qel::util::DVectorPtr& crew = GameTables::activePersons;
  // An empty or missing crew clears the selection and leaves the index as it was.
  if (!crew || crew->size() == 0) {
    WorldState::selectedPerson = nullptr;
    return;
  }
  // hadSelection decides whether cycling goes on from the current index, and whether the scene
  // needs a repaint.
  const bool hadSelection = WorldState::selectedPerson && !GameState::nobodySelected();
  if (index == -1) {
    // The index wraps as a byte. Starting from a parked or empty selection, or stepping past the
    // last person, cycling starts over at 0. For example, with a crew of 3, index 2 becomes 3,
    // which wraps to 0.
    GameState::selectionIndex = static_cast<uint8_t>(GameState::selectionIndex + 1);
    WorldState::selectionChanged_ = 1;
    if (GameState::selectionIndex >= crew->size() || !hadSelection) GameState::selectionIndex = 0;
  } else {
    GameState::selectionIndex = static_cast<uint8_t>(index);
  }
  // A stale index (the crew shrank meanwhile) selects the first person.
  if (GameState::selectionIndex >= crew->size()) GameState::selectionIndex = 0;
  WorldState::selectedPerson = crew->elementAt(GameState::selectionIndex);
  Person& p = *Person::selected();
  // In planning, the chosen person jumps to the last recorded step. The step clock follows it, and
  // the rest of the crew is synced to that step.
  if (GameState::planMode()) {
    p.pathIndex = static_cast<int16_t>(p.steps->size() - 1);
    p.playStep(true);
    WorldState::stepIndex = p.pathIndex;
    WorldRules::syncCrewToStep(p, false);
  }
  bringIntoView(p);
  // A repaint is needed when the crew moved (planning) or when the bar changes from showing no one
  // selected.
  if (GameState::planMode() || !hadSelection) LevelView::invalidateScene();
}

// A stunned person gets no menu in a run. Dropping items is offered only to person id 0, when
// carrying weight and not busy. The menu's parameter bytes carry the person's id.
void LevelKeys::openPersonMenu() {
  const Person* p = Person::selected();
  if (!p) return;
  std::vector<MenuItem> items;
  if (GameState::runMode()) {
    if (p->stunSteps >= 1) return;
    const bool mayDrop = p->id == 0 && p->getPocketsWeight() > 0 && !p->busy;
    items = {MenuItem::leaveNow};
    if (mayDrop) items.push_back(MenuItem::dropItems);
  } else {
    items = {MenuItem::backToMap, MenuItem::erasePlan};
  }
  DialogWindow::openMenu(WindowId::personMenu,
                         new qel::lang::DbyteArray(2, 0, WorldState::dialogParamByte, p->id),
                         items,
                         LanguageTexts::getText(138),
                         2);
}

}  // namespace nvx
