#pragma once

#include <cstdint>

namespace nvx {

// The level view's place over the map, which the world and level play's
// painting share, as statics of MainCanvas: its origin (WorldState's
// mapOriginX/Y), the cells it shows, the height of its map area, moving
// and centring it, and the flag that the scene must be rebuilt.
struct LevelView {
  // Height of the map area above the bottom bar, set with the visible cells.
  static const int32_t& mapAreaHeight;

  // The visible cell counts and the map area's height for the screen.
  static void computeVisibleCells();
  // The scene and its touch zones are rebuilt at the next paint; during a
  // paint, at the one after as well.
  static void invalidateScene();
  // Moves the view (by cell, or by pixels when relative) on both axes; an
  // axis whose map fits the view keeps it centred. A change moves the
  // vehicle along and invalidates the scene.
  static void centerViewOn(int32_t column, int32_t row, bool center, bool forceCenter, bool relative);
  // Half a view: 2 up, 3 down, 4 left, 5 right.
  static void scrollView(int32_t direction);
  static void centerViewOnExit();

private:
  // Storage of the fields only this class and its friends write; each
  // one's public name is a read-only reference to it, bound after the class.
  static inline int32_t mapAreaHeight_ = 0;
};

inline const int32_t& LevelView::mapAreaHeight = mapAreaHeight_;

}  // namespace nvx
