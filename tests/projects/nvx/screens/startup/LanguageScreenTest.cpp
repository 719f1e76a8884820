/*
 * Drives the language-choice screen through its static entry points, using the splash fixture's
 * demo data with two languages. The tests cover how layoutLanguageScreen sizes the window from the
 * font and the first flag, and how key presses move and choose the row. They check that the choice
 * is written to the user folder's langid file only after storeChoice, how touch points map to
 * rows, and where painting puts flags, names and the highlight. Each test sets GameState fields,
 * calls one screen method and reads GameState back, so it relies on the fixture resetting those
 * statics in SetUp.
 */
#include "gamelib/StringManager.h"
#include "lang/DString.h"
#include "lang/TextCodec.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/pictures/Pictures.h"
#include "nvx/src/screens/LanguageScreen.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "tests/projects/nvx/screens/startup/SplashFixture.h"
#include "tests/support/Writable.h"

namespace nvx {
namespace {

using gamelib::LangInfo;
using gamelib::ScreenCanvas;

class LanguageScreenTest : public SplashFixture {
protected:
  // Hands the screen one key: update reads it from GameState::pendingKey, so the key has to be set
  // before the call.
  static void press(int32_t key) {
    GameState::pendingKey = key;
    LanguageScreen::updateLanguageScreen();
  }

