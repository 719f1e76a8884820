/*
 * Runs the language choice screen. layoutLanguageScreen computes the panel and row geometry into
 * GameState's lang fields from the font height, the first flag, the screen size and the language
 * count; paintLanguageScreen and languageRowAt read those fields, so layout comes first.
 * updateLanguageScreen moves languageIndex with wrap-around and, on select, calls applyLanguage.
 * applyLanguage checks the language's text file and alphabet picture, then loads the texts and
 * enters the splash state. A chosen language is kept in choiceToStore until storeChoice passes it
 * to LangInfo::selectLanguage.
 */
#include "nvx/src/screens/LanguageScreen.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "gamelib/GameLib.h"
#include "gamelib/LangInfo.h"
#include "gamelib/ScreenCanvas.h"
#include "gamelib/StringManager.h"
#include "lang/DString.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"

namespace nvx {

using gamelib::LangInfo;
using gamelib::ScreenCanvas;
using qel::lang::DStringPtr;
using qel::lcdui::DGraphics;
using qel::lcdui::DGraphicsPtr;
using qel::lcdui::DImagePtr;

namespace {

// The alphabet picture of the language id: "abc_" + id.
DStringPtr alphabetPictureOf(const DStringPtr& id) { return DStringPtr(u"abc_") + id; }

// A language without a flag image counts as width 0.
int32_t flagWidth(int32_t i) {
  const DImagePtr flag = LangInfo::languageFlag(i);
  return flag ? flag->getWidth() : 0;
}

}  // namespace

void LanguageScreen::layoutLanguageScreen() {
  const int32_t font = ScreenCanvas::getFontHeight();
  const int32_t n = LangInfo::languageCount();
  const int32_t w = ScreenCanvas::screenWidth, h = ScreenCanvas::screenHeight;
  // Row height is the font height + 6, or the flag height + 6 when the first flag is at least as
  // tall as the font. Only the first flag is consulted. For example, font 14 and flag 16 give 22,
  // and touch input raises that to 22 * 5 / 3 = 36.
  GameState::langRowHeight_ = font + 6;
  const DImagePtr firstFlag = n > 0 ? LangInfo::languageFlag(0) : DImagePtr();
  if (firstFlag && firstFlag->getHeight() >= font) GameState::langRowHeight_ = firstFlag->getHeight() + 6;
  if (GameState::touchInput) GameState::langRowHeight_ = GameState::langRowHeight * 5 / 3;
  GameState::langTitleHeight_ = font + 2;
  // Screens up to 240 pixels get margin 3 and a panel three quarters wide; larger screens get
  // margin 4 and half the width.
  GameState::langMargin_ = h < 241 ? 3 : 4;
  GameState::langPanelWidth_ = w < 241 ? w * 3 / 4 : w / 2;
  // Panel height is the larger of half the screen and the rows + 10, plus the title. For h 320
  // with 4 rows of 36: max(160, 154) + 16 = 176. The panel is then at y 72, and the list starts at
  // 72 + ((176 - 144) + 16) / 2 = 96, centring the rows below the title.
  GameState::langPanelHeight_ = std::max(h / 2, n * GameState::langRowHeight + 10) + GameState::langTitleHeight;
  GameState::langPanelX_ = (w - GameState::langPanelWidth) / 2;
  GameState::langPanelY_ = (h - GameState::langPanelHeight) / 2;
  GameState::langListTop_ =
      GameState::langPanelY +
      ((GameState::langPanelHeight - n * GameState::langRowHeight) + GameState::langTitleHeight) / 2;
  GameState::langRowWidth_ = GameState::langPanelWidth - 4 * GameState::langMargin;
  GameState::langRowX_ = GameState::langPanelX + 2 * GameState::langMargin;
  // The widest name lets every row share one x, so the names line up.
  GameState::langNameWidth_ = 0;
  for (int32_t i = 0; i < n; ++i)
    GameState::langNameWidth_ =
        std::max(GameState::langNameWidth, ScreenCanvas::stringWidth(LangInfo::languageName(i)));
}

void LanguageScreen::paintLanguageScreen(const DGraphicsPtr& g) {
  const int32_t w = ScreenCanvas::screenWidth, h = ScreenCanvas::screenHeight;
  g->setColor(0x000000u);
  g->fillRect(0, 0, w, h);
  DialogWindow::paintWindowFrame(g,
                                 GameState::langPanelX,
                                 GameState::langPanelY,
                                 GameState::langPanelWidth,
                                 GameState::langPanelHeight,
                                 GameState::langMargin,
                                 GameState::langTitleHeight,
                                 false);
  // The same value goes into each colour byte, giving a grey. pulsePhase 0 gives 255 (white), 12
  // gives 0 (black), and 6 gives 127.
  const int32_t grey = std::abs(12 - GameState::pulsePhase) * 510 / 24 * 0x010101;
  SpriteDrawing::drawBevelBox(g,
                              GameState::langRowX,
                              GameState::langListTop + GameState::languageIndex * GameState::langRowHeight,
                              GameState::langRowWidth,
                              GameState::langRowHeight,
                              false,
                              highlightFill,
                              grey,
                              grey);
  // The clip is reset after the frame and the highlight box, before the flags and names.
  g->setClip(0, 0, w, h);
  const int32_t n = LangInfo::languageCount();
  const int32_t w0 = n > 0 ? flagWidth(0) : 0;
  // The gap after the flag is the first flag's width and half again, e.g. 20 gives 30, and it is
  // used for all rows. x centres the widest name plus the gap within the row.
  const int32_t gap = w0 + (w0 >> 1);
  const int32_t x = GameState::langRowX + (((GameState::langRowWidth - GameState::langNameWidth) - gap) >> 1);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t y = GameState::langListTop + i * GameState::langRowHeight + (GameState::langRowHeight >> 1);
    if (const DImagePtr flag = LangInfo::languageFlag(i))
      g->drawImage(flag, x, y, DGraphics::LEFT | DGraphics::VCENTER, 0);
    // The name is drawn one pixel above the row's middle, left-anchored and vertically centred
    // like its flag.
    ScreenCanvas::drawString(g, LangInfo::languageName(i), x + gap, y - 1, DGraphics::LEFT | DGraphics::VCENTER);
  }
}

