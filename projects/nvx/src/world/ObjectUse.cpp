/*
 * Decides what a person may do with the object in front and opens the use dialog for it. showsOpen
 * tells whether an object is a container to take from. offerObjectUse stores the target in
 * p.target, drops the cases where nothing can be done, then offers either one take entry or one
 * entry per filled pocket. A run goes by the object's state; planning goes by its open and take
 * stamps against stepIndex.
 */
#include "lang/DObjectArray.h"
#include "lang/DbyteArray.h"
#include "lang/DshortArray.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/ItemCodes.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DHashtable.h"

namespace nvx {

namespace {

constexpr int32_t noItemText = 170;
constexpr int32_t bombTickingText = 171;
constexpr int16_t takeText = 119;
constexpr int16_t useTitle = 139;

}  // namespace

bool WorldRules::showsOpen(const RoomObject& o) {
  if (GameState::runMode()) {
    // In a run a positive state[0] keeps the container from showing open; in planning it shows
    // open only once its open stamp has been reached.
    if (o.state[0] > 0) return false;
  } else if (o.openStamp < 1 || o.openStamp > WorldState::stepIndex) {
    return false;
  }
  return (o.flags() & tables::containerFlag) != 0;
}

void WorldRules::offerObjectUse(Person& p) {
  // p.target is set even when nothing is offered afterwards; it is null with no object, or with an
  // alarm box hidden by objectInFront.
  p.target = objectInFront(p);
  if (!p.target) return;
  const RoomObject& o = *p.target;
  if (o.flags() & tables::inertFlag) return;
  const bool inWall = o.x >= 0 && o.y >= 0 && o.x < WorldState::mapWidth && o.y < WorldState::mapHeight &&
                      WorldState::grid[o.x][o.y] < 13;
  // An object in a wall is used only from its open side.
  if (inWall && !isOnOpenSide(o, p.x, p.y)) return;
  if (GameState::runMode()) {
    // In a run, an object whose state[1] is below 1 offers nothing, and a bomb on the person's own
    // cell with state[1] of 0 or more gives the ticking notice instead of the dialog.
    if (o.state[1] < 1) return;
    const auto* bomb = static_cast<const RoomObject*>(GameTables::bombs->get(cellKey(p.x, p.y)));
    if (bomb && bomb->state[1] >= 0) {
      DialogWindow::openNotice(bombTickingText);
      return;
    }
  } else if (o.takeStamp >= 1 && o.takeStamp <= WorldState::stepIndex) {
    return;
  }

  qel::lang::DshortArrayPtr ids;
  qel::lang::DObjectArrayPtr icons;
  if (showsOpen(o)) {
    ids = new qel::lang::DshortArray(1, 0, takeText);
    icons = new qel::lang::DObjectArray(1);
    icons[0] = new qel::lang::DbyteArray(2, 0, WorldState::takeIconSet, 0);
  } else {
    int32_t filled = 0;
    while (p.nthFilledPocket(filled) >= 0) ++filled;
    if (filled == 0) {
      DialogWindow::openNotice(noItemText);
      return;
    }
    ids = new qel::lang::DshortArray(filled);
    icons = new qel::lang::DObjectArray(filled);
    for (int32_t i = 0; i < filled; ++i) {
      // Each entry's id is the item code itself and its icon is that item's sprite index.
      const int32_t code = p.pockets[p.nthFilledPocket(i)];
      ids[i] = static_cast<int16_t>(code);
      icons[i] = new qel::lang::DbyteArray(2, 0, SpriteRows::spriteItemIcons, ItemCodes::itemIndex(code));
    }
  }
  DialogWindow::openListDialog(
      WindowId::objectUse, DialogWindow::kindOptions, nullptr, ids, icons, nullptr, nullptr, useTitle, 2);
}

}  // namespace nvx
