/*
 * Parses one level record from its byte stream into the LevelRecord fields, in fixed order. It
 * reads the width and height, the grid row by row, an object count with seven bytes per object,
 * the alarm groups, and finally the exit. read wraps readParts, then checks that the bytes
 * consumed match the record's stated length. readParts turns an end of file into a message naming
 * the part that ran out.
 */
#include "nvx/src/world/LevelRecord.h"

#include "lang/DExceptionBase.h"

namespace nvx {

using qel::io::DDataInputStream;
namespace ExceptionCode = qel::lang::ExceptionCode;

std::string LevelRecord::read(const LevelFile::Record& record) {
  const qel::io::DDataInputStreamPtr in = record.stream();
  if (std::string damage = readParts(*in); !damage.empty()) return damage;
  // Bytes consumed are all bytes minus what the stream still holds; a record of length 120 with
  // 118 consumed is reported as 2 bytes longer.
  const int32_t parts = record.bytes->length() - in->available();
  if (parts == record.length) return {};
  const int32_t more = record.length - parts;
  return "is " + std::to_string(more) + (more == 1 ? " byte" : " bytes") +
         " longer than its map, objects, alarm groups and exit";
}

std::string LevelRecord::readParts(DDataInputStream& in) {
  // part is advanced before each reader so the catch can name the part where the bytes ended.
  const char* part = "map";
  try {
    width = in.readByte();
    height = in.readByte();
    // A zero or negative size is refused before any grid is allocated.
    if (width <= 0 || height <= 0)
      return "has a map of " + std::to_string(width) + " x " + std::to_string(height) + " cells";
    readGrid(in);
    part = "objects";
    readObjects(in);
    part = "alarm groups";
    readAlarmGroups(in);
    part = "exit";
    readExit(in);
  } catch (const qel::lang::DExceptionBase& e) {
    // Only an end of file becomes a damage message; any other exception propagates.
    e.rethrowUnless(ExceptionCode::EndOfFile);
    return std::string("ends within its ") + part;
  }
  return {};
}

void LevelRecord::readGrid(DDataInputStream& in) {
  // The grid is indexed [x][y], and the outer loop over y makes the file order row by row.
  grid = new qel::lang::DbyteArray2d(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) grid[x][y] = static_cast<int8_t>(in.readByte());
}

void LevelRecord::readObjects(DDataInputStream& in) {
  // A count of zero or below reads no objects.
  const int32_t count = in.readShort();
  for (int32_t i = 0; i < count; ++i) {
    Object& o = objects.emplace_back();
    // Seven bytes, in the field order kind, x, y, facing, planned, content, amount; none is
    // checked here.
    for (int32_t* field : {&o.kind, &o.x, &o.y, &o.facing, &o.planned, &o.content, &o.amount}) *field = in.readByte();
  }
}

// A group's cells take its count of bytes, two a cell; an odd last byte
// belongs to no cell.
void LevelRecord::readAlarmGroups(DDataInputStream& in) {
  const int32_t groups = in.readByte();
  for (int32_t i = 0; i < groups; ++i) {
    AlarmGroup& group = alarmGroups.emplace_back();
    group.boxX = in.readByte();
    group.boxY = in.readByte();
    const int32_t bytes = in.readByte();
    // k + 1 < bytes pairs the bytes: with bytes = 5, k takes 0 and 2, giving two cells, and the
    // odd fifth byte is consumed after the loop.
    for (int32_t k = 0; k + 1 < bytes; k += 2) {
      const int32_t x = in.readByte();
      group.guarded.push_back({x, in.readByte()});
    }
    if (bytes > 0 && bytes % 2 != 0) in.readByte();
  }
}

// The exit's flag, then its column and row and two values not used.
void LevelRecord::readExit(DDataInputStream& in) {
  // A flag of zero or below reads nothing more for the exit, and hasExit stays false.
  if (in.readByte() <= 0) return;
  exit.x = in.readShort();
  exit.y = in.readShort();
  // The two unused shorts are still consumed, so the length check in read counts them.
  in.readShort();
  in.readShort();
  hasExit = true;
}

}  // namespace nvx
