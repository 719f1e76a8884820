/*
 * Reads the running game's state out of its static tables into named text fields and turns it into
 * one log line and back. `now()` gathers the fields along with a verdict on what closing the
 * window would keep. `line()` writes them as "kept <verdict>; name=value; ..." in the map's name
 * order. `parse()` splits such a line again, and `atCheckpoint()` finds it in a start's log at a
 * named checkpoint. The helpers build fixed text shapes, such as "4:htt:0,0,0,0,0,0 ", so that two
 * states can be compared as plain strings.
 */
#include "KeptState.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "ScenarioScripts.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/Path.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DEnumeration.h"

namespace {

using nvx::GameState;
using nvx::GameTables;
using nvx::Person;
using nvx::WorldState;

const Person& personIn(const qel::util::DVectorPtr& list, int32_t i) {
  return *static_cast<const Person*>(list->elementAt(i));
}

// The first three pocket slots are written as raw characters, giving for example "htt".
std::string pocketsOf(const Person& p) {
  std::string pockets;
  for (int32_t i = 0; i < 3; ++i) pockets += static_cast<char>(p.pockets[i]);
  return pockets;
}

// Each active person is written as "id:pockets:loot0,...,loot5" followed by a space, so no active
// persons gives an empty string.
std::string crew() {
  std::ostringstream out;
  for (int32_t i = 0; i < GameTables::activePersons->size(); ++i) {
    const Person& p = personIn(GameTables::activePersons, i);
    out << p.id << ':' << pocketsOf(p);
    for (int32_t k = 0; k < 6; ++k) out << (k == 0 ? ':' : ',') << p.loot[k];
    out << ' ';
  }
  return out.str();
}

// Each jailed person is written as "id:loot0 ", so the leader and Pip show as "4:8 0:0 ".
std::string jailed() {
  std::ostringstream out;
  for (int32_t i = 0; i < GameTables::jailedPersons->size(); ++i) {
    const Person& p = personIn(GameTables::jailedPersons, i);
    out << p.id << ':' << p.loot[0] << ' ';
  }
  return out.str();
}

const nvx::Path& stepOf(const Person& p, int32_t i) { return *static_cast<const nvx::Path*>(p.steps->elementAt(i)); }

// Each person's steps up to the last that differs from the plan's end (a
// person no level has begun yet has no plan at all).
std::string plans() {
  std::ostringstream out;
  // The loop starts at 1, so person 0 is left out here; `now()` reads that person's pockets as
  // "leader".
  for (int32_t id = 1; id < GameTables::persons->length(); ++id) {
    const Person& p = *static_cast<const Person*>(GameTables::persons[id].get());
    const int32_t last = p.steps->size() - 1;
    // For steps A,B,C,C,C, last is 4 and kept drops from 4 to 2 on equal packed() values, so only
    // A and B are written. With no steps, last is -1 and kept is 0, so only "id:| " is written.
    int32_t kept = std::max(last, 0);
    while (kept > 0 && stepOf(p, kept - 1).packed() == stepOf(p, last).packed()) --kept;
    out << id << ':';
    for (int32_t i = 0; i < kept; ++i) {
      const nvx::Path& step = stepOf(p, i);
      out << int(step.x) << ',' << int(step.y) << ',' << int(step.packed()) << ' ';
    }
    out << "| ";
  }
  return out.str();
}

std::string planEnds() {
  std::ostringstream out;
  for (int32_t id = 1; id < GameTables::persons->length(); ++id) {
    const Person& p = *static_cast<const Person*>(GameTables::persons[id].get());
    // A person with no steps writes nothing here, while `plans()` still writes an empty entry for
    // them.
    if (p.steps->size() == 0) continue;
    const nvx::Path& end = stepOf(p, p.steps->size() - 1);
    out << id << ':' << int(end.x) << ',' << int(end.y) << ' ';
  }
  return out.str();
}

std::string offers() {
  std::ostringstream out;
  for (int32_t i = 0; i < GameTables::offerPrices->length(); ++i) out << GameTables::offerPrices[i] << ' ';
  return out.str();
}

std::string stamps() {
  std::ostringstream out;
  // The scan runs x by x, then y by y, so the cell order is fixed; only cells that hold a room
  // object are written.
  for (int32_t x = 0; x < WorldState::mapWidth; ++x)
    for (int32_t y = 0; y < WorldState::mapHeight; ++y) {
      const auto* o = static_cast<const nvx::RoomObject*>(GameTables::roomObjects->get(nvx::WorldRules::cellKey(x, y)));
      if (o) out << x << ',' << y << ':' << o->openStamp << ',' << o->takeStamp << ',' << int(o->amount) << ' ';
    }
  return out.str();
}

std::string bombs() {
  // The set puts the entries in order, which makes the line independent of the table's enumeration
  // order; identical entries collapse into one.
  std::set<std::string> sorted;
  for (qel::util::DEnumerationPtr e = GameTables::bombs->elements(); e->hasMoreElements();) {
    const auto* b = static_cast<const nvx::RoomObject*>(e->nextElement());
    std::ostringstream one;
    one << int(b->x) << ',' << int(b->y) << ':' << b->openStamp << ',' << b->takeStamp << ',' << (b->content & 0xFF);
    sorted.insert(one.str());
  }
  std::string out;
  for (const std::string& b : sorted) out += b + ' ';
  return out;
}

std::string whatACloseKeeps() {
  // The verdicts are none, title, plan, run, retry and next. While a dialog is open, the screen
  // the dialog returns to decides.
  if (!GameState::saveExists) return "none";
  const uint8_t screen =
      GameState::gameState == GameState::stateDialog ? GameState::dialogReturnState : GameState::gameState;
  if (screen != GameState::stateLevel && screen != GameState::stateMapScreen) return "title";
  // A run's result is decided once the vehicle has stopped with an outcome.
  const bool decided = GameState::levelEndFlag != nvx::LevelEnd::none && WorldState::phase == nvx::VanPhase::walk;
  if (!decided) return screen == GameState::stateLevel && GameState::runMode() ? "run" : "plan";
  const bool retryNotice =
      GameState::gameState == GameState::stateDialog && nvx::DialogWindow::dialogId == nvx::WindowId::retryNotice;
  const bool failed =
      GameState::levelEndFlag == nvx::LevelEnd::busted || GameState::levelEndFlag == nvx::LevelEnd::trainingFailed;
  // The retry notice counts as "retry" whatever the level-end flag says.
  return retryNotice || failed ? "retry" : "next";
}

}  // namespace

