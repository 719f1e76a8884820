#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "DemoLevel.h"
#include "nvx/src/game/NightvaultGame.h"
#include "nvx/src/play/EnteringPlay.h"
#include "nvx/src/progression/LevelRetry.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/Path.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/projects/nvx/world/DemoLevels.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"
#include "util/DEnumeration.h"
#include "util/DHashtable.h"
#include "util/DVector.h"

namespace nvx {
namespace {

void describe(std::ostream& out, const Person& p) {
  out << "person " << p.id << " at " << int{p.x} << "," << int{p.y} << " action " << int{p.action} << " tick "
      << p.stepTick << " busy " << int{p.busy} << " stunned " << p.stunSteps << " load " << int{p.load} << "/"
      << int{p.planLoad} << " step " << p.pathIndex << " slot " << p.pocketSlot << " target " << (p.target ? 1 : 0)
      << " pockets " << std::string(reinterpret_cast<const char*>(p.pockets->data()), 3) << " loot";
  // Element 0, a bail, is read only while the person is jailed; clearing the
  // loot keeps it.
  for (int kind = 1; kind < 6; ++kind) out << " " << p.loot[kind];
  out << " plan";
  for (int i = 0; i < p.steps->size(); ++i) {
    const auto* step = static_cast<const Path*>(p.steps->elementAt(i));
    out << " " << int{step->x} << "," << int{step->y} << ":" << int{step->packed()};
  }
  out << "\n";
}

void describe(std::ostream& out, const char* name, const qel::util::DVectorPtr& persons) {
  out << name;
  for (int i = 0; i < persons->size(); ++i) out << " " << static_cast<const Person*>(persons->elementAt(i))->id;
  out << "\n";
}

// Room objects (and bombs) by cell, in cell order.
void describe(std::ostream& out, const char* name, const qel::util::DHashtablePtr& objects) {
  std::vector<std::string> lines;
  for (qel::util::DEnumerationPtr e = objects->elements(); e->hasMoreElements();) {
    const auto* o = static_cast<const RoomObject*>(e->nextElement());
    std::ostringstream line;
    line << name << " " << int{o->x} << "," << int{o->y} << " type " << o->type << " state " << int{o->state[0]} << ","
         << int{o->state[1]} << " content " << o->content << " amount " << int{o->amount} << " stamps " << o->openStamp
         << "," << o->takeStamp;
    lines.push_back(line.str());
  }
  std::sort(lines.begin(), lines.end());
  for (const std::string& line : lines) out << line << "\n";
}

void describeLinks(std::ostream& out, const char* name, const qel::util::DHashtablePtr& links) {
  std::vector<std::string> lines;
  for (qel::util::DEnumerationPtr e = links->keys(); e->hasMoreElements();) {
    qel::lang::DObject* key = e->nextElement();
    lines.push_back(std::string(name) + " " + std::to_string(static_cast<qel::lang::DInteger*>(key)->intValue()) +
                    " -> " + std::to_string(static_cast<qel::lang::DInteger*>(links->get(key))->intValue()));
  }
  std::sort(lines.begin(), lines.end());
  for (const std::string& line : lines) out << line << "\n";
}

// Everything a run starts from, one value or object a line. (The result
// text is the map screen's, which shows and drops it before a run starts.)
std::string runState() {
  std::ostringstream out;
  out << "level " << int{GameState::levelNumber} << " state " << int{GameState::gameState} << " running "
      << int{GameState::skipWorldLogic} << "\n"
      << "money " << GameState::money << " at start " << GameState::moneyAtRunSetUp << "\n"
      << "police at step " << GameState::policeStep << " at start " << GameState::policeStepAtRunSetUp << "\n"
      << "outcome " << static_cast<int>(GameState::levelEndFlag) << "\n"
      << "keys " << GameState::pendingKey << "," << GameState::heldKey << " hint " << int{GameState::hintPending}
      << " transition " << static_cast<int>(GameState::pendingTransition) << "\n"
      << "step " << WorldState::stepIndex << " ticks " << WorldState::levelTicks << " phase "
      << static_cast<int>(WorldState::phase) << " counter " << WorldState::phaseCounter << "\n"
      << "vehicle " << WorldState::vehicleX << "," << WorldState::vehicleY << " speed " << WorldState::vehicleSpeed
      << " police " << WorldState::policeOffset << "," << WorldState::policeY << "\n"
      << "alarm " << int{WorldState::alarmRaised} << " siren " << int{WorldState::alarmSounding} << " noise "
      << int{WorldState::noiseMade} << " loud " << int{WorldState::loudNoiseMade} << " late penalty "
      << WorldState::latePenalty << " arrests " << int{WorldState::arrestsMade} << "\n"
      << "shake " << int{WorldState::shakeOffset} << " animation " << int{WorldState::screenAnimationActive}
      << " notice " << WorldState::pendingNotice << " alarm plan fee " << WorldState::alarmPlanFee << "\n"
      << "selected " << int{GameState::selectionIndex} << " " << (Person::selected() ? Person::selected()->id : -1)
      << "\n";
  out << "routes";
  for (int id = 0; id < WorldState::routeIndex->length(); ++id) out << " " << WorldState::routeIndex[id];
  out << "\noffers";
  for (int k = 0; k < GameTables::offerPrices->length(); ++k) out << " " << GameTables::offerPrices[k];
  out << "\n";
  for (int id = 0; id < GameTables::persons->length(); ++id)
    describe(out, *static_cast<const Person*>(GameTables::persons[id].get()));
  describe(out, "crew", GameTables::activePersons);
  describe(out, "crew at start", GameTables::activeAtRunSetUp);
  describe(out, "jailed", GameTables::jailedPersons);
  describe(out, "jailed at start", GameTables::jailedAtRunSetUp);
  out << "leader's pockets at start "
      << std::string(reinterpret_cast<const char*>(GameTables::leaderPocketsAtRunSetUp->data()), 3) << "\n";
  describe(out, "object", GameTables::roomObjects);
  describe(out, "bomb", GameTables::bombs);
  describe(out, "planned bomb", GameTables::bombsAtRunSetUp);
  describeLinks(out, "guarded", GameTables::alarmLinks);
  describeLinks(out, "guarded at start", GameTables::alarmLinksAtRunSetUp);
  return out.str();
}

class RunStartTest : public DemoLevel {
protected:
  static Person& person(int id) { return *static_cast<Person*>(GameTables::persons[id].get()); }

