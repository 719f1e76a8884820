#include <algorithm>
#include <optional>
#include <vector>

#include "io/DByteArrayOutputStream.h"
#include "io/DDataOutputStream.h"
#include "lang/DExceptionBase.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/store/SaveFailures.h"
#include "nvx/src/store/StoreRecords.h"
#include "nvx/src/world/Jail.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/WorldRules.h"

namespace nvx {

using qel::lang::DbyteArray;
using qel::lang::DbyteArrayPtr;
using qel::lang::DExceptionBase;
using qel::lang::DStringPtr;
namespace Code = qel::lang::ExceptionCode;

namespace {

struct Jailed {
  int32_t id;
  int16_t bail;
};

// Both records of a slot, checked before any of it is used.
struct StoredGame {
  Difficulty difficulty = Difficulty::easiest;
  int8_t level = 0;
  int32_t money = 0;
  std::vector<Jailed> jailed;
  int8_t retriesLeft = 0;
  int32_t identity = 0;
};

// Record 1 ends with the jailed persons' ids, their bails (16 bits each, in
// thousands, as a person's loot holds them in Person::bailSlot) and the
// game's identity (32 bits). A record without an identity ends with the
// bails, and one without bails with the ids.
constexpr int32_t gameHead = 7;
constexpr int32_t bailBytes = 2;
constexpr int32_t identityBytes = 4;

// The identity of the game the slot holds, as this sitting last saved or
// loaded it; none before it did and once the slot's store is deleted.
std::optional<int32_t> slotGame;

DStringPtr slotStore(int32_t slot) { return StoreRecords::numberedName(GameTables::storeSave, slot); }

// Why a saved game holds money or retries the game never has; null when it
// does not.
const char* outsideTheGame(const StoredGame& saved) {
  if (saved.money < 0 || saved.money > GameState::moneyLimit) return "saved game with money the game never has";
  if (saved.retriesLeft < 0 || saved.retriesLeft > GameState::retriesPerLevel)
    return "saved game with retries the game never gives";
  return nullptr;
}

// Why the reader refuses the records: null when it takes them, and empty
// for a first save cut short before its second record, which is no save
// and owes no word.
const char* refusal(const StoreRecords::Pair& records, StoredGame& out) {
  const auto& [game, retries] = records;
  if (!retries) return "";
  if (game->length() < gameHead || retries->length() != 1) return "short saved game";
  const qel::io::DDataInputStreamPtr in = StoreRecords::reader(game);
  out.difficulty = static_cast<Difficulty>(in->readByte());
  out.level = static_cast<int8_t>(in->readByte());
  out.money = in->readInt();
  const int32_t jailed = in->readUnsignedByte();
  const int32_t withBailsLength = gameHead + jailed * (1 + bailBytes);
  const bool identified = game->length() == withBailsLength + identityBytes;
  const bool withBails = identified || game->length() == withBailsLength;
  if (!withBails && game->length() != gameHead + jailed) return "saved game of the wrong length";
  const int32_t personCount = GameTables::persons ? GameTables::persons->length() : 0;
  if (!GameState::knownDifficulty(out.difficulty) || !GameTables::levelRow(out.level))
    return "saved game with an unknown difficulty or level";
  out.jailed.clear();
  for (int32_t i = 0; i < jailed; ++i) {
    const int32_t id = in->readUnsignedByte();
    if (id >= personCount) return "saved game with an unknown person";
    // The leader's arrest is retried or ends the game: he is never saved in jail.
    if (id == 0) return "saved game with the leader in jail";
    if (std::any_of(out.jailed.begin(), out.jailed.end(), [id](const Jailed& j) { return j.id == id; }))
      return "saved game with a person twice in jail";
    // Without a stored bail the person owes what the arrest asks of the empty-handed.
    out.jailed.push_back({id, Jail::bailFor(id, 0)});
  }
  if (withBails) {
    for (Jailed& j : out.jailed) {
      j.bail = static_cast<int16_t>(in->readShort());
      if (j.bail < 0) return "saved game with a negative bail";
    }
  }
  out.identity = identified ? in->readInt() : 0;
  out.retriesLeft = retries->data()[0];
  return outsideTheGame(out);
}

// False, with a log line, for records the game cannot have written; false
// alone for a first save cut short before its second record.
bool parseSavedGame(const DStringPtr& store, const StoreRecords::Pair& records, StoredGame& out) {
  const char* why = refusal(records, out);
  if (why && *why) StoreRecords::logRefused(store, why);
  return !why;
}

// A game's end takes the best results before it deletes the saved game: a
// saved game of the game they name as ended was left by an end cut short.
bool readSavedGame(int32_t slot, StoredGame& out) {
  const DStringPtr store = slotStore(slot);
  const bool read = StoreRecords::readPair(store, [&](const StoreRecords::Pair& pair) {
                      return parseSavedGame(store, pair, out);
                    }).has_value();
  return read && !(GameState::identifies(out.identity) && out.identity == GameStore::endedGame());
}

const Person& jailedPerson(qel::lang::DObject* element) {
  auto* person = dynamic_cast<Person*>(element);
  if (!person) qel::lang::throwException(Code::NullPointer);
  return *person;
}

DbyteArrayPtr gameRecord(const StoredGame& game) {
  qel::io::DByteArrayOutputStreamPtr bytes = new qel::io::DByteArrayOutputStream();
  qel::io::DDataOutputStreamPtr out = new qel::io::DDataOutputStream(bytes);
  out->writeByte(static_cast<int8_t>(game.difficulty));
  out->writeByte(game.level);
  out->writeInt(game.money);
  out->writeByte(static_cast<int32_t>(game.jailed.size()));
  for (const Jailed& j : game.jailed) out->writeByte(j.id);
  for (const Jailed& j : game.jailed) out->writeShort(j.bail);
  out->writeInt(game.identity);
  return bytes->toByteArray();
}

DbyteArrayPtr retriesRecord(int8_t retriesLeft) {
  DbyteArrayPtr record = new DbyteArray(1);
  record[0] = retriesLeft;
  return record;
}

// The game makeGame gives, written to the slot; a game that cannot be made,
// or whose records the reader would refuse, is reported as a write that
// failed, and the slot keeps what it held.
template <class MakeGame>
bool putGame(MakeGame makeGame) {
  try {
    const StoredGame game = makeGame();
    const StoreRecords::Pair records{gameRecord(game), retriesRecord(game.retriesLeft)};
    StoredGame asRead;
    if (const char* why = refusal(records, asRead)) {
      SaveFailures::reportRefused(slotStore(GameState::saveSlot), why);
      return false;
    }
    StoreRecords::putPair(slotStore(GameState::saveSlot), records.first, records.second);
    GameState::saveExists = 1;
    slotGame = game.identity;
    return true;
  } catch (DExceptionBase& e) {
    e.rethrowUnless(Code::Exception);
    SaveFailures::report(slotStore(GameState::saveSlot), e);
    return false;
  }
}

}  // namespace

GameStore::SavedGame GameStore::currentGame() {
  return {GameState::levelNumber, GameState::money, GameTables::jailedPersons, GameState::retriesLeft};
}

bool GameStore::saveGame(const SavedGame& game) {
  return putGame([&game] {
    StoredGame stored{GameState::difficulty, game.level, game.money, {}, game.retriesLeft, GameState::gameIdentity};
    const qel::util::DVector& jailed = *game.jailed;
    for (int32_t i = 0; i < jailed.size(); ++i) {
      const Person& person = jailedPerson(jailed.elementAt(i));
      stored.jailed.push_back({person.id, person.loot[Person::bailSlot]});
    }
    return stored;
  });
}

bool GameStore::identifySavedGame(int32_t identity) {
  StoredGame saved;
  if (!readSavedGame(GameState::saveSlot, saved)) return false;
  saved.identity = identity;
  return putGame([&saved] { return saved; });
}

void GameStore::loadGame() {
  const int8_t previousLevel = GameState::levelNumber;
  StoredGame saved;
  if (!readSavedGame(GameState::saveSlot, saved)) return;
  try {
    GameState::difficulty = saved.difficulty;
    GameState::gameIdentity = saved.identity;
    slotGame = saved.identity;
    GameState::levelNumber = saved.level;
    GameState::money = saved.money;
    if (GameState::levelNumber == previousLevel) {
      GameTables::bombs->clear();
      WorldRules::resetRoomObjects(true);
    } else {
      WorldRules::loadLevel(GameState::levelNumber);
    }
    GameTables::jailedPersons->removeAllElements();
    for (const Jailed& j : saved.jailed) {
      auto& person = *static_cast<Person*>(GameTables::persons[j.id].get());
      person.loot[Person::bailSlot] = j.bail;
      GameTables::jailedPersons->addElement(&person);
    }
    GameState::retriesLeft = saved.retriesLeft;
  } catch (DExceptionBase& e) {
    e.rethrowUnless(Code::Exception);
  }
}

// A saved game left behind may still be offered to continue: the player is
// told.
void GameStore::deleteSave() {
  const DStringPtr store = slotStore(GameState::saveSlot);
  try {
    if (StoreRecords::remove(store)) {
      GameState::saveExists = 0;
      slotGame.reset();
    }
  } catch (DExceptionBase& e) {
    e.rethrowUnless(Code::Exception);
    SaveFailures::reportNotDeleted(store, e, SaveFailures::Notice::savedGameKept);
  }
}

bool GameStore::hasSave(int32_t slot) {
  StoredGame saved;
  return readSavedGame(slot, saved);
}

bool GameStore::holdsGameInProgress() { return GameState::saveExists && slotGame == GameState::gameIdentity; }

// A level in progress left behind owes no notice: Continue leaves one of
// another level than the saved game unused, and one of the same level is
// written over when the plan is kept (the game closed while planning, or
// the plan saved from the map menu).
void GameStore::deleteLevelInProgress() {
  try {
    StoreRecords::remove(GameTables::storePath);
  } catch (DExceptionBase& e) {
    e.rethrowUnless(Code::Exception);
    SaveFailures::reportNotDeleted(GameTables::storePath, e, SaveFailures::Notice::none);
  }
}

}  // namespace nvx
