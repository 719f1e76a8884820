/*
 * Flood-fills a level from its exit cell to mark every cell the crew can walk to, then answers
 * whether a room object can be worked from a reached cell. The constructor does the whole fill
 * once into seen_, so later queries only read it. The opens callback decides which doors count as
 * passable, and avoidGuarded drops guarded cells. canWork asks reaches about the cells beside an
 * object.
 */
#include "tools/demodata/lib/LevelReach.h"

#include "tools/demodata/lib/GameTables.h"

namespace nv::demodata {

namespace {

// The four steps are left, up, right and down; canWork turns them by an object's facing, so this
// order matters.
constexpr int kDx[] = {-1, 0, 1, 0};
constexpr int kDy[] = {0, -1, 0, 1};

}  // namespace

LevelReach::LevelReach(const Level& level, const std::function<bool(int kind)>& opens, bool avoidGuarded)
    : level_(level), seen_(level.height, std::vector<bool>(level.width, false)) {
  const auto walkable = [&](int x, int y) {
    // Cells outside the level or below kFirstFloor are walls.
    if (!level.inside(x, y) || level.cell(x, y) < kFirstFloor) return false;
    // The two cells flanking the exit on its row are never walkable, so the fill can leave the
    // exit only up or down.
    if (y == level.exitY && (x == level.exitX - 1 || x == level.exitX + 1)) return false;
    if (avoidGuarded && level.guarded(x, y)) return false;
    const RoomObjectRecord* o = level.objectAt(x, y);
    // An object blocks its cell unless it is a door or steel door that some item opens.
    return o == nullptr || ((o->kind == kDoorKind || o->kind == kSteelDoorKind) && opens(o->kind));
  };
  if (!level.inside(level.exitX, level.exitY)) return;
  std::vector<std::pair<int, int>> todo{{level.exitX, level.exitY}};
  // The exit is marked without the walkable test, so it counts as reached even when it is a wall
  // or holds an object.
  seen_[level.exitY][level.exitX] = true;
  // Depth-first with an explicit stack; a cell is marked when pushed, so each cell is pushed at
  // most once.
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    for (int d = 0; d < 4; ++d) {
      const int nx = x + kDx[d], ny = y + kDy[d];
      if (walkable(nx, ny) && !seen_[ny][nx]) {
        seen_[ny][nx] = true;
        todo.emplace_back(nx, ny);
      }
    }
  }
}

bool LevelReach::canWork(const RoomObjectRecord& o) const {
  for (int d = 0; d < 4; ++d) {
    if ((kObjectKindTable[o.kind].flags & (1 << d)) == 0) continue;
    // Bit d of the kind's flags allows working from direction d relative to facing; e.g. facing 1
    // and d 2 give s 3, the cell below (dy +1).
    const int s = (o.facing + d) % 4;
    if (reaches(o.x + kDx[s], o.y + kDy[s])) return true;
  }
  return false;
}

}  // namespace nv::demodata
