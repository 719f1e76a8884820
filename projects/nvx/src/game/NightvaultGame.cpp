/*
 * Adapts the game to the game library's interface. A factory registered with GameLib creates the
 * game, and initStatics builds the shared tables and hands four of them to the library through
 * tables_. The nine layout bytes make a round trip through that same struct: layoutTables copies
 * the current GameState values out, and setDerivedLayout writes the bytes back together with three
 * derived values. The frame step, paint, pause and shutdown calls are forwarded to the game's own
 * statics.
 */
#include "nvx/src/game/NightvaultGame.h"

#include "gamelib/GameLib.h"
#include "nvx/src/game/FrameClock.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/game/StateMachine.h"
#include "nvx/src/play/PausedRun.h"
#include "nvx/src/progression/SavedProgress.h"
#include "nvx/src/screens/SplashScreen.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"

namespace nvx {

namespace {

gamelib::GamePtr makeGame() { return new NightvaultGame(); }

}  // namespace

void NightvaultGame::registerWithGameLib() { gamelib::GameLib::registerGame(&makeGame); }

void NightvaultGame::initStatics() {
  // MainCanvas::initStatics builds the tables that GameTables exposes, so it has to run before
  // they are copied below.
  MainCanvas::initStatics();
  tables_.mapPlaces = GameTables::mapPlaces;
  tables_.mapPoints = GameTables::mapPoints;
  tables_.spriteTable = GameTables::spriteTable;
  tables_.shortRows = GameTables::resShortRows;
}

// The layout bytes in the order of "res.dat".
gamelib::ResTables& NightvaultGame::layoutTables() {
  // Slot i here must be the same value setDerivedLayout reads back as b[i]. The static_assert
  // checks only the count, not the order.
  const int8_t bytes[] = {GameState::barButtonX,
                          GameState::barButtonY,
                          static_cast<int8_t>(GameState::cellSize),
                          GameState::overlayAX,
                          GameState::overlayAY,
                          GameState::overlayBX,
                          GameState::overlayBY,
                          GameState::textCharWidth,
                          GameState::textLineHeight};
  static_assert(sizeof bytes == gamelib::ResTables::LayoutByteCount);
  for (int i = 0; i < gamelib::ResTables::LayoutByteCount; ++i) tables_.layoutBytes[i] = bytes[i];
  return tables_;
}

void NightvaultGame::setDerivedLayout(int32_t cursorOffsetY, int32_t layoutValue2, int32_t layoutValue3) {
  const int8_t* b = tables_.layoutBytes;
  // This reads the bytes in the order layoutTables wrote them, so an unchanged table gives back
  // exactly the values GameState held.
  GameState::barButtonX_ = b[0];
  GameState::barButtonY_ = b[1];
  GameState::cellSize_ = b[2];
  GameState::overlayAX_ = b[3];
  GameState::overlayAY_ = b[4];
  GameState::overlayBX_ = b[5];
  GameState::overlayBY_ = b[6];
  GameState::textCharWidth_ = b[7];
  GameState::textLineHeight_ = b[8];
  GameState::cursorOffsetY_ = cursorOffsetY;
  GameState::layoutValue2_ = layoutValue2;
  GameState::layoutValue3_ = layoutValue3;
}

void NightvaultGame::init() { MainCanvas::init(new MainCanvas()); }

void NightvaultGame::step() { FrameClock::step(); }

void NightvaultGame::paint(qel::lcdui::DGraphicsPtr g) { StateMachine::paint(g); }

void NightvaultGame::onPause() {
  // The sounds first: a run held already keeps those its own pause remembered.
  SplashScreen::onPause();
  PausedRun::hold();
}

bool NightvaultGame::closeKeepsWork() {
  // Because of the &&, SavedProgress is consulted only when saveOnExit is nonzero.
  return GameState::saveOnExit != 0 && SavedProgress::closeKeepsLevelInProgress();
}

void NightvaultGame::keepWork() { SavedProgress::keepLevelInProgress(); }

void NightvaultGame::shutdown() { SplashScreen::shutdown(); }

void NightvaultGame::releaseStatics() {
  GameState::backGraphics_.release();
  MainCanvas::releaseStatics();
  // A fresh ResTables leaves tables_ no longer holding the tables released above.
  tables_ = gamelib::ResTables();
}

}  // namespace nvx
