/*
 * Gives window tests a shared world: demo data in a game folder, the canvas statics set up, three
 * title pictures loaded, English texts read and a 240 x 320 screen without touch input. Helpers
 * open the options window and turn text into glyph arrays and back.
 */
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "gamelib/GameLib.h"
#include "gamelib/LangInfo.h"
#include "gamelib/ScreenCanvas.h"
#include "lang/DObjectArray.h"
#include "lang/DShort.h"
#include "lang/DString.h"
#include "lang/DbyteArray.h"
#include "lang/DshortArray.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"
#include "tests/projects/gamelib/GameFolder.h"
#include "tests/support/DemoData.h"
#include "tests/support/Writable.h"

namespace nvx {

// The demo data set in a game folder, its English texts read and the
// pictures of the title screens loaded, on a 240 x 320 screen. Windows open
// from the language screen (state 5), whose closed windows no handler acts
// on.
class WindowFixture : public ::testing::Test {
protected:
  void SetUp() override {
    nvtest::openDemoData(folder_);
    MainCanvas::initStatics();
    // Eight slots, of which only 0 to 2 are filled; each load is asserted, so a missing picture
    // stops the test in SetUp.
    GameState::pictures = new qel::lang::DObjectArray(8);
    const char16_t* names[] = {u"abc_en", u"pic1", u"pic2"};
    for (int i = 0; i < 3; ++i) {
      GameState::pictures[i] = gamelib::GameLib::loadImage(names[i]);
      ASSERT_TRUE(GameState::pictures[i]) << i;
    }
    GameState::languageIndex = 0;
    LanguageTexts::loadLanguage();
    nvtest::writable(GameState::screenWidth) = nvtest::writable(GameState::viewWidth) = 240;
    nvtest::writable(GameState::screenHeight) = nvtest::writable(GameState::viewHeight) = 320;
    nvtest::writable(GameState::touchInput) = 0;
    nvtest::writable(GameState::gameState) = GameState::stateLanguage;
    nvtest::writable(GameState::dialogReturnState) = GameState::stateLanguage;
    // No key is left waiting from an earlier test.
    GameState::pendingKey = GameState::noKey;
  }

  void TearDown() override {
    // The dialog is reset first so no window outlives its test; gameState is left at 254 and each
    // SetUp sets it again.
    DialogWindow::resetDialog();
    MainCanvas::releaseStatics();
    gamelib::LangInfo::releaseInstance();
    gamelib::GameLib::setSearchPath(nullptr);
    nvtest::writable(GameState::touchInput) = 0;
    nvtest::writable(GameState::gameState) = 254;
  }

  // Dialog 4 as the options open it: the sound switch and the two volumes.
  static void openOptionsWindow(bool soundOn, int effects, int music) {
    // Slot 0 of values stays empty: item 0 is the sound switch (text 212), whose state comes from
    // the byte array, while items 1 and 2 (-2, -1) take effects and music as a DShort each, e.g.
    // effects 2 gives values[1][0] = 2.
    qel::lang::DObjectArrayPtr values = new qel::lang::DObjectArray(3);
    for (int i = 1; i < 3; ++i) {
      qel::lang::DObjectArrayPtr value = new qel::lang::DObjectArray(1);
      value[0] = new qel::lang::DShort(static_cast<int16_t>(i == 1 ? effects : music));
      values[i] = value;
    }
    DialogWindow::openListDialog(WindowId{4},
                                 DialogWindow::kindOptions,
                                 nullptr,
                                 new qel::lang::DshortArray(3, 0, 212, -2, -1),
                                 nullptr,
                                 values,
                                 new qel::lang::DbyteArray(1, 0, soundOn ? 1 : 0),
                                 208,
                                 1);
  }

  static qel::lang::DshortArrayPtr glyphs(const char16_t* text) {
    return LanguageTexts::stringToGlyphs(qel::lang::DStringPtr(text));
  }
  static std::u16string spelled(const qel::lang::DshortArrayPtr& text) {
    return std::u16string(LanguageTexts::glyphsToString(text)->view());
  }
  static std::u16string resultText() {
    // A missing result reads "(null)", so a test can compare it as a string too.
    return DialogWindow::result ? std::u16string(DialogWindow::result->toString()->view()) : u"(null)";
  }

  GameFolder folder_;
};

}  // namespace nvx
