/*
 * Handles key presses for dialogs. dialogStep turns the pending key into an action and passes it
 * to the text-dialog or list-dialog handler, then clears it. Text dialogs first feed the hidden
 * code state machine, then soft-key back and accept, then scrolling. List dialogs handle toggles,
 * returning an item or a value, changing value items, and moving the selection. Answers go into
 * result with answered set, and resultAccepted and resultItem read them back.
 */
#include <algorithm>
#include <array>
#include <string>

#include "gamelib/ScreenCanvas.h"
#include "lang/DShort.h"
#include "lang/DString.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

using qel::lang::DObjectArray;
using qel::lang::DShort;
using qel::lang::DString;

namespace {

constexpr int32_t actionAccept = 0;
constexpr int32_t actionBack = 1;
constexpr int32_t actionPageUp = 7;
constexpr int32_t actionPageDown = 9;
constexpr int32_t menuMusic = 14;
constexpr int32_t effectsItem = 1;
constexpr int32_t musicItem = 2;
// Levels the hidden code reaches: jobs 1 to 20, levels 7 to 26, and 21,
// past the last job, the game completed.
constexpr int32_t firstJobLevel = 6;
constexpr int32_t lastCodeJob = 21;

// The hidden code's actions; at its end a tens digit '0' to '2', then a
// units digit, picks the job.
constexpr std::array<int32_t, 8> hiddenCode = {KeyInput::actionUp,
                                               KeyInput::actionUp,
                                               KeyInput::actionDown,
                                               KeyInput::actionDown,
                                               KeyInput::actionLeft,
                                               KeyInput::actionRight,
                                               KeyInput::actionLeft,
                                               KeyInput::actionRight};
// codePosition values 0 to 7 track progress through the code, 8 waits for a tens digit or a
// command, and 9 waits for the units digit.
constexpr int32_t codeEnd = static_cast<int32_t>(hiddenCode.size());

// The right soft key also counts as back.
bool isBack(int32_t action) { return action == actionBack || action == KeyInput::softKeyRight; }
bool isAccept(int32_t action) {
  return action == actionAccept || action == KeyInput::actionSelect || action == KeyInput::softKeyLeft;
}
// No soft keys counts as zero.
int32_t softKeyCount() { return DialogWindow::softKeys ? DialogWindow::softKeys->length() : 0; }

// The caller finds the answer through answered, with the value held in result.
void endWindow(const qel::lang::DObjectPtr& result) {
  DialogWindow::result = result;
  DialogWindow::answered = 1;
}

// Soft-key answers are strings of the number, which is why resultAccepted compares text.
qel::lang::DObjectPtr decimal(int32_t n) { return DString::valueOf(n); }

enum class CodeOutcome { keys, scrollOnly, consumed };

// keys means the action is handled normally afterwards, scrollOnly means it may only scroll, and
// consumed means nothing more is done with it. A wrong action resets the position to 0 even when
// it matches the code's first action: after Up, Up, a third Up leaves the position at 0, not 1.
CodeOutcome hiddenCodeKey(int32_t action) {
  int32_t& position = DialogWindow::codePosition;
  const int32_t key = GameState::pendingKey;
  if (position < codeEnd) {
    position = action == hiddenCode[position] ? position + 1 : 0;
    return CodeOutcome::keys;
  }
  if (position == codeEnd) {
    // This compares the raw pending key with the characters '0' to '2', not with the action.
    if (key >= '0' && key <= '2') {
      DialogWindow::codeTens = key - '0';
      position = codeEnd + 1;
      return CodeOutcome::keys;
    }
    // Any other key at the end of the code ends it; the actions below act as commands.
    position = 0;
    switch (action) {
      case KeyInput::actionDown:
        DialogWindow::codeRequest = DialogWindow::CodeRequest::money;
        return CodeOutcome::scrollOnly;
      case actionPageDown:
        DialogWindow::bodyText = LanguageTexts::stringToGlyphs(new DString(u";)"));
        return CodeOutcome::scrollOnly;
      case KeyInput::actionLeft:
        DialogWindow::codeRequest = DialogWindow::CodeRequest::easy;
        return CodeOutcome::scrollOnly;
      case KeyInput::actionRight:
        DialogWindow::codeRequest = DialogWindow::CodeRequest::normal;
        // Unlike the other commands, this one also lets the key go on to back and accept handling.
        return CodeOutcome::keys;
      default: return CodeOutcome::keys;
    }
  }
  position = 0;
  // For example, tens '1' then units '5' gives job 15 and level 21.
  const int32_t job = 10 * DialogWindow::codeTens + (key - '0');
  // A job outside 1 to 21, such as '0' then '0', leaves codeLevel as it was; the position resets
  // anyway.
  if (job >= 1 && job <= lastCodeJob) DialogWindow::codeLevel = static_cast<int8_t>(job + firstJobLevel);
  return CodeOutcome::consumed;
}

void scrollText(int32_t action) {
  if (!DialogWindow::scrolls) return;
  int32_t& first = DialogWindow::selection;
  switch (action) {
    case KeyInput::actionUp: --first; break;
    case KeyInput::actionDown: ++first; break;
    case actionPageUp: first -= DialogWindow::visibleLines; break;
    case actionPageDown: first += DialogWindow::visibleLines; break;
    default: return;
  }
  first = std::clamp(first, 0, std::max(0, DialogWindow::lineCount - DialogWindow::visibleLines));
}

// The value is the first element of the item's parameter array. Returning a reference lets
// setItemValue replace it in place. An item without such an array throws the null-pointer
// exception.
qel::lang::DObjectPtr& valueSlot(int32_t item) {
  auto params = qel::lang::dynamicPtrCast<DObjectArray>(DialogWindow::itemParams->at(item));
  if (!params) qel::lang::throwException(qel::lang::ExceptionCode::NullPointer);
  return params->at(0);
}

// Only the sound switch item changes sound too: it enables or disables sounds and starts the
// looping menu music or stops all sounds. The keys are then reset.
void toggleSelected() {
  const int32_t item = DialogWindow::selection;
  const uint8_t on = DialogWindow::itemToggles->at(item) ? 0 : 1;
  DialogWindow::itemToggles->at(item) = static_cast<int8_t>(on);
  if (static_cast<MenuItem>(DialogWindow::itemIds->at(item)) != MenuItem::soundSwitch) return;
  if (GameState::sounds) {
    GameState::sounds->setEnabled(on != 0);
    if (on)
      GameState::sounds->play(menuMusic, true, 0);
    else
      GameState::sounds->stop(-1, false);
  }
  gamelib::ScreenCanvas::resetKeys();
}

// For example, toggles {1, 0} give "true;false;".
qel::lang::DObjectPtr toggleText() {
  std::u16string text;
  for (int32_t i = 0; i < DialogWindow::itemToggles->length(); ++i)
    text += DialogWindow::itemToggles->at(i) ? u"true;" : u"false;";
  return new DString(std::move(text));
}

// Plain lists stop at their ends and other lists wrap. In a plain scrolling list, Down from above
// pageItems jumps straight to pageItems; for example, with pageItems 4, selection 1 goes to 4.
// Paging past either end wraps in both kinds.
void moveSelection(int32_t action) {
  int32_t& selection = DialogWindow::selection;
  const int32_t last = DialogWindow::itemIds->length() - 1;
  const bool plain = DialogWindow::plainList != 0;
  switch (action) {
    case KeyInput::actionDown:
      selection = plain && DialogWindow::scrolls && selection < DialogWindow::pageItems ? DialogWindow::pageItems
                                                                                        : selection + 1;
      if (selection > last) selection = plain ? last : 0;
      break;
    case KeyInput::actionUp:
      if (--selection < 0) selection = plain ? 0 : last;
      break;
    case actionPageUp:
      selection -= DialogWindow::pageItems;
      if (selection < 0) selection = last;
      break;
    case actionPageDown:
      selection += DialogWindow::pageItems;
      if (selection > last) selection = 0;
      break;
    default: break;
  }
}

}  // namespace

