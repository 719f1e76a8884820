/*
 * Keeps the best-results table as a two-element DVector: a DObjectArray of names of nameLength
 * glyphs and a DintArray of amounts, resultRows rows in falling order. enterResult inserts the
 * game's money into the stored table, or into the copy from before this game's own earlier entry.
 * It keeps tableBeforeResult so withdrawResult can store the old table back, and records
 * winnerRow. The screen then lets the player edit that row's name key by key and stores the table
 * on leaving with the left soft key.
 */
#include "nvx/src/screens/BestResults.h"

#include <algorithm>

#include "lang/DintArray.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/screens/SplashScreen.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/text/LanguageTexts.h"

namespace nvx {

using qel::lang::DintArray;
using qel::lang::DintArrayPtr;
using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::lang::DshortArray;
using qel::lang::DshortArrayPtr;
using qel::util::DVector;
using qel::util::DVectorPtr;

namespace {

// The defaults fall row by row, the order insertBestResult keeps.
constexpr int32_t defaultAmounts[BestResults::resultRows] = {100000, 50000, 30000, 20000, 10000};

// Each getter yields null when the element has another type. isWholeTable checks for that; the
// other callers assume a whole table.
DObjectArray* namesOf(const DVectorPtr& table) { return dynamic_cast<DObjectArray*>(table->elementAt(0)); }
DintArray* amountsOf(const DVectorPtr& table) { return dynamic_cast<DintArray*>(table->elementAt(1)); }
DshortArray* nameAt(DObjectArray& names, int32_t row) { return dynamic_cast<DshortArray*>(names.at(row).get()); }

}  // namespace

// Every result is exactly nameLength glyphs: longer input is cut, and shorter or null input leaves
// the rest as a new array holds it.
DshortArrayPtr BestResults::fitName(const DshortArrayPtr& glyphs) {
  DshortArrayPtr name = new DshortArray(nameLength);
  const int32_t n = glyphs ? std::min(glyphs->length(), nameLength) : 0;
  for (int32_t i = 0; i < n; ++i) name->at(i) = glyphs->at(i);
  return name;
}

// Default names are the consecutive texts from firstDefaultName, one per row.
DVectorPtr BestResults::defaultBestResults() {
  DObjectArrayPtr names = new DObjectArray(resultRows);
  DintArrayPtr amounts = new DintArray(resultRows);
  for (int32_t i = 0; i < resultRows; ++i) {
    names->at(i) = fitName(LanguageTexts::getText(firstDefaultName + i));
    amounts->at(i) = defaultAmounts[i];
  }
  DVectorPtr table = new DVector(2);
  table->addElement(names);
  table->addElement(amounts);
  return table;
}

// Anything short of two arrays of at least resultRows entries, with every name exactly nameLength
// long, counts as no table, and callers replace it with the defaults.
bool BestResults::isWholeTable(const DVectorPtr& table) {
  if (!table || table->size() < 2) return false;
  DObjectArray* names = namesOf(table);
  DintArray* amounts = amountsOf(table);
  if (!names || !amounts || names->length() < resultRows || amounts->length() < resultRows) return false;
  for (int32_t i = 0; i < resultRows; ++i) {
    const DshortArray* name = nameAt(*names, i);
    if (!name || name->length() != nameLength) return false;
  }
  return true;
}

int32_t BestResults::insertBestResult(const DVectorPtr& table, int32_t amount, const DshortArrayPtr& name) {
  DObjectArray& names = *namesOf(table);
  DintArray& amounts = *amountsOf(table);
  int32_t row = 0;
  while (row < resultRows && amounts.at(row) >= amount) ++row;
  if (row == resultRows) return -1;
  // The rows from the insertion point down shift one place and the last drops off. Only the
  // inserted name is a new array.
  for (int32_t i = resultRows - 1; i > row; --i) {
    names.at(i) = names.at(i - 1);
    amounts.at(i) = amounts.at(i - 1);
  }
  names.at(row) = fitName(name);
  amounts.at(row) = amount;
  return row;
}

// The defaults are stored under the recorded ended game, so a reset keeps which game the store
// names as ended.
void BestResults::resetBestResults() { store(defaultBestResults(), GameStore::endedGame()); }

// Names are copied glyph by glyph through fitName, so editing the copy never changes the source.
DVectorPtr BestResults::copyOf(const DVectorPtr& table) {
  DObjectArrayPtr names = new DObjectArray(resultRows);
  DintArrayPtr amounts = new DintArray(resultRows);
  for (int32_t i = 0; i < resultRows; ++i) {
    names->at(i) = fitName(DshortArrayPtr(nameAt(*namesOf(table), i)));
    amounts->at(i) = amountsOf(table)->at(i);
  }
  DVectorPtr copy = new DVector(2);
  copy->addElement(names);
  copy->addElement(amounts);
  return copy;
}

DVectorPtr BestResults::storedTable() {
  DVectorPtr table = GameStore::loadBestResults();
  return isWholeTable(table) ? table : defaultBestResults();
}

bool BestResults::store(const DVectorPtr& table, int32_t endedGame) {
  return GameStore::saveBestResults(DObjectArrayPtr(namesOf(table)), DintArrayPtr(amountsOf(table)), endedGame);
}

bool BestResults::enterResult() {
  // A game the store already names as ended, with its earlier table held, inserts into that table
  // again, so one game never takes two rows.
  const bool replacesItsOwn = tableBeforeResult && GameState::identifies(GameState::gameIdentity) &&
                              GameStore::endedGame() == GameState::gameIdentity;
  const DVectorPtr table = replacesItsOwn ? copyOf(tableBeforeResult) : storedTable();
  // The copy is taken before insertion, so withdrawResult can store the table as it was.
  tableBeforeResult = copyOf(table);
  GameState::winnerRow = insertBestResult(table, GameState::money, LanguageTexts::getText(newNameText));
  // A result that ranks nowhere stores nothing and returns true, so endGame still deletes the
  // save.
  if (GameState::winnerRow < 0) {
    tableBeforeResult.release();
    return true;
  }
  GameTables::bestResults = table;
  // A failed store returns false, and endGame then keeps the saved game.
  return store(table, GameState::gameIdentity);
}

void BestResults::withdrawResult() {
  // Stored with 0 in place of this game's identity.
  if (tableBeforeResult) store(tableBeforeResult, 0);
  tableBeforeResult.release();
  GameState::winnerRow = -1;
}

void BestResults::enterBestResults() {
  SplashScreen::swapPictures(2);
  // A missing or damaged record shows the defaults; the store keeps its
  // bytes until a table is stored. A result waiting for its name is shown
  // in the table it entered, stored or not.
  if (GameState::winnerRow < 0 || !isWholeTable(GameTables::bestResults)) GameTables::bestResults = storedTable();
  // The table is centred as six lines. With textLineHeight 13 and layoutBottom 200, line is 16,
  // the top is 100 - 48 = 52 and the first row is at 68.
  const int32_t line = GameState::textLineHeight + 3;
  GameState::bestTableTop_ = GameState::layoutBottom / 2 - (line * 6) / 2;
  GameState::bestFirstRowY_ = GameState::bestTableTop + line;
  // The cursor restarts at the first letter only when a name is to be edited.
  if (GameState::winnerRow >= 0) GameState::letterCursor_ = 0;
  GameState::enter(GameState::stateBestResults);
  GameState::bestResultsRepaint_ = 1;
}

void BestResults::showBestResults(int32_t row) {
  GameState::winnerRow = row;
  enterBestResults();
}

void BestResults::updateBestResults() {
  const int32_t action = KeyInput::keyAction(GameState::pendingKey);
  // Each update sets the count to 1; bestResultsClock sets it back to 3 after its own update.
  GameState::halfSecondCount = 1;
  if (action == KeyInput::softKeyLeft) {
    // Leaving stores the table under this game's identity only when a name was being edited.
    if (GameState::winnerRow >= 0) store(GameTables::bestResults, GameState::gameIdentity);
    tableBeforeResult.release();
    GameDialogs::returnToMainMenu();
    return;
  }
  if (GameState::winnerRow < 0) return;
  DshortArray& name = *nameAt(*namesOf(GameTables::bestResults), GameState::winnerRow);
  switch (action) {
    // Up and down step the glyph at the cursor and leave the key pending. Left and right move the
    // cursor and clear the key.
    case KeyInput::actionUp: --name.at(GameState::letterCursor); break;
    case KeyInput::actionDown: ++name.at(GameState::letterCursor); break;
    case KeyInput::actionLeft:
      --GameState::letterCursor_;
      GameState::pendingKey = GameState::noKey;
      break;
    case KeyInput::actionRight:
      ++GameState::letterCursor_;
      GameState::pendingKey = GameState::noKey;
      break;
    default: break;
  }
  // The cursor stays within the name. The glyph wraps: past lastNameGlyph it goes to 0, and below
  // 0 to lastNameGlyph.
  GameState::letterCursor_ = std::clamp(GameState::letterCursor, 0, nameLength - 1);
  int16_t& letter = name.at(GameState::letterCursor);
  if (letter > lastNameGlyph) letter = 0;
  if (letter < 0) letter = lastNameGlyph;
}

void BestResults::bestResultsClock() {
  // Acts only on clock phases 0 and 6, once more than two half-seconds have passed since the last
  // update.
  if (GameState::clockPhase != 0 && GameState::clockPhase != 6) return;
  if (GameState::halfSecondCount <= 2) return;
  // The key is cleared first, so this update changes no glyph and only keeps the cursor and glyph
  // in range.
  GameState::pendingKey = GameState::noKey;
  updateBestResults();
  GameState::halfSecondCount = 3;
}

}  // namespace nvx
