/*
 * Paints the splash sequence one step at a time, chosen by GameState::splashStep. Steps 2, 3 and 5
 * draw without advancing the step. Step 0, the odd steps 7 to 23 and step 25 advance it
 * themselves, and any other value paints nothing. Step 0 also copies the canvas size into the
 * screen and view sizes that later steps read.
 */
#include "nvx/src/screens/SplashScreen.h"

#include "gamelib/ScreenCanvas.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

using qel::lcdui::DGraphics;
using qel::lcdui::DGraphicsPtr;

namespace {

void paintProgress(const DGraphicsPtr& g) {
  g->setColor(0xFFFFFFu);
  // A tenth of the width at step 7, nine tenths at step 23.
  const int32_t tenths = (GameState::splashStep - 5) / 2;
  // The bar runs along the bottom edge from x 0 and is progressHeight tall.
  SpriteDrawing::drawButtonBox(g,
                               0,
                               GameState::viewHeight - SplashScreen::progressHeight,
                               tenths * GameState::viewWidth / 10,
                               SplashScreen::progressHeight,
                               true,
                               SplashScreen::progressColour);
}

}  // namespace

void SplashScreen::paintSplash(const DGraphicsPtr& g) {
  const int32_t w = GameState::viewWidth, h = GameState::viewHeight;
  switch (GameState::splashStep) {
    case 0:
      g->setColor(0xFFFFFFu);
      // w and h were read before this step sets the view size, so a fixed area is filled instead.
      g->fillRect(0, 0, 500, 500);
      GameState::screenWidth_ = GameState::viewWidth_ = gamelib::ScreenCanvas::screenWidth;
      GameState::screenHeight_ = GameState::viewHeight_ = gamelib::ScreenCanvas::screenHeight;
      GameState::splashStep = 1;
      break;
    case 2:
      // Without a splash image this step draws nothing. Step 3 still paints the grey fallback
      // through drawSplashImage.
      if (!GameState::splashImage) break;
      g->setColor(0x000000u);
      g->fillRect(0, 0, w, h);
      drawSplashImage(g, true);
      break;
    case 3:
      g->setColor(0xFFFFFFu);
      g->fillRect(0, 0, w, h);
      drawSplashImage(g, true);
      break;
    case 5: drawSplashImage(g, false); break;
    case 7:
    case 9:
    case 11:
    case 13:
    case 15:
    case 17:
    case 19:
    case 21:
    case 23:
      paintProgress(g);
      // Each bar step moves on to the next even step, which this switch does not paint.
      ++GameState::splashStep;
      break;
    case 25:
      g->setColor(0x000000u);
      // The clip is reset to the whole view so the black fill covers all of it, before the title
      // and the tiled background are drawn.
      g->setClip(0, 0, w, h);
      g->fillRect(0, 0, w, h);
      SpriteDrawing::drawSpriteFrame(g, SpriteRows::spriteTitle, 0, GameState::layoutX, GameState::layoutY);
      DialogWindow::paintTiledBackground(g);
      // Step 26 matches no case, so further calls paint nothing.
      GameState::splashStep = 26;
      break;
    default: break;
  }
}

void SplashScreen::drawSplashImage(const DGraphicsPtr& g, bool centred) {
  const int32_t w = GameState::viewWidth, h = GameState::viewHeight;
  // With a picture present, the background is not cleared here; steps 2 and 3 fill it before
  // calling.
  if (const qel::lcdui::DImagePtr& picture = GameState::splashImage) {
    if (centred)
      g->drawImage(picture, (w - picture->getWidth()) >> 1, (h - picture->getHeight()) >> 1, 0, 0);
    else
      g->drawImage(picture, (w - picture->getWidth()) >> 1, 0, DGraphics::TOP | DGraphics::LEFT, 0);
    // backImage is anchored by its top-right corner at the view's right edge.
    if (GameState::backImage) g->drawImage(GameState::backImage, w, 0, DGraphics::TOP | DGraphics::RIGHT, 0);
    return;
  }
  // Without a picture, the whole view is filled grey and backImage is centred on it instead.
  g->setColor(192, 192, 192);
  g->fillRect(0, 0, w, h);
  if (GameState::backImage)
    g->drawImage(GameState::backImage, w >> 1, h >> 1, DGraphics::HCENTER | DGraphics::VCENTER, 0);
}

}  // namespace nvx