  // Person id hired with pockets and a plan of walks from the exit, recorded
  // as the planning view records them.
  static void planWalks(int id, const char* pockets, const std::vector<int>& directions) {
    Person& p = *hire(id);
    for (int i = 0; i < 3; ++i) p.pockets[i] = static_cast<int8_t>(pockets[i]);
    WorldState::stepIndex = 0;
    p.action = Path::Walk;
    for (int direction : directions) {
      p.direction = direction;
      p.recordSteps(1);
      ++WorldState::stepIndex;
      p.x = static_cast<int8_t>(p.x + GameTables::directionSteps[0][direction]);
      p.y = static_cast<int8_t>(p.y + GameTables::directionSteps[1][direction]);
    }
    p.updateLoad();
    p.planLoad = p.load;
  }

  void tick(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      nvtest::writable(GameState::clockTick) = static_cast<int8_t>(tick_++ % 12);
      WorldRules::worldTick();
    }
  }

  // Runs the level until it ends on its way to the map screen.
  void tickToTheEnd() {
    for (int i = 0;
         i < 5000 && GameState::pendingTransition != Transition{3} && GameState::gameState == GameState::stateLevel;
         ++i)
      tick(1);
  }

  int tick_ = 0;
};

// Job 1 run once with all a run can leave behind (a noise and a loud one,
// the alarm, the siren, a person stunned, a late pick-up, an arrest, a bomb
// going off with the screen shaking), then retried: the retry's run starts
// from the state the first run started from.
TEST_F(RunStartTest, ARetriedRunStartsFromWhatTheFirstRunStartedFrom) {
  GameState::difficulty = Difficulty{1};
  restartDemoGame();
  planWalks(4, "htt", {3, 2, 2});                    // Pip to the pavement, two cells east
  planWalks(1, "ttt", {3, 2, 2, 2, 2, 2, 2, 2, 2});  // Brock far along it
  GameTables::bombs->put(WorldRules::cellKey(5, 5), new RoomObject(tables::bombKind, 5, 5, 0, true, 'q', 0));
  nvtest::writable(GameState::gameState) = GameState::stateMapScreen;
  GameState::pendingTransition = Transition{0};
  EnteringPlay::setUpLevel();
  const std::string fresh = runState();

  tick(12 * 12);
  ASSERT_EQ(WorldState::phase, VanPhase{0}) << "the van has arrived";
  WorldRules::makeNoise(false);
  WorldRules::makeNoise(true);
  WorldRules::triggerAlarm(WorldRules::cellKey(10, 4));
  ASSERT_EQ(WorldState::alarmRaised, 1);
  nvtest::writable(GameState::gameState) = GameState::stateLevel;
  for (int i = 0; i < 5000 && !WorldState::alarmSounding; ++i) tick(1);
  ASSERT_EQ(WorldState::alarmSounding, 1);
  person(4).loot[1] = 2;
  person(1).loot[2] = 1;
  person(1).stunSteps = 4;
  WorldRules::depart();
  ASSERT_GT(WorldState::latePenalty, 0) << "Pip fetched late";
  ASSERT_EQ(WorldState::arrestsMade, 1) << "Brock, stunned, arrested";
  tickToTheEnd();
  ASSERT_EQ(GameState::pendingTransition, Transition{3}) << "the run ended with its result";
  // A bomb going off as the run ends: the frames painted before the map
  // screen comes shake the view.
  RoomObjectPtr bomb = new RoomObject(tables::bombKind, 6, 2, 3, false, 'q', 2);
  bomb->state[0] = 0;
  bomb->state[1] = 0;
  GameTables::bombs->put(WorldRules::cellKey(6, 2), bomb);
  ViewScene::paintLevel(newScreen()->getGraphics());
  ASSERT_NE(WorldState::shakeOffset, 0) << "the explosion shakes the view";

  LevelRetry::retryLevel();
  nvtest::writable(GameState::gameState) = GameState::stateMapScreen;
  GameState::pendingTransition = Transition{0};
  EnteringPlay::setUpLevel();
  EXPECT_EQ(runState(), fresh);
}

// The game closed as the game library closes it: the level in progress is
// kept when the game asks for it.
void closeTheGame() {
  gamelib::GamePtr game = new NightvaultGame();
  if (game->closeKeepsWork()) game->keepWork();
}

// Job 1 planned with a planned bomb and closed while planning, then
// continued, run, and closed while Pip carries loot: the level in progress
// stays the planned one, and continuing it gives the planned bomb and no loot.
TEST_F(RunStartTest, AGameClosedDuringARunKeepsThePlannedLevelInProgress) {
  GameState::difficulty = Difficulty{1};
  restartDemoGame();
  GameState::saveOnExit = 1;
  EnteringPlay::enterPlanning();
  planWalks(4, "htt", {3, 2, 2});
  GameTables::bombs->put(WorldRules::cellKey(5, 5), new RoomObject(tables::bombKind, 5, 5, 0, true, 'q', 0));
  closeTheGame();
  const std::vector<int> planned = record(u"path", 1);
  ASSERT_FALSE(planned.empty());

  nvtest::writable(GameState::gameState) = GameState::stateMapScreen;
  GameState::pendingTransition = Transition{0};
  EnteringPlay::setUpLevel();
  tick(12 * 12);
  person(4).loot[1] = 2;
  closeTheGame();
  EXPECT_EQ(record(u"path", 1), planned);

  GameStore::loadLevelState();
  EXPECT_EQ(GameTables::bombs->size(), 1);
  EXPECT_NE(GameTables::bombs->get(WorldRules::cellKey(5, 5)), nullptr) << "the planned bomb";
  EXPECT_EQ(person(4).loot[1], 0) << "the run's loot is not the plan's";
}

}  // namespace
}  // namespace nvx
