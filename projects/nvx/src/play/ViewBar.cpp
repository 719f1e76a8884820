/*
 * Paints the bottom bar of level play and the touch controls. paintBar tiles the bar row. With
 * someone selected it adds the portrait, the load gauge and the pocket slots with their items;
 * otherwise it adds a soft key and a text. paintBarStatus copies the bar back from the trail image
 * each frame and overlays work progress and the planned load. paintStepClock draws the step
 * counter over the bar's right end. The button and arrow painters register KeyInput touch zones as
 * they draw. Layout derives from sprite sizes and the screen size.
 */
#include "gamelib/Animation.h"
#include "gamelib/ImageManager.h"
#include "lang/DString.h"
#include "microedition/lcdui/DGraphics.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/play/ViewScene.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/ItemCodes.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/LevelView.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"

namespace nvx {

using qel::lcdui::DGraphicsPtr;

namespace {

// These are zone ids for KeyInput::setHotZone, and text ids for LanguageTexts.
constexpr int32_t portraitZone = 2;
constexpr int32_t clockZone = 1;
constexpr int32_t barButtonZone = 4;
constexpr int32_t noneSelectedText = 262;
constexpr int32_t continueText = 193;
// Fixed progress total shown while a person takes something.
constexpr int32_t takeTotal = 8;

// The bar is as high as the bar sprite and sits on the bottom screen edge.
int32_t barHeight() { return SpriteRows::spriteHeight(ViewScene::barSprite); }
int32_t barTop() { return GameState::screenHeight - barHeight(); }
// The margin is 2 pixels on screens narrower than 130, otherwise 4.
int32_t barMargin() { return GameState::screenWidth < 130 ? 2 : 4; }

// The gauge starts right of the portrait frame, with a margin on each side. For example, a frame
// 30 wide with margin 4 gives x 38.
int32_t gaugeX() { return SpriteRows::spriteWidth(ViewScene::portraitFrameSprite) + 2 * barMargin(); }
// Centres the slot sprite vertically in the bar, rounding up. For example, a bar of 20 and a slot
// of 15 give 3 below the bar top.
int32_t gaugeY() { return barTop() + (barHeight() - SpriteRows::spriteHeight(ViewScene::slotSprite) + 1) / 2; }

gamelib::Animation* guiAnimation(int32_t i) {
  // Null when there are no GUI images or the index is past their count, so callers skip that
  // control.
  if (!GameState::guiImages || i >= GameState::guiImages->animationCount()) return nullptr;
  return GameState::guiImages->getAnimation(i).get();
}

// Paints GUI animation i at (x, y) and gives its touch zone the animation's size.
void paintControl(const DGraphicsPtr& g, int32_t i, int32_t zone, int32_t x, int32_t y) {
  const gamelib::Animation* a = guiAnimation(i);
  if (!a) return;
  GameState::guiImages->paintAnimationByIndex(g, i, x, y, 0, 255, false);
  // The tap area takes the size of the drawn animation.
  KeyInput::setHotZone(zone, x, y, a->box().width, a->box().height);
}

}  // namespace

// The frame stands at the left margin on the screen bottom, with the portrait frame p.id centred
// in it. paintBarStatus passes false, so the zone is registered only when the bar is rebuilt.
void ViewScene::paintPortrait(const DGraphicsPtr& g, const Person& p, bool registerZone) {
  const int32_t sh = GameState::screenHeight, m = barMargin();
  const int32_t fw = SpriteRows::spriteWidth(portraitFrameSprite), fh = SpriteRows::spriteHeight(portraitFrameSprite);
  SpriteDrawing::drawSpriteFrame(g, portraitFrameSprite, 0, m, sh - fh);
  if (registerZone) KeyInput::setHotZone(portraitZone, m, sh - fh, fw, fh);
  const int32_t pw = SpriteRows::spriteWidth(portraitSprite), ph = SpriteRows::spriteHeight(portraitSprite);
  SpriteDrawing::drawSpriteFrame(g, portraitSprite, p.id, fw / 2 - pw / 2 + m, fh / 2 - ph / 2 - fh + sh + 1);
}

// Blacks out the part of the gauge above load.
void ViewScene::paintGaugeFill(const DGraphicsPtr& g, const Person& p, int32_t load) {
  // The gauge's inner height is gh - 2, and load fills load * full / capacity of it from the
  // bottom; the rest is blacked out. For example, gh 22, capacity 10 and load 4 give full 20,
  // shown 8, and 12 pixels blacked. A capacity of 0 counts as full, so nothing is blacked.
  const int32_t gw = SpriteRows::spriteWidth(gaugeSprite), gh = SpriteRows::spriteHeight(gaugeSprite);
  const int32_t capacity = GameTables::crewTable[p.id][tables::crewCapacityColumn];
  const int32_t full = gh - 2;
  const int32_t shown = capacity > 0 ? load * full / capacity : full;
  g->setColor(0x000000u);
  // Resets the clip, since paintBarStatus clipped to the bar.
  g->setClip(0, 0, GameState::screenWidth, GameState::screenHeight);
  g->fillRect(gaugeX() + 1, gaugeY() + 1, gw - 2, full - shown);
}

void ViewScene::paintBar(const DGraphicsPtr& g, bool alternate) {
  const int32_t sw = GameState::screenWidth, top = barTop();
  const Person* p = Person::selected();
  // alternate forces the plain tile even when someone is selected.
  const int32_t tile = p && !alternate ? barSpriteSelected : barSprite;
  // A width of at least 1 keeps the tiling loop finite.
  const int32_t tileWidth = std::max<int32_t>(SpriteRows::spriteWidth(tile), 1);
  for (int32_t x = 0; x < sw; x += tileWidth) SpriteDrawing::drawSpriteFrame(g, tile, 0, x, top);
  if (p) {
    paintPortrait(g, *p, true);
    const int32_t gx = gaugeX(), gy = gaugeY(), m = barMargin();
    SpriteDrawing::drawSpriteFrame(g, gaugeSprite, 0, gx, gy);
    // Each slot follows the previous sprite, by its width plus a margin; the first step uses the
    // gauge's width.
    int32_t x = gx, previousWidth = SpriteRows::spriteWidth(gaugeSprite);
    for (int32_t i = 0; i < tables::pocketCount; ++i) {
      x += previousWidth + m;
      previousWidth = SpriteRows::spriteWidth(slotSprite);
      SpriteDrawing::drawSpriteFrame(g, slotSprite, 0, x, gy);
      // A pocket whose code gives no index inside the item table leaves its slot empty.
      const int32_t item = ItemCodes::itemIndex(p->pockets[i]);
      if (item >= 0 && item < GameTables::itemTable->length())
        SpriteDrawing::drawSpriteFrame(g, itemSprite, item, x + 2, gy + 2);
    }
    paintGaugeFill(g, *p, p->load);
  } else {
    // With nobody selected, the bar shows a soft key in zone 4 and a text: the continue text while
    // a run is held, otherwise the none-selected text.
    DialogWindow::paintSoftKeyButton(g, GameState::barButtonX, top + GameState::barButtonY, 1, barButtonZone);
    BitmapText::drawText(g,
                         LanguageTexts::getText(GameState::runWaitsAfterPause() ? continueText : noneSelectedText),
                         GameState::barButtonX + SpriteRows::spriteWidth(moneyIconSprite) + 5,
                         top + (barHeight() >> 1) - (GameState::textLineHeight >> 1));
  }
}

// Each frame restores the bar from trailImage, where paintScene draws it when the scene is
// rebuilt, and then overlays the parts that change.
void ViewScene::paintBarStatus(const DGraphicsPtr& g) {
  const int32_t top = barTop();
  g->setClip(0, top, GameState::screenWidth, barHeight());
  g->drawImage(WorldState::trailImage, 0, 0, 0, 0);
  const Person* p = Person::selected();
  if (!p) return;
  // A working person in a run shows progress on the target. Taking uses takeTotal. Other actions
  // use the chance of the item in the current pocket, taken from the row of the target's kind;
  // planting always uses kind 1's row. & 3 keeps the pocket slot to 0 to 3.
  if (GameState::runMode() && p->target && p->isWorking()) {
    if (p->action == Path::Take) {
      p->target->paintProgress(g, takeTotal, false);
    } else {
      const int32_t kind = p->action == Path::Plant ? 1 : p->target->type;
      const int32_t item = ItemCodes::itemIndex(p->pockets[p->pocketSlot & 3]);
      const auto& work = GameTables::objectChances[kind];
      if (item >= 0 && item < work->length()) p->target->paintProgress(g, work[item], true);
    }
  }
  // Drawn without a zone; paintBar has already registered it.
  paintPortrait(g, *p, false);
  // When the plan would add load, the gauge alternates: in the blink phase it is redrawn filled to
  // planLoad, which paintPlanTrails computes.
  if (GameState::planMode() && GameState::clockPhase >= blinkPhase && p->load < p->planLoad) {
    SpriteDrawing::drawSpriteFrame(g, gaugeSprite, 0, gaugeX(), gaugeY());
    paintGaugeFill(g, *p, p->planLoad);
  }
}

// The clock sits at the right edge, half of it over the bar. In a run the limit is policeStep -
// 30. In planning it is the level row's step limit, and there is no limit without a row. Past the
// limit the face blinks in the alarm colour.
void ViewScene::paintStepClock(const DGraphicsPtr& g) {
  if (!WorldState::selectedPerson) return;
  const int32_t sw = GameState::screenWidth, sh = GameState::screenHeight;
  const int32_t cw = SpriteRows::spriteWidth(clockSprite), ch = SpriteRows::spriteHeight(clockSprite);
  const int32_t left = sw - cw - 2, top = sh - ch / 2 - barHeight();
  SpriteDrawing::drawSpriteFrame(g, clockSprite, 0, left, top);
  bool limited = true;
  int32_t limit = GameState::policeStep - 30;
  if (GameState::planMode()) {
    KeyInput::setHotZone(clockZone, left, top, cw, ch);
    const qel::lang::DshortArray* row = GameTables::currentLevelRow();
    limited = row != nullptr;
    if (limited) limit = row->at(tables::levelStepLimitColumn);
  }
  if (limited && WorldState::stepIndex > limit && GameState::clockPhase >= blinkPhase) {
    // The alarm inset is 4 pixels on screens up to 400 high and 8 above that.
    const int32_t b = sh < 401 ? 4 : 8;
    g->setColor(static_cast<uint32_t>(clockAlarmColour));
    g->fillRect(sw - cw + b - 2, top + b, cw - 2 * b, ch - b);
  }
  const int32_t digitWidth = GameState::textCharWidth;
  // The x works out to left + (cw - 4 * digitWidth) / 2, which centres four characters, as in
  // "2:05", on the clock.
  BitmapText::drawString(g,
                         new qel::lang::DString(stepClockText(WorldState::stepIndex).c_str()),
                         (cw - 4 * digitWidth) / 2 - cw + sw - 2,
                         top + (sh > 400 ? 10 : 5));
}

// The buttons are GUI animations 4 to 7, right-aligned along the top, each with its zone and all
// spaced by the first one's width. A run leaves out the first button and starts one width further
// right. For example, with a screen 240 wide and w 30, planning starts at 120 and a run at 150.
void ViewScene::paintPersonButtons(const DGraphicsPtr& g) {
  const gamelib::Animation* first = guiAnimation(4);
  if (!first) return;
  const int32_t w = first->box().width;
  const bool run = GameState::runMode();
  int32_t x = GameState::screenWidth - 4 * w + (run ? w : 0);
  static constexpr int32_t buttons[4][2] = {{4, 0}, {5, 13}, {6, 3}, {7, 5}};
  for (int32_t i = run ? 1 : 0; i < 4; ++i) {
    paintControl(g, buttons[i][0], buttons[i][1], x, 0);
    x += w;
  }
}

// Arrows appear only on an axis where the map is larger than the view. Left and right arrows are
// centred vertically in the map area, up and down arrows horizontally.
void ViewScene::paintScrollArrows(const DGraphicsPtr& g) {
  const int32_t c = GameState::cellSize, sw = GameState::screenWidth, vh = LevelView::mapAreaHeight;
  if (WorldState::mapWidth * c > sw) {
    const gamelib::Animation* left = guiAnimation(2);
    const gamelib::Animation* right = guiAnimation(3);
    if (left && right) {
      const int32_t y = (vh - left->box().height) / 2;
      paintControl(g, 2, 14, 1, y);
      paintControl(g, 3, 15, sw - right->box().width - 1, y);
    }
  }
  if (WorldState::mapHeight * c > vh) {
    const gamelib::Animation* up = guiAnimation(0);
    const gamelib::Animation* down = guiAnimation(1);
    if (up && down) {
      const int32_t x = (sw - up->box().width) / 2;
      paintControl(g, 0, 16, x, 1);
      paintControl(g, 1, 17, x, vh - down->box().height - 1);
    }
  }
}

}  // namespace nvx
