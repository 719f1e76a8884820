#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

#include "ProgramFolders.h"
#include "io/DInputStream.h"
#include "io/FileWithinLimit.h"
#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "lang/TextCodec.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A file up to its reader's limit opens; past it, whatever its size, and
// anything there that is no regular file, is passed over unread: one line
// names what was found (the user folder's before the program folder's) and
// why, and the reader is told as for a file that cannot be read. Nothing
// there at all is told without a line.
TEST(FileWithinLimitTest, AFileItsReaderCannotTakeWholeIsPassedOverWithALine) {
  constexpr int64_t limit = 64 << 10;
  const ProgramFolders folders;
  const fs::path programs = folders.program() / "options.dat", users = folders.user() / "options.dat";
  const struct {
    const char* name;
    std::function<void()> make;
    int32_t opens;    // the bytes it holds; -1: passed over
    fs::path found;   // what the line names
    const char* why;  // and why; none: no line
  } cases[] = {
      {"at the limit", [&] { nvtest::makeSparseFile(programs, limit); }, limit, {}, nullptr},
      {"empty", [&] { nvtest::makeSparseFile(programs, 0); }, 0, {}, nullptr},
      {"one byte past the limit",
       [&] { nvtest::makeSparseFile(programs, limit + 1); },
       -1,
       programs,
       "more than 65536 bytes"},
      {"3 GiB, more than an int counts",
       [&] { nvtest::makeSparseFile(programs, uint64_t{3} << 30); },
       -1,
       programs,
       "more than 65536 bytes"},
      {"past the limit in the user folder, within it in the program folder",
       [&] {
         nvtest::makeSparseFile(programs, 16);
         nvtest::makeSparseFile(users, limit + 1);
       },
       -1,
       users,
       "more than 65536 bytes"},
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(programs.c_str(), 0600), 0); }, -1, programs, "not a regular file"},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", programs); }, -1, programs, "not a regular file"},
      {"a folder", [&] { fs::create_directory(users); }, -1, users, "a folder"},
      {"nothing", {}, -1, {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(users);
    fs::remove_all(programs);
    if (c.make) c.make();
    ::testing::internal::CaptureStderr();
    std::string refusal;
    try {
      const qel::io::DInputStreamPtr in = qel::io::openFileWithinLimit(u"/options.dat", limit);
      EXPECT_EQ(in->available(), c.opens);
    } catch (const qel::lang::DExceptionBase& e) {
      EXPECT_EQ(e.code(), qel::lang::ExceptionCode::IO);
      refusal = qel::lang::toMultiByte(e.message());
    }
    const std::string line = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(refusal.empty(), c.opens >= 0) << refusal;
    EXPECT_EQ(line, c.why ? "nightvault: " + c.found.string() + ": " + c.why + "; passed over\n" : "");
    if (c.why) {
      EXPECT_EQ(refusal, c.why);
    }
  }
}

}  // namespace