KeptState KeptState::now() {
  KeptState state;
  state.closeKeeps = whatACloseKeeps();
  auto& f = state.fields;
  f["level"] = std::to_string(GameState::levelNumber);
  f["difficulty"] = std::to_string(static_cast<int>(GameState::difficulty));
  f["money"] = std::to_string(GameState::money);
  f["retries"] = std::to_string(GameState::retriesLeft);
  f["crew"] = crew();
  f["leader"] = pocketsOf(*static_cast<const Person*>(GameTables::persons[0].get()));
  f["jailed"] = jailed();
  f["plans"] = plans();
  f["plan-ends"] = planEnds();
  f["offers"] = offers();
  f["alarm-plan-fee"] = std::to_string(WorldState::alarmPlanFee);
  f["stamps"] = stamps();
  f["bombs"] = bombs();
  return state;
}

std::string KeptState::line() const {
  std::string out = "kept " + closeKeeps;
  for (const auto& [name, value] : fields) out += "; " + name + "=" + value;
  return out;
}

KeptState KeptState::parse(const std::string& line) {
  KeptState state;
  std::vector<std::string> parts;
  // The loop runs at least once, so parts always has a front. A trailing "; " yields one empty
  // last part. Field values must not contain "; ".
  for (size_t at = 0; at <= line.size();) {
    const size_t end = std::min(line.find("; ", at), line.size());
    parts.push_back(line.substr(at, end - at));
    at = end + 2;
  }
  state.closeKeeps = parts.front().substr(std::string("kept ").size());
  for (size_t i = 1; i < parts.size(); ++i) {
    const size_t equals = parts[i].find('=');
    state.fields[parts[i].substr(0, equals)] = parts[i].substr(equals + 1);
  }
  return state;
}

KeptState KeptState::atCheckpoint(const std::string& log, const std::string& checkpoint) {
  const std::string kept = "kept ";
  // The prefix is put back so that `parse()` can strip it. With no such line at the checkpoint the
  // result has no fields, and the tests check for that.
  const std::optional<std::string> line = hookLineAt(log, checkpoint, kept);
  return line ? parse(kept + *line) : KeptState{};
}

bool KeptState::ofTheGame(const std::string& field) {
  // These are eight of the thirteen fields `now()` fills; plan ends, offers, the alarm-plan fee,
  // stamps and bombs are left out.
  static const std::set<std::string> game = {
      "level", "difficulty", "money", "retries", "crew", "leader", "jailed", "plans"};
  return game.count(field) > 0;
}
