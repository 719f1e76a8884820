/*
 * Reads one screen size's layout tables from screen.txt, sprites.txt and map.txt, checks them, and
 * writes them out as res.dat bytes. load builds every table from scratch. loadOver copies a base
 * layout and lets each file that is present patch it: screen.txt may only set bytes the base
 * already has, sprites.txt replaces rows matched by number and name, and map.txt replaces all
 * three map tables. scaled enlarges positions and sizes for bigger pictures, and checkFramesInside
 * tests sprite frames against a painted picture. The lookups header, spriteRowOf and spotOfPlace
 * throw runtime_error on an unknown key.
 */
#include "tools/demodata/lib/ScreenLayout.h"

#include <algorithm>
#include <stdexcept>

#include "nvx/src/tables/TableData.h"
#include "nvx/src/tables/WindowMetrics.h"
#include "tools/demodata/lib/LanguageFile.h"
#include "tools/demodata/lib/SourceFile.h"

namespace nv::demodata {

namespace {

constexpr int kLastTextId = LanguageFile::kHighestTextId;

// Rows whose painted frames the game cuts beyond the first; every other row is checked at frame 0.
const std::pair<const char*, int> kFrameCounts[] = {{"runTiles", 20},
                                                    {"persons", 200},
                                                    {"planTiles", 20},
                                                    {"objects", 96},
                                                    {"pictureBox", 7},
                                                    {"checkBox", 2},
                                                    {"itemIcons", 12},
                                                    {"explosion", 6},
                                                    {"portraitFrame", 2},
                                                    {"buttonIcons", 3},
                                                    {"personIcons", 5},
                                                    {"portraits", 5},
                                                    {"planPersons", 4},
                                                    {"planSigns", 4}};

// The order of the nine header bytes in res.dat. read calls header() on each name, which throws
// when one is missing, so a loaded layout always has all nine.
const char* const kHeaderOrder[] = {"barButtonX",
                                    "barButtonY",
                                    "cellSize",
                                    "overlayAX",
                                    "overlayAY",
                                    "overlayBX",
                                    "overlayBY",
                                    "textCharWidth",
                                    "textLineHeight"};

// Parses words[from..] as integers and requires exactly `count` of them. For example, "point 2 10
// 20" with from 1 and count 3 gives {2, 10, 20}. Errors go through source.fail with the line.
std::vector<int> numbers(const SourceFile& source, const SourceFile::Line& line, const std::vector<std::string>& words,
                         std::size_t from, std::size_t count) {
  if (words.size() != from + count) source.fail(line, "expected " + std::to_string(count) + " numbers");
  std::vector<int> out;
  for (std::size_t i = from; i < words.size(); ++i) {
    try {
      out.push_back(parseInt(words[i]));
    } catch (const std::exception&) {
      source.fail(line, "not a number: " + words[i]);
    }
  }
  return out;
}

// Row `row` must come next in `rows`.
template <typename T>
void expectNext(const SourceFile& source, const SourceFile::Line& line, const std::vector<T>& rows, int row) {
  // A row must equal the number of rows already read, so rows run 0, 1, 2, … with no gap or
  // repeat.
  if (row != static_cast<int>(rows.size())) source.fail(line, "rows must be listed from 0 upward");
}

}  // namespace

ScreenLayout ScreenLayout::load(const std::filesystem::path& folder) {
  ScreenLayout layout;
  layout.read(folder, false);
  return layout;
}

ScreenLayout ScreenLayout::loadOver(const ScreenLayout& base, const std::filesystem::path& folder) {
  ScreenLayout layout = base;
  layout.read(folder, true);
  return layout;
}

void ScreenLayout::read(const std::filesystem::path& folder, bool overlay) {
  // Without overlay every file counts as present. With overlay only the files that exist in
  // `folder` are read.
  const auto present = [&](const char* name) { return !overlay || std::filesystem::exists(folder / name); };
  if (present("screen.txt")) {
    const SourceFile screen(folder / "screen.txt");
    for (const auto& line : screen.lines()) {
      const auto words = splitWords(line.text);
      const auto value = numbers(screen, line, words, 1, 1);
      // Each value must fit a signed byte, because encodeResDat writes it with u8.
      if (value[0] < -128 || value[0] > 127) screen.fail(line, "a layout byte holds -128..127");
      const auto known =
          std::find_if(header_.begin(), header_.end(), [&](const auto& h) { return h.first == words[0]; });
      // In overlay mode a name must already exist in header_ and is overwritten in place;
      // otherwise each line appends a new pair.
      if (overlay && known == header_.end()) screen.fail(line, "not a layout byte: " + words[0]);
      if (overlay)
        known->second = value[0];
      else
        header_.emplace_back(words[0], value[0]);
    }
    for (const char* name : kHeaderOrder) header(name);
    if (cellSize() < 12) screen.fail("cellSize below 12 stalls the trail dots");
    if (header("textCharWidth") < 1 || header("textLineHeight") < 1) screen.fail("empty glyph cell");
  }

  if (present("sprites.txt")) {
    const SourceFile sprites(folder / "sprites.txt");
    for (const auto& line : sprites.lines()) {
      const auto words = splitWords(line.text);
      // Words are: row, x, y, w, h, framesPerRow, picture, name. The name is cut off before
      // parsing, so v[0]..v[6] hold the seven numbers in that order.
      if (words.size() != 8) sprites.fail(line, "expected row x y w h framesPerRow picture name");
      const auto v = numbers(sprites, line, {words.begin(), words.end() - 1}, 0, 7);
      if (v[3] < 1 || v[4] < 1 || v[6] < 0 || v[6] > 7) sprites.fail(line, "bad size or picture");
      // Only the font row may have 0 frames per row. Every other row needs at least 1, because
      // frameX and frameY divide by it and take its remainder.
      if (v[5] < (v[0] == kFontRow ? 0 : 1)) sprites.fail(line, "framesPerRow must be at least 1");
      const SpriteRow row{v[1], v[2], v[3], v[4], v[5], v[6], words[7], line.number, sprites.path()};
      if (!overlay) {
        expectNext(sprites, line, sprites_, v[0]);
        sprites_.push_back(row);
      } else if (v[0] < 0 || v[0] >= static_cast<int>(sprites_.size()) || sprites_[v[0]].name != words[7]) {
        sprites.fail(line, "replaces no row of that number and name");
      } else {
        sprites_[v[0]] = row;
      }
    }
    // This runs after overlaying as well, so the final table must still have exactly kSpriteRows
    // rows.
    if (sprites_.size() != kSpriteRows) sprites.fail("the sprite table has 53 rows");
    const int cell = cellSize();
    // Rows 0, 1, 2 and 4 must match the current cellSize in both width and height.
    for (int row : {0, 1, 2, 4})
      if (sprites_[row].w != cell || sprites_[row].h != cell) sprites.fail("rows 0, 1, 2 and 4 are cell-sized");
  }
  // This runs whenever a sprite table exists, even when an overlay has no sprites.txt. An overlaid
  // screen.txt that changes textCharWidth or textLineHeight is therefore checked against the
  // base's font row.
  if (!sprites_.empty()) {
    // Nothing of a text line, a descender's shadow neither, falls on the next.
    const SpriteRow& font = sprites_[kFontRow];
    const int lineHeight = header("textLineHeight");
    if (font.w != header("textCharWidth") || font.h < lineHeight ||
        font.h > nvx::tables::WindowMetrics::textLine(lineHeight))
      throw std::runtime_error(font.file.string() + ":" + std::to_string(font.line) +
                               ": row 43 is the glyph cell: screen.txt's textCharWidth wide, and from its "
                               "textLineHeight to a text line high");
  }

  if (present("map.txt")) {
    const SourceFile map(folder / "map.txt");
    // Clearing first means map.txt replaces the map tables whole rather than patching single
    // entries.
    places_.clear();
    points_.clear();
    spots_.clear();
    for (const auto& line : map.lines()) {
      const auto words = splitWords(line.text);
      if (words.empty()) continue;
      if (words[0] == "place") {
        // "place i x y textId" becomes places_[i] = {x, y, textId}; the text id must lie in
        // 1..kLastTextId.
        const auto v = numbers(map, line, words, 1, 4);
        expectNext(map, line, places_, v[0]);
        if (v[3] < 1 || v[3] > kLastTextId) map.fail(line, "text ids are 1-" + std::to_string(kLastTextId));
        places_.push_back({v[1], v[2], v[3]});
      } else if (words[0] == "point") {
        const auto v = numbers(map, line, words, 1, 3);
        expectNext(map, line, points_, v[0]);
        points_.push_back({v[1], v[2]});
      } else if (words[0] == "spot") {
        // "spot i x y w h" keeps its source line and file so later checks can name it.
        const auto v = numbers(map, line, words, 1, 5);
        expectNext(map, line, spots_, v[0]);
        if (v[3] < 1 || v[4] < 1) map.fail(line, "a spot is at least 1 x 1");
        spots_.push_back({v[1], v[2], v[3], v[4], line.number, map.path()});
      } else {
        map.fail(line, "expected place, point or spot");
      }
    }
    // Spots are matched to places by group index in spotOfPlace, so exactly seven groups are
    // needed.
    if (places_.size() > 9 || points_.size() > 5 || spots_.size() != 7)
      map.fail("at most 9 places and 5 points; exactly 7 spot groups");
  }
}

// A row's frame count comes from kFrameCounts, or is 1 if the row is not listed. The right edge
// covers min(frames, framesPerRow) frames side by side, and the bottom is that of the last frame.
// For example, objects with x 0, w 20, 16 per row and 96 frames gives right = 320, and frame 95
// sits at y + 5·h.
void ScreenLayout::checkFramesInside(int picture, int width, int height) const {
  for (std::size_t row = 0; row < sprites_.size(); ++row) {
    const SpriteRow& s = sprites_[row];
    if (s.picture != picture) continue;
    int frames = 1;
    for (const auto& [name, count] : kFrameCounts)
      if (s.name == name) frames = count;
    const int last = frames - 1;
    const int right = s.x + std::min(frames, s.framesPerRow) * s.w;
    if (s.x < 0 || s.y < 0 || right > width || s.frameY(last) + s.h > height)
      throw std::runtime_error(s.file.string() + ":" + std::to_string(s.line) + ": frame " + std::to_string(last) +
                               " of sprite row " + std::to_string(row) + " (" + s.name + ") lies outside picture " +
                               std::to_string(picture) + " (" + std::to_string(width) + " x " + std::to_string(height) +
                               ")");
  }
}

// For example, with factor 2 a cellSize of 16 becomes 32, while a header byte of 70 becomes 140
// and throws.
ScreenLayout ScreenLayout::scaled(int factor) const {
  ScreenLayout out = *this;
  for (auto& [name, value] : out.header_) {
    value *= factor;
    if (value < -128 || value > 127)
      throw std::runtime_error("screen.txt: " + name + " overflows its byte when scaled");
  }
  for (auto& s : out.sprites_) {
    s.x *= factor;
    s.y *= factor;
    s.w *= factor;
    s.h *= factor;
  }
  for (auto& place : out.places_) {
    // Only the first two place fields are coordinates; the third is the text id and is left
    // unchanged.
    place[0] *= factor;
    place[1] *= factor;
  }
  for (auto& point : out.points_)
    for (int& v : point) v *= factor;
  for (auto& spot : out.spots_)
    for (int* v : {&spot.x, &spot.y, &spot.w, &spot.h}) *v *= factor;
  return out;
}

// Linear search that returns the first pair with that name.
int ScreenLayout::header(const std::string& name) const {
  for (const auto& [key, value] : header_)
    if (key == name) return value;
  throw std::runtime_error("screen.txt: missing " + name);
}

// Returns the index of the first row carrying `name`.
int ScreenLayout::spriteRowOf(const std::string& name) const {
  for (std::size_t i = 0; i < sprites_.size(); ++i)
    if (sprites_[i].name == name) return static_cast<int>(i);
  throw std::runtime_error("sprites.txt: no sprite named " + name);
}

const SpriteRow& ScreenLayout::sprite(const std::string& name) const { return sprites_[spriteRowOf(name)]; }

// Returns the spot whose group index maps to `place` through placeOfSpotGroup, taking the first
// match.
const MapSpot& ScreenLayout::spotOfPlace(int place) const {
  for (std::size_t group = 0; group < spots_.size(); ++group)
    if (nvx::tables::placeOfSpotGroup[group] == place) return spots_[group];
  throw std::runtime_error("map.txt: no spot for place " + std::to_string(place));
}

// Changes only the position and frame size; frames per row, picture and source line stay as they
// are.
void ScreenLayout::placeSprite(const std::string& name, int x, int y, int w, int h) {
  SpriteRow& row = sprites_[spriteRowOf(name)];
  row.x = x;
  row.y = y;
  row.w = w;
  row.h = h;
}

// Big-endian output. First come the nine header bytes in kHeaderOrder. Then each table follows as
// a count byte, and each entry as a field-count byte and its fields: places 3 × s32, points 2 ×
// s16, sprites 6 × s16, spots 4 × s16. Names and source lines are not written.
Bytes ScreenLayout::encodeResDat() const {
  BigEndianWriter out;
  for (const char* name : kHeaderOrder) out.u8(header(name));
  out.u8(static_cast<int>(places_.size()));
  for (const auto& place : places_) {
    out.u8(3);
    for (int v : place) out.s32(v);
  }
  out.u8(static_cast<int>(points_.size()));
  for (const auto& point : points_) {
    out.u8(2);
    for (int v : point) out.s16(v);
  }
  out.u8(static_cast<int>(sprites_.size()));
  for (const auto& s : sprites_) {
    out.u8(6);
    for (int v : {s.x, s.y, s.w, s.h, s.framesPerRow, s.picture}) out.s16(v);
  }
  out.u8(static_cast<int>(spots_.size()));
  for (const auto& spot : spots_) {
    out.u8(4);
    for (int v : {spot.x, spot.y, spot.w, spot.h}) out.s16(v);
  }
  return out.take();
}

}  // namespace nv::demodata
