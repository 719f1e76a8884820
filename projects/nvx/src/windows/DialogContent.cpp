/*
 * Fills in a dialog's contents: it resets the dialog to an empty text notice, sets the title and
 * body texts, builds each item's text and measures the title icon. Texts come either plainly from
 * LanguageTexts or with parameters filled in by BitmapText::formatText.
 */
#include "lang/DObjectArray.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::lang::DshortArray;
using qel::lang::DshortArrayPtr;

// Every text and item array is released and every counter is zeroed, so nothing from the previous
// dialog carries over into the next one.
void DialogWindow::resetDialog() {
  dialogId_ = WindowId::notice;
  dialogKind_ = kindText;
  titleText_.release();
  bodyText.release();
  titleIcons_.release();
  itemIds_.release();
  itemIcons_.release();
  itemParams_.release();
  itemToggles_.release();
  itemLines_.release();
  softKeys.release();
  hasToggles_ = 0;
  plainList_ = 0;
  noFrame_ = 0;
  result.release();
  answered = 0;
  lineHeight_ = 0;
  touchRowHeight_ = 0;
  titleHeight_ = 0;
  windowX_ = windowY_ = windowWidth_ = windowHeight_ = 0;
  contentX_ = contentY_ = contentWidth_ = 0;
  wrapChars_ = lineCount_ = visibleLines_ = visibleHeight_ = 0;
  scrolls_ = 0;
  // Resetting codePosition also restarts the hidden code for each new dialog.
  selection = pageItems_ = codePosition = 0;
  codeLevel = 0;
  codeRequest = CodeRequest::none;
  titleIconX_ = titleIconY_ = titleTextX_ = titleTextY_ = 0;
  scrollBarX_ = scrollTrackHeight_ = 0;
  ready_ = 0;
  dialogDirty_ = 0;
}

void DialogWindow::setDialogText(int32_t textId, const DObjectArrayPtr& params) {
  bodyText = BitmapText::formatText(textId, params);
}

void DialogWindow::setDialogTitle(int32_t textId) { titleText_ = LanguageTexts::getText(textId); }

void DialogWindow::setDialogTitle(int32_t textId, const DObjectArrayPtr& params) {
  titleText_ = BitmapText::formatText(textId, params);
}

DshortArrayPtr DialogWindow::getItemText(int32_t index) {
  const int32_t id = itemIds->at(index);
  // Items with a negative id have no text of their own.
  if (id < 0) return new DshortArray(0);
  // Without an item-parameter array the item's plain text is used; otherwise that item's own
  // parameters are filled in.
  if (!itemParams) return LanguageTexts::getText(id);
  return BitmapText::formatText(id, qel::lang::dynamicPtrCast<DObjectArray>(itemParams->at(index)));
}

int32_t DialogWindow::getTitleIconHeight() {
  if (!titleIcons) return 0;
  // The title icon takes the first icon's sprite height plus the inset, and nothing when there are
  // no title icons.
  return SpriteRows::spriteHeight(titleIcons->at(0)) + titlePictureInset;
}

}  // namespace nvx