void LanguageScreen::updateLanguageScreen() {
  const int32_t n = LangInfo::languageCount();
  switch (KeyInput::keyAction(GameState::pendingKey)) {
    case KeyInput::actionUp:
      if (--GameState::languageIndex < 0) GameState::languageIndex = n - 1;
      break;
    case KeyInput::actionDown:
      if (++GameState::languageIndex >= n) GameState::languageIndex = 0;
      break;
    // A select stores the choice later; a start-up apply through takeUpCurrentLanguage does not.
    case KeyInput::actionSelect: applyLanguage(true); break;
    default: break;
  }
}

void LanguageScreen::takeUpCurrentLanguage() { applyLanguage(false); }

// Gives empty when the text file and the alphabet picture both exist; otherwise the problems,
// joined by "; ".
std::u16string LanguageScreen::missingFiles(const DStringPtr& id) {
  std::u16string missing;
  const DStringPtr texts = LanguageTexts::fileOf(id);
  if (!gamelib::GameLib::getResourceAsStream(texts)) missing = u"entry " + std::u16string(texts->view()) + u": missing";
  const DStringPtr alphabet = alphabetPictureOf(id);
  if (!gamelib::GameLib::hasImage(alphabet))
    missing += (missing.empty() ? u"" : u"; ") + gamelib::GameLib::noPicture(alphabet);
  return missing;
}

void LanguageScreen::applyLanguage(bool chosen) {
  // An out-of-range index falls back to the first language before any use.
  if (GameState::languageIndex < 0 || GameState::languageIndex >= LangInfo::languageCount())
    GameState::languageIndex = 0;
  const int32_t index = GameState::languageIndex;
  const DStringPtr id = LangInfo::languageId(index);
  // A missing file ends the game through endOnDamagedArchive before any state has changed.
  if (const std::u16string missing = missingFiles(id); !missing.empty()) {
    gamelib::GameLib::endOnDamagedArchive(missing);
    return;
  }
  choiceToStore = chosen;
  // Picture name 0 becomes this language's alphabet, so the next picture load uses it.
  GameTables::pictureNames[0] = alphabetPictureOf(id);
  GameState::enter(GameState::stateSplash);
  GameState::saveOnExit = 1;
  GameState::texts = new gamelib::StringManager(false);
  const DStringPtr texts = DStringPtr(u"res_") + id + u".dat";
  // A failed text load only reports the missing entry through goOnWithout, and the game carries
  // on.
  if (!GameState::texts->load(texts, gamelib::StringManager::RecordLines, true))
    gamelib::GameLib::goOnWithout(u"entry " + std::u16string(texts->view()) + u": missing");
}

void LanguageScreen::storeChoice() {
  // std::exchange clears the flag on every call, so a choice is stored at most once. An archive
  // failure drops it unstored.
  if (!std::exchange(choiceToStore, false) || gamelib::GameLib::archiveFailure()) return;
  LangInfo::selectLanguage(GameState::languageIndex);
}

int32_t LanguageScreen::languageRowAt(int32_t x, int32_t y) {
  // Points outside the rows' x band, or a zero row height, give -1.
  if (x < GameState::langRowX || x >= GameState::langRowX + GameState::langRowWidth || GameState::langRowHeight <= 0)
    return -1;
  // For example, with the list at 96 and rows of 36, y 150 gives row 1. Rows past the language
  // count give -1.
  const int32_t row = (y - GameState::langListTop) / GameState::langRowHeight;
  return row >= 0 && row < LangInfo::languageCount() ? row : -1;
}

}  // namespace nvx
