#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "ProgramFolders.h"
#include "io/DInputStream.h"
#include "io/FileWithinLimit.h"
#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "lang/TextCodec.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A file up to its reader's limit opens; past it, whatever its size, the
// file is passed over unread: one line names the file found (the user
// folder's before the program folder's) and the limit, and the reader is
// told as for a file that cannot be read.
TEST(FileWithinLimitTest, AFilePastItsReadersLimitIsPassedOverWithALine) {
  constexpr int64_t limit = 64 << 10;
  const ProgramFolders folders;
  const struct {
    const char* name;
    fs::path file;
    uint64_t size;
    bool opens;
  } cases[] = {
      {"at the limit", folders.program() / "options.dat", limit, true},
      {"empty", folders.program() / "options.dat", 0, true},
      {"one byte past the limit", folders.program() / "options.dat", limit + 1, false},
      {"3 GiB, more than an int counts", folders.program() / "options.dat", uint64_t{3} << 30, false},
      {"past the limit in the user folder, within it in the program folder",
       folders.user() / "options.dat",
       limit + 1,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folders.user() / "options.dat");
    nvtest::makeSparseFile(folders.program() / "options.dat", 16);
    nvtest::makeSparseFile(c.file, c.size);
    ::testing::internal::CaptureStderr();
    std::string refusal;
    try {
      const qel::io::DInputStreamPtr in = qel::io::openFileWithinLimit(u"/options.dat", limit);
      EXPECT_EQ(in->available(), static_cast<int32_t>(c.size));
    } catch (const qel::lang::DExceptionBase& e) {
      EXPECT_EQ(e.code(), qel::lang::ExceptionCode::IO);
      refusal = qel::lang::toMultiByte(e.message());
    }
    const std::string line = ::testing::internal::GetCapturedStderr();
    if (c.opens) {
      EXPECT_EQ(refusal, "");
      EXPECT_EQ(line, "");
    } else {
      EXPECT_EQ(refusal, "more than 65536 bytes");
      EXPECT_EQ(line,
                "nightvault: " + c.file.string() + ": " + std::to_string(c.size) +
                    " bytes, more than the 65536 it may hold; passed over\n");
    }
  }
}

}  // namespace
