/*
 * Writes and reads the best-results record: five names of five 16-bit glyphs, five 32-bit scores,
 * then the identity of the game whose end the table took last, zero-padded to 90 bytes. Loading
 * accepts a 90-byte record or an older 70-byte one. It refuses scores outside 0 to
 * GameState::moneyLimit and returns an empty vector on any refusal or caught failure. endedGame
 * reads only the identity and needs the full 90 bytes; a failed save is reported and returns
 * false.
 */
#include "io/DByteArrayOutputStream.h"
#include "io/DDataOutputStream.h"
#include "lang/DExceptionBase.h"
#include "lang/DshortArray.h"
#include "lang/DshortArray2d.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/store/SaveFailures.h"
#include "nvx/src/store/StoreRecords.h"

namespace nvx {

using qel::lang::DExceptionBase;
using qel::lang::DintArrayPtr;
using qel::lang::DObjectArrayPtr;
using qel::util::DVector;
using qel::util::DVectorPtr;
namespace Code = qel::lang::ExceptionCode;

namespace {

// A score is the money a game ended with.
bool scoresTheGameWrites(const qel::lang::DintArray& scores) {
  // Every score must lie in 0 to moneyLimit; one value outside refuses the whole table.
  for (int32_t row = 0; row < scores.length(); ++row)
    if (scores.at(row) < 0 || scores.at(row) > GameState::moneyLimit) return false;
  return true;
}

}  // namespace

bool GameStore::saveBestResults(const DObjectArrayPtr& names, const DintArrayPtr& scores, int32_t endedGame) {
  try {
    qel::io::DByteArrayOutputStreamPtr bytes = new qel::io::DByteArrayOutputStream();
    qel::io::DDataOutputStreamPtr out = new qel::io::DDataOutputStream(bytes);
    for (int32_t row = 0; row < bestResultRows; ++row) {
      // A null or non-DshortArray entry writes as five zero glyphs; a longer name is cut at five.
      auto* name = dynamic_cast<qel::lang::DshortArray*>(names->at(row).get());
      const int32_t glyphs = name ? name->length() : 0;
      for (int32_t i = 0; i < bestNameLength; ++i) out->writeShort(i < glyphs ? name->at(i) : 0);
    }
    for (int32_t row = 0; row < bestResultRows; ++row) out->writeInt(scores[row]);
    // Lands at endedGameOffset (50 name bytes plus 20 score bytes = 70); padding follows up to 90.
    out->writeInt(endedGame);
    while (bytes->size() < bestResultsRecordLength) out->writeByte(0);
    StoreRecords::putFirst(GameTables::storeWinner, bytes->toByteArray());
    return true;
  } catch (DExceptionBase& e) {
    // Only failures matching Code::Exception are handled here.
    e.rethrowUnless(Code::Exception);
    SaveFailures::report(GameTables::storeWinner, e);
    return false;
  }
}

// A record that cannot be read is said when the table is read.
int32_t GameStore::endedGame() {
  // A missing record, an unreadable one or a 70-byte one without the identity all give 0.
  const qel::lang::DbyteArrayPtr record = StoreRecords::find(GameTables::storeWinner, 1).record;
  if (!record || record->length() != bestResultsRecordLength) return 0;
  const qel::io::DDataInputStreamPtr in = StoreRecords::reader(record);
  // Skips the 70 bytes of names and scores to reach the identity.
  in->skip(endedGameOffset);
  return in->readInt();
}

DVectorPtr GameStore::loadBestResults() {
  // Left empty on every refusal, so callers tell a usable table by its size.
  DVectorPtr table = new DVector(2);
  try {
    const qel::lang::DbyteArrayPtr record = StoreRecords::read(GameTables::storeWinner, 1);
    if (!record) return table;
    // Only the first 70 bytes are read, so the identity and zero padding of a 90-byte record are
    // ignored.
    if (record->length() != bestResultsRecordLength && record->length() != bestResultsDataLength) {
      StoreRecords::logRefused(GameTables::storeWinner, "best results of the wrong length");
      return table;
    }
    qel::io::DDataInputStreamPtr in = StoreRecords::reader(record);
    qel::lang::DshortArray2dPtr names = new qel::lang::DshortArray2d(bestResultRows, bestNameLength);
    for (int32_t row = 0; row < bestResultRows; ++row)
      for (int32_t i = 0; i < bestNameLength; ++i) names[row][i] = static_cast<int16_t>(in->readShort());
    DintArrayPtr scores = new qel::lang::DintArray(bestResultRows);
    for (int32_t row = 0; row < bestResultRows; ++row) scores[row] = in->readInt();
    // Checked before anything is added, so a refused table stays empty.
    if (!scoresTheGameWrites(*scores)) {
      StoreRecords::logRefused(GameTables::storeWinner, "best results with a score the game never has");
      return table;
    }
    table->addElement(names);
    table->addElement(scores);
  } catch (DExceptionBase& e) {
    e.rethrowUnless(Code::Exception);
    // Clears any partial table so a failed read looks like no record.
    table->removeAllElements();
  }
  return table;
}

}  // namespace nvx
