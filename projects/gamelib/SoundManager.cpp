/*
 * Loads and plays the game's sounds. init builds one PlayerInfo per name, holding its kind, its
 * group, the resolved file (".wav", then ".mod") and its size. It then creates every player at
 * once or, in lazy mode, leaves each player to be created on its first play within a byte budget.
 * To stay within that budget, idle players are released starting with the earliest start time.
 * play checks the enabled flag and the group switches before it starts a sound. stop and release
 * act on every loaded player. infos_ and players_ share the indices given to init.
 */
#include "gamelib/SoundManager.h"

#include <algorithm>
#include <string>

#include "gamelib/GameLib.h"
#include "gamelib/PlayerInfo.h"
#include "io/DInputStream.h"
#include "lang/DExceptionBase.h"
#include "lang/DObjectArray.h"
#include "lang/DString.h"
#include "lang/DSystem.h"
#include "lang/DintArray.h"
#include "microedition/media/DManager.h"
#include "microedition/media/DPlayer.h"

namespace gamelib {

using qel::lang::DExceptionBase;
using qel::lang::DintArray;
using qel::lang::DintArrayPtr;
using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::lang::DString;
using qel::lang::DStringPtr;
using qel::media::DManager;
using qel::media::DPlayer;
using qel::media::DPlayerPtr;
namespace ExceptionCode = qel::lang::ExceptionCode;

SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

// The count is 0 before init and after release.
int32_t SoundManager::soundCount() const { return infos_ ? infos_->length() : 0; }

// There is no check here: callers keep index in range with infos_ set.
PlayerInfoPtr SoundManager::info(int32_t index) const {
  return qel::lang::dynamicPtrCast<PlayerInfo>(infos_->at(index));
}

DPlayerPtr SoundManager::player(int32_t index) const { return qel::lang::dynamicPtrCast<DPlayer>(players_->at(index)); }

bool SoundManager::hasPlayer(int32_t index) const {
  // A null players_, an index out of range or an unloaded slot each give false.
  return players_ && index >= 0 && index < players_->length() && players_->at(index);
}

void SoundManager::init(DObjectArrayPtr names, DintArrayPtr kinds, DintArrayPtr groups, int32_t groupCount, bool lazy) {
  // The budget changes only in lazy mode, and only lazy mode applies it.
  if (lazy) budget_ = LazyBudget;
  lazy_ = lazy;
  if (names->length() != kinds->length()) qel::lang::throwException(ExceptionCode::IllegalArgument);
  // Every playing sound is stopped before the old players are dropped.
  stop(-1, false);
  infos_.release();
  players_.release();
  const int32_t count = names->length();
  DObjectArrayPtr infos = new DObjectArray(count);
  for (int32_t i = 0; i < count; ++i) {
    PlayerInfoPtr entry = new PlayerInfo(kinds->at(i), groups->at(i));
    const DStringPtr name = qel::lang::dynamicPtrCast<DString>(names->at(i));
    entry->fileName = resolveSoundFile(name);
    if (entry->fileName)
      entry->size = std::max(0, GameLib::getResourceSize(entry->fileName));
    else
      GameLib::goOnWithout(u"no entry for the sound " + std::u16string(name->view()));
    infos->at(i) = entry;
  }
  infos_ = infos;
  players_ = new DObjectArray(count);
  groupSwitches_ = new DintArray(groupCount);
  if (!lazy_)
    for (int32_t i = 0; i < count; ++i) loadSound(i);
  enabled_ = true;
}

DStringPtr SoundManager::resolveSoundFile(const DStringPtr& name) {
  // When both files exist, ".wav" wins; for example, "boom" is tried as "boom.wav" first.
  for (const char16_t* extension : {u".wav", u".mod"}) {
    DStringPtr file = DString::concat(name, extension);
    if (GameLib::getResourceSize(file) != -1) return file;
  }
  return nullptr;
}

DPlayerPtr SoundManager::createPlayer(const DStringPtr& fileName) {
  if (!fileName) return nullptr;
  qel::io::DInputStreamPtr stream = GameLib::getOptionalResourceAsStream(fileName);
  if (!stream) return nullptr;
  try {
    DPlayerPtr made;
    // The content type follows the extension, and any other extension leaves made null.
    if (fileName->endsWith(DStringPtr(u".wav")))
      made = DManager::createPlayer(stream, u"audio/x-wav");
    else if (fileName->endsWith(DStringPtr(u".mod")))
      made = DManager::createPlayer(stream, u"audio/mod");
    if (made) made->prefetch();
    return made;
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::Exception);
    // The sound is there, but what it holds cannot be played.
    GameLib::goOnWithout(GameLib::entryProblem(fileName, u"no sound it can play"));
    return nullptr;
  }
}

