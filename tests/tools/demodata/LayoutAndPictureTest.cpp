#include <algorithm>
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <png.h>
#include <utility>

#include "PngProbe.h"
#include "TestSupport.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/tables/WindowMetrics.h"
#include "tools/demodata/lib/DataSet.h"
#include "tools/demodata/lib/Fonts.h"
#include "tools/demodata/lib/LanguageFile.h"
#include "tools/demodata/lib/MapSpots.h"
#include "tools/demodata/lib/PixelFont.h"
#include "tools/demodata/lib/ScreenLayout.h"
#include "tools/demodata/lib/Sheets.h"

namespace nv::demodata::test {
namespace {

const DemoData& demo() { return DemoData::get(); }

struct ResDat {
  std::array<int, 9> header{};
  std::vector<std::vector<int>> places, points, sprites, spots;
};

// Parses res.dat exactly as the game reads it: counts are signed bytes, rows from 0 upward.
ResDat parseResDat(const Bytes& bytes) {
  Reader r(bytes);
  ResDat res;
  for (int& b : res.header) b = r.s8();
  const auto group = [&](std::vector<std::vector<int>>& rows, bool ints) {
    const int n = r.s8();
    for (int i = 0; i < n; ++i) {
      const int m = r.s8();
      std::vector<int> row;
      for (int k = 0; k < m; ++k) row.push_back(ints ? r.s32() : r.s16());
      rows.push_back(row);
    }
  };
  group(res.places, true);
  group(res.points, false);
  group(res.sprites, false);
  group(res.spots, false);
  EXPECT_TRUE(r.atEnd());
  return res;
}

const ResDat& resDat(const std::string& folder = "240x320/") {
  static std::map<std::string, ResDat> parsed;
  auto it = parsed.find(folder);
  if (it == parsed.end()) it = parsed.emplace(folder, parseResDat(demo().entry(folder + "res.dat"))).first;
  return it->second;
}

PngFacts picture(const std::string& name) { return probePng(demo().entry(name)); }

std::filesystem::path fontsDir() { return std::filesystem::path(NV_SOURCE_DIR) / "data/fonts"; }

bool rowInked(const PixelFont& font, char32_t letter, int y) {
  const auto& row = font.glyph(letter)[y];
  return std::any_of(row.begin(), row.end(), [](bool ink) { return ink; });
}

// How many pixels of glyph a and glyph b differ.
int differingPixels(const PixelFont& font, char32_t a, char32_t b) {
  int differing = 0;
  for (int y = 0; y < font.height(); ++y)
    for (int x = 0; x < PixelFont::kWidth; ++x) differing += font.glyph(a)[y][x] != font.glyph(b)[y][x];
  return differing;
}

int lastInkedRow(const PixelFont& font, char32_t letter) {
  int last = -1;
  for (int y = 0; y < font.height(); ++y)
    if (rowInked(font, letter, y)) last = y;
  return last;
}

TEST(ResDat, HeaderAndTableShapesFitTheGamesTables) {
  const ResDat& res = resDat();
  EXPECT_EQ(res.header, (std::array<int, 9>{2, 2, 24, 17, 19, 17, 5, 6, 9}));
  ASSERT_LE(res.places.size(), 9u);
  for (const auto& row : res.places) EXPECT_EQ(row.size(), 3u);
  ASSERT_LE(res.points.size(), 5u);
  for (const auto& row : res.points) EXPECT_EQ(row.size(), 2u);
  ASSERT_EQ(res.sprites.size(), 53u);
  for (const auto& row : res.sprites) EXPECT_EQ(row.size(), 6u);
  ASSERT_EQ(res.spots.size(), 7u) << "tap rectangles for the seven map spots";
  for (const auto& row : res.spots) {
    EXPECT_TRUE(!row.empty() && row.size() % 4 == 0);
    for (std::size_t i = 0; i < row.size(); i += 4) EXPECT_GT(row[i + 2] * row[i + 3], 0);
  }
}

TEST(ResDat, SpriteRowsKeepTheCellAndGlyphSizes) {
  const ResDat& res = resDat();
  const int cell = res.header[2];
  EXPECT_GE(cell, 12);
  for (int row : {0, 1, 2, 4}) {
    EXPECT_EQ(res.sprites[row][2], cell) << row;
    EXPECT_EQ(res.sprites[row][3], cell) << row;
  }
  EXPECT_EQ(res.sprites[43][2], res.header[7]);
  EXPECT_EQ(res.sprites[43][3], PixelFont::load(fontsDir() / DataSet::kFont).height() + 1) << "a glyph and its shadow";
  for (int row = 0; row < 53; ++row)
    if (row != 43) {
      EXPECT_GE(res.sprites[row][4], 1) << "framesPerRow of row " << row;
    }
  // Derived values the game computes from the table must stay positive.
  EXPECT_GE(res.sprites[9][3] - res.sprites[38][3], 0);
  // The level bar places its "select a person" text row 44's width after the soft-key button (row 38).
  EXPECT_GE(res.sprites[44][2], res.sprites[38][2]);
}

TEST(Pictures, AllAreEightBitNonInterlacedPaletteOrRgbaPngs) {
  for (const auto& e : demo().set.entries()) {
    if (e.name.size() < 4 || e.name.substr(e.name.size() - 4) != ".png") continue;
    const PngFacts png = probePng(e.data);
    ASSERT_TRUE(png.ok) << e.name;
    EXPECT_EQ(png.bitDepth, 8) << e.name;
    EXPECT_EQ(png.interlace, PNG_INTERLACE_NONE) << e.name;
    EXPECT_TRUE(png.colourType == PNG_COLOR_TYPE_PALETTE || png.colourType == PNG_COLOR_TYPE_RGBA) << e.name;
    if (png.colourType == PNG_COLOR_TYPE_PALETTE) {
      for (int alpha : png.transparencyAlphas) EXPECT_EQ(alpha, 0) << e.name << ": keyed, never partial";
    }
  }
}

// Frames each sprite row must hold (1 unless listed).
int framesOfRow(int row, int glyphs) {
  static const std::map<int, int> counts{{0, 20},
                                         {1, 200},
                                         {2, 20},
                                         {4, 96},
                                         {5, 7},
                                         {6, 2},
                                         {8, 12},
                                         {11, 6},
                                         {12, 2},
                                         {39, 3},
                                         {42, 5},
                                         {49, 5},
                                         {50, 4},
                                         {51, 4}};
  if (row == 43) return glyphs;
  const auto it = counts.find(row);
  return it == counts.end() ? 1 : it->second;
}

TEST(Pictures, EverySpriteFrameLiesInsideItsPictureOnEveryScreen) {
  const Bytes& lng = demo().entry("lng_en.dat");
  Reader r(lng);
  r.u8();
  const int glyphs = static_cast<int>(r.utf().size());
  for (const ScreenSet& screen : DataSet::screens()) {
    const std::string folder = screen.folder();
    const ResDat& res = resDat(folder);
    std::map<int, PngFacts> pictures{{0, picture(folder + "abc_en.png")}};
    for (int p = 1; p <= 6; ++p) pictures[p] = picture(folder + "pic" + std::to_string(p) + ".png");
    for (int row = 0; row < 53; ++row) {
      const auto& s = res.sprites[row];
      if (s[5] == 7) continue;  // the info picture takes its own size
      const PngFacts& png = pictures.at(s[5]);
      const int perRow = row == 43 ? static_cast<int>(png.width) / s[2] : s[4];
      ASSERT_GE(perRow, 1) << folder << " row " << row;
      const int frames = framesOfRow(row, glyphs);
      const int columns = std::min(frames, perRow), rows = (frames + perRow - 1) / perRow;
      EXPECT_LE(s[0] + columns * s[2], static_cast<int>(png.width)) << folder << " sprite row " << row;
      EXPECT_LE(s[1] + rows * s[3], static_cast<int>(png.height)) << folder << " sprite row " << row;
    }
  }
}

// Each screen's resolution file names its folder, which holds every picture and table of the
// 240 x 320 folder; enlarged sets hold them at their scale, pixel for pixel.
TEST(Pictures, EveryScreenHoldsEachPictureOfThe240x320Set) {
  const std::string base = "240x320/";
  for (const ScreenSet& screen : DataSet::screens()) {
    const Bytes& resolution = demo().entry(screen.name() + ".dat");
    EXPECT_EQ(std::string(resolution.begin(), resolution.end()), "PATH=" + screen.folder() + "\n");
    for (const auto& e : demo().set.entries()) {
      if (e.name.rfind(base, 0) != 0) continue;
      const std::string name = screen.folder() + e.name.substr(base.size());
      ASSERT_NE(demo().set.find(name), nullptr) << name;
      if (e.name.ends_with(".png") && screen.scale > 1) {
        const PngFacts small = picture(e.name), large = picture(name);
        ASSERT_EQ(large.width, small.width * screen.scale) << name;
        // The GUI sheet adds a strip below its enlarged part: the soft-key art at its painted size.
        if (e.name.ends_with("pic1.png"))
          ASSERT_GT(large.height, small.height * screen.scale) << name;
        else
          ASSERT_EQ(large.height, small.height * screen.scale) << name;
        const std::uint32_t x = small.width / 2, y = small.height / 2;
        for (int c = 0; c < 4; ++c)
          EXPECT_EQ(
              large.rgba[((y * screen.scale + screen.scale - 1) * large.width + x * screen.scale + screen.scale - 1) *
                             4 +
                         c],
              small.rgba[(y * small.width + x) * 4 + c])
              << name;
      }
    }
  }
}

TEST(Pictures, SheetSizesTheGameDerivesCountsFrom) {
  const PngFacts objects = picture("240x320/pic5.png"), persons = picture("240x320/pic6.png");
  EXPECT_EQ(objects.width, 8u * 24) << "sheets are exactly 8 cells wide";
  EXPECT_EQ(objects.width * objects.height / (24 * 24), 96u);
  EXPECT_EQ(persons.width, 8u * 24);
  EXPECT_EQ(persons.width * persons.height / (24 * 24), 200u);
  EXPECT_EQ(picture("240x320/pic2.png").width, static_cast<std::uint32_t>(resDat().sprites[7][2]));
  const PngFacts font = picture("240x320/abc_en.png");
  EXPECT_EQ(font.width % resDat().header[7], 0u);
  EXPECT_EQ(font.height % resDat().sprites[43][3], 0u);
}

// On every screen the space's cell is empty and each letter's inked, and nothing of a descender
// ("g", glyph 33) reaches the cell below ("w", glyph 49).
TEST(Pictures, GlyphFontCellOfTheSpaceIsEmptyAndLettersAreInked) {
  for (const ScreenSet& screen : DataSet::screens()) {
    SCOPED_TRACE(screen.name());
    const PngFacts font = picture(screen.folder() + "abc_en.png");
    const std::uint32_t w = resDat(screen.folder()).sprites[43][2], h = resDat(screen.folder()).sprites[43][3];
    const auto inkedRows = [&](int glyph, std::uint32_t from, std::uint32_t to) {
      const std::uint32_t x0 = (glyph % 16) * w, y0 = (glyph / 16) * h;
      for (std::uint32_t y = y0 + from; y < y0 + to; ++y)
        for (std::uint32_t x = x0; x < x0 + w; ++x)
          if (font.alphaAt(x, y) != 0) return true;
      return false;
    };
    EXPECT_FALSE(inkedRows(0, 0, h));
    for (int glyph = 1; glyph < 53; ++glyph) EXPECT_TRUE(inkedRows(glyph, 0, h)) << glyph;
    EXPECT_FALSE(inkedRows(49, 0, 1));
  }
}

// Every glyph of both languages stands whole in its cell of the glyph font picture, on every
// screen: its ink white and its shadow, one pixel right and down, dark (on light paper a reader
// sees the shadow), a descender's too where the cell has the row for it; on the screens 240 high
// the cell is a text line high, and the shadows under the descenders, which would fall on the
// next line, are cut.
TEST(Pictures, EveryGlyphStandsInItsCellWithItsShadow) {
  const std::filesystem::path lang = std::filesystem::path(NV_SOURCE_DIR) / "data/lang";
  for (const ScreenSet& screen : DataSet::screens()) {
    const PixelFont font = PixelFont::load(fontsDir() / screen.glyphFont);
    const std::uint32_t w = resDat(screen.folder()).sprites[43][2], h = resDat(screen.folder()).sprites[43][3];
    const std::uint32_t scale = screen.scale, left = (w / scale - PixelFont::kWidth - 1) / 2;
    for (const std::string id : {"en", "de"}) {
      const PngFacts picture = probePng(demo().entry(screen.folder() + "abc_" + id + ".png"));
      const Alphabet alphabet = Alphabet::load(lang / (id == "de" ? "alphabet_de.txt" : "alphabet.txt"));
      const std::uint32_t perRow = picture.width / w;
      for (std::uint32_t i = 0; i < alphabet.size(); ++i) {
        const char32_t c = alphabet.characters()[i];
        const PixelFont::Glyph& glyph = font.glyph(c);
        const auto inked = [&](int x, int y) { return x < PixelFont::kWidth && y < font.height() && glyph[y][x]; };
        const auto colourAt = [&](int x, int y) -> std::uint32_t {
          const std::uint32_t px = (i % perRow) * w + (left + x) * scale, py = (i / perRow) * h + y * scale;
          if (static_cast<std::uint32_t>(y) * scale >= h || px >= picture.width || py >= picture.height) return 0;
          const std::uint8_t* p = &picture.rgba[(py * picture.width + px) * 4];
          return p[3] == 0 ? 0 : 0xff000000u | p[0] << 16 | p[1] << 8 | p[2];
        };
        for (int y = 0; y < font.height(); ++y)
          for (int x = 0; x < PixelFont::kWidth; ++x) {
            if (!glyph[y][x]) continue;
            const std::string where = screen.name() + " abc_" + id + " \"" + encodeUtf8(c) + "\" (" +
                                      std::to_string(x) + ", " + std::to_string(y) + ")";
            EXPECT_EQ(colourAt(x, y), 0xffffffffu) << where << ": the ink";
            if (inked(x + 1, y + 1)) continue;
            const bool cut = static_cast<std::uint32_t>(y + 1) * scale >= h;
            EXPECT_EQ(colourAt(x + 1, y + 1), cut ? 0u : 0xff202020u) << where << ": its shadow";
          }
      }
    }
  }
}

const char* const kFontFiles[] = {"glyphs-5x9.txt", "glyphs-5x7.txt"};

int firstInkedRow(const PixelFont& font, char32_t letter, int from = 0) {
  for (int y = from; y < font.height(); ++y)
    if (rowInked(font, letter, y)) return y;
  return font.height();
}

// A capital umlaut reads as a capital, its dots above the cap line and off its body: Ä and Ö are
// their capitals, row for row, their dots beside the rounded top, touching it corner to corner
// at most; Ü, whose arms would meet its dots, is U with the arms' top row lifted to be the dots,
// over a blank row. Nothing else inks above the cap line.
TEST(Pictures, CapitalUmlautsAreTheirCapitalsWithTheirDotsAboveTheCapLine) {
  const struct {
    char32_t umlaut, plain;
    bool lifted;  // the plain letter's top row lifted to be the dots
  } capitals[] = {{U'Ä', U'A', false}, {U'Ö', U'O', false}, {U'Ü', U'U', true}};
  const Alphabet alphabet = Alphabet::load(std::filesystem::path(NV_SOURCE_DIR) / "data/lang/alphabet_de.txt");
  for (const char* file : kFontFiles) {
    const PixelFont font = PixelFont::load(fontsDir() / file);
    const int capTop = font.capTop();
    ASSERT_EQ(capTop, 1) << file << ": one row above the cap line";
    for (const auto& c : capitals) {
      const std::string name = std::string(file) + " " + encodeUtf8(c.umlaut);
      const PixelFont::Glyph& glyph = font.glyph(c.umlaut);
      const PixelFont::Glyph& plain = font.glyph(c.plain);
      for (int y = capTop + (c.lifted ? 1 : 0); y < font.height(); ++y)
        EXPECT_EQ(glyph[y], plain[y]) << name << " row " << y;
      EXPECT_EQ(std::count(glyph[0].begin(), glyph[0].end(), true), 2) << name << ": the dots";
      if (c.lifted) {
        EXPECT_EQ(glyph[0], plain[capTop]) << name << ": the dots";
        EXPECT_FALSE(rowInked(font, c.umlaut, capTop)) << name << ": the gap under the dots";
      }
      for (int x = 0; x < PixelFont::kWidth; ++x)
        EXPECT_FALSE(glyph[0][x] && glyph[1][x]) << name << ": the body under the dot in column " << x;
    }
    for (const char32_t c : alphabet.characters()) {
      if (c == U'Ä' || c == U'Ö' || c == U'Ü') continue;
      EXPECT_FALSE(rowInked(font, c, 0)) << file << ": " << encodeUtf8(c) << " above the cap line";
    }
  }
}

// Captions stand on their capitals' top: the caption font is the glyph font from its cap line
// down, and leaves out the glyphs with marks above it rather than cut them.
TEST(Pictures, CaptionsTakeTheFontFromItsCapLine) {
  const PixelFont font = PixelFont::load(fontsDir() / DataSet::kFont);
  const PixelFont captions = DataSet::captionFont(std::filesystem::path(NV_SOURCE_DIR) / "data");
  EXPECT_EQ(captions.height(), font.height() - 1);
  EXPECT_EQ(firstInkedRow(captions, U'T'), 0);
  for (int y = 0; y < captions.height(); ++y) EXPECT_EQ(captions.glyph(U'g')[y], font.glyph(U'g')[y + 1]) << y;
  EXPECT_FALSE(captions.has(U'Ü'));
  EXPECT_TRUE(captions.has(U'ü'));
}

// A capital umlaut's body, and its dots, begin above its small letter's, in both fonts.
TEST(Pictures, ACapitalUmlautsBodyBeginsAboveItsSmallLetters) {
  const std::pair<char32_t, char32_t> pairs[] = {{U'Ä', U'ä'}, {U'Ö', U'ö'}, {U'Ü', U'ü'}};
  for (const char* file : kFontFiles) {
    const PixelFont font = PixelFont::load(fontsDir() / file);
    const auto bodyTop = [&](char32_t c) { return firstInkedRow(font, c, firstInkedRow(font, c) + 1); };
    for (const auto& [capital, small] : pairs) {
      const std::string name = std::string(file) + " " + encodeUtf8(capital) + encodeUtf8(small);
      EXPECT_LT(firstInkedRow(font, capital), firstInkedRow(font, small)) << name << ": the dots";
      EXPECT_LT(bodyTop(capital), bodyTop(small)) << name << ": the body";
    }
  }
}

// A small umlaut has its dots at the cap line over a blank row, and its body on its plain
// letter's baseline: the plain letter, row for row, where the cell has the rows for it (5 x 9).
TEST(Pictures, SmallUmlautDotsStandClearOfABodyOnItsLettersBaseline) {
  struct Font {
    const char* file;
    bool bodiesPlain;
  };
  const std::pair<char32_t, char32_t> smalls[] = {{U'ä', U'a'}, {U'ö', U'o'}, {U'ü', U'u'}};
  for (const Font f : {Font{kFontFiles[0], true}, Font{kFontFiles[1], false}}) {
    const PixelFont font = PixelFont::load(fontsDir() / f.file);
    const int dots = font.capTop(), bodyTop = dots + 2;
    for (const auto& [umlaut, plain] : smalls) {
      const std::string name = std::string(f.file) + " " + encodeUtf8(umlaut);
      EXPECT_EQ(firstInkedRow(font, umlaut), dots) << name << ": the dots";
      EXPECT_FALSE(rowInked(font, umlaut, dots + 1)) << name << ": the gap";
      EXPECT_TRUE(rowInked(font, umlaut, bodyTop)) << name << ": the body's top";
      EXPECT_EQ(lastInkedRow(font, umlaut), lastInkedRow(font, plain)) << name << ": the baseline";
      if (!f.bodiesPlain) continue;
      EXPECT_EQ(firstInkedRow(font, plain), bodyTop) << name << ": the plain letter's top";
      for (int y = bodyTop; y < font.height(); ++y)
        EXPECT_EQ(font.glyph(umlaut)[y], font.glyph(plain)[y]) << name << " row " << y;
    }
  }
}

// An umlaut is told at a glance from every other glyph the texts write, its capital or small
// letter and the letter with a body of the same shape among them: they differ by two pixels or
// more in both fonts.
TEST(Pictures, EachUmlautDiffersFromEveryOtherGlyphByTwoPixelsOrMore) {
  const Alphabet alphabet = Alphabet::load(std::filesystem::path(NV_SOURCE_DIR) / "data/lang/alphabet_de.txt");
  const std::u32string umlauts = U"ÄÖÜäöü";
  for (const char* file : kFontFiles) {
    const PixelFont font = PixelFont::load(fontsDir() / file);
    for (std::size_t u = 0; u < umlauts.size(); ++u) {
      for (const char32_t other : alphabet.characters()) {
        if (umlauts.find(other) <= u) continue;  // itself, or a pair already compared
        EXPECT_GE(differingPixels(font, umlauts[u], other), 2)
            << file << ": " << encodeUtf8(umlauts[u]) << " and " << encodeUtf8(other);
      }
    }
  }
}

// The digits and letters of the small font that a reader could take for each other at real size
// differ by three pixels or more: 5 and S, 0 and O, 1, I and l, 2 and Z, 8 and B.
TEST(Pictures, TheSmallFontsLookAlikeDigitsAndLettersDifferByThreePixelsOrMore) {
  const PixelFont font = PixelFont::load(fontsDir() / kFontFiles[1]);
  const std::pair<char32_t, char32_t> pairs[] = {
      {U'5', U'S'}, {U'0', U'O'}, {U'1', U'I'}, {U'1', U'l'}, {U'I', U'l'}, {U'2', U'Z'}, {U'8', U'B'}};
  for (const auto& [a, b] : pairs) {
    EXPECT_GE(differingPixels(font, a, b), 3) << encodeUtf8(a) << " and " << encodeUtf8(b);
  }
}

// The main menu's white items stand on the map picture, centred on it: on every screen, under
// the widest of them in either language, no street marking or lit window shines (a lamp's
// brightness is about 200, a building's lit edge about 150).
TEST(Pictures, TheMapStaysDarkUnderTheMainMenusItems) {
  const std::filesystem::path data = std::filesystem::path(NV_SOURCE_DIR) / "data";
  int widest = 0;
  for (const std::string id : {"en", "de"}) {
    const std::filesystem::path own = data / "lang" / ("alphabet_" + id + ".txt");
    const Alphabet alphabet = Alphabet::load(std::filesystem::exists(own) ? own : data / "lang/alphabet.txt");
    const LanguageFile texts = LanguageFile::load(data / "lang" / (id + ".txt"), alphabet);
    for (const int item : {200, 208, 209, 210, 203, 202, 301, 211})
      widest = std::max(widest, static_cast<int>(texts.entries().at(item - 1).size()));
  }
  const ScreenLayout base = ScreenLayout::load(data / "layout");
  const PixelFont font = DataSet::captionFont(data);
  for (const ScreenSet& screen : DataSet::screens()) {
    const ScreenLayout layout = screen.paintedLayout(base, data / "layout");
    const int width = widest * layout.header("textCharWidth");
    const SpriteRow& map = layout.sprite("title");
    const Image sheet = paintMapSheet(layout, font);
    int bright = 0;
    std::string first;
    for (int y = map.y; y < map.y + map.h; ++y)
      for (int x = map.x + (map.w - width) / 2; x < map.x + (map.w + width) / 2; ++x) {
        const Rgba p = sheet.at(x, y);
        if ((p.r * 30 + p.g * 59 + p.b * 11) / 100 < 180) continue;
        if (bright++ == 0) first = std::to_string(x) + ", " + std::to_string(y);
      }
    EXPECT_EQ(bright, 0) << screen.name() << ": the first at " << first << ", under items " << width << " pixels wide";
  }
}

TEST(GuiImageSet, EightOneFrameAnimationsOverFramesInsideThePicture) {
  const PngFacts png = picture("img/gui.png");
  const Bytes& bin = demo().entry("img/gui.bin");
  Reader r(bin);
  const int frames = r.s16();
  ASSERT_GE(frames, 8);
  for (int f = 0; f < frames; ++f) {
    const int x = r.s16(), y = r.s16(), w = r.s16(), h = r.s16();
    EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= static_cast<int>(png.width) &&
                y + h <= static_cast<int>(png.height))
        << "frame " << f;
  }
  const int animations = r.s16();
  ASSERT_GE(animations, 8);
  for (int a = 0; a < animations; ++a) {
    const int n = r.u16();
    ASSERT_EQ(n & 0x8000, 0);
    ASSERT_GE(n, 1);
    for (int k = 0; k < n; ++k) {
      const int parts = r.u8();
      ASSERT_EQ(parts & 0x80, 0) << "no reference frames";
      if (k == 0) {
        EXPECT_GE(parts, 1) << "frame 0 sets the box";
      }
      for (int p = 0; p < parts; ++p) {
        r.s16();
        r.s16();
        const int f = r.s16();
        EXPECT_LT(f & 0x7FFF, frames);
        EXPECT_EQ(r.u8(), 0) << "mask";
      }
    }
    EXPECT_EQ(r.u8(), 0) << "no named rectangles";
  }
  EXPECT_TRUE(r.atEnd());
}

TEST(ImageFont, GlyphTableMatchesItsPageAndStartsWithTheSpace) {
  const PngFacts page = picture("240x320/game_0.png");
  const Bytes& table = demo().entry("240x320/game_0");
  Reader r(table);
  const int count = r.u8();
  r.s8();
  int total = 0;
  for (int g = 0; g < count; ++g) {
    const std::u16string chars = r.utf();
    EXPECT_EQ(chars.size(), 1u);
    if (g == 0) {
      EXPECT_EQ(chars, u" ");
    }
    const int width = r.s8();
    EXPECT_TRUE(width >= 1 && width <= 127);
    total += width;
  }
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(static_cast<std::uint32_t>(total), page.width);
  EXPECT_EQ(demo().set.find("240x320/game_1.png"), nullptr) << "pages stay consecutive";
}

// A copy of the layout sources with one line replaced.
class LayoutSource : public ::testing::Test {
protected:
  nvtest::TempFolder folder{"nv-demodata"};
  void SetUp() override {
    std::filesystem::copy(std::filesystem::path(NV_SOURCE_DIR) / "data/layout",
                          folder.path(),
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  }
  void replace(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(folder / file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(folder / file, std::ios::trunc) << text;
  }
};

TEST_F(LayoutSource, RefusesASpriteFrameOutsideItsPicture) {
  const ScreenLayout good = ScreenLayout::load(folder.path());
  EXPECT_NO_THROW(good.checkFramesInside(1, 176, 192));
  replace("sprites.txt", "8      0    76   16   16  6  1  itemIcons", "8      0    170  16   16  6  1  itemIcons");
  const ScreenLayout bad = ScreenLayout::load(folder.path());
  try {
    bad.checkFramesInside(1, 176, 192);
    FAIL() << "the last item icon ends below the picture";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("sprites.txt:11: frame 11 of sprite row 8"), std::string::npos) << e.what();
  }
}

// The glyph cell (row 43) is textCharWidth wide and from textLineHeight (9) to a text line (10)
// high, so that nothing of a line falls on the next; the glyph font picture refuses a cell that
// cuts a glyph or a shadow but the descenders' under the font's last row.
TEST_F(LayoutSource, RefusesAGlyphCellOffItsTextLineOrLowerThanAGlyphAndItsShadow) {
  struct Cell {
    int w, h;
    bool taken;
  };
  for (const Cell cell :
       {Cell{6, 8, false}, Cell{6, 9, true}, Cell{6, 10, true}, Cell{6, 11, false}, Cell{7, 10, false}}) {
    SetUp();
    replace("sprites.txt",
            "43     0    0    6    10  0  0  font",
            "43     0    0    " + std::to_string(cell.w) + "    " + std::to_string(cell.h) + "  0  0  font");
    if (cell.taken)
      EXPECT_NO_THROW(ScreenLayout::load(folder.path())) << cell.w << " x " << cell.h;
    else
      EXPECT_THROW(ScreenLayout::load(folder.path()), std::runtime_error) << cell.w << " x " << cell.h;
  }
  const Alphabet alphabet = Alphabet::load(std::filesystem::path(NV_SOURCE_DIR) / "data/lang/alphabet.txt");
  const PixelFont font = PixelFont::load(fontsDir() / "glyphs-5x7.txt");
  EXPECT_NO_THROW(paintGlyphFont(alphabet, font, 6, 8, 16));
  EXPECT_NO_THROW(paintGlyphFont(alphabet, font, 6, 7, 16)) << "the descenders' shadows cut";
  EXPECT_THROW(paintGlyphFont(alphabet, font, 6, 6, 16), std::runtime_error) << "the descenders";
  EXPECT_THROW(paintGlyphFont(alphabet, font, 5, 8, 16), std::runtime_error) << "the shadows of the right edge";
}

TEST_F(LayoutSource, RefusesAPlaceTextOutsideTheTexts) {
  for (const std::string& id : {std::string("0"), std::to_string(LanguageFile::kHighestTextId + 1)}) {
    SetUp();
    replace("map.txt", "place 0 95 106 242", "place 0 95 106 " + id);
    EXPECT_THROW(ScreenLayout::load(folder.path()), std::runtime_error) << id;
  }
}

// A map person's tap rectangle is its figure's box where it stands, and tap rectangles do not
// overlap where there is a pen; the builder refuses others, naming the spot's line.
TEST_F(LayoutSource, RefusesATapRectangleOffItsFigureOrOverAnother) {
  const PixelFont font = DataSet::captionFont(std::filesystem::path(NV_SOURCE_DIR) / "data");
  const auto check = [&](bool touchScreen) {
    const ScreenLayout layout = ScreenLayout::load(folder.path());
    checkMapSpots(layout, paintMapSheet(layout, font), touchScreen);
  };
  EXPECT_NO_THROW(check(true));
  struct Row {
    const char *from, *to, *refusal;
    bool withoutPen;
  };
  const Row rows[] = {{"spot 5 101 13 21 74", "spot 5 87 11 49 38", "map person 1 is 87 11 49 38", true},
                      {"spot 4 200 36 21 57", "spot 4 200 36 21 58", "map person 4", true},
                      {"spot 0 0 58 38 36", "spot 0 0 58 80 36", "overlaps the one of line", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.to);
    SetUp();
    replace("map.txt", row.from, row.to);
    try {
      check(true);
      ADD_FAILURE() << "refused";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("map.txt:"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(row.refusal), std::string::npos) << e.what();
    }
    if (row.withoutPen)
      EXPECT_THROW(check(false), std::runtime_error);
    else
      EXPECT_NO_THROW(check(false));
  }
}

// The shared layout tables and the GUI sheet the builder paints from them.
struct GuiSheet {
  ScreenLayout layout;
  Image picture;
};

const GuiSheet& guiSheet() {
  static const GuiSheet sheet = [] {
    const std::filesystem::path data = std::filesystem::path(NV_SOURCE_DIR) / "data";
    ScreenLayout layout = ScreenLayout::load(data / "layout");
    Image picture = paintGuiSheet(layout, DataSet::captionFont(data));
    return GuiSheet{std::move(layout), std::move(picture)};
  }();
  return sheet;
}

// The info icon (title picture frame 6) stands alone in its frame: nothing of the portraits above it
// reaches in, so its top rows, above the disc, stay clear.
TEST(Pictures, TheInfoIconFrameHoldsNothingOfItsNeighbours) {
  const Image& gui = guiSheet().picture;
  const SpriteRow& box = guiSheet().layout.sprite("pictureBox");
  for (int x = 0; x < box.w; ++x)
    for (int y = 0; y < 4; ++y) EXPECT_EQ(gui.at(box.frameX(6) + x, box.frameY(6) + y).a, 0) << x << "," << y;
}

// A window's scroll bar has pieces of its own: its top end shows an arrow pointing up, its bottom
// end one pointing down (rows of the arrow's colour widening downwards, or upwards), and the track
// between them is plain. Inside the pieces' one-pixel side edges.
TEST(Pictures, TheScrollBarsEndsPointUpAndDownOverAPlainTrack) {
  const Image& gui = guiSheet().picture;
  const SpriteRow& pieces = guiSheet().layout.sprite(nvx::tables::scrollPiecesSpriteRow);
  const auto luminance = [](Rgba c) { return c.r + c.g + c.b; };
  // Per row of frame f, the pixels of the frame's darkest colour.
  const auto arrowRows = [&](int f) {
    Rgba darkest = gui.at(pieces.frameX(f) + 1, pieces.frameY(f));
    for (int y = 0; y < pieces.h; ++y)
      for (int x = 1; x < pieces.w - 1; ++x)
        if (luminance(gui.at(pieces.frameX(f) + x, pieces.frameY(f) + y)) < luminance(darkest))
          darkest = gui.at(pieces.frameX(f) + x, pieces.frameY(f) + y);
    std::vector<int> rows;
    for (int y = 0; y < pieces.h; ++y) {
      int n = 0;
      for (int x = 1; x < pieces.w - 1; ++x) n += gui.at(pieces.frameX(f) + x, pieces.frameY(f) + y) == darkest;
      if (n > 0) rows.push_back(n);
    }
    return rows;
  };
  const std::vector<int> up = arrowRows(0), down = arrowRows(1), track = arrowRows(2);
  ASSERT_GE(up.size(), 3u);
  ASSERT_GE(down.size(), 3u);
  EXPECT_TRUE(std::is_sorted(up.begin(), up.end()) && up.front() < up.back());
  EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()) && down.front() > down.back());
  EXPECT_EQ(track, std::vector<int>(static_cast<std::size_t>(pieces.h), pieces.w - 2));
}

