/*
 * Drives the game by gameState. paint draws the current screen, then the message ticker and the
 * wait box. update stores the key as pendingKey and runs that state's handler. The splash sequence
 * is a step counter that advanceSplash moves through picture loading, the map layout, the back
 * buffer, the texts and the startup load, until titleMenusStep hands over to afterSplash. Screen
 * changes are deferred: paintWaitBox shows a requested transition as a wait box and arms it, and
 * runPendingTransition runs it on a later call, so slow work starts only once the box is on
 * screen.
 */
#include "nvx/src/game/StateMachine.h"

#include "gamelib/GameLib.h"
#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/game/DialogResults.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/pictures/Pictures.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/play/EnteringPlay.h"
#include "nvx/src/play/Keys.h"
#include "nvx/src/play/ViewScene.h"
#include "nvx/src/screens/BestResults.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/screens/LanguageScreen.h"
#include "nvx/src/screens/MapScreen.h"
#include "nvx/src/screens/Overlays.h"
#include "nvx/src/screens/SplashScreen.h"
#include "nvx/src/screens/Ticker.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/LevelView.h"
#include "nvx/src/world/WorldRules.h"

namespace nvx {

using qel::lcdui::DGraphicsPtr;
using qel::lcdui::DImagePtr;

namespace {

// A splash picture that cannot be read leaves the field as it was.
void loadSplashPicture(DImagePtr& field, const char16_t* name, DImagePtr (*load)(const qel::lang::DStringPtr&)) {
  try {
    // A null result leaves the field unchanged, just as a failed read does.
    if (DImagePtr picture = load(qel::lang::DStringPtr(name))) field = picture;
  } catch (qel::lang::DExceptionBase& e) {
    // Only IO exceptions are swallowed. Exceptions with any other code propagate.
    e.rethrowUnless(qel::lang::ExceptionCode::IO);
  }
}

void requireInstance() {
  // Guards the steps that pass MainCanvas::instance on, turning a missing canvas into a
  // NullPointer exception.
  if (!MainCanvas::instance) qel::lang::throwException(qel::lang::ExceptionCode::NullPointer);
}

}  // namespace

void StateMachine::paint(const DGraphicsPtr& g) {
  // While pictures load, nothing is drawn, not even the ticker or the wait box.
  if (!g || GameState::gameState == GameState::stateShutDown || GameState::loadingPictures) return;
  switch (GameState::gameState) {
    case GameState::stateSplash: SplashScreen::paintSplash(g); break;
    case GameState::stateLevel:
      ViewScene::paintLevel(g);
      Overlays::paintHintBlink(g);
      break;
    case GameState::stateDialog:
      // The title menus stand over the title screen, painted afresh each frame.
      if (GameState::dialogReturnState == GameState::stateSplash && DialogWindow::ready && GameState::backGraphics)
        SplashScreen::paintSplash(GameState::backGraphics);
      DialogWindow::paintDialog(GameState::backGraphics, g);
      break;
    case GameState::stateMapScreen:
      MapScreen::paintMapScreen(g);
      Overlays::paintHintBlink(g);
      break;
    case GameState::stateBestResults: BestResults::paintBestResults(g); break;
    case GameState::stateLanguage: LanguageScreen::paintLanguageScreen(g); break;
    default: break;
  }
  // These two are drawn after the screen of any state, so they sit on top.
  Ticker::paintTicker(g);
  paintWaitBox(g);
}

void StateMachine::update(int32_t key) {
  GameState::pendingKey = key;
  // The splash state is handled before the switch, so its keys never reach a screen handler.
  if (GameState::gameState == GameState::stateSplash) {
    splashKeys();
    return;
  }
  switch (GameState::gameState) {
    case GameState::stateLevel:
      LevelKeys::handleLevelKeys();
      // In plan mode the vehicle advances once per update, after the keys have been taken.
      if (GameState::planMode()) WorldRules::stepVehicle();
      break;
    case GameState::stateDialog:
      DialogWindow::dialogStep();
      // takeAnswer runs after the dialog step, so it sees what the window made of this key.
      DialogResults::takeAnswer();
      break;
    case GameState::stateMapScreen: MapScreen::updateMapScreen(); break;
    case GameState::stateBestResults: BestResults::updateBestResults(); break;
    case GameState::stateLanguage: LanguageScreen::updateLanguageScreen(); break;
    default: break;
  }
}

void StateMachine::splashKeys() {
  GameState::pendingKey = GameState::noKey;
  // A key matters only at step 5, where it moves the sequence to 6 without waiting out the logo.
  // At other steps it is just dropped.
  if (GameState::splashStep == 5) ++GameState::splashStep;
}

void StateMachine::advanceSplash() {
  // Cases that break fall through to the increment at the end. Cases that return set the step
  // themselves (1 jumps to 4, 4 to 5) or leave it. Unlisted steps return unchanged, so something
  // else has to move them on.
  switch (GameState::splashStep) {
    case 1:
      // A partner's picture, which the game's data need not carry.
      loadSplashPicture(GameState::splashImage_, u"prov", &Pictures::imageByName);
      GameState::halfSecondCount = 1;
      GameState::splashStep = 4;
      return;
    case 4:
      GameState::splashImage_.release();
      loadSplashPicture(GameState::splashImage_, u"logo2", &gamelib::GameLib::loadOptionalImage);
      loadSplashPicture(GameState::backImage_, u"title", &gamelib::GameLib::loadOptionalImage);
      GameState::halfSecondCount = 1;
      GameState::splashStep = 5;
      return;
    case 5:
      // The logo stays until halfSecondCount passes 1. With no logo picture, the sequence moves on
      // at once.
      if (GameState::halfSecondCount > 1) {
        GameState::splashImage_.release();
      } else if (GameState::splashImage) {
        return;
      }
      GameState::backImage_.release();
      GameState::halfSecondCount = 1;
      break;
    case 6:
    // (step - 6) / 2 makes step 6 load picture 0 and step 8 load picture 1.
    case 8: Pictures::loadPicture((GameState::splashStep - 6) / 2); break;
    case 10:
      Pictures::loadPicture(2);
      // The layout runs only after picture 2 is loaded, because the title picture's width may
      // replace the title sprite's width.
      layOutScreen();
      break;
    case 12:
    case 14:
    case 16:
    case 24: break;
    case 18:
      // The back buffer is as large as the screen. backGraphics draws into it, and the dialog
      // painting uses it.
      GameState::backImage_ = qel::lcdui::DImage::createImage(GameState::screenWidth, GameState::screenHeight);
      GameState::backGraphics_ = GameState::backImage->getGraphics();
      LevelView::computeVisibleCells();
      break;
    case 20:
      LanguageTexts::loadLanguage();
      // The alphabet picture was read at step 6.
      LanguageScreen::storeChoice();
      break;
    case 22:
      requireInstance();
      SplashScreen::startupLoad(MainCanvas::instance);
      break;
    // Returning skips the increment, so the step rests at titleMenusStep, which is the value
    // readyForNotice tests.
    case titleMenusStep: afterSplash(); return;
    default: return;
  }
  ++GameState::splashStep;
}

void StateMachine::layOutScreen() {
  // Centres the title sprite in the view and shifts every map place and map point by that origin.
  // The shift adds to the stored values, so each call moves them again.
  qel::lang::DshortArray2d& sprites = *GameTables::spriteTable;
  qel::lang::DshortArray& title = *sprites.at(SpriteRows::spriteTitle);
  auto* titlePicture =
      dynamic_cast<qel::lcdui::DImage*>(GameState::pictures ? GameState::pictures->at(2).get() : nullptr);
  // The picture's own width replaces the table width only on views wider than 176.
  if (titlePicture && GameState::viewWidth > 176)
    title.at(tables::spriteWidthColumn) = static_cast<int16_t>(titlePicture->getWidth());
  const int32_t topBarHeight = SpriteRows::spriteHeight(SpriteRows::spriteTopBar);
  GameState::layoutBottom_ = GameState::viewHeight - SpriteRows::spriteHeight(SpriteRows::spriteBottomBar);
  GameState::layoutX_ = (GameState::viewWidth - title.at(tables::spriteWidthColumn)) >> 1;
  // Example: a view 220 high is laid out as if it were 208. With a title height of 150 and a top
  // bar of 20, layoutY = ((208-150-20)>>1)+20 = 39.
  const int32_t h = GameState::viewHeight == 220 ? 208 : GameState::viewHeight;
  GameState::layoutY_ = ((h - title.at(tables::spriteHeightColumn) - topBarHeight) >> 1) + topBarHeight;
  // On views under 120 high the map sits 10 lower still.
  if (GameState::viewHeight < 120) GameState::layoutY_ += 10;
  qel::lang::DintArray2d& places = *GameTables::mapPlaces;
  for (int32_t i = 0; i < places.length(); ++i) {
    places.at(i)->at(0) += GameState::layoutX;
    places.at(i)->at(1) += GameState::layoutY;
  }
  qel::lang::DshortArray2d& points = *GameTables::mapPoints;
  for (int32_t i = 0; i < points.length(); ++i) {
    points.at(i)->at(0) = static_cast<int16_t>(points.at(i)->at(0) + GameState::layoutX);
    points.at(i)->at(1) = static_cast<int16_t>(points.at(i)->at(1) + GameState::layoutY);
  }
  // The selection restarts at place 0, with the cursor target on its shifted position.
  GameState::mapPlace = 0;
  GameState::cursorTargetX = places.at(0)->at(GameState::placeXColumn);
  GameState::cursorTargetY = places.at(GameState::mapPlace)->at(GameState::placeYColumn);
}

void StateMachine::afterSplash() {
  GameState::splashImage_.release();
  if (!GameState::introShown) {
    GameDialogs::showStartQuestion();
    // introShown is set once the question is shown, so later calls take the next branches.
    // optionsMissing is likewise cleared after the information text.
    GameState::introShown = 1;
  } else if (!GameState::optionsMissing) {
    GameDialogs::showMainMenu();
  } else {
    BestResults::resetBestResults();
    GameDialogs::showInfoText();
    GameState::optionsMissing = 0;
  }
}

void StateMachine::runPendingTransition() {
  if (!GameState::transitionArmed) return;
  // The flag and the request are cleared before dispatch, so a handler that requests another
  // transition keeps that request for a later frame.
  GameState::transitionArmed_ = 0;
  const Transition transition = GameState::pendingTransition;
  GameState::pendingTransition = Transition::none;
  switch (transition) {
    case Transition::levelSetUp: EnteringPlay::setUpLevel(); break;
    case Transition::planning: EnteringPlay::enterPlanning(); break;
    case Transition::mapScreen:
      requireInstance();
      MapScreen::enterMapScreen();
      break;
    case Transition::bestResults:
      // Entered this way, the best results open with no winner row set.
      GameState::winnerRow = -1;
      BestResults::enterBestResults();
      break;
    default: break;
  }
}

bool StateMachine::readyForNotice() {
  // A requested transition blocks a notice in every state.
  if (GameState::pendingTransition != Transition::none) return false;
  switch (GameState::gameState) {
    case GameState::stateSplash: return GameState::splashStep == titleMenusStep;
    case GameState::stateDialog:
      return GameState::dialogReturnState == GameState::stateSplash && DialogWindow::dialogId == WindowId::mainMenu;
    case GameState::stateLevel: return true;
    case GameState::stateMapScreen: return GameState::mapMessage == MapScreen::noMessage;
    default: return false;
  }
}

void StateMachine::paintWaitBox(const DGraphicsPtr& g) {
  if (GameState::pendingTransition == Transition::none) return;
  qel::lang::DshortArrayPtr text = LanguageTexts::getText(waitText);
  // Example: 10 characters at width 6 give textWidth 60. The box is then 76 wide with 8 pixels of
  // padding on each side, and its left edge is viewWidth/2 - 30 - 8.
  const int32_t textWidth = GameState::textCharWidth * text->length();
  const int32_t left = GameState::viewWidth / 2 - textWidth / 2 - 8;
  const int32_t top = GameState::viewHeight / 2 - GameState::textLineHeight / 2 - 4;
  SpriteDrawing::drawButtonBox(g, left, top, textWidth + 16, GameState::textLineHeight + 8, true, waitBoxColour);
  BitmapText::drawText(g, text, left + 8, top + 4);
  // Arming happens only here, so a transition never runs before a frame has drawn its wait box.
  GameState::transitionArmed_ = 1;
}

}  // namespace nvx
