/*
 * Starts levels and games. startLevel and reloadLevel both go through beginLevel, which requests
 * the map screen and loads the level's data. Unless it is a retry, it also resets the plans and,
 * at an episode's first level, empties the crew and jail. restartGame, nextLevel and
 * startCodeLevel wrap that with money, retries, a fresh identity and a save, and the level in
 * progress is deleted only when that save succeeds. leaveEndedGame and takeUpSettledOutcome first
 * bring into line what GameEnd and SavedProgress left, before the hidden code's level starts.
 */
#include "nvx/src/progression/LevelStart.h"

#include "nvx/src/progression/GameEnd.h"
#include "nvx/src/progression/LevelRetry.h"
#include "nvx/src/progression/SavedProgress.h"
#include "nvx/src/screens/MapScreen.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/IdentityDraw.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/world/Crew.h"
#include "nvx/src/world/Jail.h"
#include "nvx/src/world/Offers.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DVector.h"

namespace nvx {

namespace {

// Options below this index survive the training's start; every later one is cleared.
constexpr int32_t firstHintOption = 2;

Person& personById(int32_t id) { return *static_cast<Person*>(GameTables::persons[id].get()); }

// A game that could not be saved keeps the level in progress of the one
// still saved.
void saveAndForgetLevelInProgress() {
  if (GameStore::saveGame()) GameStore::deleteLevelInProgress();
}

// A game started anew takes an identity of its own, so that a level in
// progress its start could not delete is never continued with it, nor is
// it taken for the game the best results name as ended.
void identifyNewGame() {
  GameState::gameIdentity = IdentityDraw::newGame({GameState::gameIdentity, GameStore::endedGame()});
}

// Nobody on the crew or in jail, and nobody carrying anything, as an
// episode begins.
void emptyCrewAndJail() {
  GameTables::activePersons->removeAllElements();
  Jail::clear();
  // Every person in the table is unloaded, not only those on the crew.
  for (int32_t i = 0; i < GameTables::persons->length(); ++i) personById(i).unload();
}

}  // namespace

void LevelStart::startLevel(int32_t n) { beginLevel(n, false); }

void LevelStart::reloadLevel() { beginLevel(GameState::levelNumber, true); }

void LevelStart::resetPlans() {
  for (int32_t i = 0; i < GameTables::persons->length(); ++i) personById(i).resetPlan();
}

void LevelStart::beginLevel(int32_t n, bool retry) {
  GameState::pendingTransition = Transition::mapScreen;
  // The message is set and the load still goes on unless n is past the last level too. In
  // training, n = 7 shows message 165 and still loads level 7.
  if (GameState::training() && n > lastTrainingLevel) GameState::mapMessage = trainingDoneMessage;
  // Returning here also skips the levelEndFlag reset below, so the last level's result stays set.
  if (n > lastLevel) {
    GameState::mapMessage = gameCompletedMessage;
    return;
  }
  // Any outcome settled earlier is dropped once a level really loads. A caller that needs it takes
  // it up first, as startCodeLevel does.
  SavedProgress::pending = SavedProgress::Pending::none;
  GameState::levelNumber = static_cast<int8_t>(n);
  WorldRules::loadLevel(n);
  if (!retry) resetPlans();
  // The crew is emptied only on a fresh start of level 1 or 7, never on a retry, so later levels
  // carry the crew and the jailed over.
  if (!retry && (n == firstTrainingLevel || n == firstGameLevel)) emptyCrewAndJail();
  if (n == firstTrainingLevel) {
    // This also runs on a retry of level 1. The cleared options are stored at once.
    for (int32_t i = firstHintOption; i < GameTables::options->length(); ++i) GameTables::options[i] = false;
    GameStore::saveOptions();
    GameState::mapMessage = trainingStartMessage;
  }
  GameState::levelEndFlag = LevelEnd::none;
}

// In training, level 7 is already past the end; in the game only 27 and beyond are.
bool LevelStart::pastTheEnd(int32_t n) { return n > lastLevel || (GameState::training() && n > lastTrainingLevel); }

bool LevelStart::playsTraining() {
  return GameState::training() ||
         (GameState::levelNumber >= firstTrainingLevel && GameState::levelNumber <= lastTrainingLevel);
}

void LevelStart::leaveEndedGame() {
  // Clearing reached makes any further call a no-op until the game ends again.
  if (!GameEnd::reached) return;
  GameEnd::reached = false;
  Offers::putOnSale(GameState::levelNumber);
  GameState::difficulty = Difficulty::easiest;
  GameState::money = gameMoney;
  GameState::retriesLeft = GameState::retriesPerLevel;
  emptyCrewAndJail();
}

void LevelStart::takeUpSettledOutcome() {
  switch (SavedProgress::pending) {
    case SavedProgress::Pending::nextLevel: enterNextLevel(); break;
    case SavedProgress::Pending::retry: LevelRetry::restoreRunSetUp(); break;
    case SavedProgress::Pending::none: break;
  }
}

void LevelStart::startCodeLevel(int32_t n) {
  if (n > lastLevel) {
    completeByCode(n);
    return;
  }
  // This runs before leaveEndedGame, so a pending next level or restored set-up lands first and
  // the resets below apply on top of it. It may also move levelNumber on, which playsTraining then
  // reads.
  takeUpSettledOutcome();
  leaveEndedGame();
  Offers::giveBackBought();
  Crew::letGo();
  if (playsTraining()) {
    if (GameState::training()) GameState::difficulty = Difficulty::easiest;
    GameState::money = gameMoney;
    GameState::retriesLeft = GameState::retriesPerLevel;
  } else {
    // Outside training, the money and difficulty stay the game's; only the retries become what a
    // next level gets.
    GameState::retriesLeft = GameState::retriesForNextLevel();
  }
  // The identity is drawn before the start and the save, so the saved game is written under the
  // new one.
  identifyNewGame();
  startLevel(n);
  // Here n is at most lastLevel, so startLevel always loaded it before this save.
  saveAndForgetLevelInProgress();
}

void LevelStart::completeByCode(int32_t n) {
  // Only the level in progress may be written; the saved game itself is not rewritten here.
  if (SavedProgress::closeKeepsLevelInProgress()) SavedProgress::keepLevelInProgress();
  startLevel(n);
  // The table shows as stored, with no row to name.
  GameState::winnerRow = -1;
}

void LevelStart::restartGame() {
  GameEnd::reached = false;
  identifyNewGame();
  GameState::retriesLeft = GameState::retriesPerLevel;
  // With -1 set first, the check after startLevel tells whether a level was loaded: only then is
  // the new game saved, otherwise the old save is deleted.
  GameState::levelNumber = -1;
  const bool training = GameState::training();
  GameState::money = training ? trainingMoney : gameMoney;
  startLevel(training ? firstTrainingLevel : firstGameLevel);
  MapScreen::openAtJobMenu();
  if (GameState::levelNumber > 0)
    saveAndForgetLevelInProgress();
  else
    GameStore::deleteSave();
}

void LevelStart::nextLevel() {
  if (enterNextLevel()) saveAndForgetLevelInProgress();
}

bool LevelStart::enterNextLevel() {
  GameState::retriesLeft = GameState::retriesForNextLevel();
  // The crew and the leader (person 0) give up what they carry, and the crew list empties.
  for (int32_t i = 0; i < GameTables::activePersons->size(); ++i)
    static_cast<Person*>(GameTables::activePersons->elementAt(i))->unload();
  GameTables::activePersons->removeAllElements();
  personById(0).unload();
  // This is recorded before the level check, so it is set even when no level is entered.
  GameState::moneyAtRunSetUp_ = GameState::money;
  // A level number below 1, such as restartGame's -1, enters nothing and returns false, so
  // nextLevel does not save.
  if (GameState::levelNumber < 1) return false;
  const int32_t next = GameState::levelNumber + 1;
  startLevel(next);
  // From level 26, next is 27: startLevel only sets the completion message and this returns false.
  // In training, level 6 loads level 7 yet still returns false, so neither is saved.
  return !pastTheEnd(next);
}

}  // namespace nvx
