/*
 * Ends a run: the crew gathering at the exit, the order to depart, the getaway vehicle's animation
 * and the level's result. depart decides who escapes and who is arrested, then sets
 * VanPhase::departure and runs one stepVehicle and onReachExit, so a crew already gathered starts
 * leaving at once. Each stepVehicle call advances the phases by one tick: arrival turns into walk,
 * departureLeave into police or endLevel, leave into endLevel, and police into endLevel. endLevel
 * either pays out the loot and sends the game to the map screen, or opens a failure window.
 */
#include <algorithm>
#include <cstdlib>

#include "gamelib/SoundManager.h"
#include "lang/DInteger.h"
#include "microedition/media/DPlayer.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/Jail.h"
#include "nvx/src/world/LevelView.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DHashtable.h"

namespace nvx {

namespace {

constexpr int32_t soundEffectsKind = 0;
constexpr int32_t soundJail = 4;
constexpr int32_t soundRob = 16;

Person* crewAt(int32_t i) { return static_cast<Person*>(GameTables::activePersons->elementAt(i)); }

bool onExit(const Person& p) { return p.x == WorldState::exitX && p.y == WorldState::exitY; }

// Worth of the loot a person carries: each loot kind's count times that kind's value in lootTable.
int32_t lootValue(const Person& p) {
  int32_t value = 0;
  for (int32_t kind = tables::firstLootKind; kind <= tables::lastLootKind; ++kind)
    value += p.loot[kind] * GameTables::lootTable[kind][tables::lootValueColumn];
  return value;
}

RoomObject* objectAt(const qel::util::DHashtablePtr& table, int32_t x, int32_t y) {
  return static_cast<RoomObject*>(table->get(WorldRules::cellKey(x, y)));
}

// A room object counts as emptied once its second state value is below 1; a missing object never
// counts.
bool emptied(const RoomObject* o) { return o && o->state[1] < 1; }

// The bomb at the cell must hold the given content and have its second state value below 1.
bool explodedBomb(int32_t x, int32_t y, int32_t content) {
  const RoomObject* bomb = objectAt(GameTables::bombs, x, y);
  return bomb && bomb->content == content && bomb->state[1] < 1;
}

void playOnce(int32_t sound) {
  if (GameState::sounds) GameState::sounds->playOnce(sound, 0);
}

int32_t vehicleWidth() { return SpriteRows::spriteWidth(WorldRules::vehicleSprite); }

// Moves the leaving vehicle; true on the tick its count off screen reaches 50.
bool driveOff() {
  WorldState::vehicleX -= WorldState::vehicleSpeed;
  ++WorldState::vehicleSpeed;
  // The speed grows by one each tick, so the vehicle accelerates away. It only counts as gone once
  // its x is more than two cells past the left edge of the screen.
  if (WorldState::vehicleX + 2 * GameState::cellSize >= 0) return false;
  // From then on, it waits 50 ticks before reporting done.
  return ++WorldState::phaseCounter >= 50;
}

void startPolice(int32_t speed) {
  LevelView::centerViewOnExit();
  WorldState::phaseCounter = 0;
  WorldState::phase = VanPhase::police;
  WorldState::vehicleSpeed = speed;
}

}  // namespace

void WorldRules::onReachExit() {
  // In planning the run does not end. Placing the selected person on the exit stores their current
  // load as the plan's load.
  if (GameState::planMode()) {
    Person* selected = Person::selected();
    if (selected && onExit(*selected)) selected->planLoad = selected->load;
    return;
  }
  bool all = true;
  // Every crew member must stand on the exit; an empty crew counts as gathered.
  for (int32_t i = GameTables::activePersons->size() - 1; i >= 0; --i) {
    Person* p = crewAt(i);
    if (!onExit(*p)) {
      all = false;
      continue;
    }
    p->updateLoad();
    // If the leader is the selected person and stands on the exit, any held or pending key is
    // dropped.
    if (p->id == 0 && WorldState::selectedPerson.get() == p)
      GameState::heldKey = GameState::pendingKey = GameState::noKey;
  }
  if (!all) return;
  // After depart, the vehicle starts leaving at speed 1. During the normal walk, the player is
  // asked whether to leave.
  if (WorldState::phase == VanPhase::departure) {
    LevelView::centerViewOnExit();
    WorldState::vehicleSpeed = 1;
    WorldState::phaseCounter = 0;
    WorldState::phase = VanPhase::departureLeave;
  } else if (WorldState::phase == VanPhase::walk) {
    DialogWindow::openDialog(WindowId::leaveQuestion, nullptr, 173, nullptr, DialogWindow::softKeysFor(2), 137);
  }
}

void WorldRules::depart() {
  LevelView::centerViewOnExit();
  WorldState::phase = VanPhase::departure;
  GameState::levelEndFlag = GameState::training() ? trainingResult() : LevelEnd::departed;
  // Steps left before policeStep. Each cell to the exit costs two steps, so a person 3 across and
  // 2 down needs 10 and is caught with only 9 left. Stunned persons are caught too; in training
  // nobody is caught.
  const int32_t remaining = GameState::policeStep - WorldState::stepIndex;
  // Counting down keeps the persons still to visit in place, should an arrest take someone out of
  // activePersons.
  for (int32_t i = GameTables::activePersons->size() - 1; i >= 0; --i) {
    qel::lang::DPtr<Person> p = crewAt(i);
    const int32_t distance = (std::abs(p->x - WorldState::exitX) + std::abs(p->y - WorldState::exitY)) * 2;
    if ((distance <= remaining && p->stunSteps < 1) || GameState::training()) {
      if (onExit(*p)) {
        // A person already on the exit with action 1 is stopped.
        if (p->action == 1) {
          p->action = 0;
          p->stepTick = 0;
          p->busy = 0;
        }
      } else {
        // Someone not yet at the exit pays half their loot's value into latePenalty. They are then
        // placed beside the exit at the turnSteps offset for their id.
        WorldState::latePenalty_ += lootValue(*p) * 50 / 100;
        p->stepTick = 0;
        p->busy = 0;
        p->x = static_cast<int8_t>(WorldState::exitX + GameTables::turnSteps[0][p->id]);
        p->y = static_cast<int8_t>(WorldState::exitY + GameTables::turnSteps[1][p->id]);
      }
      continue;
    }
    // Arrested with their loot's value; the leader's arrest marks the run as busted.
    Jail::arrest(*p, lootValue(*p));
    WorldState::arrestsMade_ = 1;
    if (p->id == 0) GameState::levelEndFlag = LevelEnd::busted;
  }
  // With nobody left, the police phase starts at once, at speed 4.
  if (GameTables::activePersons->size() == 0) {
    WorldState::phaseCounter = 0;
    WorldState::phase = VanPhase::police;
    WorldState::vehicleSpeed = 4;
  }
  // One vehicle step and one exit check happen now, so a crew that is all at the exit already
  // starts leaving.
  stepVehicle();
  onReachExit();
}

LevelEnd WorldRules::trainingResult() {
  bool reached = false;
  // Each training level's goal is a fixed room object. Level 1 needs its first state value below
  // 1, and levels 2 to 4 and 6 need the object emptied. Level 5 needs both bombs 'q' and 'r' gone
  // off and the object at 9,5 emptied. Any other level fails.
  switch (GameState::levelNumber) {
    case 1: {
      const RoomObject* o = objectAt(GameTables::roomObjects, 4, 4);
      reached = o && o->state[0] < 1;
      break;
    }
    case 2: reached = emptied(objectAt(GameTables::roomObjects, 3, 5)); break;
    case 3: reached = emptied(objectAt(GameTables::roomObjects, 3, 11)); break;
    case 4: reached = emptied(objectAt(GameTables::roomObjects, 5, 6)); break;
    case 5:
      reached = explodedBomb(4, 5, 'q') && explodedBomb(8, 5, 'r') && emptied(objectAt(GameTables::roomObjects, 9, 5));
      break;
    case 6: reached = emptied(objectAt(GameTables::roomObjects, 3, 6)); break;
    default: break;
  }
  return reached ? LevelEnd::trainingGoalReached : LevelEnd::trainingFailed;
}

void WorldRules::stepVehicle() {
  // Resting x of the vehicle: half a cell left of the exit column, in screen pixels from
  // mapOriginX.
  const int32_t homeX = WorldState::exitX * GameState::cellSize - GameState::cellSize / 2 + WorldState::mapOriginX;
  // While walking or waiting to leave, and with no map switch pending, the vehicle stays pinned at
  // its resting place by the exit.
  if ((WorldState::phase == VanPhase::walk || WorldState::phase == VanPhase::departure) &&
      GameState::pendingTransition != Transition::mapScreen) {
    WorldState::vehicleX = homeX;
    WorldState::vehicleY_ = WorldState::mapOriginY + WorldState::exitY * GameState::cellSize;
  }
  // Outside the police phase, the police car waits one vehicle width past the left edge, on the
  // vehicle's row.
  if (WorldState::phase != VanPhase::police) {
    WorldState::policeOffset_ = -vehicleWidth();
    WorldState::policeY_ = WorldState::vehicleY;
  }
  switch (WorldState::phase) {
    case VanPhase::leave:
      if (driveOff()) endLevel();
      break;
    case VanPhase::departure: WorldState::vehicleSpeed = 1; break;
    case VanPhase::departureLeave:
      if (driveOff()) {
        // If the vehicle got away within 30 steps of policeStep, the police chase it; otherwise
        // the level ends.
        if (WorldState::stepIndex > GameState::policeStep - 30)
          startPolice(WorldState::policeStartSpeed);
        else
          endLevel();
      }
      break;
    case VanPhase::police: {
      // Space between the police car's front and the vehicle, minus 4. While there is space, the
      // car closes in by at least 1 pixel a tick and slows down within 15 pixels. Once the gap is
      // closed, ticks are counted and the level ends at 49.
      const int32_t gap = homeX - vehicleWidth() - WorldState::policeOffset - 4;
      if (gap >= 1) {
        WorldState::policeOffset_ += std::max(WorldState::vehicleSpeed, 1);
        if (gap < 15) --WorldState::vehicleSpeed;
      } else {
        ++WorldState::phaseCounter;
      }
      WorldState::policeY_ = WorldState::vehicleY;
      if (WorldState::phaseCounter >= 49) endLevel();
      break;
    }
    case VanPhase::arrival:
      WorldState::vehicleX -= WorldState::vehicleSpeed;
      // On reaching its resting place, the sounds stop, the looping rob sound starts and the crew
      // may walk.
      if (WorldState::vehicleX <= homeX) {
        if (GameState::sounds) {
          GameState::sounds->stop(-1, false);
          GameState::sounds->play(soundRob, true, 0);
        }
        WorldState::phase = VanPhase::walk;
      }
      break;
    default: break;
  }
}

void WorldRules::endLevel() {
  WorldState::screenAnimation = nullptr;
  WorldState::phase = VanPhase::walk;
  GameState::resultDecided = 1;
  // For a normal or departed end, the loot of every crew member, the leader included, is summed
  // and cleared. The leader then leaves activePersons, so only hires take shares.
  switch (GameState::levelEndFlag) {
    case LevelEnd::none:
    case LevelEnd::leftWithCrew:
    case LevelEnd::departed: {
      int32_t total = 0;
      for (int32_t i = 0; i < GameTables::activePersons->size(); ++i) {
        Person* p = crewAt(i);
        total += lootValue(*p);
        p->clearLoot();
        p->updateLoad();
      }
      GameTables::activePersons->removeElement(GameTables::persons[0]);
      // With no loot there is a map message but no pay.
      if (total < 1) {
        GameState::mapMessage = 152;
        GameState::pendingTransition = Transition::mapScreen;
        return;
      }
      // The late penalty only counts when the run ended through depart.
      if (GameState::levelEndFlag == LevelEnd::departed) total -= WorldState::latePenalty;
      int64_t shares = 0;
      for (int32_t i = GameTables::activePersons->size() - 1; i >= 0; --i)
        shares += int64_t{GameTables::crewTable[crewAt(i)->id][tables::crewShareColumn]} * total / 100;
      GameState::gainMoney(total - shares);
      GameState::mapMessage = static_cast<int16_t>(WorldState::latePenalty < 1 ? 150 : 151);
      // A level without loot to aim at reads as 0 percent.
      const int64_t percent =
          GameTables::levelLootWorth[0] > 0 ? int64_t{total} * 100 / GameTables::levelLootWorth[0] : 0;
      // Result values for the map screen: the percent, the total and the player's part.
      WorldState::resultValues = new qel::lang::DObjectArray(3);
      WorldState::resultValues[0] = new qel::lang::DInteger(static_cast<int32_t>(percent));
      WorldState::resultValues[1] = new qel::lang::DInteger(total);
      WorldState::resultValues[2] = new qel::lang::DInteger(static_cast<int32_t>(total - shares));
      GameState::pendingTransition = Transition::mapScreen;
      return;
    }
    case LevelEnd::busted: {
      const bool leaderJailed = GameTables::jailedPersons->contains(GameTables::persons[0]);
      // Text 157 is used when the leader is jailed and a hire is still in the crew; otherwise 154.
      const int32_t text = leaderJailed && GameTables::activePersons->size() > 0 ? 157 : 154;
      DialogWindow::openDialog(WindowId::runFailed,
                               new qel::lang::DbyteArray(2, 0, WorldState::jailParamByte, 0),
                               text,
                               nullptr,
                               DialogWindow::softKeysFor(1),
                               142);
      // The effects stop, the looping alarm among them.
      if (GameState::sounds) GameState::sounds->stop(soundEffectsKind, false);
      playOnce(soundJail);
      return;
    }
    case LevelEnd::trainingGoalReached:
      // Training has no pay; the leader is taken off the crew in both training outcomes.
      GameTables::activePersons->removeElement(GameTables::persons[0]);
      GameState::mapMessage = 153;
      GameState::pendingTransition = Transition::mapScreen;
      return;
    case LevelEnd::trainingFailed:
      GameTables::activePersons->removeElement(GameTables::persons[0]);
      DialogWindow::openDialog(WindowId::runFailed, nullptr, 155, nullptr, DialogWindow::softKeysFor(1), 142);
      return;
    default: return;
  }
}

}  // namespace nvx
