#include <algorithm>
#include <array>
#include <vector>

#include "gamelib/GameLib.h"
#include "io/DByteArrayOutputStream.h"
#include "io/DDataOutputStream.h"
#include "lang/DExceptionBase.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/ItemCodes.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/store/SaveFailures.h"
#include "nvx/src/store/StoreRecords.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/Jail.h"
#include "nvx/src/world/Path.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DEnumeration.h"

namespace nvx {

using qel::io::DDataInputStreamPtr;
using qel::io::DDataOutputStreamPtr;
using qel::lang::DExceptionBase;
namespace Code = qel::lang::ExceptionCode;

namespace {

constexpr int32_t longestRun = 126;
// Item slots name the three pockets; the packed byte has room for a fourth.
constexpr int32_t lastItemSlot = 2;
// No plan can hold more steps than the plan's step counter counts.
constexpr int32_t longestPlan = 32767;
// The game's identity ends the record.
constexpr int32_t identityBytes = 4;

struct PlanRun {
  uint8_t packed;
  int32_t length;
};

struct CrewEntry {
  int32_t id;
  std::array<int8_t, tables::pocketCount> pockets;
  std::array<int16_t, tables::lootKinds> loot;
};

struct Stamps {
  int16_t open;
  int16_t take;
  int8_t amount;
};

struct Bomb {
  int8_t x, y;
  Stamps stamps;
  int8_t content;
};

// The whole record, read and checked before any of it is used.
struct LevelState {
  int32_t money = 0;
  LevelEnd outcome = LevelEnd::none;
  std::vector<int32_t> offerPrices;
  int32_t alarmPlanFee = 0;
  std::vector<CrewEntry> crew;
  std::array<int8_t, tables::pocketCount> leaderPockets{};
  std::vector<int32_t> jailedIds;
  // Per jailed person, in thousands; empty in a record without bails.
  std::vector<int16_t> bails;
  // 0 in a record without an identity.
  int32_t gameIdentity = 0;
  std::vector<std::vector<PlanRun>> plans;
  std::vector<Stamps> objectStamps;
  std::vector<Bomb> bombs;
};

// Why a record cannot be used.
struct Damaged {
  const char* why;
};

Person* personAt(int32_t id) {
  auto* person = dynamic_cast<Person*>(GameTables::persons->at(id).get());
  if (!person) qel::lang::throwException(Code::NullPointer);
  return person;
}

int32_t personId(qel::lang::DObject* element) {
  auto* person = dynamic_cast<Person*>(element);
  if (!person) qel::lang::throwException(Code::NullPointer);
  return person->id;
}

bool onMap(int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < WorldState::mapWidth && y < WorldState::mapHeight; }

bool holdsObject(int32_t x, int32_t y) { return GameTables::roomObjects->containsKey(WorldRules::cellKey(x, y)); }

// Runs of equal packed steps, each at most 126 long; the run that ends
// with the last step (the placeholder) is left out.
std::vector<PlanRun> planRuns(const Person& person) {
  std::vector<PlanRun> runs;
  const qel::util::DVector& steps = *person.steps;
  if (steps.size() < 2) return runs;
  PlanRun current{static_cast<const Path*>(steps.elementAt(0))->packed(), 1};
  for (int32_t i = 1; i < steps.size(); ++i) {
    const uint8_t packed = static_cast<const Path*>(steps.elementAt(i))->packed();
    if (packed != current.packed || current.length == longestRun) {
      runs.push_back(current);
      current = {packed, 1};
    } else {
      ++current.length;
    }
  }
  return runs;
}

void writePockets(const DDataOutputStreamPtr& out, const Person& person) {
  for (int32_t i = 0; i < tables::pocketCount; ++i) out->writeByte(person.pockets[i]);
}

void writeStamps(const DDataOutputStreamPtr& out, const RoomObject& object) {
  out->writeShort(object.openStamp);
  out->writeShort(object.takeStamp);
}

qel::lang::DbyteArrayPtr levelStateRecord() {
  qel::io::DByteArrayOutputStreamPtr bytes = new qel::io::DByteArrayOutputStream();
  DDataOutputStreamPtr out = new qel::io::DDataOutputStream(bytes);
  out->writeByte(GameState::levelNumber);
  out->writeInt(GameState::money);
  out->writeByte(static_cast<uint8_t>(GameState::levelEndFlag));
  for (int32_t i = 0; i < GameTables::offerPrices->length(); ++i) out->writeInt(GameTables::offerPrices[i]);
  out->writeInt(WorldState::alarmPlanFee);
  // The leader joins the crew only for a run: the crew kept is the planned one.
  std::vector<const Person*> crew;
  for (int32_t i = 0; i < GameTables::activePersons->size(); ++i) {
    const int32_t id = personId(GameTables::activePersons->elementAt(i));
    if (id != 0) crew.push_back(personAt(id));
  }
  out->writeByte(static_cast<int32_t>(crew.size()));
  for (const Person* person : crew) {
    out->writeByte(person->id);
    writePockets(out, *person);
    for (int32_t k = 0; k < tables::lootKinds; ++k) out->writeShort(person->loot[k]);
  }
  writePockets(out, *personAt(0));
  out->writeByte(GameTables::jailedPersons->size());
  for (int32_t i = 0; i < GameTables::jailedPersons->size(); ++i)
    out->writeByte(personId(GameTables::jailedPersons->elementAt(i)));
  for (int32_t id = 1; id < GameTables::persons->length(); ++id) {
    const std::vector<PlanRun> runs = planRuns(*personAt(id));
    out->writeShort(static_cast<int32_t>(runs.size()));
    for (const PlanRun& run : runs) {
      out->writeByte(run.packed);
      out->writeByte(run.length);
    }
  }
  for (int32_t x = 0; x < WorldState::mapWidth; ++x)
    for (int32_t y = 0; y < WorldState::mapHeight; ++y) {
      auto* object = static_cast<RoomObject*>(GameTables::roomObjects->get(WorldRules::cellKey(x, y)));
      if (!object) continue;
      writeStamps(out, *object);
      out->writeByte(object->amount);
    }
  out->writeByte(GameTables::bombs->size());
  for (qel::util::DEnumerationPtr e = GameTables::bombs->elements(); e->hasMoreElements();) {
    const RoomObject& bomb = *static_cast<RoomObject*>(e->nextElement());
    out->writeByte(bomb.x);
    out->writeByte(bomb.y);
    writeStamps(out, bomb);
    out->writeByte(bomb.content & 0xFF);
  }
  for (int32_t i = 0; i < GameTables::jailedPersons->size(); ++i)
    out->writeShort(personAt(personId(GameTables::jailedPersons->elementAt(i)))->loot[Person::bailSlot]);
  out->writeInt(GameState::gameIdentity);
  return bytes->toByteArray();
}

int32_t readPersonId(const DDataInputStreamPtr& in) {
  const int32_t id = in->readUnsignedByte();
  if (id >= GameTables::persons->length() || !GameTables::persons->at(id)) throw Damaged{"unknown person"};
  return id;
}

std::array<int8_t, tables::pocketCount> readPockets(const DDataInputStreamPtr& in) {
  std::array<int8_t, tables::pocketCount> pockets{};
  for (int8_t& code : pockets) {
    code = static_cast<int8_t>(in->readByte());
    if (!ItemCodes::pocketMayHold(code)) throw Damaged{"unknown item"};
  }
  return pockets;
}

Stamps readStamps(const DDataInputStreamPtr& in) {
  Stamps stamps{};
  stamps.open = static_cast<int16_t>(in->readShort());
  stamps.take = static_cast<int16_t>(in->readShort());
  return stamps;
}

// A plan's runs, checked to walk only over the map.
std::vector<PlanRun> readPlan(const DDataInputStreamPtr& in) {
  const int32_t count = in->readShort();
  if (count < 0) throw Damaged{"negative run count"};
  std::vector<PlanRun> runs;
  int32_t x = WorldState::exitX, y = WorldState::exitY, steps = 0;
  for (int32_t r = 0; r < count; ++r) {
    const PlanRun run{static_cast<uint8_t>(in->readUnsignedByte()), in->readUnsignedByte()};
    if (run.length < 1 || run.length > longestRun || run.packed > 0x7F || (run.packed & 7) > Path::Plant ||
        run.packed >> 5 > lastItemSlot)
      throw Damaged{"bad plan run"};
    steps += run.length;
    if (steps > longestPlan) throw Damaged{"plan too long"};
    if ((run.packed & 7) == Path::Walk) {
      const int32_t direction = (run.packed >> 3) & 3;
      x += run.length * GameTables::directionSteps[0][direction];
      y += run.length * GameTables::directionSteps[1][direction];
      if (!onMap(x, y)) throw Damaged{"plan leaves the map"};
    }
    runs.push_back(run);
  }
  return runs;
}

bool inCrew(const std::vector<CrewEntry>& crew, int32_t id) {
  return std::any_of(crew.begin(), crew.end(), [id](const CrewEntry& e) { return e.id == id; });
}

// Money, prices and loot the game never has.
void checkAmounts(const LevelState& state) {
  if (state.money < 0 || state.money > GameState::moneyLimit) throw Damaged{"money the game never has"};
  for (int32_t price : state.offerPrices)
    if (price < 0) throw Damaged{"a negative offer price"};
  if (state.alarmPlanFee < 0) throw Damaged{"a negative alarm fee"};
  for (const CrewEntry& entry : state.crew)
    for (int16_t loot : entry.loot)
      if (loot < 0) throw Damaged{"negative loot"};
}

bool ofAnotherLevel(const qel::lang::DbyteArrayPtr& record) {
  return record->length() > 0 && record[0] != GameState::levelNumber;
}

LevelState readLevelState(const qel::lang::DbyteArrayPtr& record) {
  DDataInputStreamPtr in = StoreRecords::reader(record);
  in->readByte();  // the level, compared by ofAnotherLevel
  LevelState state;
  state.money = in->readInt();
  state.outcome = static_cast<LevelEnd>(in->readUnsignedByte());
  if (state.outcome > LevelEnd::trainingFailed) throw Damaged{"an unknown end of the run"};
  for (int32_t i = 0; i < GameTables::offerPrices->length(); ++i) state.offerPrices.push_back(in->readInt());
  state.alarmPlanFee = in->readInt();
  // The leader joins the crew only for a run, and his arrest is retried or
  // ends the game; an arrest moves a person from the crew to jail. So
  // neither list names the leader, and no person is listed twice.
  const int32_t crewSize = in->readUnsignedByte();
  for (int32_t i = 0; i < crewSize; ++i) {
    CrewEntry entry{readPersonId(in), readPockets(in), {}};
    for (int16_t& loot : entry.loot) loot = static_cast<int16_t>(in->readShort());
    if (entry.id == 0) throw Damaged{"the leader in the crew"};
    if (inCrew(state.crew, entry.id)) throw Damaged{"a person twice in the crew"};
    state.crew.push_back(entry);
  }
  state.leaderPockets = readPockets(in);
  const int32_t jailed = in->readUnsignedByte();
  for (int32_t i = 0; i < jailed; ++i) {
    const int32_t id = readPersonId(in);
    if (id == 0) throw Damaged{"the leader in jail"};
    if (std::find(state.jailedIds.begin(), state.jailedIds.end(), id) != state.jailedIds.end())
      throw Damaged{"a person twice in jail"};
    if (inCrew(state.crew, id)) throw Damaged{"a person in the crew and in jail"};
    state.jailedIds.push_back(id);
  }
  for (int32_t id = 1; id < GameTables::persons->length(); ++id) state.plans.push_back(readPlan(in));
  for (int32_t x = 0; x < WorldState::mapWidth; ++x)
    for (int32_t y = 0; y < WorldState::mapHeight; ++y) {
      if (!holdsObject(x, y)) continue;
      Stamps stamps = readStamps(in);
      stamps.amount = static_cast<int8_t>(in->readByte());
      state.objectStamps.push_back(stamps);
    }
  const int32_t bombs = in->readUnsignedByte();
  for (int32_t i = 0; i < bombs; ++i) {
    Bomb bomb{};
    bomb.x = static_cast<int8_t>(in->readByte());
    bomb.y = static_cast<int8_t>(in->readByte());
    bomb.stamps = readStamps(in);
    bomb.content = static_cast<int8_t>(in->readByte());
    if (!onMap(bomb.x, bomb.y)) throw Damaged{"bomb outside the map"};
    state.bombs.push_back(bomb);
  }
  // The bails, then the game's identity: a record without an identity ends
  // with the bails, one without bails with the bombs.
  const int32_t bailBytes = static_cast<int32_t>(state.jailedIds.size()) * 2;
  const bool identified = in->available() == bailBytes + identityBytes;
  if (identified || in->available() == bailBytes) {
    for (size_t i = 0; i < state.jailedIds.size(); ++i) {
      state.bails.push_back(static_cast<int16_t>(in->readShort()));
      if (state.bails.back() < 0) throw Damaged{"a negative bail"};
    }
  }
  if (identified) state.gameIdentity = in->readInt();
  if (in->available() != 0) throw Damaged{"bytes after the level in progress"};
  checkAmounts(state);
  return state;
}

void restorePlan(Person& person, const std::vector<PlanRun>& runs) {
  person.resetPlan();
  int32_t x = WorldState::exitX, y = WorldState::exitY, action = 0, direction = 0;
  for (const PlanRun& run : runs) {
    for (int32_t k = 0; k < run.length; ++k) {
      Path& last = *static_cast<Path*>(person.steps->elementAt(person.steps->size() - 1));
      last.x = static_cast<int8_t>(x);
      last.y = static_cast<int8_t>(y);
      last.setAction(run.packed & 7);
      last.setDirection((run.packed >> 3) & 3);
      last.setItemSlot((run.packed >> 5) & 3);
      if (k == 0) {
        action = run.packed & 7;
        direction = (run.packed >> 3) & 3;
      }
      if (action == Path::Walk) {
        x += GameTables::directionSteps[0][direction];
        y += GameTables::directionSteps[1][direction];
      }
      person.steps->addElement(new Path(x, y, 0, direction, 0));
    }
  }
  person.x = static_cast<int8_t>(x);
  person.y = static_cast<int8_t>(y);
  person.direction = direction;
  person.action = static_cast<int8_t>(action);
}

void restore(const LevelState& state) {
  GameState::money = state.money;
  GameState::levelEndFlag = state.outcome;
  for (size_t i = 0; i < state.offerPrices.size(); ++i)
    GameTables::offerPrices[static_cast<int32_t>(i)] = state.offerPrices[i];
  WorldState::alarmPlanFee = state.alarmPlanFee;
  GameTables::activePersons->removeAllElements();
  for (const CrewEntry& entry : state.crew) {
    Person& person = *personAt(entry.id);
    GameTables::activePersons->addElement(GameTables::persons[entry.id]);
    for (int32_t i = 0; i < tables::pocketCount; ++i) person.pockets[i] = entry.pockets[static_cast<size_t>(i)];
    for (int32_t k = 0; k < tables::lootKinds; ++k) person.loot[k] = entry.loot[static_cast<size_t>(k)];
    person.updateLoad();
  }
  Person& leader = *personAt(0);
  for (int32_t i = 0; i < tables::pocketCount; ++i) leader.pockets[i] = state.leaderPockets[static_cast<size_t>(i)];
  leader.updateLoad();
  GameTables::jailedPersons->removeAllElements();
  for (size_t i = 0; i < state.jailedIds.size(); ++i) {
    Person& person = *personAt(state.jailedIds[i]);
    // In a record without bails the jailed keep the bail the saved game gave
    // them.
    if (i < state.bails.size())
      person.loot[Person::bailSlot] = state.bails[i];
    else if (person.loot[Person::bailSlot] <= 0)
      person.loot[Person::bailSlot] = Jail::bailFor(person.id, 0);
    GameTables::jailedPersons->addElement(&person);
  }
  for (size_t i = 0; i < state.plans.size(); ++i) restorePlan(*personAt(static_cast<int32_t>(i) + 1), state.plans[i]);
  size_t next = 0;
  for (int32_t x = 0; x < WorldState::mapWidth; ++x)
    for (int32_t y = 0; y < WorldState::mapHeight; ++y) {
      auto* object = static_cast<RoomObject*>(GameTables::roomObjects->get(WorldRules::cellKey(x, y)));
      if (!object) continue;
      const Stamps& stamps = state.objectStamps[next++];
      object->openStamp = stamps.open;
      object->takeStamp = stamps.take;
      object->amount = stamps.amount;
    }
  GameTables::bombs->clear();
  for (const Bomb& stored : state.bombs) {
    RoomObjectPtr bomb = new RoomObject(tables::bombKind, stored.x, stored.y, 3, false, 0, 0);
    bomb->openStamp = stored.stamps.open;
    bomb->takeStamp = stored.stamps.take;
    bomb->content = stored.content;
    GameTables::bombs->put(WorldRules::cellKey(stored.x, stored.y), bomb);
  }
}

// Whether a level in progress of identity belongs to the saved game: one of
// its identity, or, written before an older game took its identity, one
// without an identity.
bool ofTheSavedGame(int32_t identity) {
  return identity == GameState::gameIdentity ||
         (!GameState::identifies(identity) && GameState::takenByOlderGame(GameState::gameIdentity));
}

// The saved game in place of the level in progress: the level loaded
// afresh, nobody on the crew and every person reset.
void continueSavedGameAlone() {
  GameState::levelNumber = -1;
  GameStore::loadGame();
  GameTables::activePersons->removeAllElements();
  for (int32_t id = 0; id < GameTables::persons->length(); ++id) {
    auto* person = dynamic_cast<Person*>(GameTables::persons->at(id).get());
    if (!person) continue;
    person->resetPlan();
    person->unload();
  }
}

// The record the level gives back when a stored level in progress was
// refused: while the level still gives it, nothing the player did is lost
// by keeping the refused one, which the right data may take again.
qel::lang::DbyteArrayPtr untouchedSinceRefusal;

void fallBackToSavedGame(const char* why) {
  StoreRecords::logRefused(GameTables::storePath, why);
  continueSavedGameAlone();
  try {
    untouchedSinceRefusal = levelStateRecord();
  } catch (DExceptionBase& e) {
    e.rethrowUnless(Code::Exception);
  }
}

// The level in progress as it stands; null while it is what the level gave
// back when the stored one was refused.
qel::lang::DbyteArrayPtr changedLevelState() {
  qel::lang::DbyteArrayPtr record = levelStateRecord();
  return untouchedSinceRefusal && record->sameElements(*untouchedSinceRefusal) ? nullptr : record;
}

// A record that cannot be made is reported as a write that failed; a null
// one is not written.
template <class MakeRecord>
bool putLevelInProgress(MakeRecord makeRecord) {
  try {
    if (const qel::lang::DbyteArrayPtr record = makeRecord()) StoreRecords::putFirst(GameTables::storePath, record);
    return true;
  } catch (DExceptionBase& e) {
    e.rethrowUnless(Code::Exception);
    SaveFailures::report(GameTables::storePath, e);
    return false;
  }
}

// The level in progress the game's end deleted, while a retry may want it.
qel::lang::DbyteArrayPtr levelInProgressAside;

}  // namespace

void GameStore::saveLevelState() {
  qel::lang::DbyteArrayPtr changed;
  if (putLevelInProgress([&] { return changed = changedLevelState(); }) && changed) untouchedSinceRefusal.release();
}

void GameStore::setLevelInProgressAside() {
  levelInProgressAside = StoreRecords::find(GameTables::storePath, 1).record;
  deleteLevelInProgress();
}

bool GameStore::putLevelInProgressBack() {
  const bool put = !levelInProgressAside || putLevelInProgress([] { return levelInProgressAside; });
  levelInProgressAside.release();
  return put;
}

void GameStore::loadLevelState() {
  // Damaged game data gives no level to check the record against; the game
  // is ending.
  if (gamelib::GameLib::archiveFailure()) return;
  untouchedSinceRefusal.release();
  const StoreRecords::Found found = StoreRecords::find(GameTables::storePath, 1);
  const qel::lang::DbyteArrayPtr& record = found.record;
  // A level that has no level in progress yet starts as the saved game has it.
  if (!record && found.unreadable.empty()) {
    continueSavedGameAlone();
    return;
  }
  if (!record) {
    fallBackToSavedGame(found.unreadable.c_str());
    return;
  }
  if (ofAnotherLevel(record)) return;
  try {
    const LevelState state = readLevelState(record);
    if (ofTheSavedGame(state.gameIdentity))
      restore(state);
    else
      fallBackToSavedGame("level in progress of another game than the saved one");
  } catch (const Damaged& damage) {
    fallBackToSavedGame(damage.why);
  } catch (DExceptionBase& e) {
    e.rethrowUnless(Code::Exception);
    fallBackToSavedGame("damaged level in progress");
  }
}

}  // namespace nvx
