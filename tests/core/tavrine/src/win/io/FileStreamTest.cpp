/*
 * Checks DFileInputStream and DFileOutputStream on real files in the program and user folders that
 * ProgramFolders creates for each test. Input paths are resolved beside the program, and files
 * written land in the user folder. Paths that leave these folders, and things that are no regular
 * file, are refused with IO. The tests cover the path rule, position arithmetic past the end and
 * past 4 GiB, argument checks with their exception codes, streams used after dispose, and the
 * closing of file descriptors.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

#include "ProgramFolders.h"
#include "io/DDataInputStream.h"
#include "io/DFileInputStream.h"
#include "io/DFileOutputStream.h"
#include "lang/DString.h"
#include "lang/DbyteArray.h"
#include "lang/TextCodec.h"
#include "tests/core/tavrine/src/common/lang/ExpectCode.h"

using namespace qel::lang;
using namespace qel::io;
namespace Code = qel::lang::ExceptionCode;

namespace {

// Reads four bytes at a time until read returns 0 or less (-1 at the end of the file), so several
// reads are needed.
std::string readAll(DFileInputStream& in) {
  std::string text;
  DbyteArrayPtr buffer = new DbyteArray(4);
  for (int32_t n; (n = in.read(buffer)) > 0;) text.append(reinterpret_cast<const char*>(buffer->data()), n);
  return text;
}

// Each test gets a fresh ProgramFolders, and writeProgramFile writes into its program folder.
class FileStreamTest : public ::testing::Test {
protected:
  ProgramFolders folders;
};

TEST_F(FileStreamTest, OpenFailures) {
  folders.writeProgramFile("a/b.dat", "x");
  EXPECT_THROWS_CODE(Code::NullPointer, new DFileInputStream(nullptr));
  EXPECT_THROWS_CODE(Code::NullPointer, new DFileOutputStream(nullptr));
  // Every one of these is refused: a missing file, a folder, a trailing slash, and any ".." even
  // when it leads back inside, as "a/../a/b.dat" does. An empty path is refused too.
  for (const char16_t* path : {u"missing.dat", u"a", u"/a/", u"../program/a/b.dat", u"a/../a/b.dat", u""})
    EXPECT_THROWS_CODE(Code::IO, new DFileInputStream(path)) << toMultiByte(path);
  EXPECT_THROWS_CODE(Code::IO, new DFileOutputStream(u"../escape.dat"));
  std::filesystem::create_directories(folders.user() / "dir");
  EXPECT_THROWS_CODE(Code::IO, new DFileOutputStream(u"dir"));
  // The refused output path must not have created a file outside the user folder.
  EXPECT_FALSE(std::filesystem::exists(folders.user().parent_path() / "escape.dat"));
}

// The message of the IO exception the body throws; "" when it throws none.
template <class Body>
std::string ioMessage(Body&& body) {
  try {
    body();
  } catch (const DExceptionBase& e) {
    // A code other than IO fails the expectation, but its message is still returned for the
    // comparison.
    EXPECT_EQ(e.code(), Code::IO);
    return toMultiByte(e.message());
  }
  return "";
}

// A file that cannot be opened is refused with the reason, and a named pipe
// is not waited on.
TEST_F(FileStreamTest, AFileThatCannotBeOpenedIsRefusedSayingWhy) {
  std::filesystem::create_directories(folders.program() / "folder");
  // The named pipe and the symlink to a device both exist but are not regular files.
  ASSERT_EQ(::mkfifo((folders.program() / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folders.program() / "device");
  const struct {
    const char16_t* path;
    const char* says;
  } cases[] = {
      {u"missing.dat", "No such file or directory"},
      {u"folder", "a folder"},
      {u"pipe", "not a regular file"},
      {u"device", "not a regular file"},
      {u"../escape.dat", "not a path beside the program"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ioMessage([&] { DFileInputStreamPtr in = new DFileInputStream(c.path); }), c.says) << toMultiByte(c.path);
}

TEST_F(FileStreamTest, PathRule) {
  folders.writeProgramFile("a/b.dat", "ab");
  folders.writeProgramFile("langid", "L");
  struct Row {
    const char16_t* path;
    const char16_t* name;
    const char* content;
  };
  // The stream's name turns '/' into '\' and keeps a leading separator only when one was given:
  // "/langid" is named "\langid", and "langid" stays "langid".
  const Row rows[] = {
      {u"a/b.dat", u"a\\b.dat", "ab"},
      {u"/a/b.dat", u"\\a\\b.dat", "ab"},
      {u"\\a\\b.dat", u"\\a\\b.dat", "ab"},
      {u"/langid", u"\\langid", "L"},
      {u"\\langid", u"\\langid", "L"},
      {u"langid", u"langid", "L"},
  };
  for (const Row& row : rows) {
    DFileInputStreamPtr in = new DFileInputStream(row.path);
    EXPECT_EQ(in->getName()->view(), row.name);
    EXPECT_EQ(readAll(*in), row.content) << toMultiByte(row.path);
  }
}

TEST_F(FileStreamTest, PositionsOnATenByteFile) {
  folders.writeProgramFile("ten.dat", "0123456789");
  DFileInputStreamPtr in = new DFileInputStream(u"ten.dat");
  EXPECT_EQ(in->available(), 10);
  EXPECT_EQ(in->skip(4), 4);
  EXPECT_EQ(in->getPosition(), 4);
  EXPECT_EQ(in->available(), 6);
  EXPECT_EQ(in->read(), '4');
  in->reset();
  EXPECT_EQ(in->getPosition(), 0);
  // A skip past the end is allowed: from 0 to 20, so available() is 10 - 20 = -10.
  EXPECT_EQ(in->skip(20), 20);
  EXPECT_EQ(in->available(), -10);
  EXPECT_THROWS_CODE(Code::EndOfFile, in->read());
  // From 20, skipping -30 would land at -10, so it is refused and the position stays 20.
  EXPECT_THROWS_CODE(Code::IO, in->skip(-30));
  EXPECT_EQ(in->getPosition(), 20);
  // Returns 0 without moving: the next skip(-15) lands on 5 and reads '5'.
  EXPECT_EQ(in->skip(int64_t{1} << 32), 0);
  EXPECT_EQ(in->skip(-15), -15);
  EXPECT_EQ(in->read(), '5');
}

// A sparse file past 4 GiB: skips reach the bytes written there, and a
// count of bytes an int cannot hold is refused rather than cut short.
TEST_F(FileStreamTest, FileLargerThanFourGiB) {
  // far is 4294967306. The sparse file holds "head", a gap, and "tail" at far, so it is far + 4
  // bytes long.
  constexpr int64_t far = (int64_t{1} << 32) + 10;
  {
    std::ofstream out(folders.program() / "big.dat", std::ios::binary);
    out << "head";
    out.seekp(far);
    out << "tail";
  }
  DFileInputStreamPtr in = new DFileInputStream(u"big.dat");
  // More than an int32 is left to read, so available() throws rather than returning a cut count.
  EXPECT_EQ(ioMessage([&] { in->available(); }), "more than 2 GiB to read");
  // Two skips of 2147483647 plus 12 add up to exactly 4294967306, which is far.
  EXPECT_EQ(in->skip(INT32_MAX), INT32_MAX);
  EXPECT_EQ(in->skip(INT32_MAX), INT32_MAX);
  EXPECT_EQ(in->skip(12), 12);
  EXPECT_EQ(in->getPosition(), far);
  EXPECT_EQ(in->available(), 4);
  EXPECT_EQ(readAll(*in), "tail");
  in->reset();
  EXPECT_EQ(in->read(), 'h');
}

TEST_F(FileStreamTest, EmptyFile) {
  folders.writeProgramFile("empty.dat", "");
  DFileInputStreamPtr in = new DFileInputStream(u"empty.dat");
  DbyteArrayPtr b = new DbyteArray(4);
  uint8_t raw[4];
  EXPECT_EQ(in->available(), 0);
  EXPECT_THROWS_CODE(Code::EndOfFile, in->read());
  // At the end of the file, read() throws EndOfFile, the array read returns -1 and readRaw returns
  // 0.
  EXPECT_EQ(in->read(b, 0, 4), -1);
  EXPECT_EQ(in->readRaw(raw, 4), 0);
  // A request for zero bytes is an IO error, even on an empty file.
  EXPECT_THROWS_CODE(Code::IO, in->read(b, 0, 0));
  EXPECT_THROWS_CODE(Code::IO, in->getData());  // asks for 0 bytes
}

TEST_F(FileStreamTest, ReadArguments) {
  folders.writeProgramFile("ten.dat", "0123456789");
  DFileInputStreamPtr in = new DFileInputStream(u"ten.dat");
  DbyteArrayPtr b = new DbyteArray(4);
  EXPECT_THROWS_CODE(Code::NullPointer, in->read(nullptr, 0, 1));
  EXPECT_THROWS_CODE(Code::NullPointer, in->read(DbyteArrayPtr()));
  // On input, a zero-length array and an offset past the array are IO errors. A range that
  // overruns the array, or a negative offset or count, is IndexOutOfBounds.
  EXPECT_THROWS_CODE(Code::IO, in->read(DbyteArrayPtr(new DbyteArray(0))));
  EXPECT_THROWS_CODE(Code::IO, in->read(b, 5, 1));
  EXPECT_THROWS_CODE(Code::IndexOutOfBounds, in->read(b, 2, 3));
  EXPECT_THROWS_CODE(Code::IndexOutOfBounds, in->read(b, -1, 2));
  EXPECT_THROWS_CODE(Code::IndexOutOfBounds, in->read(b, 0, -1));
  EXPECT_THROWS_CODE(Code::NullPointer, in->readRaw(nullptr, 1));
  uint8_t raw[4];
  EXPECT_THROWS_CODE(Code::IndexOutOfBounds, in->readRaw(raw, -1));
  // None of the refused calls consumed a byte.
  EXPECT_EQ(in->getPosition(), 0);
  // Fills b[2] and b[3] with '0' and '1', so readRaw goes on from '2'.
  EXPECT_EQ(in->read(b, 2, 2), 2);
  EXPECT_EQ(b->at(2), '0');
  EXPECT_EQ(in->readRaw(raw, 4), 4);
  EXPECT_EQ(raw[0], '2');
}

TEST_F(FileStreamTest, ClosedStreamsFail) {
  folders.writeProgramFile("ten.dat", "0123456789");
  DFileInputStreamPtr in = new DFileInputStream(u"ten.dat");
  // After dispose, close and reset are tolerated, but reading and asking for the position or the
  // count throw IO.
  in->dispose();
  in->close();
  in->reset();
  EXPECT_THROWS_CODE(Code::IO, in->read());
  EXPECT_THROWS_CODE(Code::IO, in->available());
  EXPECT_THROWS_CODE(Code::IO, in->getPosition());
  DFileOutputStreamPtr out = new DFileOutputStream(u"out.dat");
  out->dispose();
  EXPECT_THROWS_CODE(Code::IO, out->write(1));
  EXPECT_THROWS_CODE(Code::IO, out->flush());
}

TEST_F(FileStreamTest, ReadUtfEndingInsideTheString) {
  // The length constructor keeps the leading NUL. The two-byte prefix asks for 5 bytes, but only
  // "abc" follows, so readUTF hits EndOfFile.
  folders.writeProgramFile("utf.dat",
                           std::string("\x00\x05"
                                       "abc",
                                       5));
  DDataInputStreamPtr in = new DDataInputStream(new DFileInputStream(u"utf.dat"));
  EXPECT_THROWS_CODE(Code::EndOfFile, in->readUTF());
}

TEST_F(FileStreamTest, OutputCreatesOrEmpties) {
  {
    // A leading '/' is dropped and the missing "sub" folder is created under the user folder.
    DFileOutputStreamPtr out = new DFileOutputStream(u"/sub/out.dat");
    DbyteArrayPtr b = new DbyteArray(3, 0, 'a', 'b', 'c');
    out->write(b, 0, 0);
    // Only the low byte, 0x34, is written, and that is '4'. Then "bc" and "abc" follow, which
    // gives "4bcabc".
    out->write(0x1234);
    out->write(b, 1, 2);
    out->write(b);
    EXPECT_THROWS_CODE(Code::NullPointer, out->write(nullptr, 0, 1));
    EXPECT_THROWS_CODE(Code::NullPointer, out->write(DbyteArrayPtr()));
    // On output, a zero count is allowed at offset 0, but offset 4 or a negative count is IO. An
    // overrunning range or a negative offset is IndexOutOfBounds.
    EXPECT_THROWS_CODE(Code::IO, out->write(b, 4, 0));
    EXPECT_THROWS_CODE(Code::IO, out->write(b, 0, -1));
    EXPECT_THROWS_CODE(Code::IndexOutOfBounds, out->write(b, 2, 2));
    EXPECT_THROWS_CODE(Code::IndexOutOfBounds, out->write(b, -1, 2));
    out->flush();
  }
  EXPECT_EQ(ProgramFolders::contentOf(folders.user() / "sub/out.dat"), "4bcabc");
  // The input stream finds the file written to the user folder, through a backslash path.
  DFileInputStreamPtr in = new DFileInputStream(u"sub\\out.dat");
  EXPECT_EQ(readAll(*in), "4bcabc");
  in->close();

  // Opening an existing file for output empties it at once, before any write.
  DFileOutputStreamPtr again = new DFileOutputStream(u"sub/out.dat");
  EXPECT_EQ(ProgramFolders::contentOf(folders.user() / "sub/out.dat"), "");
}

TEST_F(FileStreamTest, DestructionClosesTheFile) {
  folders.writeProgramFile("ten.dat", "0123456789");
  auto openDescriptors = [] {
    // Counts the entries of /proc/self/fd. The iterator's own descriptor is counted in every call,
    // so only the differences matter.
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
  };
  const auto before = openDescriptors();
  {
    DFileInputStreamPtr in = new DFileInputStream(u"ten.dat");
    DFileOutputStreamPtr out = new DFileOutputStream(u"out.dat");
    // Each open stream holds exactly one descriptor, and leaving the scope must release both.
    EXPECT_EQ(openDescriptors(), before + 2);
  }
  EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
