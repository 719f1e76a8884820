/*
 * RoomObject is an object on the level map: its type row in objectTypeTable, cell, facing, two
 * state bytes, content, amount and two plan stamps. paint draws the running view from the state
 * bytes (open or closed, take steps, bomb countdown and explosion) or the planning view from the
 * type's outline and the stamps due by stepIndex. Offers' alarm plan and the level's briefing hide
 * alarm boxes or draw them as card lockers.
 */
#include "nvx/src/world/RoomObject.h"

#include <algorithm>

#include "lang/DInteger.h"
#include "lang/DString.h"
#include "microedition/lcdui/DGraphics.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/world/Offers.h"
#include "nvx/src/world/WorldRules.h"

namespace nvx {

namespace {

// The level's briefing text that hides the alarm boxes (and draws them as
// locked doors while running), and the one that shows loot uncoloured.
constexpr int32_t hiddenAlarmBriefing = 32;
constexpr int32_t uncolouredLootBriefing = 20;

// -1 when there is no current level row, matching neither briefing.
int32_t briefingOfLevel() {
  const qel::lang::DshortArray* row = GameTables::currentLevelRow();
  return row ? row->at(tables::levelBriefingColumn) : -1;
}

}  // namespace

// state[0] starts at 0 for a planned object and at closed otherwise; state[1] starts at
// initialTakeSteps.
RoomObject::RoomObject(int32_t type, int32_t x, int32_t y, int32_t facing, bool planned, int32_t content,
                       int32_t amount)
    : type(type),
      x(static_cast<int8_t>(x)),
      y(static_cast<int8_t>(y)),
      facing(static_cast<int8_t>(facing)),
      state(new qel::lang::DbyteArray(2, 0, planned ? 0 : closed, initialTakeSteps)),
      content(content),
      amount(static_cast<int8_t>(amount)) {}

// With stampsOnly, only the plan stamps clear; otherwise only the running state goes back, and the
// stamps stay.
void RoomObject::reset(bool stampsOnly) {
  if (stampsOnly) {
    openStamp = 0;
    takeStamp = 0;
  } else {
    state[0] = closed;
    state[1] = initialTakeSteps;
  }
}

int32_t RoomObject::flags() const { return GameTables::objectTypeTable[type][tables::objectFlagsColumn]; }

void RoomObject::paint(const qel::lcdui::DGraphicsPtr& g) {
  const int32_t px = WorldState::mapOriginX + x * GameState::cellSize;
  const int32_t py = WorldState::mapOriginY + y * GameState::cellSize;
  if (GameState::runMode())
    paintRunning(g, px, py);
  else
    paintPlanning(g, px, py);
}

// Card lockers whose first state is 0 or less and bombs whose first state is above 0 are not
// drawn. The frame is the type row's entry at facing, plus one when the tested state is below 1;
// bombs test state[1] and others test state[0].
void RoomObject::paintRunning(const qel::lcdui::DGraphicsPtr& g, int32_t px, int32_t py) {
  int32_t kind = type;
  if (kind == tables::alarmBoxKind) {
    if (Offers::alarmPlanOffered()) return;
    if (briefingOfLevel() == hiddenAlarmBriefing) kind = tables::cardLockerKind;
  }
  if (kind == tables::cardLockerKind && state[0] <= 0) return;
  if (kind == tables::bombKind && state[0] > 0) return;
  const int32_t openTest = kind == tables::bombKind ? state[1] : state[0];
  const int32_t frame = GameTables::objectTypeTable[kind][facing] + (openTest < 1 ? 1 : 0);
  const int32_t kindFlags = GameTables::objectTypeTable[kind][tables::objectFlagsColumn];
  const int32_t cell = GameState::cellSize;
  const int32_t half = cell / 2;
  if (kindFlags & tables::facingHalfFlag) {
    // Only the half on the facing side: cut the opposite half.
    const int32_t cuts[4][4] = {{0, half, 0, 0}, {0, 0, 0, half}, {half, 0, 0, 0}, {0, 0, half, 0}};
    const auto& c = cuts[facing & 3];
    SpriteDrawing::drawSprite(g, WorldRules::objectSprites, frame, px, py, c[0], c[1], c[2], c[3]);
  } else if (kindFlags & tables::shiftedHalfFlag) {
    // Moved half a cell towards the facing side; what leaves the cell is cut.
    const int32_t dx = GameTables::directionSteps[0][facing & 3] * half;
    const int32_t dy = GameTables::directionSteps[1][facing & 3] * half;
    const int32_t cuts[4][4] = {{half, 0, 0, 0}, {0, 0, half, 0}, {0, half, 0, 0}, {0, 0, 0, half}};
    const auto& c = cuts[facing & 3];
    SpriteDrawing::drawSprite(g, WorldRules::objectSprites, frame, px + dx, py + dy, c[0], c[1], c[2], c[3]);
  } else {
    SpriteDrawing::drawSpriteFrame(g, WorldRules::objectSprites, frame, px, py);
  }
  // While a bomb counts down, its state[1] is drawn as a number. At 0 the explosion frame of tick,
  // amount clamped to halfPhase, is drawn, and the screen shake is set from bounceOffsets.
  if (kind == tables::bombKind && state[0] < 1) {
    if (state[1] > 0) {
      BitmapText::drawString(g, qel::lang::DInteger::toString(state[1]), px, py);
    } else if (state[1] == 0) {
      const int32_t tick = std::clamp<int32_t>(amount, 0, GameTables::halfPhase->length() - 1);
      SpriteDrawing::drawSpriteFrame(g, WorldRules::explosionSprites, GameTables::halfPhase[tick], px, py);
      WorldState::shakeOffset_ = GameTables::bounceOffsets[tick];
    }
  }
}

// A card locker is hidden along with the alarm boxes under the hiding briefing. Chairs, stools and
// lamps share one plan sprite, and other types draw their outline shape.
void RoomObject::paintPlanning(const qel::lcdui::DGraphicsPtr& g, int32_t px, int32_t py) {
  const bool alarmsHidden = briefingOfLevel() == hiddenAlarmBriefing;
  if (type == tables::alarmBoxKind && (Offers::alarmPlanOffered() || alarmsHidden)) return;
  if (type == tables::cardLockerKind && alarmsHidden) return;
  if (type == tables::chairKind || type == tables::stoolKind || type == tables::lampKind) {
    SpriteDrawing::drawSpriteFrame(g, WorldRules::planObjectSprites, 0, px, py);
  } else {
    SpriteDrawing::drawShape(
        g, GameTables::objectTypeTable[type][tables::objectShapeColumn], facing, px, py, outlineColour());
  }
  // A stamp shows only once stepIndex reaches it, so moving back through the plan hides later
  // stamps.
  if (openStamp > 0 && openStamp <= WorldState::stepIndex)
    SpriteDrawing::drawSpriteFrame(g, WorldRules::planStampSprites, 18, px, py);
  if (takeStamp > 0 && takeStamp <= WorldState::stepIndex)
    SpriteDrawing::drawSpriteFrame(g, WorldRules::planStampSprites, 19, px, py);
}

// Alarm boxes take one of three colours by amount. Loot is coloured only when its amount is above
// 0, its kind may be planned, and the briefing does not ask for uncoloured loot.
int32_t RoomObject::outlineColour() const {
  if (type == tables::alarmBoxKind) return amount == 0 ? 0xff0000 : amount == 1 ? 0x04cf04 : 0x0000ff;
  if (type == tables::wardrobeKind) return 0;
  if (flags() & tables::inertFlag) return 0x595959;
  if (!Offers::lootPlannable(content) || briefingOfLevel() == uncolouredLootBriefing) return 0;
  return amount > 0 ? 0xb80066 : 0;
}

// No bar for a total of 0 or less, which also avoids dividing by zero. Example: screen width 240
// gives w 30 and h 8; 5 of 10 done fills 5*27/10 = 13 px, never more than w - 3.
void RoomObject::paintProgress(const qel::lcdui::DGraphicsPtr& g, int32_t total, bool useFirst) {
  if (total <= 0) return;
  const int32_t w = GameState::screenWidth >> 3;
  const int32_t h = w / 5 + 2;
  g->setClip(1, 1, w, h);
  g->setColor(0xffffffu);
  g->fillRect(1, 1, w, h);
  const int32_t done = state[useFirst ? 0 : 1];
  g->setColor(useFirst ? 0x990000u : 0x006600u);
  g->fillRect(2, 2, std::min(w - 3, done * (w - 3) / total), h - 3);
}

}  // namespace nvx
