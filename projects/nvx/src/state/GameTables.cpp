/*
 * Looks up rows of the level table by one-based level number, with null for levels the table
 * lacks.
 */
#include "nvx/src/state/GameTables.h"

#include "nvx/src/state/GameState.h"

namespace nvx {

const qel::lang::DshortArray* GameTables::levelRow(int32_t level) {
  if (!levelTable || level < 1 || level > levelTable->length()) return nullptr;
  // Level 1 reads row 0.
  return levelTable->at(level - 1).get();
}

const qel::lang::DshortArray* GameTables::currentLevelRow() { return levelRow(GameState::levelNumber); }

}  // namespace nvx
