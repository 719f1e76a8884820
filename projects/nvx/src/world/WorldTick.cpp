/*
 * Runs one tick of level play. worldTick handles a pending notice, advances the step counter
 * toward the police step in running, then steps each crew member, the bombs and the vehicle.
 * stepPerson counts 12 ticks per step. A person with nothing to do starts a new step: in running
 * from its plan or the keys (startRunningStep), in planning by recording (startPlannedStep), while
 * syncCrewToStep places the rest of the crew at the recorded step. Work on room objects runs one
 * unit per step through workUnit, with its counters kept in the object's state bytes, and
 * finishWork applies the object's effect when they run out; tickBombs counts each armed fuse down
 * to its blast.
 */
#include <cstdlib>
#include <vector>

#include "gamelib/SoundManager.h"
#include "lang/DInteger.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/media/DPlayer.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/ItemCodes.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/LevelView.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RandomDraws.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DEnumeration.h"
#include "util/DHashtable.h"

namespace nvx {

namespace {

constexpr int32_t noNotice = -1;
constexpr int32_t soundSteal = 10;
constexpr int32_t soundBomb = 13;
// Walking, work units, stun and bomb fuses all advance once per 12 ticks.
constexpr int32_t ticksPerStep = 12;
constexpr int32_t stunnedByBlast = 10;
constexpr int32_t fuseSteps = 5;

// Sound of finished work by object type; -1 none.
constexpr int32_t workSounds[14] = {7, 12, 12, 12, 6, 3, 9, 1, 12, -1, 3, -1, 7, 3};

// While planning, a bomb due at the next step invalidates the scene.
void checkBombsDue() {
  // Planning only; the search stops at the first due bomb, since one invalidation covers them all.
  if (GameState::runMode() || !GameTables::bombs) return;
  for (qel::util::DEnumerationPtr e = GameTables::bombs->elements(); e->hasMoreElements();) {
    if (static_cast<RoomObject*>(e->nextElement())->openStamp == WorldState::stepIndex + 1) {
      LevelView::invalidateScene();
      return;
    }
  }
}

void playOnce(int32_t sound) {
  if (sound >= 0 && GameState::sounds) GameState::sounds->playOnce(sound, 0);
}

Person* crewAt(int32_t i) { return static_cast<Person*>(GameTables::activePersons->elementAt(i)); }

// Work units of an object type with the item in the person's pocket in use;
// -1 when the pocket holds no item of the table.
int32_t workUnits(const Person& p, int32_t type) {
  // The mask keeps the pocket index in 0..3.
  const int32_t item = ItemCodes::itemIndex(p.pockets[p.pocketSlot & 3]);
  const auto& row = GameTables::objectChances[type];
  // An item past the end of the type's chance row counts as no item, so a short row is never read
  // out of range.
  return item >= 0 && item < row->length() ? row[item] : -1;
}

void finishObjectAction(Person& p) {
  // Clearing busy and target lets stepPerson start the person's next step on this same tick.
  p.skipRepeats(p.action, p.direction);
  p.busy = 0;
  p.target = nullptr;
}

void finishWork(Person& p) {
  RoomObject& o = *p.target;
  const int32_t box = WorldRules::cellKey(o.x, o.y)->intValue();
  // Finishing an alarm box cuts every alarm link whose value is this box's cell key. The keys are
  // gathered first and removed afterwards, so the table is not changed while its keys are being
  // enumerated.
  if (o.type == tables::alarmBoxKind) {
    std::vector<qel::lang::DObjectPtr> guarded;
    for (qel::util::DEnumerationPtr keys = GameTables::alarmLinks->keys(); keys->hasMoreElements();) {
      qel::lang::DObjectPtr key = keys->nextElement();
      const auto* link = static_cast<qel::lang::DInteger*>(GameTables::alarmLinks->get(key));
      if (link && link->intValue() == box) guarded.push_back(key);
    }
    for (const auto& key : guarded) GameTables::alarmLinks->remove(key);
  } else if (o.type == tables::cardLockerKind) {
    // If loot is taken, the locker is left with no take steps. Otherwise a locker that still has
    // an amount gets new work units, from the chance entry of the item in use, and 8 take steps.
    // An empty locker is zeroed.
    if (p.takeLoot()) {
      o.state[1] = 0;
    } else if (o.amount != 0) {
      o.state[0] = static_cast<int8_t>(
          GameTables::objectChances[tables::cardLockerKind][ItemCodes::itemIndex(p.pockets[p.pocketSlot & 3])]);
      o.state[1] = 8;
    } else {
      o.state[0] = 0;
      o.state[1] = 0;
    }
  }
  // Every finished work reports its cell to triggerAlarm, including alarm boxes and card lockers.
  WorldRules::triggerAlarm(WorldRules::cellKey(o.x, o.y));
  WorldState::sceneDirty = 1;
  // The type is read before finishObjectAction clears p.target; o is not touched after that.
  const int32_t type = o.type;
  finishObjectAction(p);
  // Types 14 and above have no table entry and play nothing; a -1 entry is skipped by playOnce.
  playOnce(type < 14 ? workSounds[type] : -1);
}

// One work unit of a running take, work or plant step.
void workUnit(Person& p) {
  RoomObject& o = *p.target;
  switch (p.action) {
    // Take works only on an object already worked open (state[0] at 0 or below) with take steps
    // left. Each step removes one, so the initial 8 take eight steps before the loot passes to the
    // person.
    case 3:
      if (o.state[1] >= 1 && o.state[0] <= 0) {
        o.state[1] = static_cast<int8_t>(o.state[1] - 1);
        if (o.state[1] < 1) {
          p.takeLoot();
          WorldState::sceneDirty = 1;
          finishObjectAction(p);
          playOnce(soundSteal);
        }
      } else {
        finishObjectAction(p);
      }
      break;
    // Work: state[0] holds the units left, set in startRunningStep; with units 3 the work finishes
    // on the third step.
    case 4:
      if (o.state[0] < 1) {
        finishObjectAction(p);
        break;
      }
      o.state[0] = static_cast<int8_t>(o.state[0] - 1);
      if (o.state[0] <= 0) finishWork(p);
      break;
    // Plant: state[0] counts the bomb's planting units. When it runs out, the fuse in state[1] is
    // armed with five steps for tickBombs.
    case 5:
      if (o.state[0] < 1) break;
      o.state[0] = static_cast<int8_t>(o.state[0] - 1);
      if (o.state[0] <= 0) {
        o.state[1] = fuseSteps;
        WorldState::sceneDirty = 1;
        finishObjectAction(p);
      }
      break;
    default: break;
  }
}

// The selected person's next step in planning: a walk the keys start is
// recorded while the rest of the crew moves to its place at this step.
void startPlannedStep(Person& p) {
  // Only the selected person records, and only when control() returns true; otherwise stepIndex
  // stays where it is.
  if (WorldState::selectedPerson.get() != &p || !p.control()) return;
  p.busy = 1;
  // The crew is placed at the current stepIndex before the increment, so it matches the step being
  // recorded.
  WorldRules::syncCrewToStep(p, true);
  p.recordSteps(1);
  ++WorldState::stepIndex;
}

// The next step of a person standing free in running. The leader follows
// the keys while selected in normal play, its plan only when departing.
void startRunningStep(Person& p, bool selected) {
  const bool leader = p.id == 0;
  // Everyone but person 0, and person 0 in either departure phase, takes its step from its plan
  // via playStep. Person 0, when selected in the walk phase, takes it from control().
  if (!leader || WorldState::phase == VanPhase::departure || WorldState::phase == VanPhase::departureLeave) {
    p.playStep(false);
  } else if (selected && WorldState::phase == VanPhase::walk) {
    p.control();
  }
  switch (p.action) {
    case 1:
      // A blocked walk turns into a wait with pathIndex unchanged, so the same walk is tried again
      // on the next tick.
      if (!WorldRules::isBlockedByObject(p, false) && WorldRules::canStep(p, false)) {
        ++p.pathIndex;
        if (WorldState::phase == VanPhase::departure) ++WorldState::routeIndex[p.id];
        p.busy = 1;
      } else {
        p.action = 2;
      }
      break;
    case 2:
      // A non-leader's wait takes a full step and uses up its plan entry; the leader's wait starts
      // nothing.
      if (!leader) {
        p.busy = 1;
        ++p.pathIndex;
      }
      break;
    case 3:
    case 4:
    case 5: {
      RoomObject* front = WorldRules::objectInFront(p);
      // With no object in front, nothing starts and pathIndex stays, so the step is retried next
      // tick.
      if (!front) break;
      const int32_t units = workUnits(p, front->type);
      // A take needs no item; work and plant do.
      if (p.action != 3 && units < 0) {
        // No item to work with: the step stands as a wait.
        p.action = 2;
        break;
      }
      p.target = front;
      // A random start tick shortens the first unit, since a unit ends when stepTick reaches 12.
      p.stepTick = RandomDraws::randomInRange(0, 6);
      if (p.action == 5) {
        p.plantBomb(false)->state[0] = static_cast<int8_t>(units);
        WorldState::sceneDirty = 1;
      } else if (p.action == 4 && front->state[0] == RoomObject::closed) {
        front->state[0] = static_cast<int8_t>(units);
      }
      ++p.pathIndex;
      p.busy = 1;
      break;
    }
    case 6:
    // Actions 6 and 7 stand as waits in running.
    case 7: p.action = 2; break;
    default: break;
  }
}

void stepPerson(Person& p) {
  const bool selected = WorldState::selectedPerson.get() == &p;
  if (selected && WorldState::phase == VanPhase::walk) LevelView::centerViewOn(p.x, p.y, false, false, false);
  // Stunned: every 12 ticks remove one stun step. A blast's 10 steps last 120 ticks, and nothing
  // else of the person runs meanwhile.
  if (p.stunSteps >= 1) {
    if (++p.stepTick >= ticksPerStep) {
      p.stepTick = 0;
      --p.stunSteps;
    }
    return;
  }
  if (p.busy) {
    // While the selected person is busy, the held key is cleared unless a key is pending.
    if (selected && GameState::pendingKey == GameState::noKey) GameState::heldKey = GameState::noKey;
    ++p.stepTick;
    if (GameState::planMode()) WorldRules::drawTrailDot(p);
    if (p.stepTick < ticksPerStep) return;
    p.stepTick = 0;
    // A walk moves the person to the next cell only once the step's 12 ticks are done; landing on
    // the exit calls onReachExit.
    if (p.action == 1) {
      p.x = static_cast<int8_t>(p.x + GameTables::directionSteps[0][p.direction & 3]);
      p.y = static_cast<int8_t>(p.y + GameTables::directionSteps[1][p.direction & 3]);
      p.busy = 0;
      if (p.x == WorldState::exitX && p.y == WorldState::exitY) WorldRules::onReachExit();
    }
    // In planning, every step ends after its ticks. In running, only walks and waits end here;
    // work continues through workUnit until it finishes.
    if (GameState::planMode() || p.action == 2) p.busy = 0;
    if (p.target) {
      if (GameState::planMode()) {
        p.busy = 0;
        p.target = nullptr;
      } else {
        workUnit(p);
      }
    }
  }
  // A person freed during this tick starts its next step at once.
  if (p.busy) return;
  if (GameState::runMode())
    startRunningStep(p, selected);
  else
    startPlannedStep(p);
}

}  // namespace

void WorldRules::syncCrewToStep(Person& recorded, bool busy) {
  const int32_t step = WorldState::stepIndex;
  for (int32_t i = 0; i < GameTables::activePersons->size(); ++i) {
    Person& q = *crewAt(i);
    if (q.id == recorded.id) continue;
    // A plan that ends at or before step leaves the person at its last recorded step.
    if (q.steps->size() <= step) {
      q.pathIndex = static_cast<int16_t>(q.steps->size() - 1);
      q.playStep(true);
      continue;
    }
    q.pathIndex = static_cast<int16_t>(step);
    q.playStep(true);
    if (q.action == 0) continue;
    // Step step+1 is played only to learn the next action; replaying step afterwards leaves the
    // person at step's state.
    q.pathIndex = static_cast<int16_t>(step + 1);
    q.playStep(true);
    const int32_t next = q.action;
    q.pathIndex = static_cast<int16_t>(step);
    q.playStep(true);
    q.busy = busy;
    // When the pending key maps to the wait action, a walking crew member is placed one cell
    // further along its direction.
    if (q.action == 1 && KeyInput::keyAction(GameState::pendingKey) == KeyInput::actionWait) {
      q.x = static_cast<int8_t>(q.x + GameTables::directionSteps[0][q.direction & 3]);
      q.y = static_cast<int8_t>(q.y + GameTables::directionSteps[1][q.direction & 3]);
    }
    // An object action starts or ends here.
    if ((q.action == 4 && next != 4) || (q.action == 3 && next != 3)) LevelView::invalidateScene();
  }
  // After the crew is placed, a bomb stamped for the following step invalidates the scene.
  checkBombsDue();
}

void WorldRules::drawTrailDot(const Person& p) {
  if (!WorldState::trailGraphics) return;
  int32_t dx = 0, dy = 0;
  if (p.action == 1) {
    // Offset within the walk, where 12 matches ticksPerStep: with cellSize 16 and stepTick 6, the
    // dot sits 16*6/12 = 8 px along the direction.
    dx = GameState::cellSize * p.stepTick / 12 * GameTables::directionSteps[0][p.direction & 3];
    dy = GameState::cellSize * p.stepTick / 12 * GameTables::directionSteps[1][p.direction & 3];
  }
  // Dots are 4 px square on screens 401 px or taller, and 2 px otherwise.
  const int32_t side = GameState::screenHeight >= 401 ? 4 : 2;
  WorldState::trailGraphics->setColor(static_cast<uint32_t>(GameTables::colourTable[p.id]));
  WorldState::trailGraphics->setClip(0, 0, GameState::screenWidth, LevelView::mapAreaHeight);
  // The p.id - 1 shift moves each crew member's dots off the cell centre by its own amount, so
  // their trails do not coincide.
  WorldState::trailGraphics->fillRect(
      WorldState::mapOriginX + GameState::cellSize * p.x + dx + GameState::cellSize / 2 + p.id - 1,
      WorldState::mapOriginY + GameState::cellSize * p.y + dy + GameState::cellSize / 2 + p.id - 1,
      side,
      side);
}

void WorldRules::tickBombs() {
  if (GameState::planMode() || GameTables::bombs->size() == 0) return;
  for (qel::util::DEnumerationPtr e = GameTables::bombs->elements(); e->hasMoreElements();) {
    RoomObject& bomb = *static_cast<RoomObject*>(e->nextElement());
    // A bomb still being planted (state[0] 1 or more) does not tick.
    if (bomb.state[0] >= 1) continue;
    // amount serves as the bomb's tick counter; every 12 ticks the fuse in state[1] drops by one.
    if (++bomb.amount >= ticksPerStep) {
      bomb.amount = 0;
      if (bomb.state[1] >= 0) {
        bomb.state[1] = static_cast<int8_t>(bomb.state[1] - 1);
        // The blast comes when the fuse reaches 0: armed at 5, that is the fifth step.
        if (bomb.state[1] == 0) {
          playOnce(soundBomb);
          // A bomb with content 'r' also hits the four diagonal cells.
          const bool strong = bomb.content == 'r';
          affectNeighbours(bomb.x, bomb.y, false, false, 0, strong, false);
          if (strong) affectNeighbours(bomb.x, bomb.y, false, false, 0, true, true);
          for (int32_t i = 0; i < GameTables::activePersons->size(); ++i) {
            Person* p = crewAt(i);
            // Anyone within one cell on both axes, including the bomb's own cell and its
            // diagonals, is stunned for 10 steps.
            if (std::abs(p->x - bomb.x) < 2 && std::abs(p->y - bomb.y) < 2) p->stunSteps = stunnedByBlast;
          }
          WorldState::sceneDirty = 1;
        }
      }
    }
    // After the blast the fuse drops to -1 on the next step and stays there; from then on such a
    // bomb sets shakeOffset_ to 0 on every tick.
    if (bomb.state[1] < 0) WorldState::shakeOffset_ = 0;
  }
}

bool WorldRules::worldTick() {
  if (WorldState::pendingNotice != noNotice) {
    const int32_t notice = WorldState::pendingNotice;
    WorldState::pendingNotice_ = noNotice;
    // Notices 185 and 186, when someone is selected, open a dialog naming that person and end the
    // tick. Any other notice is simply dropped.
    if ((notice == 185 || notice == 186) && Person::selected()) {
      const int32_t id = Person::selected()->id;
      DialogWindow::openDialog(WindowId::notice,
                               new qel::lang::DbyteArray(2, 0, WorldState::dialogParamByte, id),
                               notice,
                               nullptr,
                               DialogWindow::softKeysFor(1),
                               static_cast<int16_t>(Person::nameTextFirst + id));
      return false;
    }
  }
  if (!WorldState::selectedPerson) return false;
  if (GameState::nobodySelected() || !GameTables::activePersons) {
    WorldState::selectedPerson = nullptr;
    LevelView::invalidateScene();
    return false;
  }
  // Steps advance only on ticks where clockTick is 0, and never while the van arrives.
  if (GameState::runMode() && GameState::clockTick == 0 && WorldState::phase != VanPhase::arrival) {
    ++WorldState::stepIndex;
    // With policeStep 100 outside training, the siren starts at step 91. The leader departs if it
    // waits at the exit at step 99, and the police come at step 101.
    if (WorldState::stepIndex > GameState::policeStep - 10 && !GameState::training() && !WorldState::alarmSounding) {
      if (GameState::sounds) GameState::sounds->play(tables::alarmSound, true, 0);
      WorldState::alarmSounding_ = 1;
    } else if (WorldState::stepIndex == GameState::policeStep - 1 && !GameState::training()) {
      const Person* leader = static_cast<Person*>(GameTables::persons[0].get());
      if (leader && leader->x == WorldState::exitX && leader->y == WorldState::exitY && !leader->busy &&
          WorldState::phase == VanPhase::walk)
        depart();
    } else if (WorldState::stepIndex > GameState::policeStep) {
      if (GameState::training()) {
        GameState::levelEndFlag = LevelEnd::trainingFailed;
        endLevel();
      } else if (WorldState::phase == VanPhase::walk) {
        GameState::levelEndFlag = LevelEnd::busted;
        WorldState::vehicleSpeed = 4;
        WorldState::phaseCounter = 0;
        LevelView::centerViewOnExit();
        stepVehicle();
        WorldState::phase = VanPhase::police;
      }
    }
  }
  // No one moves during the arrival phase.
  for (int32_t i = 0; i < GameTables::activePersons->size() && WorldState::phase != VanPhase::arrival; ++i) {
    qel::lang::DPtr<Person> p = crewAt(i);
    stepPerson(*p);
  }
  tickBombs();
  stepVehicle();
  return true;
}

}  // namespace nvx
