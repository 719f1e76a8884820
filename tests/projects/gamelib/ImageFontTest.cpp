/*
 * Tests ImageFont against a small archive in which page 2 has no picture and page 3 has a short
 * table. The tests cover page counting, glyph widths with one pixel of spacing, cutting glyphs
 * from page pictures, anchors, and restoring the caller's clip. They also check vertical culling
 * against ScreenCanvas::screenHeight and that a font with no first page has no height.
 */
#include <gtest/gtest.h>

#include "GameFolder.h"
#include "Pixels.h"
#include "TestPng.h"
#include "gamelib/GameLib.h"
#include "gamelib/ImageFont.h"
#include "gamelib/ScreenCanvas.h"
#include "lang/DExceptionBase.h"
#include "lang/DObjectArray.h"
#include "microedition/lcdui/DGraphics.h"

using gamelib::ImageFont;
using gamelib::ScreenCanvas;
using qel::lcdui::DGraphics;
using qel::lcdui::DImage;
using qel::lcdui::DImagePtr;

namespace {

// White after a round trip through RGB565, where low bits are dropped: 0xFF becomes 0xF8 in 5 bits
// and 0xFC in 6 bits.
constexpr uint32_t kWhite = 0xF8FCF8;

// Page 0: " " 2 wide, "A" 1, "B" 3 (a 6 x 3 picture); page 1: "C" 2; page 2
// has no picture; page 3 a picture and a short table.
class ImageFontTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder.addEntry("f_0.png", testPng(6, 3, sourcePicture(6, 3)));
    folder.addEntry("f_0", threeGlyphs());
    folder.addEntry("f_1.png", solidPng(2, 3, 0x0000F8));
    folder.addEntry("f_1", glyphTable(1, {{"C", 2}}));
    folder.addEntry("f_3.png", solidPng(2, 3, 0xF80000));
    folder.addEntry("f_3", std::string("\x05\x01", 2));
    folder.addEntry("f_4.png", solidPng(2, 3, 0x00FC00));
    folder.addEntry("f_4", glyphTable(1, {{"D", 2}}));
    folder.openArchive();
    font = new ImageFont();
    font->load(u"f", false);
    // Matches the 40-pixel canvas; the visibility cases depend on it, and TearDown resets it to 0.
    ScreenCanvas::screenHeight = 40;
    canvas = DImage::createImage(40, 40);
  }
  void TearDown() override { ScreenCanvas::screenHeight = 0; }

  GameFolder folder;
  qel::lang::DPtr<ImageFont> font;
  DImagePtr canvas;
};

TEST_F(ImageFontTest, PagesWithoutPicturesAreSkippedAndOnlyCompleteTablesCount) {
  EXPECT_EQ(font->pageCount(), 3);  // pages 0, 1 and 4; 3 is short
  EXPECT_EQ(font->spacing(), 1);
  EXPECT_EQ(font->charset(2), nullptr);
  EXPECT_EQ(font->getHeight(), 3);
  EXPECT_EQ(font->stringWidth(u"AB"), (1 + 1) + (3 + 1));
  EXPECT_EQ(font->stringWidth(u" C"), (2 + 1) + (2 + 1));
  EXPECT_EQ(font->stringWidth(u"D?"), 0);  // page 4 lies past the counted pages; '?' is nowhere
  EXPECT_EQ(font->stringWidth(u""), 0);
}

TEST_F(ImageFontTest, GlyphsAreCutFromTheirPagesWithSpacing) {
  font->drawString(canvas->getGraphics(), u"B A", 10, 10, 0);
  ImagePixels pixels(canvas);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pixels.at(10 + i, 10), through565(sourcePixel(3 + i, 0)));
  EXPECT_EQ(pixels.at(13, 10), kWhite);                         // spacing
  EXPECT_EQ(pixels.at(17, 12), through565(sourcePixel(2, 2)));  // "A" after 3 + 1 and the blank's 2 + 1
  EXPECT_EQ(pixels.at(18, 12), kWhite);
}

TEST_F(ImageFontTest, TheCallersClipComesBackUnderATranslation) {
  qel::lcdui::DGraphicsPtr g = canvas->getGraphics();
  g->translate(3, 4);
  g->setClip(0, 0, 30, 30);
  font->drawString(g, u"BB", 10, 10, 0);
  EXPECT_EQ(g->getClipX(), 3);
  EXPECT_EQ(g->getClipY(), 4);
  EXPECT_EQ(g->getClipWidth(), 30);
  EXPECT_EQ(g->getClipHeight(), 30);
  ImagePixels pixels(canvas);
  // The text origin is shifted by the translation: x 10 + 3 = 13, y 10 + 4 = 14.
  EXPECT_EQ(pixels.at(13, 14), through565(sourcePixel(3, 0)));
  EXPECT_EQ(pixels.at(17, 14), through565(sourcePixel(3, 0)));  // the second glyph, 3 + 1 further on
}

TEST_F(ImageFontTest, AnchorsAndVisibility) {
  font->drawString(canvas->getGraphics(), u"C", 20, 10, DGraphics::HCENTER | DGraphics::RIGHT);
  ImagePixels moved(canvas);
  EXPECT_EQ(moved.at(20 - 1 - 3, 10), 0x0000F8u);  // width 3: moved left by 1 + 3
  EXPECT_EQ(moved.at(20 - 1 - 3 + 2, 10), kWhite);

  struct Case {
    int y;
    bool drawn;
  };
  // Glyphs are 3 tall: y = 39 still puts its top row on screen and y = 40 lies past the height; y
  // = -2 leaves its bottom row at 0, while y = -4 ends at row -2.
  for (const Case& c : {Case{40, false}, Case{39, true}, Case{-4, false}, Case{-2, true}}) {
    DImagePtr sheet = DImage::createImage(40, 40);
    font->drawString(sheet->getGraphics(), u"C", 5, c.y, 0);
    ImagePixels pixels(sheet);
    bool any = false;
    // Only column 5, the glyph's first column, is scanned, which is enough to tell whether it was
    // drawn.
    for (int y = 0; y < 40; ++y) any = any || pixels.at(5, y) != kWhite;
    EXPECT_EQ(any, c.drawn) << c.y;
  }
}

// Without a page 0, no page is counted, widths are 0, and getHeight throws instead of returning a
// value.
TEST(ImageFontEmptyTest, NoFirstPageHasNoHeight) {
  GameFolder folder;
  folder.openArchive();
  ImageFont font;
  font.load(u"none", false);
  EXPECT_EQ(font.pageCount(), 0);
  EXPECT_EQ(font.stringWidth(u"xyz"), 0);
  EXPECT_THROW(font.getHeight(), qel::lang::DExceptionBase);
}

}  // namespace