bool DialogWindow::soundSwitchOn() { return itemToggles && itemToggles->length() > 0 && itemToggles->at(0) != 0; }

// A value that is not a DShort reads as 0.
int32_t DialogWindow::itemValue(int32_t item) {
  auto value = qel::lang::dynamicPtrCast<DShort>(valueSlot(item));
  return value ? value->shortValue() : 0;
}

// The value is kept within 0 to valueSteps and stored before any volume is set; for example, value
// 3 sets volume 3 * valueSteps. Only items 1 and 2 reach a volume.
void DialogWindow::setItemValue(int32_t item, int32_t value) {
  value = std::clamp(value, 0, valueSteps);
  valueSlot(item) = new DShort(static_cast<int16_t>(value));
  const int32_t volume = value * valueSteps;
  if (!GameState::sounds) return;
  if (item == effectsItem) GameState::sounds->setSfxVolume(volume);
  if (item == musicItem) GameState::sounds->setMusicVolume(volume);
}

// dialogDirty_ is set for every key handled.
void DialogWindow::dialogStep() {
  if (GameState::pendingKey == GameState::noKey) return;
  const int32_t action = KeyInput::keyAction(GameState::pendingKey);
  dialogDirty_ = 1;
  if (dialogKind == kindText)
    textDialogKey(action);
  else
    listDialogKey(action);
  // Cleared only after handling, because hiddenCodeKey reads the pending key itself.
  GameState::pendingKey = GameState::noKey;
}

