/*
 * Runs the map screen between levels: entering it, moving the hand cursor between places or shop
 * cells, gliding it a step per tick, and painting through a back buffer. Moves only set
 * cursorTargetX/Y, from mapPlaces or shopCellX/Y. glideCursor then walks cursorX/Y toward that
 * target and, on arrival, fires a tapped spot's select. Painting composes into backGraphics only
 * what mapFullRepaint, shopRepaint and personRepaint ask for, copies backImage to the screen and
 * draws the cursor over it. openShop snapshots the chosen person's pockets into carrySlots, and
 * leaveShop compares the pockets against that snapshot.
 */
#include "nvx/src/screens/MapScreen.h"

#include "gamelib/GameLib.h"
#include "gamelib/ScreenCanvas.h"
#include "microedition/lcdui/DGraphics.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/screens/Overlays.h"
#include "nvx/src/screens/SplashScreen.h"
#include "nvx/src/screens/Ticker.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/ItemCodes.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/Crew.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/ShopRules.h"

namespace nvx {

using qel::lcdui::DGraphicsPtr;

namespace {

// The picture set of the screens other than level play.
constexpr int32_t mapPictures = 2;
// More hops than places means the links lead in a circle.
constexpr int32_t maxSkips = 9;
// The item line's buttons. Its ends show the soft-key pictures of accept and
// back, and both leave the shop: the first is the left soft key's zone, the
// second the first application key's. The hand between them is '5', which
// buys or gives back.
constexpr int32_t acceptPicture = 0;
constexpr int32_t backPicture = 1;
constexpr int32_t doneZone = DialogWindow::leftSoftKeyZone;
constexpr int32_t closeZone = 0;
constexpr int32_t selectZone = 3;
constexpr int32_t shopBorder = 2;

// For the map menu and break-in places, these coordinates are the ones composeMap last wrote.
void targetPlace() {
  const qel::lang::DintArray& place = *GameTables::mapPlaces->at(GameState::mapPlace);
  GameState::cursorTargetX = place.at(GameState::placeXColumn);
  GameState::cursorTargetY = place.at(GameState::placeYColumn);
}

// One axis of the glide: half the way (rounded toward minus infinity), the
// last pixel at once.
int32_t glideStep(int32_t at, int32_t target) {
  // Distance 1 is taken whole because 1 >> 1 is 0 and the cursor would stall one pixel short;
  // going down, -1 >> 1 stays -1, so that side arrives by itself. From 10 to 20 the steps are 15,
  // 17, 18, 19, 20; from 20 to 10 they are 15, 12, 11, 10.
  const int32_t distance = target - at;
  return distance == 1 ? target : at + (distance >> 1);
}

}  // namespace

Person* MapScreen::chosen() { return static_cast<Person*>(WorldState::chosenPerson.get()); }

bool MapScreen::placeOpen(int32_t place) {
  // The leader's place 2 lies below placeFirstPerson and is always open. Crew::offered takes the
  // person index, so place 3 asks about person 1.
  return place < placeFirstPerson || place > placeLastPerson || Crew::offered(place - placeLeader);
}

int32_t MapScreen::shopCellX(int32_t column) {
  const int32_t w = SpriteRows::spriteWidth(SpriteRows::spriteShopItem);
  // This gives the cell's centre: with a 20-pixel item, gap 5 and shopGridX 10, column 2 lies at
  // 25 * 2 + 10 + 10 = 70.
  return (w + shopGapX) * column + w / 2 + shopGridX;
}

int32_t MapScreen::shopCellY(int32_t row) {
  const int32_t h = SpriteRows::spriteHeight(SpriteRows::spriteShopItem);
  return (h + shopGapY) * row + h / 2 + shopGridY;
}

void MapScreen::enterMapScreen() {
  SplashScreen::swapPictures(mapPictures);
  GameState::enter(GameState::stateMapScreen);
  GameState::mapFullRepaint_ = 1;
  const bool menuPlays = GameState::sounds && GameState::sounds->isPlaying(mapMusic);
  // The map music restarts only when it is not already playing and no briefing or hint message is
  // pending; otherwise the current sound is left alone.
  if (!menuPlays && GameState::mapMessage != briefingMessage && GameState::mapMessage != hintMessage &&
      GameState::sounds) {
    GameState::sounds->stop(-1, false);
    GameState::sounds->play(mapMusic, true, 0);
  }
  // The previous screen's hot zones and held keys are dropped, and pendingKey becomes noKey, so a
  // key meant for that screen is not handled here.
  KeyInput::clearHotZones();
  gamelib::ScreenCanvas::resetKeys();
  GameState::pendingKey = GameState::noKey;
}

void MapScreen::openAtJobMenu() {
  GameState::mapPlace = placeJobMenu;
  targetPlace();
  // With chosenPerson released, chosen() returns null, so openShop and buying do nothing until a
  // person place is selected.
  WorldState::chosenPerson.release();
  mapSpotPending = 0;
  GameState::shopColumn = 0;
  GameState::shopRow = 0;
  GameState::tickerRunning_ = 0;
  Ticker::showPlaceHint();
  // A place's hint waits for the cursor to move to it.
  GameState::hintPending = 0;
}

void MapScreen::moveCursor(int32_t direction) {
  if (GameState::shopMode) {
    const int32_t rows = GameState::itemPairCount;
    switch (direction) {
      // Both shop axes wrap: left from column 0 goes to column 5, and down from the last of
      // itemPairCount rows goes to row 0. Any other direction returns without a refresh.
      case 0: GameState::shopColumn = GameState::shopColumn == 0 ? shopColumns - 1 : GameState::shopColumn - 1; break;
      case 1: GameState::shopColumn = GameState::shopColumn == shopColumns - 1 ? 0 : GameState::shopColumn + 1; break;
      case 2: GameState::shopRow = GameState::shopRow == 0 ? rows - 1 : GameState::shopRow - 1; break;
      case 3: GameState::shopRow = GameState::shopRow == rows - 1 ? 0 : GameState::shopRow + 1; break;
      default: return;
    }
    moveGridSelection(-1);
    return;
  }
  // mapRoutes gives each place's neighbour per direction. A closed person place is hopped over:
  // mapLinks, indexed from placeFirstPerson, names the place from which the route goes on in the
  // same direction. After maxSkips hops the cursor stays where it was.
  int32_t place = GameTables::mapRoutes->at(GameState::mapPlace)->at(direction);
  for (int32_t hops = 0; !placeOpen(place); ++hops) {
    if (hops == maxSkips) return;
    const int32_t from = GameTables::mapLinks->at(place - placeFirstPerson)->at(direction);
    place = GameTables::mapRoutes->at(from)->at(direction);
  }
  GameState::mapPlace = static_cast<int8_t>(place);
  targetPlace();
  // Landing on places 2 to 6 chooses that person; any other place keeps the previous choice.
  if (place >= placeLeader && place <= placeLastPerson)
    WorldState::chosenPerson = GameTables::persons->at(place - placeLeader);
  GameState::tickerRunning_ = 0;
  Ticker::clearTicker();
  Ticker::showPlaceHint();
}

void MapScreen::moveGridSelection(int32_t direction) {
  // A real direction goes through moveCursor, which in shop mode calls back here with -1.
  if (direction >= 0) {
    moveCursor(direction);
    return;
  }
  GameState::cursorTargetX = shopCellX(GameState::shopColumn);
  GameState::cursorTargetY = shopCellY(GameState::shopRow);
  Ticker::showItemLine();
}

void MapScreen::openShop() {
  Person* person = chosen();
  if (!person) return;
  // carrySlots keeps the pockets as they were when the shop opened, for leaveShop to compare
  // against.
  for (int32_t i = 0; i < GameTables::carrySlots->length(); ++i) GameTables::carrySlots->at(i) = person->pockets->at(i);
  GameState::shopMode_ = 1;
  MapScreen::shopRepaint_ = 1;
  GameState::mapFullRepaint_ = 1;
}

void MapScreen::openShopForNewHire() {
  // This grid origin is provisional; paintShop replaces shopGridX/Y with the panel's own layout
  // when it draws.
  shopGridX = GameState::cellSize / 2 + 12;
  shopGridY = GameState::cellSize / 2 + 32;
  openShop();
}

void MapScreen::leaveShop() {
  Ticker::clearTicker();
  GameState::shopMode_ = 0;
  GameState::mapFullRepaint_ = 1;
  targetPlace();
  Ticker::placeAtCursor();
  if (Person* person = chosen()) {
    bool changed = false;
    for (int32_t i = 0; i < GameTables::carrySlots->length(); ++i) {
      const int8_t had = GameTables::carrySlots->at(i);
      // A slot counts as changed only when it held an item on opening and now holds something
      // else. Snapshot {A, empty} against pockets {A, B} is unchanged; against {empty, B} it is
      // changed, and undoAll runs.
      changed = changed || (had != ItemCodes::emptyPocket && had != person->pockets->at(i));
    }
    if (changed) person->undoAll();
  }
  KeyInput::clearHotZones();
  gamelib::ScreenCanvas::resetKeys();
}

void MapScreen::tickMapScreen() {
  // A message waits for a requested entry into the map screen, which would
  // close its window (the game's and the training's end follow the menu's
  // next job while the map screen is still showing).
  if (GameState::mapMessage != noMessage && GameState::pendingTransition == Transition::none) {
    showResultEvent();
    return;
  }
  // mapCycleCount counts only the ticks at clock phase 0.
  if (GameState::clockPhase == 0) ++mapCycleCount_;
  glideCursor();
}

void MapScreen::glideCursor() {
  if (cursorX == GameState::cursorTargetX && cursorY == GameState::cursorTargetY) return;
  cursorX_ = glideStep(cursorX, GameState::cursorTargetX);
  cursorY_ = glideStep(cursorY, GameState::cursorTargetY);
  // Arrival is handled only on the step that lands both axes; later calls return at the first
  // test.
  if (cursorX != GameState::cursorTargetX || cursorY != GameState::cursorTargetY) return;
  if (!GameState::shopMode) {
    mapCursorSettled_ = 1;
    // A tapped spot is selected as if select were pressed. updateMapScreen clears pendingKey, and
    // selectPlace now finds the cursor on the place.
    if (mapSpotPending) {
      GameState::pendingKey = KeyInput::selectKey;
      updateMapScreen();
      mapSpotPending = 0;
    }
  }
  // mapCursorArrived is raised in shop mode too, while mapCursorSettled and the tapped spot belong
  // to the map only.
  mapCursorArrived_ = 1;
}

void MapScreen::paintMapScreen(const DGraphicsPtr& g) {
  GameState::mapPainting = 1;
  const DGraphicsPtr& back = GameState::backGraphics;
  // When the title is drawn offset (layoutX at least 1, or layoutY below the top bar), a full
  // repaint first fills the whole back buffer black.
  if (GameState::mapFullRepaint && back &&
      (GameState::layoutX >= 1 || GameState::layoutY > SpriteRows::spriteHeight(SpriteRows::spriteTopBar))) {
    back->setClip(0, 0, GameState::screenWidth, GameState::screenHeight);
    back->setColor(0u);
    back->fillRect(0, 0, GameState::screenWidth, GameState::screenHeight);
  }
  paintMap(g);
  // The place's tag and bubble; the shop's line has its own window and the
  // hand marks its cell.
  if (!GameState::shopMode) {
    SpriteDrawing::drawSpriteFrame(g, SpriteRows::spritePlaceTag, 0, GameState::tickerPlaceX, GameState::tickerPlaceY);
    // The tag beside the place tag blinks while a hint is pending: it shows only when pulsePhase
    // is 13 or more.
    if (GameState::hintPending && GameState::pulsePhase >= 13)
      SpriteDrawing::drawSpriteFrame(g,
                                     SpriteRows::spriteTag,
                                     0,
                                     GameState::tickerPlaceX + SpriteRows::spriteWidth(SpriteRows::spritePlaceTag),
                                     GameState::tickerPlaceY);
    Overlays::paintSpeechBubble(g, GameState::tickerPlaceX, GameState::tickerPlaceY, true);
  }
  // The cursor is drawn last, directly on g, so it lies above the map, the tag and the bubble.
  paintCursor(g, cursorX, cursorY, 0);
  GameState::mapPainting = 0;
}

void MapScreen::paintMap(const DGraphicsPtr& g) {
  const DGraphicsPtr& back = GameState::backGraphics;
  if (back) {
    // Composing the map paints over the shop panel, so an open shop is flagged for redrawing in
    // the same call.
    if (GameState::mapFullRepaint) {
      composeMap(back);
      GameState::mapFullRepaint_ = 0;
      if (GameState::shopMode) shopRepaint_ = 1;
    }
    if (shopRepaint) {
      paintShop(back);
      shopRepaint_ = 0;
    }
    // The open shop stands over the map persons; leaving it composes the map again.
    if (personRepaint && !GameState::shopMode && GameState::mapPlace >= placeLeader &&
        GameState::mapPlace <= placeLastPerson) {
      paintChosenPerson(back);
      personRepaint_ = 0;
    }
  }
  // The back buffer is copied to the screen on every paint. Without backGraphics nothing is
  // composed, and only the existing backImage is shown.
  g->setClip(0, 0, GameState::screenWidth, GameState::screenHeight);
  if (GameState::backImage) g->drawImage(GameState::backImage, 0, 0, 0, 0);
}

void MapScreen::composeMap(const DGraphicsPtr& g) {
  SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteTitle, 0, GameState::layoutX, GameState::layoutY);
  // Persons 1 to 4 stand at their mapPoints only while their places, 3 to 6, are open.
  for (int32_t id = 1; id <= 4; ++id) {
    if (!placeOpen(id + placeLeader)) continue;
    const qel::lang::DshortArray& point = *GameTables::mapPoints->at(id);
    SpriteDrawing::drawSpriteFrame(g, SpriteRows::spritePersonFirst + id - 1, 0, point.at(0), point.at(1));
  }
  const int32_t tagWidth = SpriteRows::spriteWidth(SpriteRows::spriteTag);
  // Each hired person with id 1 to 4 gets a tag centred on their place's x.
  for (int32_t i = 0; i < GameTables::activePersons->size(); ++i) {
    const auto* person = static_cast<Person*>(GameTables::activePersons->elementAt(i));
    if (person->id < 1 || person->id > 4) continue;
    const qel::lang::DintArray& place = *GameTables::mapPlaces->at(person->id + placeLeader);
    SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteTag, 0, place.at(0) - tagWidth / 2, place.at(1));
  }
  const int32_t leftWidth = SpriteRows::spriteWidth(SpriteRows::spriteTopLeft);
  const int32_t rightWidth = SpriteRows::spriteWidth(SpriteRows::spriteTopRight);
  SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteTopLeft, 0, 0, 0);
  Overlays::paintTopBarTiles(g, leftWidth, GameState::viewWidth - rightWidth);
  SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteTopRight, 0, GameState::viewWidth - rightWidth, 0);
  // The map menu and break-in places take their coordinates from the centres of the top bar's
  // corner pictures, written into mapPlaces here. With viewWidth 240 and a 40-wide right corner,
  // break-in lies at x 220.
  qel::lang::DintArray& menuPlace = *GameTables::mapPlaces->at(placeMapMenu);
  menuPlace.at(0) = leftWidth / 2;
  menuPlace.at(1) = SpriteRows::spriteHeight(SpriteRows::spriteTopLeft) / 2;
  qel::lang::DintArray& breakInPlace = *GameTables::mapPlaces->at(placeBreakIn);
  breakInPlace.at(0) = GameState::viewWidth - rightWidth / 2;
  breakInPlace.at(1) = SpriteRows::spriteHeight(SpriteRows::spriteTopRight) / 2;
  Overlays::paintMoneyBar(g);
  Overlays::paintRetries(g);
}