  // Reads the whole langid file as raw bytes; a file that was never written gives an empty string,
  // which the tests take to mean nothing was stored.
  std::string storedLanguageId() const {
    std::ifstream in(folder_->user() / "langid", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Reads the name kept for a picture slot in GameTables::pictureNames; the slot has to hold a
  // DString, as the cast is unchecked.
  static std::string name(int32_t picture) {
    return qel::lang::toMultiByte(static_cast<qel::lang::DString*>(GameTables::pictureNames[picture].get())->view());
  }
};

TEST_F(LanguageScreenTest, WindowIsLaidOutForTheScreenFontAndFlags) {
  ASSERT_EQ(LangInfo::languageCount(), 2);
  const qel::lcdui::DImagePtr flag = LangInfo::languageFlag(0);
  ASSERT_TRUE(flag);
  const int32_t font = ScreenCanvas::getFontHeight();
  // The row is the font height, raised to the first flag's height only when the flag is at least
  // as tall as the font, plus 6 pixels.
  const int32_t row = std::max(font, flag->getHeight() >= font ? flag->getHeight() : 0) + 6;
  // Touch input stretches rows by 5/3 with integer division, so a 20-pixel row becomes 33. Margin
  // and panel width follow the screen width: 4 and 180 at 240, 4 and 240 at 480, 3 and 132 at 176.
  const struct {
    int32_t w, h;
    uint8_t touch;
    int32_t rowHeight, margin, panelWidth;
  } cases[] = {
      {240, 320, 0, row, 4, 180},
      {240, 320, 1, row * 5 / 3, 4, 180},
      {480, 640, 0, row, 4, 240},
      {176, 208, 0, row, 3, 132},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " touch " << int(c.touch));
    ScreenCanvas::screenWidth = c.w;
    ScreenCanvas::screenHeight = c.h;
    nvtest::writable(GameState::touchInput) = c.touch;
    LanguageScreen::layoutLanguageScreen();
    EXPECT_EQ(GameState::langRowHeight, c.rowHeight);
    EXPECT_EQ(GameState::langTitleHeight, font + 2);
    EXPECT_EQ(GameState::langMargin, c.margin);
    EXPECT_EQ(GameState::langPanelWidth, c.panelWidth);
    EXPECT_EQ(GameState::langPanelX, (c.w - c.panelWidth) / 2);
    // The panel takes half the screen height or room for both rows plus 10, whichever is larger,
    // and then a title line of font + 2.
    const int32_t panelHeight = std::max(c.h / 2, 2 * c.rowHeight + 10) + font + 2;
    EXPECT_EQ(GameState::langPanelHeight, panelHeight);
    // The list top is the panel's top plus half of the height the two rows leave over, with half
    // the title height added.
    EXPECT_EQ(GameState::langListTop, (c.h - panelHeight) / 2 + (panelHeight - 2 * c.rowHeight + font + 2) / 2);
    EXPECT_EQ(GameState::langRowX, GameState::langPanelX + 2 * c.margin);
    EXPECT_EQ(GameState::langRowWidth, c.panelWidth - 4 * c.margin);
    // The name column takes the width of "Deutsch", the second language's name.
    EXPECT_EQ(GameState::langNameWidth, ScreenCanvas::stringWidth(u"Deutsch"));
  }
}

// '2' moves up and '8' down, each wrapping: up from row 0 goes to row 1, the last of two, and two
// downs from 0 come back to 0. '4' changes neither the index nor the game state.
TEST_F(LanguageScreenTest, UpAndDownWrapRoundTheList) {
  GameState::languageIndex = 0;
  press('2');  // up
  EXPECT_EQ(GameState::languageIndex, 1);
  press('8');  // down
  EXPECT_EQ(GameState::languageIndex, 0);
  press('8');
  press('8');
  EXPECT_EQ(GameState::languageIndex, 0);
  press('4');  // left: nothing
  EXPECT_EQ(GameState::languageIndex, 0);
  EXPECT_EQ(GameState::gameState, 254);
}

// Choosing twice names the alphabet picture from "abc" each time and loads
// that language's text table; the index is stored once the splash has read
// the language's files (storeChoice), and only for a choice.
TEST_F(LanguageScreenTest, ChoosingALanguageStoresItAndNamesItsFiles) {
  // Choosing moves to the splash and sets saveOnExit. The picture name takes the language suffix
  // at once, but langid stays empty until storeChoice runs.
  nvtest::writable(GameState::gameState) = GameState::stateLanguage;
  GameState::saveOnExit = 0;
  GameState::languageIndex = 1;
  press(KeyInput::selectKey);
  EXPECT_EQ(GameState::gameState, GameState::stateSplash);
  EXPECT_EQ(GameState::saveOnExit, 1);
  EXPECT_EQ(name(0), "abc_de");
  EXPECT_EQ(storedLanguageId(), "") << "not before the splash read the files";
  LanguageScreen::storeChoice();
  // The index is stored as four big-endian bytes, so index 1 is 00 00 00 01.
  EXPECT_EQ(storedLanguageId(), std::string("\0\0\0\1", 4));
  // The text table is reloaded for the chosen language, so the same key reads differently after
  // each choice.
  EXPECT_EQ(qel::lang::toMultiByte(GameState::texts->getString(u"REGMSG_SUPPORT_EMAIL")->view()), "hilfe@nv.invalid");
  // Picture 0 loads under its new name, so the file that name points to is in the data set.
  Pictures::loadPicture(0);
  EXPECT_TRUE(GameState::pictures[0]);

  GameState::languageIndex = 0;
  // '5' chooses just as selectKey does.
  press('5');
  EXPECT_EQ(name(0), "abc_en");
  LanguageScreen::storeChoice();
  EXPECT_EQ(storedLanguageId(), std::string("\0\0\0\0", 4));
  EXPECT_EQ(qel::lang::toMultiByte(GameState::texts->getString(u"REGMSG_SUPPORT_EMAIL")->view()), "help@nv.invalid");
}

TEST_F(LanguageScreenTest, IndexOutsideTheListChoosesTheFirstLanguage) {
  // An index past the two rows is reset to 0 before the choice, so 0 is stored rather than 7.
  GameState::languageIndex = 7;
  press(KeyInput::selectKey);
  EXPECT_EQ(GameState::languageIndex, 0);
  EXPECT_EQ(name(0), "abc_en");
  LanguageScreen::storeChoice();
  EXPECT_EQ(storedLanguageId(), std::string("\0\0\0\0", 4));
}

// A stored index the list does not have starts the screen on the first row.
TEST_F(LanguageScreenTest, StoredIndexOutsideTheListStartsAtTheFirst) {
  // Stores index 7, drops the cached language info so it is read again, then builds a canvas. Its
  // init starts on the language screen, already laid out, with the index clamped to 0.
  std::ofstream(folder_->user() / "langid", std::ios::binary) << std::string("\0\0\0\7", 4);
  LangInfo::releaseInstance();
  MainCanvas::init(new MainCanvas());
  EXPECT_EQ(GameState::gameState, GameState::stateLanguage);
  EXPECT_EQ(GameState::languageIndex, 0);
  EXPECT_GT(GameState::langRowHeight, 0);
  MainCanvas::instance.release();
}

TEST_F(LanguageScreenTest, RowHitKeepsToTheRowsOfTheList) {
  LanguageScreen::layoutLanguageScreen();
  // A row covers [top + i*row, top + (i+1)*row) down and [left, right) across. Anything outside,
  // below the second row or above the first, gives -1.
  const int32_t left = GameState::langRowX, right = left + GameState::langRowWidth;
  const int32_t top = GameState::langListTop, row = GameState::langRowHeight;
  const struct {
    int32_t x, y, expected;
  } cases[] = {
      {left, top, 0},
      {right - 1, top + row - 1, 0},
      {left + 5, top + row, 1},
      {left + 5, top + 2 * row - 1, 1},
      {left + 5, top + 2 * row, -1},
      {left - 1, top, -1},
      {right, top, -1},
      {left + 5, top - row, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageScreen::languageRowAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(LanguageScreenTest, PaintsFlagsNamesAndThePulsingHighlight) {
  LanguageScreen::layoutLanguageScreen();
  GameState::languageIndex = 1;
  const qel::lcdui::DImagePtr picture = screen();
  // At pulse phase 12 the chosen row's edge is black inside a grey (0x848484) fill; at phase 0 the
  // same edge is white, so the highlight follows the phase.
  nvtest::writable(GameState::pulsePhase) = 12;
  LanguageScreen::paintLanguageScreen(picture->getGraphics());
  const int32_t rowTop = GameState::langListTop + GameState::langRowHeight;
  EXPECT_EQ(nvtest::pixel(picture, GameState::langRowX + 1, rowTop + 1), 0x848484u);
  EXPECT_EQ(nvtest::pixel(picture, GameState::langRowX, rowTop + 2), 0x000000u);
  EXPECT_EQ(nvtest::pixel(picture, 0, 0), 0x000000u);

  nvtest::writable(GameState::pulsePhase) = 0;
  LanguageScreen::paintLanguageScreen(picture->getGraphics());
  EXPECT_EQ(nvtest::pixel(picture, GameState::langRowX, rowTop + 2), 0xFFFFFFu);
  nvtest::dumpPng(picture, "language-screen");

  // Both flags stand at one x, left of the names.
  const int32_t w0 = LangInfo::languageFlag(0)->getWidth();
  // Flag and name are centred as one block: the flag, a gap of half its width, then the name
  // column. The first flag's width sets the x for both rows.
  const int32_t x = GameState::langRowX + ((GameState::langRowWidth - GameState::langNameWidth - (w0 + w0 / 2)) >> 1);
  for (int32_t i = 0; i < 2; ++i) {
    // Samples each flag's centre at the middle of its row.
    const int32_t y = GameState::langListTop + i * GameState::langRowHeight + GameState::langRowHeight / 2;
    const qel::lcdui::DImagePtr flag = LangInfo::languageFlag(i);
    EXPECT_EQ(nvtest::pixel(picture, x + flag->getWidth() / 2, y),
              nvtest::pixel(flag, flag->getWidth() / 2, flag->getHeight() / 2))
        << i;
  }
}

// Without its flag picture the first language's row still shows its name;
// the flag counts as 0 wide and its height does not set the rows.
TEST_F(LanguageScreenTest, MissingFlagDrawsNothingAndTakesNoWidth) {
  // Reopens the data without the first language's flag picture, so languageFlag(0) is null.
  openData("240x320/lang_en.png");
  ASSERT_FALSE(LangInfo::languageFlag(0));
  LanguageScreen::layoutLanguageScreen();
  // With no flag, the row height falls back to font + 6.
  EXPECT_EQ(GameState::langRowHeight, ScreenCanvas::getFontHeight() + 6);
  const qel::lcdui::DImagePtr picture = screen();
  LanguageScreen::paintLanguageScreen(picture->getGraphics());
  // Without a flag the name alone is centred in the row.
  const int32_t nameX = GameState::langRowX + ((GameState::langRowWidth - GameState::langNameWidth) >> 1);
  bool nameDrawn = false;
  for (int32_t x = nameX; x < nameX + GameState::langNameWidth; ++x)
    for (int32_t y = GameState::langListTop; y < GameState::langListTop + GameState::langRowHeight; ++y)
      nameDrawn |= nvtest::pixel(picture, x, y) != 0x848484u && nvtest::pixel(picture, x, y) != 0x000000u;
  EXPECT_TRUE(nameDrawn);
  // Between the row's left edge and the name, the middle line stays grey, so no space is kept for
  // the missing flag.
  for (int32_t x = GameState::langRowX + 1; x < nameX; ++x)
    EXPECT_EQ(nvtest::pixel(picture, x, GameState::langListTop + GameState::langRowHeight / 2), 0x848484u) << x;
}

}  // namespace
}  // namespace nvx