int32_t SoundManager::loadedSize() const {
  int32_t used = 0;
  for (int32_t i = 0; i < soundCount(); ++i)
    if (hasPlayer(i)) used += info(i)->size;
  return used;
}

// Each round releases the idle loaded player with the earliest startTime, and on a tie the larger
// one. Rounds continue until freed reaches need or no idle player is left. For example, with need
// 30 and idle A(start 100, size 20) and B(start 100, size 40), B goes first and freed 40 ends the
// loop. Playing sounds are never released.
int32_t SoundManager::freeBudget(int32_t need) {
  int32_t freed = 0;
  while (freed < need) {
    int32_t chosen = -1;
    for (int32_t i = 0; i < soundCount(); ++i) {
      if (!hasPlayer(i) || isPlaying(i)) continue;
      if (chosen < 0) {
        chosen = i;
        continue;
      }
      PlayerInfoPtr candidate = info(i), best = info(chosen);
      if (candidate->startTime < best->startTime ||
          (candidate->startTime == best->startTime && candidate->size > best->size))
        chosen = i;
    }
    if (chosen < 0) break;
    players_->at(chosen).release();
    freed += info(chosen)->size;
  }
  return freed;
}

bool SoundManager::loadSound(int32_t index) {
  PlayerInfoPtr entry = info(index);
  if (lazy_) {
    int32_t used = loadedSize();
    // For example, with budget 100, used 80 and size 30, 10 bytes must be freed. If only 5 are
    // freed, used becomes 75, 100 minus 75 is 25, which is less than 30, and the load fails.
    if (used + entry->size > budget_) used -= freeBudget(used + entry->size - budget_);
    if (budget_ - used < entry->size) return false;
  }
  players_->at(index) = createPlayer(entry->fileName);
  // A sound that cannot be played is not tried again.
  if (!hasPlayer(index)) entry->fileName.release();
  return hasPlayer(index);
}

DPlayerPtr SoundManager::play(int32_t index, bool loop, int32_t pan) {
  if (!enabled_ || !infos_ || !players_ || index < 0 || index >= soundCount()) return nullptr;
  if (!groupBypass_) {
    int32_t group = info(index)->group;
    // A group outside the switch array, or a switch below 1, silences the sound unless
    // groupBypass_ is set.
    if (!groupSwitches_ || group < 0 || group >= groupSwitches_->length() || groupSwitches_->at(group) < 1)
      return nullptr;
  }
  try {
    if (!hasPlayer(index) && !loadSound(index)) return nullptr;
    DPlayerPtr playing = player(index)->start();
    if (!playing) return nullptr;
    playing->setLoopCount(loop ? -1 : 1);
    playing->setPan(pan);
    // This start time sets the order in which freeBudget releases players.
    info(index)->startTime = qel::lang::DSystem::currentTimeMillis(0);
    return playing;
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::Exception);
    return nullptr;
  }
}

// A value of -1 stops every loaded player and then all sounds. Any other value is matched against
// the group when byGroup is set, and against the kind otherwise.
void SoundManager::stop(int32_t value, bool byGroup) {
  if (!infos_ || !players_) return;
  try {
    for (int32_t i = 0; i < soundCount(); ++i) {
      if (!hasPlayer(i)) continue;
      PlayerInfoPtr entry = info(i);
      if (value == -1 || (byGroup ? entry->group : entry->kind) == value) DManager::stopPlayersOfSource(player(i));
    }
    if (value == -1) DManager::stopAllSounds();
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::Exception);
  }
}

bool SoundManager::isPlaying(int32_t index) {
  if (!hasPlayer(index)) return false;
  return player(index)->ownsChannel();
}

// Players are closed before the arrays are dropped; groupSwitches_ is kept.
void SoundManager::release() {
  if (!infos_ || !players_) return;
  stop(-1, false);
  for (int32_t i = 0; i < soundCount(); ++i)
    if (hasPlayer(i)) player(i)->close();
  infos_.release();
  players_.release();
}

void SoundManager::setGroupSwitch(int32_t group, int32_t value) { groupSwitches_->at(group) = value; }

void SoundManager::setSfxVolume(int32_t v) {
  // For example, -3 becomes 0 and values above MaxVolume become MaxVolume.
  sfxVolume_ = std::clamp(v, 0, MaxVolume);
  DManager::setSfxVolume(sfxVolume_);
}

void SoundManager::setMusicVolume(int32_t v) {
  musicVolume_ = std::clamp(v, 0, MaxVolume);
  DManager::setMusicVolume(musicVolume_);
}

}  // namespace gamelib
