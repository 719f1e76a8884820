#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nvtest {

// What the running test plays of the demo levels, kept for scripts/level-reach
// under the test's build folder: reach/<test>.txt, the test's name as CTest
// knows it on the first line, then a line a level played ("level 7") and a
// line a scripted step played in it, by the file and line the step comes
// from ("step 7 data/levels/job-01-corner-shop.solution.txt:44").
class LevelReach {
public:
  // Notes lines of the forms above for the running test. Its first notes in
  // a program, none too, start its file again: a test that plays no level
  // any more keeps no notes of an earlier run.
  static void note(const std::vector<std::string>& lines) {
    if (const std::optional<std::filesystem::path> file = fileOfTheRunningTest()) {
      std::ofstream out(*file, std::ios::app);
      for (const std::string& line : lines) out << line << "\n";
    }
  }

private:
  static std::optional<std::filesystem::path> fileOfTheRunningTest() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr) return std::nullopt;
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::string file = name;
    for (char& c : file)
      if (c == '/') c = '_';
    const std::filesystem::path path = std::filesystem::path(NV_TEST_BINARY_DIR) / "reach" / (file + ".txt");
    static std::mutex guard;
    static std::set<std::string> begun;
    const std::lock_guard<std::mutex> lock(guard);
    if (begun.insert(name).second) {
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path) << name << "\n";
    }
    return path;
  }
};

}  // namespace nvtest
