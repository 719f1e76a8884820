/*
 * Reads level sources, checks them against the game's rules and encodes them as the records the
 * game loads. loadLegend maps each map character to a cell value; loadLevel turns a file of size,
 * map, exit, object and alarm lines into a Level using that map; checkLevel then enforces
 * placement, loot, reach, alarm and exit rules before handing the level to checkPlay.
 * Level::encode writes one record, and encodeLevelFile joins the records, each after its length.
 * Every fault throws runtime_error naming the file, the line when known, and the level.
 */
#include "tools/demodata/lib/Level.h"

#include <algorithm>
#include <stdexcept>

#include "tools/demodata/lib/GameTables.h"
#include "tools/demodata/lib/LevelReach.h"
#include "tools/demodata/lib/LevelRules.h"
#include "tools/demodata/lib/ObjectFrames.h"
#include "tools/demodata/lib/SourceFile.h"

namespace nv::demodata {

namespace {

// A name's position is the kind number written to the record, so the order follows the game's
// object table.
const char* const kKindNames[kObjectKinds] = {
    "safe", "door",     "steeldoor", "cabinet",     "cardlocker", "crate",   "alarmbox", "desk",  "locker", "bomb",
    "box",  "wardrobe", "wallsafe",  "wallcabinet", "case",       "counter", "table",    "plant", "sofa",   "shelf",
    "rug",  "pillar",   "chair",     "stool",       "lamp",       "mat",     "drawer",   "till",  "statue"};
const char* const kFacings[] = {"west", "north", "east", "south"};
// Index 0 means no loot; the five kinds are 1-5.
const char* const kLootNames[] = {"none", "cash", "jewels", "bonds", "watches", "gold"};

// Linear search; -1 when the word is not listed.
int indexOf(const char* const* names, int count, const std::string& word) {
  for (int i = 0; i < count; ++i)
    if (word == names[i]) return i;
  return -1;
}

// parseInt's exceptions pass through to loadLevel, which turns them into a message for the line.
std::pair<int, int> parseCell(const std::string& word) {
  const auto comma = word.find(',');
  if (comma == std::string::npos) throw std::invalid_argument("expected x,y: " + word);
  return {parseInt(word.substr(0, comma)), parseInt(word.substr(comma + 1))};
}

bool isContainer(int kind) { return (kObjectKindTable[kind].flags & kContainerFlag) != 0; }

}  // namespace

// The first object found; checkLevel refuses two objects in one cell.
const RoomObjectRecord* Level::objectAt(int x, int y) const {
  for (const auto& o : objects)
    if (o.x == x && o.y == y) return &o;
  return nullptr;
}

bool Level::guarded(int x, int y) const {
  for (const auto& group : alarms)
    if (std::find(group.cells.begin(), group.cells.end(), std::pair{x, y}) != group.cells.end()) return true;
  return false;
}

void Level::fail(int number, int line, const std::string& message) const {
  const std::string where = source.string() + (line > 0 ? ":" + std::to_string(line) : std::string());
  throw std::runtime_error(where + ": level " + std::to_string(number) + ": " + message);
}

std::map<char, int> loadLegend(const std::filesystem::path& file) {
  const SourceFile source(file);
  std::map<char, int> legend;
  for (const auto& line : source.lines()) {
    // Expects a quoted character at positions 0-2 and a space at 3; five characters at least leave
    // room for the value.
    if (line.text.size() < 5 || line.text[0] != '\'' || line.text[2] != '\'' || line.text[3] != ' ')
      source.fail(line, "expected '<character>' <cell value> <note>");
    const auto words = splitWords(line.text.substr(4));
    int value = -1;
    try {
      // at(0) throws out_of_range on a line with nothing after the quote, reported like a bad
      // number.
      value = parseInt(words.at(0));
    } catch (const std::exception&) {
      source.fail(line, "expected a cell value");
    }
    if (value < 0 || value > kHighestFloor) source.fail(line, "cell values are 0-12 (walls) and 13-19 (floors)");
    // emplace returns false when the character already has a value.
    if (!legend.emplace(line.text[1], value).second) source.fail(line, "character listed twice");
  }
  return legend;
}

Level loadLevel(const std::filesystem::path& file, const std::map<char, int>& legend) {
  const SourceFile source(file);
  Level level;
  level.source = file;
  bool haveExit = false;
  const auto& lines = source.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    const auto w = splitWords(line.text);
    if (w.empty()) continue;
    try {
      if (w[0] == "size" && w.size() == 3) {
        level.width = parseInt(w[1]);
        level.height = parseInt(w[2]);
        if (level.width < 1 || level.width > 127 || level.height < 1 || level.height > 127)
          source.fail(line, "width and height are 1-127");
      } else if (w[0] == "map" && w.size() == 1) {
        // A width still 0 is taken as the sign that no size line came first.
        if (level.width == 0) source.fail(line, "\"size\" must come before the map");
        for (int y = 0; y < level.height; ++y) {
          // The map reads its rows by advancing i itself, so the outer loop goes on after the last
          // row; rows are taken whole, not split into words.
          if (++i >= lines.size()) source.fail(line, "the map has fewer rows than its size");
          const std::string& row = lines[i].text;
          if (static_cast<int>(row.size()) != level.width) source.fail(lines[i], "row width differs from the size");
          std::vector<int> values;
          for (char c : row) {
            const auto it = legend.find(c);
            if (it == legend.end()) source.fail(lines[i], std::string("character not in the legend: ") + c);
            values.push_back(it->second);
          }
          level.cells.push_back(values);
        }
      } else if (w[0] == "exit" && w.size() == 3) {
        level.exitX = parseInt(w[1]);
        level.exitY = parseInt(w[2]);
        level.exitLine = line.number;
        haveExit = true;
      } else if (w[0] == "object" && w.size() >= 5) {
        // Content, amount and shared start empty; the optional tail fills them.
        RoomObjectRecord o{indexOf(kKindNames, kObjectKinds, w[1]),
                           parseInt(w[2]),
                           parseInt(w[3]),
                           indexOf(kFacings, 4, w[4]),
                           0,
                           0,
                           false,
                           line.number};
        if (o.kind < 0) source.fail(line, "unknown object kind " + w[1]);
        if (o.facing < 0) source.fail(line, "facing is west, north, east or south");
        std::size_t k = 5;
        // "loot cash 50 shared" sets content 1, amount 50 and shared.
        if (k < w.size() && w[k] == "loot" && k + 2 < w.size()) {
          o.content = indexOf(kLootNames, 6, w[k + 1]);
          // Rejects "none" as well as unknown words, since index 0 is below 1.
          if (o.content < 1) source.fail(line, "unknown loot " + w[k + 1]);
          o.amount = parseInt(w[k + 2]);
          k += 3;
          if (k < w.size() && w[k] == "shared") {
            o.shared = true;
            ++k;
          }
        } else if (k < w.size() && w[k] == "colour" && k + 1 < w.size()) {
          // A colour number is kept in amount, with no content.
          o.amount = parseInt(w[k + 1]);
          k += 2;
        }
        // Any word left unread fails the line.
        if (k != w.size()) source.fail(line, "expected [loot <kind> <amount> [shared]] or [colour N]");
        level.objects.push_back(o);
      } else if (w[0] == "alarm" && w.size() >= 5 && w[3] == "guards") {
        // "alarm <boxX> <boxY> guards x,y ...": the box cell, then each guarded cell.
        AlarmGroup group{parseInt(w[1]), parseInt(w[2]), {}, line.number};
        for (std::size_t k = 4; k < w.size(); ++k) group.cells.push_back(parseCell(w[k]));
        level.alarms.push_back(group);
      } else {
        source.fail(line, "expected size, map, exit, object or alarm");
      }
    } catch (const std::invalid_argument& e) {
      source.fail(line, e.what());
    } catch (const std::out_of_range&) {
      source.fail(line, "number out of range");
    }
  }
  // Checked only after every line has been read.
  if (level.cells.empty()) source.fail("no map");
  if (!haveExit) source.fail("no exit");
  return level;
}

