/*
 * Defines the canvas's shared static state and the event handling that feeds it. The platform's
 * key callbacks store presses and releases in a fixed-size queue. Each pumpKeyEvent takes one
 * entry, and processKey maps the entry's code through the current canvas to an action and sets
 * that action's key-state byte. Pointer callbacks update the pointer fields at once and clear the
 * key state. loadFonts checks the font and stores it in a shared slot. Every text call goes
 * through currentFont, which throws while no font is loaded.
 */
#include "gamelib/ScreenCanvas.h"

#include <optional>
#include <string>

#include "gamelib/GameLib.h"
#include "gamelib/ImageFont.h"
#include "lang/DString.h"
#include "microedition/lcdui/DGraphics.h"

namespace gamelib {

using qel::lang::DString;
using qel::lang::DStringPtr;
using qel::lcdui::DGraphicsPtr;

int32_t ScreenCanvas::screenWidth = 0;
int32_t ScreenCanvas::screenHeight = 0;
DGraphicsPtr ScreenCanvas::screenGraphics;
int32_t ScreenCanvas::lastKeyCode = 0;
uint8_t ScreenCanvas::keyUp = 0, ScreenCanvas::keyDown = 0, ScreenCanvas::keyLeft = 0, ScreenCanvas::keyRight = 0;
uint8_t ScreenCanvas::keyFire = 0, ScreenCanvas::keyUpLeft = 0, ScreenCanvas::keyUpRight = 0;
uint8_t ScreenCanvas::keyDownLeft = 0, ScreenCanvas::keyDownRight = 0, ScreenCanvas::keySoftLeft = 0;
uint8_t ScreenCanvas::keySoftRight = 0, ScreenCanvas::keyExtraUp = 0, ScreenCanvas::keyExtraDown = 0;
uint8_t ScreenCanvas::keySpecial = 0;
uint8_t ScreenCanvas::keyPressedFlag = 0;
uint8_t ScreenCanvas::pointerHeld = 0;
uint8_t ScreenCanvas::pointerDragged = 0;
int32_t ScreenCanvas::pointerX = 0;
int32_t ScreenCanvas::pointerY = 0;
int32_t ScreenCanvas::pointerPrevX = 0;
int32_t ScreenCanvas::pointerPrevY = 0;
std::array<ScreenCanvas::QueuedKey, ScreenCanvas::QueueCapacity> ScreenCanvas::keyQueue{};
int32_t ScreenCanvas::queueRead = -1;
int32_t ScreenCanvas::queueWrite = -1;

namespace {

// Points to the most recently constructed canvas. A destructor clears it only while it still
// points to that canvas.
ScreenCanvas*& currentCanvas() {
  static ScreenCanvas* canvas = nullptr;
  return canvas;
}

ImageFontPtr& fontTable() {
  static ImageFontPtr font;
  return font;
}

// Why the font's first page cannot set a letter: its picture or its glyph
// table (the entry of the page's name) is missing, the table is cut short
// or it lists no glyph; none when the page can.
std::optional<std::u16string> firstPageFailure(const ImageFont& font, const DStringPtr& page) {
  // The checks run in order: picture, then table state, then glyph count. The first failure is the
  // one reported.
  if (!font.charset(0)) return GameLib::noPicture(page);
  switch (font.table(0)) {
    case ImageFont::Table::missing: return GameLib::entryProblem(page, u"missing");
    case ImageFont::Table::cutShort: return GameLib::entryProblem(page, u"cut short");
    case ImageFont::Table::read: break;
  }
  if (font.charset(0)->length() == 0) return GameLib::entryProblem(page, u"holds no glyph");
  return std::nullopt;
}

constexpr int32_t SpecialAction = -5;
constexpr int32_t ExtraUpAction = 14;
constexpr int32_t ExtraDownAction = 15;
constexpr int32_t ActionCount = 16;

// The key-state byte each framework action sets; actions 14 and 15 also set
// up and down. Actions 11 and 12 set none.
uint8_t* byteOfAction(int32_t action) {
  // The array index is the action number; for example, action 4 gives keyFire.
  static uint8_t* const bytes[ActionCount] = {&ScreenCanvas::keyUp,
                                              &ScreenCanvas::keyDown,
                                              &ScreenCanvas::keyLeft,
                                              &ScreenCanvas::keyRight,
                                              &ScreenCanvas::keyFire,
                                              &ScreenCanvas::keyUpLeft,
                                              &ScreenCanvas::keyUpRight,
                                              &ScreenCanvas::keyDownLeft,
                                              &ScreenCanvas::keyDownRight,
                                              &ScreenCanvas::keySoftLeft,
                                              &ScreenCanvas::keySoftRight,
                                              nullptr,
                                              nullptr,
                                              &ScreenCanvas::keySpecial,
                                              &ScreenCanvas::keyExtraUp,
                                              &ScreenCanvas::keyExtraDown};
  // Unmapped keys (-1) and any out-of-range action get no byte, but processKey still updates
  // lastKeyCode and keyPressedFlag for them.
  if (action < 0 || action >= ActionCount) return nullptr;
  return bytes[action];
}

void clearKeyBytes() {
  for (int32_t action = 0; action < ActionCount; ++action)
    if (uint8_t* byte = byteOfAction(action)) *byte = 0;
}

}  // namespace

// Each new canvas overwrites the shared size and graphics and empties the queue.
ScreenCanvas::ScreenCanvas() {
  screenWidth = getWidth();
  screenHeight = getHeight();
  screenGraphics = getGraphics();
  clearQueue();
  currentCanvas() = this;
}

ScreenCanvas::~ScreenCanvas() {
  if (currentCanvas() == this) currentCanvas() = nullptr;
}

ScreenCanvas* ScreenCanvas::current() { return currentCanvas(); }

void ScreenCanvas::clearQueue() { queueRead = queueWrite = -1; }

// A queueWrite of -1 means the queue is empty, so the first event sets both indices to 0. Once
// queueWrite reaches 1023 it stays there, and each further event overwrites the last slot while
// the older ones are kept.
void ScreenCanvas::enqueue(int32_t code, int32_t pressed) {
  if (queueWrite < 0) queueRead = 0;
  if (queueWrite < QueueCapacity - 1) ++queueWrite;
  keyQueue[queueWrite] = {code, pressed};
}

void ScreenCanvas::keyPressed(int32_t code) {
  // The flag is set on arrival, before the event is replayed, so a press is visible while it is
  // still queued.
  keyPressedFlag = 1;
  enqueue(code, 1);
}

void ScreenCanvas::keyReleased(int32_t code) { enqueue(code, 0); }

// The queue does not wrap. Reading the last entry (read 2, write 2, read becomes 3) empties it, so
// the next event is written to slot 0 again.
void ScreenCanvas::pumpKeyEvent() {
  if (queueRead < 0) return;
  QueuedKey entry = keyQueue[queueRead];
  ++queueRead;
  if (queueRead > queueWrite) clearQueue();
  processKey(entry.code, entry.pressed != 0);
}

void ScreenCanvas::processKey(int32_t code, bool pressed) {
  lastKeyCode = code;
  // Without a canvas the action is -1, so no byte is set.
  int32_t action = currentCanvas() ? currentCanvas()->getMappedKey(code) : -1;
  // The special action only ever sets keySpecial and returns before keyPressedFlag is touched, so
  // a release leaves both unchanged.
  if (action == SpecialAction) {
    keySpecial = 1;
    return;
  }
  const uint8_t value = pressed ? 1 : 0;
  if (uint8_t* byte = byteOfAction(action)) *byte = value;
  // Actions 14 and 15 also drive keyUp and keyDown, so releasing one of them clears keyUp or
  // keyDown even while the plain key is still held.
  if (action == ExtraUpAction) keyUp = value;
  if (action == ExtraDownAction) keyDown = value;
  keyPressedFlag = value;
}

void ScreenCanvas::resetKeys() {
  clearKeyBytes();
  keyPressedFlag = 0;
  pointerHeld = 0;
  pointerDragged = 0;
}

void ScreenCanvas::pointerPressed(int32_t x, int32_t y) {
  // A press is ignored while another press or drag is in progress.
  if (pointerHeld || pointerDragged) return;
  pointerX = pointerPrevX = x;
  pointerY = pointerPrevY = y;
  resetKeys();
  pointerHeld = 1;
}

void ScreenCanvas::pointerDrag(int32_t x, int32_t y) {
  // The drag is ignored unless the pointer is held and x lies within 0..screenWidth inclusive; y
  // is not checked. The previous point is kept so the latest movement can be measured.
  if (!pointerHeld || x < 0 || x > screenWidth) return;
  pointerPrevX = pointerX;
  pointerX = x;
  pointerPrevY = pointerY;
  pointerY = y;
  resetKeys();
  pointerDragged = 1;
  pointerHeld = 1;
}

void ScreenCanvas::pointerReleased(int32_t x, int32_t y) {
  // A release without an earlier press is ignored.
  if (!pointerHeld && !pointerDragged) return;
  pointerX = x;
  pointerY = y;
  pointerDragged = 0;
  pointerHeld = 0;
  resetKeys();
}

void ScreenCanvas::sizeChanged(int32_t w, int32_t h) {
  // The new size is read back from the canvas, not taken from w and h, and resolution support is
  // checked again for it.
  if (w == screenWidth && h == screenHeight) return;
  screenGraphics = getGraphics();
  screenWidth = getWidth();
  screenHeight = getHeight();
  GameLib::resolutionSupported_ = GameLib::hasResolutionFile(screenWidth, screenHeight);
  resetKeys();
  clearQueue();
}

void ScreenCanvas::showNotify() { GameLib::resetSchedule(); }

void ScreenCanvas::loadFonts(const DStringPtr& prefix) {
  // For example, prefix "fonts" loads "fonts/game" and checks the first page as "fonts/game_0".
  const DStringPtr name = DString::concat(prefix, u"/game");
  ImageFontPtr font = new ImageFont();
  font->load(name, false);
  // Every text is set by the height of the first page's picture, and in the
  // glyphs of its table.
  if (const std::optional<std::u16string> failure = firstPageFailure(*font, DString::concat(name, u"_0")))
    GameLib::endOnDamagedArchive(*failure);
  // The new font replaces an earlier one only after the check.
  fontTable() = font;
}

ImageFontPtr ScreenCanvas::currentFont() {
  // This throws before loadFonts has run and after releaseFonts.
  if (!fontTable()) qel::lang::throwNullPointer();
  return fontTable();
}

void ScreenCanvas::releaseFonts() { fontTable().release(); }

int32_t ScreenCanvas::getFontHeight() { return currentFont()->getHeight(); }

int32_t ScreenCanvas::stringWidth(const DStringPtr& text) { return currentFont()->stringWidth(text); }

void ScreenCanvas::drawString(DGraphicsPtr g, const DStringPtr& text, int32_t x, int32_t y, int32_t anchor) {
  currentFont()->drawString(std::move(g), text, x, y, anchor);
}

}  // namespace gamelib
