/*
 * Checks RasterSurface's fills and lines against exact sets of pixels. setPixels scans a surface
 * row by row through its stride and collects every pixel with any nonzero byte. lineOn draws one
 * white line on a fresh RGB565 surface under a clip and returns that set, so each line case comes
 * down to comparing coordinate sets. The fill tests read raw pixel words instead, to check colour
 * conversion per format, span edges at every start and width, and rectangles whose far edges would
 * pass INT_MAX.
 */
#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <utility>

#include "TestSurface.h"
#include "microedition/raster/RasterSurface.h"

namespace qel::raster::testing {
namespace {

using PixelSet = std::set<std::pair<int32_t, int32_t>>;

// A pixel counts as set when any of its bytesPerPixel bytes is nonzero, and the set keeps it once
// however many are. Rows are found through stride rather than width, so row padding is never read
// as pixels.
PixelSet setPixels(const RasterSurface& surface) {
  PixelSet pixels;
  const auto* bytes = static_cast<const uint8_t*>(surface.pixels());
  const int32_t size = bytesPerPixel(surface.format());
  for (int32_t y = 0; y < surface.height(); ++y) {
    for (int32_t x = 0; x < surface.width(); ++x) {
      for (int32_t b = 0; b < size; ++b) {
        if (bytes[y * surface.stride() + x * size + b] != 0) {
          pixels.insert({x, y});
        }
      }
    }
  }
  return pixels;
}

// The default clip starts at the origin and is INT_MAX wide and high, so only the surface's own
// edges limit the line; white converts to a nonzero RGB565 word, so every drawn pixel shows up in
// setPixels.
PixelSet lineOn(int32_t w, int32_t h, RasterPoint a, RasterPoint b, GUIRect clip = {0, 0, INT_MAX, INT_MAX}) {
  RasterSurface surface(PF_RGB565, w, h);
  surface.setClip(clip);
  surface.drawLine(a, b, 0xFFFFFF);
  return setPixels(surface);
}

TEST(RasterSurfaceDraw, fillRectWritesTheConvertedColourInsideTheClip) {
  RasterSurface surface(PF_RGB565, 6, 5);
  surface.setClip({1, 1, 4, 3});
  // The clip {1, 1, 4, 3} is x, y, width, height, and the rectangle covers -5..2 on both axes, so
  // only x and y in 1..2 are written: four pixels.
  surface.fillRect(-5, -5, 8, 8, 0xFF00FF);
  const auto* pixels = static_cast<const uint16_t*>(surface.pixels());
  for (int32_t y = 0; y < 5; ++y) {
    for (int32_t x = 0; x < 6; ++x) {
      const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
      // stride is in bytes, so it is halved to index 16-bit words. 0xFF00FF becomes 0xF81F: red
      // 0xFF keeps its top five bits at bits 11..15, blue 0xFF its top five at bits 0..4, and
      // green is zero.
      EXPECT_EQ(pixels[y * surface.stride() / 2 + x], inside ? 0xF81F : 0) << x << "," << y;
    }
  }
}

TEST(RasterSurfaceDraw, fillsWriteZeroOnFormatsWithoutAColourConversion) {
  RasterSurface indexed(PF_INDEX8, 3, 3);
  // Byte 4 is preset to 9, so reading zero there afterwards shows the fill really wrote it.
  static_cast<uint8_t*>(indexed.pixels())[4] = 9;
  indexed.fillRect(0, 0, 3, 3, 0xFFFFFF);
  EXPECT_EQ(static_cast<uint8_t*>(indexed.pixels())[4], 0);
  RasterSurface argb(PF_ARGB8888, 2, 2);
  argb.fillRect(0, 0, 2, 2, 0x12345678);
  EXPECT_EQ(static_cast<uint32_t*>(argb.pixels())[3], 0x12345678u);
  // 3-byte pixels are not filled at all.
  RasterSurface rgb(PF_RGB888, 2, 2);
  static_cast<uint8_t*>(rgb.pixels())[0] = 5;
  rgb.fillRect(0, 0, 2, 2, 0);
  EXPECT_EQ(static_cast<uint8_t*>(rgb.pixels())[0], 5);
}

// Long spans are stored in blocks from a block boundary on: a span from any
// start, of any length about a block's, on rows of any alignment, fills its
// pixels and nothing else.
TEST(RasterSurfaceDraw, fillsCoverExactlyTheirSpanFromEveryStart) {
  // Each case gives the colour passed to fillRect and the value that must be stored; PF_INDEX8
  // stores 0 whatever the colour.
  struct Case {
    PixelFormat format;
    uint32_t rgb;
    uint32_t pixel;
  };
  const Case cases[] = {{PF_INDEX8, 0xFFFFFF, 0}, {PF_RGB565, 0xFF00FF, 0xF81F}, {PF_ARGB8888, 0x12345678, 0x12345678}};
  for (const Case& c : cases) {
    // The two row paddings start rows at different alignments, and any byte written outside the
    // span, padding included, shows up in the whole-buffer comparison.
    for (const int32_t padding : {3, 32}) {
      for (int32_t x = 0; x < 40; ++x) {
        // Widths sit at and either side of 16, 32 and 64 pixels; the largest start plus width, 39
        // + 100 = 139, still fits the 140-pixel row.
        for (const int32_t w : {1, 7, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100}) {
          TestSurface pixels(c.format, 140, 3, padding);
          // A copy of the untouched buffer with only the span's pixels set on row 1; rows 0 and 2
          // must stay as they were.
          TestSurface expected(pixels);
          for (int32_t i = x; i < x + w; ++i) {
            expected.setPixel(i, 1, c.pixel);
          }
          RasterSurface view(pixels.desc());
          view.fillRect(x, 1, w, 1, c.rgb);
          ASSERT_EQ(pixels.bytes(), expected.bytes())
              << c.format << " padding " << padding << " at " << x << " width " << w;
        }
      }
    }
  }
}

TEST(RasterSurfaceDraw, hugeRectanglesAreClippedWithoutWrapping) {
  RasterSurface surface(PF_RGB565, 4, 4);
  // The INT_MAX-sized rectangle from the origin is cut to the 4 by 4 surface: all 16 pixels.
  surface.fillRect(0, 0, INT_MAX, INT_MAX, 0xFFFFFF);
  EXPECT_EQ(setPixels(surface).size(), 16u);
  RasterSurface other(PF_RGB565, 4, 4);
  // Start plus size would pass INT_MAX here (INT_MAX - 1 + 10), and the rectangle must still draw
  // nothing rather than wrap onto small coordinates.
  other.fillRect(INT_MAX - 1, INT_MAX - 1, 10, 10, 0xFFFFFF);
  // INT_MIN + INT_MAX is -1, so this rectangle ends left of column 0 and draws nothing.
  other.fillRect(INT_MIN, 0, INT_MAX, 4, 0xFFFFFF);
  EXPECT_TRUE(setPixels(other).empty());
}

TEST(RasterSurfaceDraw, undrawableSurfacesAreLeftAlone) {
  TestSurface pixels(PF_RGB565, 3, 3);
  pixels.fill(0);
  SurfaceDesc desc = pixels.desc();
  // With drawable cleared, neither the fill nor the line may change the zeroed pixels; (0, 0) is
  // checked because both calls would touch it.
  desc.drawable = 0;
  RasterSurface view(desc);
  view.fillRect(0, 0, 3, 3, 0xFFFFFF);
  view.drawLine({0, 0}, {2, 1}, 0xFFFFFF);
  EXPECT_EQ(pixels.pixel(0, 0), 0u);
}

TEST(RasterSurfaceDraw, linesTable) {
  struct Case {
    RasterPoint a;
    RasterPoint b;
    PixelSet expected;
  };
  // On the 8 by 6 surface, the vertical line to y = 6 stops at y = 5. The anti-diagonal x + y = 6
  // keeps only its points from (1, 5) to (6, 0).
  const Case cases[] = {
      {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {{5, 2}, {0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      // Even major: the middle pixel comes from the first end.
      {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
      {{4, 1}, {0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
      {{1, 0}, {2, 5}, {{1, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {{3, 1}, {0, 1}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
      {{2, 4}, {2, 6}, {{2, 4}, {2, 5}}},
      // Clipped at the left edge: the crossing truncates toward zero.
      {{-2, 0}, {7, 3}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}}},
      {{-2000000000, -2000000000}, {2000000000, 2000000000}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {{-5, -5}, {-1, 3}, {}},
      {{-1, 7}, {7, -1}, {{1, 5}, {2, 4}, {3, 3}, {4, 2}, {5, 1}, {6, 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lineOn(8, 6, c.a, c.b), c.expected) << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y;
  }
}

// Crossings of lines between the ends of the coordinate range, whose products
// of span and distance pass 2^63.
TEST(RasterSurfaceDraw, linesAcrossTheWholeCoordinateRangeAreClippedExactly) {
  // The third line runs along x + y = (INT_MIN + 210) + INT_MAX = 209, which meets the 6 by 6 clip
  // only at (104, 105) and (105, 104).
  const GUIRect clip{100, 100, 6, 6};
  EXPECT_EQ(lineOn(110, 110, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, clip),
            (PixelSet{{100, 100}, {101, 101}, {102, 102}, {103, 103}, {104, 104}, {105, 105}}));
  EXPECT_EQ(lineOn(110, 110, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, clip),
            (PixelSet{{100, 100}, {101, 101}, {102, 102}, {103, 103}, {104, 104}, {105, 105}}));
  EXPECT_EQ(lineOn(110, 110, {INT_MIN + 210, INT_MAX}, {INT_MAX, INT_MIN + 210}, clip),
            (PixelSet{{104, 105}, {105, 104}}));
}

TEST(RasterSurfaceDraw, linesWithOddMajorsAreSymmetric) {
  for (int32_t x = -3; x < 12; ++x) {
    for (int32_t y = -3; y < 12; ++y) {
      // Endpoint (x + 5, y + 5) minus (9, 8) gives major = max(|x - 4|, |y - 3|). Every endpoint
      // lies in 2..16, inside the 20 by 20 surface, so clipping never enters.
      const int32_t major = std::max(std::abs(x - 4), std::abs(y - 3));
      if (major % 2 == 1) {
        EXPECT_EQ(lineOn(20, 20, {9, 8}, {x + 5, y + 5}), lineOn(20, 20, {x + 5, y + 5}, {9, 8})) << x << "," << y;
        // A line takes one pixel per step along its major axis, so a major of 3 gives 4 pixels.
        EXPECT_EQ(lineOn(20, 20, {9, 8}, {x + 5, y + 5}).size(), static_cast<size_t>(major + 1));
      }
    }
  }
}

TEST(RasterSurfaceDraw, linesStayInsideTheClip) {
  const GUIRect clip{2, 1, 4, 3};
  for (int32_t x = -4; x < 12; x += 3) {
    for (int32_t y = -4; y < 10; y += 2) {
      // The first lines pass through the surface's centre from many directions, the second are
      // steep lines ten rows tall; every pixel of either must fall in x 2..5, y 1..3.
      for (const PixelSet& pixels :
           {lineOn(8, 6, {x, y}, {7 - x, 5 - y}, clip), lineOn(8, 6, {x, 0}, {x + 3, 9}, clip)}) {
        for (auto [px, py] : pixels) {
          EXPECT_TRUE(px >= 2 && px < 6 && py >= 1 && py < 4) << px << "," << py;
        }
      }
    }
  }
}

TEST(RasterSurfaceDraw, horizontalAndVerticalLinesIncludeBothEnds) {
  RasterSurface surface(PF_ARGB8888, 6, 6);
  surface.setClip({1, 1, 4, 4});
  // drawHLine takes its row from the first point, y = 2, and clips x -3..9 to 1..4. The second
  // point's y of 7 leaves no trace in the expected set.
  surface.drawHLine({-3, 2}, {9, 7}, 0xFFFFFF);
  // The vertical run from y = 4 to -9 keeps 1..4, its y = 4 end included; (3, 2) is shared with
  // the horizontal line.
  surface.drawVLine({3, 4}, {3, -9}, 0xFFFFFF);
  surface.drawHLine({0, 0}, {5, 0}, 0xFFFFFF);  // above the clip
  EXPECT_EQ(setPixels(surface), (PixelSet{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {3, 1}, {3, 3}, {3, 4}}));
}

TEST(RasterSurfaceDraw, drawRectOutlinesWPlusOneByHPlusOnePixels) {
  RasterSurface surface(PF_RGB565, 7, 6);
  // Width 4 and height 3 put edges at x = 0 and 4 and at y = 0 and 3, so 5 by 4 pixels are
  // outlined.
  surface.drawRect({0, 0, 4, 3}, 0xFFFFFF);
  PixelSet expected;
  for (int32_t x = 0; x <= 4; ++x) {
    expected.insert({x, 0});
    expected.insert({x, 3});
  }
  for (int32_t y = 0; y <= 3; ++y) {
    expected.insert({0, y});
    expected.insert({4, y});
  }
  EXPECT_EQ(setPixels(surface), expected);
  RasterSurface huge(PF_RGB565, 3, 3);
  // The far edges would lie at 1 + INT_MAX, past the surface, so only the top and left edges show:
  // three pixels in all.
  huge.drawRect({1, 1, INT_MAX, INT_MAX}, 0xFFFFFF);
  EXPECT_EQ(setPixels(huge), (PixelSet{{1, 1}, {2, 1}, {1, 2}}));
}

}  // namespace
}  // namespace qel::raster::testing