void checkLevel(const Level& level, int number) {
  const auto fail = [&](int line, const std::string& message) { level.fail(number, line, message); };
  const auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
  // Inside the map and at cell value kFirstFloor (13) or above.
  const auto floor = [&](int x, int y) { return level.inside(x, y) && level.cell(x, y) >= kFirstFloor; };
  std::vector<std::pair<int, int>> used;
  bool loot = false;
  for (const auto& o : level.objects) {
    if (o.kind == kBombKind) fail(o.line, "bombs are planted by the crew, never placed");
    if (!level.inside(o.x, o.y)) fail(o.line, "object outside the map");
    if (std::find(used.begin(), used.end(), std::pair{o.x, o.y}) != used.end())
      fail(o.line, "two objects in cell " + at(o.x, o.y));
    used.emplace_back(o.x, o.y);
    // Amounts are one byte in the record.
    if (o.amount < 0 || o.amount > 127) fail(o.line, "amounts are 0-127");
    if (o.content != 0 && !isContainer(o.kind)) fail(o.line, "loot in an object that is no container");
    if ((o.kind == kDoorKind || o.kind == kSteelDoorKind) && !floor(o.x, o.y))
      fail(o.line, "doors stand on floor cells");
    if (o.kind >= 0 && o.facing >= 0 && !usableFacing(o.kind, o.facing))
      fail(o.line,
           std::string("a ") + kKindNames[o.kind] + " facing " + kFacings[o.facing] +
               " looks like an open one of another facing: turn it");
    if (isContainer(o.kind) && o.content >= 1 && o.amount >= 1) loot = true;
  }
  if (!loot) fail(0, "no loot: at least one container needs loot");
  // Same loot and amount must be marked on both: two safes of cash 50 each see one partner, so
  // both need "shared"; a lone "shared" container sees none and fails.
  for (const auto& o : level.objects) {
    if (o.content == 0 || o.amount < 1) continue;
    int partners = 0;
    for (const auto& other : level.objects)
      if (&other != &o && other.content == o.content && other.amount == o.amount) ++partners;
    if (partners > 0 && !o.shared)
      fail(o.line,
           "another container holds the same loot and amount, so the game splits one group at random "
           "between them; mark each \"shared\" or make the amounts differ");
    if (partners == 0 && o.shared) fail(o.line, "\"shared\" needs another container with the same loot and amount");
  }
  // Reach is worked out only from an exit inside the map; an outside exit fails the exit check
  // below.
  if (level.inside(level.exitX, level.exitY)) {
    const LevelReach reach(
        level, [](int) { return true; }, false);
    for (const auto& o : level.objects)
      if ((o.content != 0 || o.kind == kAlarmBoxKind || o.kind == kDoorKind || o.kind == kSteelDoorKind) &&
          !reach.canWork(o))
        fail(o.line, "the object at " + at(o.x, o.y) + " cannot be reached from the exit on an open side");
  }
  // The count is one byte in the record.
  if (level.alarms.size() > 127) fail(0, "more than 127 alarm groups");
  std::vector<std::pair<int, int>> guarded;
  for (const auto& group : level.alarms) {
    const RoomObjectRecord* box = level.objectAt(group.boxX, group.boxY);
    if (box == nullptr || box->kind != kAlarmBoxKind) fail(group.line, "an alarm group must name an alarm box");
    // The record stores twice the cell count in one byte, so 63 cells give 126.
    if (group.cells.size() > 63) fail(group.line, "an alarm group guards at most 63 cells");
    for (const auto& cell : group.cells) {
      if (!level.inside(cell.first, cell.second)) fail(group.line, "guarded cell outside the map");
      if (std::find(guarded.begin(), guarded.end(), cell) != guarded.end())
        fail(group.line, "cell " + at(cell.first, cell.second) + " is guarded twice");
      guarded.push_back(cell);
    }
  }
  const int ex = level.exitX, ey = level.exitY;
  // The exit's x must be 1 to width - 2 so the van has a cell on each side: width 10 allows 1-8.
  if (ex < 1 || ex > level.width - 2 || !floor(ex, ey))
    fail(level.exitLine, "the exit must be floor with a cell on each side");
  const std::pair<int, int> vehicle[] = {{ex - 1, ey}, {ex + 1, ey}};
  // Above, below, above-right, below-right and below-left of the exit.
  const std::pair<int, int> seats[] = {
      {ex, ey - 1}, {ex, ey + 1}, {ex + 1, ey - 1}, {ex + 1, ey + 1}, {ex - 1, ey + 1}};
  for (const auto& [x, y] : vehicle)
    if (!floor(x, y) || level.objectAt(x, y))
      fail(level.exitLine, "the van's cells beside the exit must be free floor");
  for (const auto& [x, y] : seats) {
    if (!floor(x, y) || level.objectAt(x, y)) fail(level.exitLine, "the seats around the exit must be free floor");
    if (level.guarded(x, y))
      fail(level.exitLine, "the seat " + at(x, y) + " is guarded: every departure would raise the alarm");
  }
  if (level.guarded(ex, ey)) fail(level.exitLine, "the exit cell is guarded");
  // Only the goals whose level matches this number are checked.
  for (const TrainingGoal& goal : kTrainingGoals) {
    if (goal.level != number) continue;
    const RoomObjectRecord* o = level.objectAt(goal.x, goal.y);
    if (o == nullptr || (goal.container && !isContainer(o->kind)))
      fail(0, "the training goal cell " + at(goal.x, goal.y) + " needs its object");
  }
  if (number == 5)
    for (const auto& [x, y] : kLevel5BombCells)
      if (!floor(x, y) || level.objectAt(x, y)) fail(0, "the bomb cells must be free floor");
  // encodeLevelFile prefixes each record with an s16 length.
  if (level.encode().size() > 0x7FFF) fail(0, "record longer than 32767 bytes");
  // checkPlay runs last, on a level that has passed every rule above.
  checkPlay(level, number);
}

