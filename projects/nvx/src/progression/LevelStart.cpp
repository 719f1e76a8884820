#include "nvx/src/progression/LevelStart.h"

#include "nvx/src/screens/BestResults.h"
#include "nvx/src/screens/MapScreen.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/world/Jail.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DEnumeration.h"
#include "util/DHashtable.h"
#include "util/DVector.h"

namespace nvx {

namespace {

constexpr uint8_t mapScreenTransition = 3;
constexpr int32_t firstHintOption = 2;

Person& personById(int32_t id) { return *static_cast<Person*>(GameTables::persons[id].get()); }

Person& listedPerson(const qel::util::DVectorPtr& list, int32_t i) { return *static_cast<Person*>(list->elementAt(i)); }

// Pockets emptied without pay and the loot cleared, nothing carried.
void unload(Person& p) {
  p.emptyPockets(false);
  p.clearLoot();
  p.load = 0;
}

// A game that could not be saved keeps the level in progress of the one
// still saved.
void saveAndForgetLevelInProgress() {
  if (GameStore::saveGame()) GameStore::deleteLevelInProgress();
}

// A game started anew takes an identity of its own, so that a level in
// progress its start could not delete is never continued with it. Never 0,
// which stands for the games saved before games had identities.
void identifyNewGame() {
  const int32_t replaced = GameState::gameIdentity;
  while (GameState::gameIdentity == 0 || GameState::gameIdentity == replaced)
    GameState::gameIdentity = GameTables::gameIdentities->next(31);
}

// A plan belongs to its level.
void resetPlans() {
  for (int32_t i = 0; i < GameTables::persons->length(); ++i) personById(i).resetPlan();
}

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

void LevelStart::startLevel(int32_t n) { beginLevel(n, false); }

void LevelStart::beginLevel(int32_t n, bool retry) {
  GameState::pendingTransition = mapScreenTransition;
  if (GameState::difficulty == -1 && n > lastTrainingLevel) GameState::mapMessage = trainingDoneMessage;
  if (n > lastLevel) {
    GameState::mapMessage = gameCompletedMessage;
    return;
  }
  GameState::levelNumber = static_cast<int8_t>(n);
  WorldRules::loadLevel(n);
  if (!retry) resetPlans();
  if (!retry && (n == firstTrainingLevel || n == firstGameLevel)) {
    GameTables::activePersons->removeAllElements();
    Jail::clear();
    for (int32_t i = 0; i < GameTables::persons->length(); ++i) unload(personById(i));
  }
  if (n == firstTrainingLevel) {
    for (int32_t i = firstHintOption; i < GameTables::options->length(); ++i) GameTables::options[i] = false;
    GameStore::saveOptions();
    GameState::mapMessage = trainingStartMessage;
  }
  GameState::levelEndFlag = 0;
}

bool LevelStart::pastTheEnd(int32_t n) {
  return n > lastLevel || (GameState::difficulty == -1 && n > lastTrainingLevel);
}

void LevelStart::startCodeLevel(int32_t n) {
  identifyNewGame();
  startLevel(n);
  if (pastTheEnd(n))
    endGame();
  else
    saveAndForgetLevelInProgress();
}

void LevelStart::restartGame() {
  identifyNewGame();
  GameState::retriesLeft = GameState::retriesPerLevel;
  GameState::levelNumber = -1;
  const bool training = GameState::difficulty == -1;
  GameState::money = training ? trainingMoney : gameMoney;
  startLevel(training ? firstTrainingLevel : firstGameLevel);
  MapScreen::openAtJobMenu();
  if (GameState::levelNumber > 0)
    saveAndForgetLevelInProgress();
  else
    GameStore::deleteSave();
}

void LevelStart::retryLevel() {
  GameState::money = GameState::startMoney;
  GameTables::activePersons->removeAllElements();
  for (int32_t i = 0; i < GameTables::activeAtLevelStart->size(); ++i) {
    Person& p = listedPerson(GameTables::activeAtLevelStart, i);
    p.clearLoot();
    p.updateLoad();
    GameTables::activePersons->addElement(&p);
  }
  refill(GameTables::savedIds, GameTables::levelList);
  Person& leader = personById(0);
  for (int32_t i = 0; i < 3; ++i) leader.pockets[i] = GameTables::padLetters[i];
  leader.clearLoot();
  leader.resetToStart();
  const qel::util::DHashtablePtr planned = plannedObjects();
  // The offers and the alarm plan bought before the run stay bought: the
  // money they cost is not given back.
  const qel::lang::DintArrayPtr offerPrices = GameTables::levelTotals;
  const int32_t alarmFee = WorldState::alarmBoxesOff;
  beginLevel(GameState::levelNumber, true);
  // The reload drew a new police time and dropped the planned bombs: they
  // come back from the run's set-up.
  GameState::levelCounter = GameState::levelCounterAtStart;
  GameTables::levelTotals = offerPrices;
  WorldState::alarmBoxesOff = alarmFee;
  restorePlannedObjects(planned);
  WorldRules::shareEntries(GameTables::savedAlarmLinks, GameTables::alarmLinks);
  WorldRules::copyObjects(GameTables::savedBombs, GameTables::bombs);
}

void LevelStart::nextLevel() {
  GameState::retriesLeft = GameState::retriesForNextLevel();
  for (int32_t i = 0; i < GameTables::activePersons->size(); ++i) unload(listedPerson(GameTables::activePersons, i));
  GameTables::activePersons->removeAllElements();
  unload(personById(0));
  GameState::startMoney_ = GameState::money;
  if (GameState::levelNumber < 1) return;
  const int32_t next = GameState::levelNumber + 1;
  startLevel(next);
  if (!pastTheEnd(next)) saveAndForgetLevelInProgress();
}

void LevelStart::continueGame() {
  // A level in progress restores its own result; without one the level
  // starts with none, whatever the last game of the sitting left.
  GameState::levelEndFlag = 0;
  GameStore::loadGame();
  // Every plan as a level's start leaves it; the level in progress then
  // brings back the plans of its own level.
  resetPlans();
  GameStore::loadLevelState();
  MapScreen::openAtJobMenu();
  GameState::pendingTransition = mapScreenTransition;
}

void LevelStart::endGame() {
  GameStore::deleteSave();
  GameStore::setLevelInProgressAside();
  if (GameState::difficulty >= 0) BestResults::enterResult();
}

}  // namespace nvx
