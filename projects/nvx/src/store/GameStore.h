#pragma once

#include <cstdint>

#include "lang/DObjectArray.h"
#include "lang/DintArray.h"
#include "util/DVector.h"

namespace nvx {

// The game's record stores, as statics of MainCanvas: the saved game of a
// slot ("save" + slot: record 1 the game, record 2 the retries left), the
// options and hint flags ("option"), the best results ("winner") and the
// level in progress ("path"). Numbers are big-endian. Failures of the
// framework are caught: a missing store leaves the game's values as they
// are, and a record that is short, long or holds values the game never
// writes is not used (and stays stored until the game writes it again). A
// save that cannot be written leaves the stored records as they were and is
// reported (SaveFailures), and so is a store that cannot be deleted; the game
// goes on. Money and scores stay within 0 to GameState::moneyLimit, retries
// within 0 to GameState::retriesPerLevel, loot within 0 to
// Person::lootLimit. Once the game's data is found damaged, no store is
// written or deleted (StoreRecords).
struct GameStore {
  static constexpr int32_t bestResultRows = 5;
  static constexpr int32_t bestNameLength = 5;
  // Five names of five 16-bit glyphs and five 32-bit scores take 70 bytes;
  // the record is 90: the identity of the game whose end the table took
  // last (32 bits; 0, as older records have it, for none), the rest zero. A
  // 70-byte record reads as well.
  static constexpr int32_t bestResultsDataLength = bestResultRows * bestNameLength * 2 + bestResultRows * 4;
  static constexpr int32_t bestResultsRecordLength = 90;
  static constexpr int32_t endedGameOffset = bestResultsDataLength;

  // What a slot keeps of a game besides its difficulty and its identity
  // (GameState::gameIdentity): the level, the money, the persons in jail
  // (each with its bail in loot element 0) and the retries left.
  struct SavedGame {
    int8_t level;
    int32_t money;
    qel::util::DVectorPtr jailed;
    int8_t retriesLeft;
  };
  // The game as it stands.
  static SavedGame currentGame();

  // Saved games. Both records of the slot change together: a write cut
  // short leaves the old pair or the new one (StoreRecords::putPair), or,
  // in a store that held none, no game.
  // False when the game could not be saved. A game whose records loadGame
  // would refuse is not written: the slot keeps what it held, and the
  // failure is reported as a save that could not be written is.
  static bool saveGame(const SavedGame& game);
  static bool saveGame() { return saveGame(currentGame()); }
  // The slot's saved game written again as it is stored, under identity;
  // false when there is none to read or it could not be written.
  static bool identifySavedGame(int32_t identity);
  // The slot's game: difficulty, identity, level (at least 1; the level is
  // loaded unless it is the current one, whose bombs and stamps are cleared
  // instead), money, persons in jail, retries left.
  static void loadGame();
  // Deletes the slot's store; saveExists = 0 when there was one, and stays
  // when the store could not be deleted.
  static void deleteSave();
  // True when slot's store holds a saved game that loadGame can read, and
  // whose end the best results have not taken (endedGame).
  static bool hasSave(int32_t slot);
  // True when the slot holds the game in progress, as this sitting saved or
  // loaded it: a new game whose save failed leaves the slot to the old one.
  static bool holdsGameInProgress();

  // Options: the hint flags and the sound manager's two volumes; false when
  // the record could not be written.
  static bool saveOptions();
  // optionsMissing stays 1 only when there is no option record at all.
  static void loadOptions();

  // Best results: names row by row (each padded with glyph 0 or cut to five
  // glyphs), then the scores, then the identity of the game whose end the
  // table took last (GameState::identifies). Its saved game is over: one
  // left by an end cut short before it was deleted is not continued. False
  // when the record could not be written.
  static bool saveBestResults(const qel::lang::DObjectArrayPtr& names, const qel::lang::DintArrayPtr& scores,
                              int32_t endedGame);
  // [names (5 x 5 DshortArray2d), scores (DintArray of 5)], or an empty
  // vector when there is no usable record.
  static qel::util::DVectorPtr loadBestResults();
  // The identity of the game whose end the stored table took last; 0 for
  // none, and without a 90-byte record.
  static int32_t endedGame();

  // The level in progress, with the identity of the game in progress. The
  // new record replaces the stored one only once it is complete. A stored
  // one that loadLevelState refused stays as it is while the level is as
  // the refusal left it: only the player's work replaces it, so that the
  // data it was made for can take it up again.
  static void saveLevelState();
  // Restores the stored level in progress when it belongs to the current
  // level and the game of its identity, or, without an identity, to a game
  // that took its identity as an older game (GameState::takenByOlderGame);
  // one of another level leaves everything as it is. Without a record the
  // saved game is continued with every person reset; so it is, with a line
  // on the error stream, with a damaged record or one of another game than
  // the saved one (a new game's start cut short before it deleted the old
  // game's, or a saved game cut short before its identity). After the
  // game's data was found damaged nothing is read: the game is ending.
  static void loadLevelState();
  static void deleteLevelInProgress();
  // At the game's end: deletes the level in progress and keeps it at hand,
  // so that a retry of the last level can put it back.
  static void setLevelInProgressAside();
  // False when the level in progress set aside could not be written.
  static bool putLevelInProgressBack();
};

}  // namespace nvx