// A use window's take entry has a picture of its own, drawn, as high as a tool's, and no higher
// than a list line of the 240 x 320 screen, so that its row is one line as a tool's.
TEST(Pictures, TheTakeEntrysPictureIsDrawnAndOneListLineHigh) {
  const ScreenLayout& layout = guiSheet().layout;
  const SpriteRow& take = layout.sprite(nvx::tables::takeIconSpriteRow);
  const int glyphHeight = layout.header("textLineHeight");
  EXPECT_LE(take.h, glyphHeight + glyphHeight / 5 + nvx::tables::WindowMetrics::menuRowSpacing);
  EXPECT_EQ(take.h, layout.sprite("itemIcons").h);
  int drawn = 0;
  for (int y = 0; y < take.h; ++y)
    for (int x = 0; x < take.w; ++x) drawn += guiSheet().picture.at(take.frameX(0) + x, take.frameY(0) + y).a != 0;
  EXPECT_EQ(drawn, take.w * take.h);
}

// A screen's own tables change rows of the shared ones by number and name; a row of another
// name is refused, naming its file and line.
TEST_F(LayoutSource, AScreensTablesReplaceRowsByNumberAndName) {
  const ScreenLayout base = ScreenLayout::load(folder.path());
  std::filesystem::create_directories(folder / "small");
  std::ofstream(folder / "small" / "sprites.txt") << "7 0 0 176 171 1 2 title\n";
  std::ofstream(folder / "small" / "screen.txt") << "barButtonX 3\n";
  const ScreenLayout small = ScreenLayout::loadOver(base, folder / "small");
  EXPECT_EQ(small.sprite("title").w, 176);
  EXPECT_EQ(small.sprite("bar").x, base.sprite("bar").x);
  EXPECT_EQ(small.header("barButtonX"), 3);
  EXPECT_EQ(small.header("cellSize"), base.cellSize());
  std::ofstream(folder / "small" / "sprites.txt") << "# moved\n8 0 0 176 171 1 2 title\n";
  try {
    ScreenLayout::loadOver(base, folder / "small");
    FAIL() << "row 8 is not the title";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("sprites.txt:2"), std::string::npos) << e.what();
  }
}

