#include "nvx/src/progression/LevelRetry.h"

#include "nvx/src/progression/LevelStart.h"
#include "nvx/src/progression/SavedProgress.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/Jail.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DEnumeration.h"
#include "util/DHashtable.h"
#include "util/DVector.h"

namespace nvx {

namespace {

void refill(const qel::util::DVectorPtr& target, const qel::util::DVectorPtr& source) {
  target->removeAllElements();
  for (int32_t i = 0; i < source->size(); ++i) target->addElement(source->elementAt(i));
}

// The planned stamps and the loot of each room object, as planned: a run
// changes neither, and a reload of the level drops the stamps and shares
// the loot of shared containers out again at random.
qel::util::DHashtablePtr plannedObjects() {
  qel::util::DHashtablePtr planned = new qel::util::DHashtable(11, 75);
  WorldRules::copyObjects(GameTables::roomObjects, planned);
  return planned;
}

void restorePlannedObjects(const qel::util::DHashtablePtr& planned) {
  for (qel::util::DEnumerationPtr e = GameTables::roomObjects->elements(); e->hasMoreElements();) {
    auto* object = static_cast<RoomObject*>(e->nextElement());
    const auto* was = static_cast<RoomObject*>(planned->get(WorldRules::cellKey(object->x, object->y)));
    if (!was) continue;
    object->openStamp = was->openStamp;
    object->takeStamp = was->takeStamp;
    object->amount = was->amount;
  }
}

}  // namespace

void LevelRetry::restoreRunSetUp() {
  GameState::money = GameState::moneyAtRunSetUp;
  GameTables::activePersons->removeAllElements();
  for (int32_t i = 0; i < GameTables::activeAtRunSetUp->size(); ++i) {
    Person& p = *static_cast<Person*>(GameTables::activeAtRunSetUp->elementAt(i));
    p.clearLoot();
    p.updateLoad();
    // Whom the run's arrests took is on the crew again, owing no bail.
    Jail::release(p);
    GameTables::activePersons->addElement(&p);
  }
  refill(GameTables::jailedPersons, GameTables::jailedAtRunSetUp);
  Person& leader = *static_cast<Person*>(GameTables::persons[0].get());
  for (int32_t i = 0; i < tables::pocketCount; ++i) leader.pockets[i] = GameTables::leaderPocketsAtRunSetUp[i];
  leader.clearLoot();
  if (!Jail::holds(leader)) Jail::release(leader);
  leader.resetToStart();
}

void LevelRetry::retryLevel() {
  restoreRunSetUp();
  const qel::util::DHashtablePtr planned = plannedObjects();
  // The offers and the alarm plan bought before the run stay bought: the
  // money they cost is not given back.
  const qel::lang::DintArrayPtr pricesAsSetUp = GameTables::offerPrices;
  const int32_t alarmFee = WorldState::alarmPlanFee;
  LevelStart::reloadLevel();
  // The reload drew a new police time and dropped the planned bombs: they
  // come back from the run's set-up.
  GameState::policeStep = GameState::policeStepAtRunSetUp;
  GameTables::offerPrices = pricesAsSetUp;
  WorldState::alarmPlanFee = alarmFee;
  restorePlannedObjects(planned);
  WorldRules::shareEntries(GameTables::alarmLinksAtRunSetUp, GameTables::alarmLinks);
  WorldRules::copyObjects(GameTables::bombsAtRunSetUp, GameTables::bombs);
}

bool LevelRetry::retryFromLevelEnd() {
  if (GameState::retriesCounted()) {
    GameDialogs::showRetryNotice(GameState::retriesLeft);
    SavedProgress::settleRetry();
    return true;
  }
  SavedProgress::settleRetry();
  retryLevel();
  return false;
}

}  // namespace nvx