void MapScreen::layOutShop() {
  const int32_t vw = GameState::viewWidth;
  const int32_t vh = GameState::viewHeight;
  // The gaps grow with the view: a width under 180 gives 2, up to 320 gives 5, and wider gives 10.
  // The height's steps fall at 221 and 320.
  shopGapX_ = vw < 180 ? 2 : vw <= 320 ? 5 : 10;
  shopGapY_ = vh < 221 ? 2 : vh <= 320 ? 5 : 10;
}

void MapScreen::paintShop(const DGraphicsPtr& g) {
  const int32_t w = SpriteRows::spriteWidth(SpriteRows::spriteShopItem);
  const int32_t h = SpriteRows::spriteHeight(SpriteRows::spriteShopItem);
  const int32_t l = GameState::textLineHeight;
  layOutShop();
  const int32_t items = GameTables::itemTable->length();
  // Take 20-pixel items, gap 5, 12 items and a 10-pixel text line. The width is then 5 + 150 + 8 =
  // 163, and the height is 240 / 6 + 15 + 12 + 8 = 75.
  const int32_t panelWidth = shopGapX + (w + shopGapX) * shopColumns + 8;
  int32_t panelHeight = (h * items) / shopColumns + 3 * shopGapY + (l + 2) + 8;
  const bool lineRoom = GameState::viewHeight - SpriteRows::spriteHeight(SpriteRows::spriteBottomBar) -
                            SpriteRows::spriteHeight(SpriteRows::spriteTopBar) >
                        panelHeight;
  // The item line is added only if the panel still fits between the top and bottom bars; otherwise
  // no line and no select zone are painted.
  if (lineRoom) panelHeight += SpriteRows::spriteHeight(SpriteRows::spriteItemLine) + shopGapY;
  const int32_t panelX = GameState::viewWidth / 2 - panelWidth / 2;
  const int32_t panelY = (SpriteRows::spriteHeight(SpriteRows::spriteTopBar) -
                          SpriteRows::spriteHeight(SpriteRows::spriteShopBase) + GameState::viewHeight) /
                             2 -
                         panelHeight / 2;
  // The grid starts inside the frame, a gap and 4 pixels in, below the title row of l + 2.
  shopGridX = panelX + shopGapX + 4;
  shopGridY = panelY + shopGapY + (l + 2) + 4;
  GameState::shopLineX_ = panelX + 5;
  GameState::shopLineY_ = panelY + 4;
  GameState::shopLineWidth_ = panelWidth - 8;
  DialogWindow::paintWindowFrame(g, panelX, panelY, panelWidth, panelHeight, shopBorder, l + 2, false);

  // Cells are reset to emptyPocket, and then item i fills column i % 6, row i / 6; item 7 is
  // column 1, row 1. An item past its column's length is drawn but not recorded.
  qel::lang::DbyteArray2d& grid = *GameTables::shopGrid;
  for (int32_t c = 0; c < grid.length(); ++c)
    for (int32_t r = 0; r < grid.at(c)->length(); ++r) grid.at(c)->at(r) = ItemCodes::emptyPocket;
  const Person* person = chosen();
  for (int32_t i = 0; i < items; ++i) {
    const int32_t c = i % shopColumns;
    const int32_t r = i / shopColumns;
    const int8_t letter = static_cast<int8_t>(ItemCodes::itemCode(i));
    if (r < grid.at(c)->length()) grid.at(c)->at(r) = letter;
    const int32_t x = shopGridX + (w + shopGapX) * c;
    const int32_t y = shopGridY + (h + shopGapY) * r;
    SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteShopItem, 0, x, y);
    const qel::lang::DshortArray& item = *GameTables::itemTable->at(i);
    SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteItemIcons, item.at(tables::itemClassColumn), x + 2, y + 2);
    // A carried item gets the tag; otherwise, an item refused to anyone gets the unavailable mark.
    // With no chosen person, nothing counts as carried.
    bool carried = false;
    for (int32_t s = 0; person && s < person->pockets->length(); ++s)
      carried = carried || person->pockets->at(s) == letter;
    if (carried)
      SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteTag, 0, x, y);
    else if (ShopRules::refusalToAnyone(i) != ShopRules::Refusal::none)
      SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteUnavailable, 0, x + 2, y + 2);
  }
  // The line sits below itemPairCount rows, the same count the cursor wraps in.
  if (lineRoom) paintItemLine(g, panelX, shopGridY + (h + shopGapY) * GameState::itemPairCount, panelWidth);
  Overlays::paintMoneyBar(g);
  // This retargets the cursor with the grid origin just computed.
  moveGridSelection(-1);
}

