#include <gtest/gtest.h>

#include "lang/DExceptionBase.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/text/LevelFile.h"
#include "tests/projects/gamelib/GameFolder.h"

using nvx::LevelFile;
using nvx::MainCanvas;
using namespace qel::lang;

namespace {

// The level table of the statics, which bounds the records, over a folder
// whose "m" each test writes.
class LevelFileTest : public ::testing::Test {
protected:
  void SetUp() override { MainCanvas::initStatics(); }
  void TearDown() override { MainCanvas::releaseStatics(); }

  GameFolder folder;
};

TEST_F(LevelFileTest, LevelRecordsAreFoundByTheirLengths) {
  folder.addEntry("m", DataBytes().s16(2).byte(1).byte(1).s16(3).byte(2).byte(2).byte(2).s16(1).byte(7));
  folder.openArchive();
  EXPECT_EQ(LevelFile::openRecord(3).stream()->readByte(), 7);
  EXPECT_EQ(LevelFile::openRecord(2).stream()->readByte(), 2);
  // A record ends where its length says, though the next one follows.
  qel::io::DDataInputStreamPtr first = LevelFile::openRecord(1).stream();
  EXPECT_EQ(first->readShort(), 0x0101);
  EXPECT_THROW(first->readByte(), DExceptionBase);
  const struct {
    int record;
    uint32_t code;
  } refused[] = {
      {0, ExceptionCode::IndexOutOfBounds}, {27, ExceptionCode::IndexOutOfBounds}, {5, ExceptionCode::EndOfFile}};
  for (const auto& r : refused) {
    try {
      LevelFile::openRecord(r.record);
      ADD_FAILURE() << r.record;
    } catch (const DExceptionBase& e) {
      EXPECT_EQ(e.code(), r.code) << r.record;
    }
  }
  // A record the file cuts is given as far as the file holds it, with the
  // length its field says.
  folder.addEntry("m", DataBytes().s16(2).byte(1).byte(1).s16(3).byte(2));
  folder.openArchive();
  const LevelFile::Record cut = LevelFile::openRecord(2);
  EXPECT_EQ(cut.length, 3);
  qel::io::DDataInputStreamPtr held = cut.stream();
  EXPECT_EQ(held->readByte(), 2);
  EXPECT_THROW(held->readByte(), DExceptionBase);
}

}  // namespace
