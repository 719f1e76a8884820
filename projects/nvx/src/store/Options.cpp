/*
 * Saves and loads the option flags and the two sound volumes as one record. The record holds one
 * byte per flag (1 for set, 0 for not), then the sfx volume, then the music volume. saveOptions
 * reports any failure through SaveFailures and returns false. loadOptions flags the options as
 * missing until it finds a record, and skips a record whose length does not match the current flag
 * count.
 */
#include "lang/DExceptionBase.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/store/SaveFailures.h"
#include "nvx/src/store/StoreRecords.h"

namespace nvx {

using qel::lang::DbyteArray;
using qel::lang::DbyteArrayPtr;
using qel::lang::DExceptionBase;
namespace Code = qel::lang::ExceptionCode;

bool GameStore::saveOptions() {
  try {
    const int32_t flags = GameTables::options->length();
    DbyteArrayPtr record = new DbyteArray(flags + 2);
    for (int32_t i = 0; i < flags; ++i) record[i] = GameTables::options[i] ? 1 : 0;
    // A missing sound player throws NullPointer, which the handler below reports as
    // optionsNotKept.
    if (!GameState::sounds) qel::lang::throwException(Code::NullPointer);
    record[flags] = static_cast<int8_t>(GameState::sounds->sfxVolume());
    record[flags + 1] = static_cast<int8_t>(GameState::sounds->musicVolume());
    StoreRecords::putFirst(GameTables::storeOption, record);
    return true;
  } catch (DExceptionBase& e) {
    e.rethrowUnless(Code::Exception);
    SaveFailures::reportOptions(GameTables::storeOption, e);
    return false;
  }
}

void GameStore::loadOptions() {
  GameState::optionsMissing = 1;
  try {
    const DbyteArrayPtr record = StoreRecords::read(GameTables::storeOption, 1);
    if (!record) return;
    // A record is there: start-up must not write the defaults over it.
    GameState::optionsMissing = 0;
    const int32_t flags = GameTables::options->length();
    // The record must be the flag count plus two bytes; with 5 flags, only a 7-byte record is
    // used.
    if (record->length() != flags + 2) {
      StoreRecords::logRefused(GameTables::storeOption, "option record of the wrong length");
      return;
    }
    // Any byte other than 1 leaves the flag cleared.
    for (int32_t i = 0; i < flags; ++i) GameTables::options[i] = record[i] == 1;
    // Without a sound player the volumes are skipped, but the flags are still applied.
    if (GameState::sounds) {
      GameState::sounds->setSfxVolume(static_cast<uint8_t>(record[flags]));
      GameState::sounds->setMusicVolume(static_cast<uint8_t>(record[flags + 1]));
    }
  } catch (DExceptionBase& e) {
    e.rethrowUnless(Code::Exception);
  }
}

}  // namespace nvx