// Width, height, the cells row by row, an s16 object count and 7 bytes per object, a u8 alarm
// group count and each group, then a 1, the exit as two s16 and two s16 zeros. A 10 x 8 map with 2
// objects and no alarms gives 2 + 80 + 2 + 14 + 1 + 1 + 8 = 108 bytes.
Bytes Level::encode() const {
  BigEndianWriter out;
  out.u8(width);
  out.u8(height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.u8(cells[y][x]);
  out.s16(static_cast<int>(objects.size()));
  for (const auto& o : objects)
    for (int v : {o.kind, o.x, o.y, o.facing, 0, o.content, o.amount}) out.u8(v);
  out.u8(static_cast<int>(alarms.size()));
  for (const auto& group : alarms) {
    out.u8(group.boxX);
    out.u8(group.boxY);
    // The group's byte count, two per cell.
    out.u8(static_cast<int>(group.cells.size() * 2));
    for (const auto& [x, y] : group.cells) {
      out.u8(x);
      out.u8(y);
    }
  }
  out.u8(1);
  out.s16(exitX);
  out.s16(exitY);
  out.s16(0);
  out.s16(0);
  return out.take();
}

// Records follow in the vector's order, so index k holds level k + 1 when the caller keeps level
// order.
Bytes encodeLevelFile(const std::vector<Level>& levels) {
  BigEndianWriter out;
  for (const Level& level : levels) {
    const Bytes body = level.encode();
    out.s16(static_cast<int>(body.size()));
    out.raw(body);
  }
  return out.take();
}

}  // namespace nv::demodata
