/*
 * Checks the map's tap rectangles against the painted map sheet and against each other. For each
 * of the four map persons, it finds the bounding box of the person's frame's non-transparent
 * pixels, moves it to where the layout places that person, and requires the tap rectangle to equal
 * it exactly. On touch screens it also rejects any two overlapping rectangles. Every failure
 * throws a runtime_error that starts with the spot's file and line.
 */
#include "tools/demodata/lib/MapSpots.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace nv::demodata {

namespace {

constexpr int kMapPersons = 4;
// The place of person 1; persons 1-4 use places 3-6.
constexpr int kFirstPersonPlace = 3;

std::string where(const MapSpot& spot) { return spot.file.string() + ":" + std::to_string(spot.line) + ": "; }

std::string rectangle(int x, int y, int w, int h) {
  return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
}

struct Box {
  int x, y, w, h;
};

// The box of the ink of the frame, moved to (x, y); 0 x 0 when the frame is clear.
Box inkBox(const Image& sheet, const SpriteRow& frame, int x, int y) {
  // left and top start past the frame and right and bottom at -1, so right stays -1 only when no
  // pixel has alpha; e.g. ink in columns 2-4 gives x+2 and width 3.
  int left = frame.w, top = frame.h, right = -1, bottom = -1;
  for (int i = 0; i < frame.w; ++i)
    for (int j = 0; j < frame.h; ++j)
      if (sheet.at(frame.x + i, frame.y + j).a != 0) {
        left = std::min(left, i);
        right = std::max(right, i);
        top = std::min(top, j);
        bottom = std::max(bottom, j);
      }
  if (right < 0) return {x, y, 0, 0};
  return {x + left, y + top, right - left + 1, bottom - top + 1};
}

}  // namespace

void checkMapSpots(const ScreenLayout& layout, const Image& mapSheet, bool touchScreen) {
  for (int person = 1; person <= kMapPersons; ++person) {
    const MapSpot& spot = layout.spotOfPlace(kFirstPersonPlace + person - 1);
    const SpriteRow& frame = layout.sprite("mapPerson" + std::to_string(person));
    // The point where the figure is drawn on the map; the ink box is shifted by it.
    const auto& [x, y] = layout.point(person);
    const Box figure = inkBox(mapSheet, frame, x, y);
    if (spot.x != figure.x || spot.y != figure.y || spot.w != figure.w || spot.h != figure.h)
      throw std::runtime_error(where(spot) + "the tap rectangle of map person " + std::to_string(person) + " is " +
                               rectangle(spot.x, spot.y, spot.w, spot.h) + ", its figure stands at " +
                               rectangle(figure.x, figure.y, figure.w, figure.h));
  }
  if (!touchScreen) return;
  const std::vector<MapSpot>& spots = layout.spots();
  // Each pair is visited once with a < b; the error carries b's location and a's line.
  for (std::size_t a = 0; a < spots.size(); ++a)
    for (std::size_t b = a + 1; b < spots.size(); ++b)
      if (spots[a].overlaps(spots[b]))
        throw std::runtime_error(where(spots[b]) + "the tap rectangle overlaps the one of line " +
                                 std::to_string(spots[a].line));
}

}  // namespace nv::demodata
