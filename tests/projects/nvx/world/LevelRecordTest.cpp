#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "lang/DbyteArray.h"
#include "nvx/src/text/LevelFile.h"
#include "nvx/src/world/LevelRecord.h"
#include "tests/projects/gamelib/GameFolder.h"

namespace nvx {
namespace {

// A whole record of the level file: its length is its bytes'.
LevelFile::Record recordOf(const DataBytes& data) {
  const std::vector<uint8_t>& bytes = data.bytes();
  qel::lang::DbyteArrayPtr array = new qel::lang::DbyteArray(static_cast<int32_t>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) array->at(static_cast<int32_t>(i)) = static_cast<int8_t>(bytes[i]);
  return {array->length(), array};
}

// A group's cells take two bytes each, and an odd last byte belongs to no
// cell: the next group and the exit are read after it.
TEST(LevelRecordTest, AnAlarmGroupsOddLastByteIsSkipped) {
  DataBytes record;
  record.byte(3).byte(2);  // a map of 3 x 2 floor cells
  for (int cell = 0; cell < 6; ++cell) record.byte(13);
  record.s16(0);                                    // no objects
  record.byte(2);                                   // two alarm groups:
  for (int b : {0, 0, 3, 1, 1, 9}) record.byte(b);  // the box at (0, 0) guards (1, 1), and a 9
  for (int b : {2, 0, 2, 2, 1}) record.byte(b);     // the box at (2, 0) guards (2, 1)
  record.byte(1).s16(1).s16(0).s16(0).s16(0);       // the exit at (1, 0)
  LevelRecord level;
  EXPECT_EQ(level.read(recordOf(record)), "");
  std::vector<std::string> groups;  // "box: guarded cells"
  for (const LevelRecord::AlarmGroup& group : level.alarmGroups) {
    std::string cells;
    for (const LevelRecord::Cell& cell : group.guarded)
      cells += " " + std::to_string(cell.x) + "," + std::to_string(cell.y);
    groups.push_back(std::to_string(group.boxX) + "," + std::to_string(group.boxY) + ":" + cells);
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"0,0: 1,1", "2,0: 2,1"}));
  EXPECT_TRUE(level.hasExit);
  EXPECT_EQ(level.exit.x, 1);
  EXPECT_EQ(level.exit.y, 0);
}

}  // namespace
}  // namespace nvx
