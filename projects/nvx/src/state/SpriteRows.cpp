/*
 * Reads a frame's width and height for a sprite row from fixed columns of that row in the sprite
 * table.
 */
#include "nvx/src/state/SpriteRows.h"

#include "nvx/src/state/GameTables.h"
#include "nvx/src/tables/TableData.h"

namespace nvx {

int32_t SpriteRows::spriteWidth(int32_t row) { return GameTables::spriteTable->at(row)->at(tables::spriteWidthColumn); }

int32_t SpriteRows::spriteHeight(int32_t row) {
  return GameTables::spriteTable->at(row)->at(tables::spriteHeightColumn);
}

}  // namespace nvx
