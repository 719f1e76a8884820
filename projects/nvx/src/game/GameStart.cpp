/*
 * Starts the game on a canvas: records whether the device has a touchscreen, enters the language
 * state and either lays out the language choice or applies the only language, loads the GUI images
 * and the other pictures, and records the clock start.
 */
#include "gamelib/GameLib.h"
#include "gamelib/ImageManager.h"
#include "gamelib/LangInfo.h"
#include "lang/DString.h"
#include "lang/DSystem.h"
#include "nvx/src/game/MainCanvas.h"

namespace nvx {

using gamelib::GameLib;

void MainCanvas::init(const MainCanvasPtr& canvas) {
  instance = canvas;
  touchInput_ = qel::lang::DSystem::getIntProperty(u"input.touchscreen") != 0 ? 1 : 0;
  introShown = 0;
  enter(stateLanguage);
  languageIndex = gamelib::LangInfo::currentLanguage();
  if (gamelib::LangInfo::languageCount() >= 2) {
    layoutLanguageScreen();
  } else {
    takeUpCurrentLanguage();
  }
  guiImages = new gamelib::ImageManager();
  guiImages->load(u"img/gui");
  // The buttons and arrows are drawn from its picture.
  if (!guiImages->image()) GameLib::endOnDamagedArchive(GameLib::noPicture(u"img/gui"));
  // touchInput reads the touchInput_ set above, so the arrow pictures load only on touchscreen
  // devices.
  if (touchInput) {
    arrowUp = GameLib::loadOptionalImage(u"arrow_up");
    arrowDown = GameLib::loadOptionalImage(u"arrow_down");
    arrowLeft = GameLib::loadOptionalImage(u"arrow_left");
    arrowRight = GameLib::loadOptionalImage(u"arrow_right");
  }
  // A partner's rating picture, which the game's data need not carry.
  rateImage = GameLib::loadImage(u"rate");
  infoImage = GameLib::loadOptionalImage(u"info");
  clockStart_ = qel::lang::DSystem::currentTimeMillis(0);
}

}  // namespace nvx
