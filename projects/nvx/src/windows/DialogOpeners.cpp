/*
 * Fills the dialog's statics and opens the window. Each opener calls resetDialog first, then sets
 * the id, kind, title, text or items and soft keys, and ends in enterDialog. enterDialog records
 * the state to return to, lays the window out with prepareDialog(0) and switches to the dialog
 * state. A field set before resetDialog is lost unless saved, which is why openListDialog carries
 * plainList across it. openNotice and openDialog run through openMessageDialog2, and openValueMenu
 * through openValueDialog to openListDialog.
 */
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

using qel::lang::DbyteArray;
using qel::lang::DbyteArrayPtr;
using qel::lang::DObjectArrayPtr;
using qel::lang::DshortArray;
using qel::lang::DshortArrayPtr;

// A count above 1 gives the accept and back keys; 1 or less gives the accept key alone.
DshortArrayPtr DialogWindow::softKeysFor(int32_t count) {
  if (count > 1) return new DshortArray(2, 0, softKeyAccept, softKeyBack);
  return new DshortArray(1, 0, softKeyAccept);
}

void DialogWindow::openNotice(int32_t textId, const DObjectArrayPtr& params) {
  openDialog(WindowId::notice, nullptr, textId, params, softKeysFor(1), noticeTitle);
}

DbyteArrayPtr DialogWindow::picture(int32_t row, int32_t frame) {
  // Row and frame are stored as signed bytes, so they must fit in int8_t.
  return new DbyteArray(2, 0, static_cast<int8_t>(row), static_cast<int8_t>(frame));
}

DshortArrayPtr DialogWindow::menuItems(const std::vector<MenuItem>& items) {
  DshortArrayPtr ids = new DshortArray(static_cast<int32_t>(items.size()));
  // Each MenuItem's value becomes a 16-bit text id, in the given order.
  for (int32_t i = 0; i < ids->length(); ++i) ids->at(i) = static_cast<int16_t>(items[static_cast<size_t>(i)]);
  return ids;
}

DObjectArrayPtr DialogWindow::values(std::initializer_list<qel::lang::DObjectPtr> objects) {
  DObjectArrayPtr array = new qel::lang::DObjectArray(static_cast<int32_t>(objects.size()));
  int32_t i = 0;
  for (const auto& o : objects) array->at(i++) = o;
  return array;
}

void DialogWindow::openDialog(WindowId id, const DbyteArrayPtr& titlePicture, int32_t textId,
                              const DObjectArrayPtr& params, const DshortArrayPtr& keys, int16_t titleTextId) {
  openMessageDialog2(id, titlePicture, textId, params, keys, titleTextId, nullptr);
}

void DialogWindow::openMessageDialog2(WindowId id, const DbyteArrayPtr& titlePicture, int32_t textId,
                                      const DObjectArrayPtr& params, const DshortArrayPtr& keys, int16_t titleTextId,
                                      const DObjectArrayPtr& titleParams) {
  // Reset first: everything set below reaches the layout, anything set before does not.
  resetDialog();
  dialogId_ = id;
  softKeys = keys;
  // With title parameters the title is filled from them; otherwise the plain title text is used.
  if (titleParams)
    setDialogTitle(titleTextId, titleParams);
  else
    setDialogTitle(titleTextId);
  setDialogText(textId, params);
  titleIcons_ = titlePicture;
  // Comes last, because the layout it runs reads every field set above.
  enterDialog();
}

void DialogWindow::openListDialog(WindowId id, uint8_t kind, const DbyteArrayPtr& titlePicture,
                                  const DshortArrayPtr& items, const DObjectArrayPtr& icons,
                                  const DObjectArrayPtr& params, const DbyteArrayPtr& toggles, int16_t titleTextId,
                                  int32_t softKeyCount) {
  // openValueMenu sets plainList_ before calling, so it is saved here across resetDialog.
  const uint8_t keepPlainList = plainList;
  resetDialog();
  plainList_ = keepPlainList;
  dialogId_ = id;
  dialogKind_ = kind;
  // Only the frameless menu paints without a frame.
  noFrame_ = id == frameLessMenu ? 1 : 0;
  titleIcons_ = titlePicture;
  itemIds_ = items;
  itemIcons_ = icons;
  itemParams_ = params;
  if (toggles) {
    // One byte per item; toggles beyond the item count are ignored, and null items give an empty
    // array.
    itemToggles_ = new DbyteArray(items ? items->length() : 0);
    for (int32_t i = 0; i < itemToggles->length() && i < toggles->length(); ++i) itemToggles->at(i) = toggles->at(i);
    hasToggles_ = 1;
  }
  setDialogTitle(titleTextId);
  softKeys = softKeysFor(softKeyCount);
  enterDialog();
}

void DialogWindow::openMenu(WindowId id, const DbyteArrayPtr& titlePicture, const std::vector<MenuItem>& items,
                            const DshortArrayPtr& title, int32_t softKeyCount) {
  resetDialog();
  dialogId_ = id;
  dialogKind_ = kindList;
  noFrame_ = id == frameLessMenu ? 1 : 0;
  titleIcons_ = titlePicture;
  itemIds_ = menuItems(items);
  // The title is glyph text taken as given, not a text id passed through setDialogTitle.
  titleText_ = title;
  softKeys = softKeysFor(softKeyCount);
  enterDialog();
}

void DialogWindow::openValueDialog(WindowId id, const DbyteArrayPtr& titlePicture, const DshortArrayPtr& items,
                                   const DObjectArrayPtr& values, const DObjectArrayPtr& icons,
                                   const DbyteArrayPtr& checks, int16_t titleTextId, int32_t softKeyCount) {
  openListDialog(id, kindOptions, titlePicture, items, icons, values, checks, titleTextId, softKeyCount);
}

void DialogWindow::openValueMenu(WindowId id, const DbyteArrayPtr& titlePicture, const DshortArrayPtr& items,
                                 const DObjectArrayPtr& values, const DObjectArrayPtr& icons,
                                 const DbyteArrayPtr& checks, int16_t titleTextId, int32_t softKeyCount) {
  // Must be set before openListDialog, which keeps it across resetDialog.
  plainList_ = 1;
  openValueDialog(id, titlePicture, items, values, icons, checks, titleTextId, softKeyCount);
}

void DialogWindow::enterDialog() {
  KeyInput::clearHotZones();
  // Only the first window records the state to return to and schedules a backdrop grab. A window
  // opened over another keeps both, so the backdrop is not taken from a screen already showing the
  // old window.
  if (GameState::gameState != GameState::stateDialog) GameState::dialogReturnState_ = GameState::gameState;
  if (GameState::gameState != GameState::stateDialog) backdropPending = 1;
  // 0 sizes the window from its title.
  prepareDialog(0);
  GameState::enter(GameState::stateDialog);
  GameState::tickerText.release();
}

}  // namespace nvx