// The game's soft-key bar is 29 pixels high on every screen and its buttons stand 6 below its
// top: on every screen the button and its icons fit the bar, and the icons the button.
TEST(ResDat, SoftKeyButtonsFitTheBarOnEveryScreen) {
  constexpr int kBarHeight = 29, kButtonOffset = 6;
  for (const ScreenSet& screen : DataSet::screens()) {
    const ResDat& res = resDat(screen.folder());
    const auto &button = res.sprites[38], &icons = res.sprites[39];
    EXPECT_LE(kButtonOffset + button[3], kBarHeight) << screen.name();
    EXPECT_LE(icons[2], button[2]) << screen.name();
    EXPECT_LE(icons[3], button[3]) << screen.name();
  }
}

// On every screen the map persons stand and the cursor's places lie inside the map picture.
TEST(ResDat, MapPersonsAndPlacesLieInsideTheMapOnEveryScreen) {
  for (const ScreenSet& screen : DataSet::screens()) {
    const ResDat& res = resDat(screen.folder());
    const int mapWidth = res.sprites[7][2], mapHeight = res.sprites[7][3];
    for (int p = 1; p <= 4; ++p) {
      const auto& point = res.points[p];
      const auto& person = res.sprites[33 + p];
      EXPECT_LE(point[0] + person[2], mapWidth) << screen.name() << " person " << p;
      EXPECT_LE(point[1] + person[3], mapHeight) << screen.name() << " person " << p;
    }
    for (const auto& place : res.places) {
      EXPECT_GE(place[0], 0) << screen.name();
      EXPECT_LT(place[0], mapWidth) << screen.name();
      EXPECT_LT(place[1], mapHeight) << screen.name();
    }
    EXPECT_LE(mapWidth, screen.width) << screen.name();
  }
}

}  // namespace
}  // namespace nv::demodata::test