void MapScreen::paintItemLine(const DGraphicsPtr& g, int32_t panelX, int32_t y, int32_t panelWidth) {
  const int32_t lineWidth = SpriteRows::spriteWidth(SpriteRows::spriteItemLine);
  const int32_t lineHeight = SpriteRows::spriteHeight(SpriteRows::spriteItemLine);
  DialogWindow::paintSoftKeyButton(g, panelX + 4, y, acceptPicture, doneZone);
  DialogWindow::paintSoftKeyButton(g, panelX + panelWidth - 4 - lineWidth, y, backPicture, closeZone);
  const int32_t x = panelX + panelWidth / 2 - lineWidth / 2;
  SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteItemLine, 0, x, y);
  // The whole item line picture becomes select zone 3, and the hand is centred on it when its
  // picture exists.
  KeyInput::setHotZone(selectZone, x, y, lineWidth, lineHeight);
  if (hand())
    g->drawImage(handImage,
                 x + lineWidth / 2 - handImage->getWidth() / 2,
                 y + lineHeight / 2 - handImage->getHeight() / 2,
                 0,
                 0);
}

void MapScreen::paintChosenPerson(const DGraphicsPtr& g) {
  const Person* person = chosen();
  if (!person || person->id < 1 || person->id > 4 || !placeOpen(person->id + placeLeader)) return;
  const qel::lang::DshortArray& point = *GameTables::mapPoints->at(person->id);
  SpriteDrawing::drawSpriteFrame(g, SpriteRows::spritePersonFirst + person->id - 1, 0, point.at(0), point.at(1));
}

void MapScreen::paintCursor(const DGraphicsPtr& g, int32_t x, int32_t y, int32_t) {
  if (!hand()) return;
  g->setClip(0, 0, GameState::screenWidth, GameState::screenHeight);
  // The hand is centred on x with its top edge at y; nothing is drawn when the picture is missing.
  g->drawImage(handImage, x - handImage->getWidth() / 2, y, 0, 0);
}

const qel::lcdui::DImagePtr& MapScreen::hand() {
  // handLookedUp is set even when the image is missing, so from then on the null result is
  // returned without a new load.
  if (!handLookedUp) {
    handImage_ = gamelib::GameLib::loadOptionalImage(u"hand");
    handLookedUp_ = 1;
  }
  return handImage;
}

}  // namespace nvx
