#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/DDataInputStream.h"
#include "lang/DbyteArray2d.h"
#include "nvx/src/text/LevelFile.h"

namespace nvx {

// One level's record of the level file as stored, all of it read before
// any of it is used: the map (width, height, the cells row by row), the
// room objects, the alarm groups and the exit. Values are as the record
// gives them; which of them the level can use is the loader's to judge.
struct LevelRecord {
  struct Object {
    int32_t kind, x, y, facing, planned, content, amount;
  };
  struct Cell {
    int32_t x, y;
  };
  // The cells guarded by the alarm box at (boxX, boxY).
  struct AlarmGroup {
    int32_t boxX, boxY;
    std::vector<Cell> guarded;
  };

  int32_t width = 0;
  int32_t height = 0;
  qel::lang::DbyteArray2dPtr grid;  // [x][y]
  std::vector<Object> objects;
  std::vector<AlarmGroup> alarmGroups;
  bool hasExit = false;
  Cell exit = {0, 0};

  // Reads the record. Why it does not give its level whole ("has a map of
  // 0 x 5 cells", "ends within its objects", or a length longer than its
  // parts, whether or not the file holds the bytes), empty when it does.
  std::string read(const LevelFile::Record& record);

private:
  std::string readParts(qel::io::DDataInputStream& in);
  void readGrid(qel::io::DDataInputStream& in);
  void readObjects(qel::io::DDataInputStream& in);
  void readAlarmGroups(qel::io::DDataInputStream& in);
  void readExit(qel::io::DDataInputStream& in);
};

}  // namespace nvx