// Back needs at least two soft keys and answers the second one's number; accept answers the first
// one's. scrollOnly skips both, so a code command key such as Down scrolls but does not close the
// dialog.
void DialogWindow::textDialogKey(int32_t action) {
  const CodeOutcome outcome = hiddenCodeKey(action);
  if (outcome == CodeOutcome::consumed) return;
  if (outcome == CodeOutcome::keys) {
    if (isBack(action) && softKeyCount() >= 2) {
      endWindow(decimal(softKeys->at(1)));
      return;
    }
    if (isAccept(action)) {
      endWindow(decimal(softKeys->at(0)));
      return;
    }
  }
  scrollText(action);
}

void DialogWindow::listDialogKey(int32_t action) {
  if (dialogKind == kindOptions) {
    // This comes before the accept test because actionSelect also counts as accept. In a toggle
    // list, select flips the item while the other accept keys return all toggles as text.
    if (action == KeyInput::actionSelect && hasToggles) {
      toggleSelected();
      return;
    }
    if (isAccept(action) && !hasToggles) {
      endWindow(decimal(selection));
      return;
    }
    if (isAccept(action)) {
      endWindow(toggleText());
      return;
    }
    if (isBack(action) && softKeyCount() >= 2) {
      endWindow(nullptr);
      return;
    }
  }
  // Back closes with a null result only when there is more than one soft key.
  if (isBack(action)) {
    if (softKeyCount() > 1) endWindow(nullptr);
    return;
  }
  if (isAccept(action)) {
    endWindow(new DShort(itemIds->at(selection)));
    return;
  }
  // Left and right change a value item, one with a negative id, and only while the sound switch is
  // on.
  if ((action == KeyInput::actionLeft || action == KeyInput::actionRight) && itemIds->at(selection) < 0) {
    if (soundSwitchOn()) setItemValue(selection, itemValue(selection) + (action == KeyInput::actionLeft ? -1 : 1));
    return;
  }
  moveSelection(action);
}

// This is true only for a string result equal to softKeyAccept's number. List answers, which are
// DShorts, never match.
bool DialogWindow::resultAccepted() {
  const auto* text = dynamic_cast<const DString*>(result.get());
  return text && text->equals(decimal(softKeyAccept).get());
}

// A null or non-DShort result, such as after back, gives none.
MenuItem DialogWindow::resultItem() {
  const auto* item = dynamic_cast<const DShort*>(result.get());
  return item ? static_cast<MenuItem>(item->shortValue()) : MenuItem::none;
}

}  // namespace nvx
