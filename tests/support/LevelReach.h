#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace nvtest {

// What the running test plays or reads of the demo levels, kept for
// scripts/level-reach under the test's build folder: reach/<test>.txt, the
// test's name as CTest knows it on the first line, then, each once, a line a
// level played or read ("level 7") and a line a scripted step played in it,
// by the file and line the step comes from
// ("step 7 data/levels/job-01-corner-shop.solution.txt:44").
class LevelReach {
public:
  // Notes lines of the forms above for the running test. Its first notes in
  // a program, none too, start its file again: a test that plays no level
  // any more keeps no notes of an earlier run. Later, the file is opened
  // only for a line the test has not noted yet.
  static void note(const std::vector<std::string>& lines) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr) return;
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::string file = name;
    for (char& c : file)
      if (c == '/') c = '_';
    const std::filesystem::path path = std::filesystem::path(NV_TEST_BINARY_DIR) / "reach" / (file + ".txt");
    static std::mutex guard;
    static std::map<std::string, std::set<std::string>> noted;
    const std::lock_guard<std::mutex> lock(guard);
    const auto [kept, first] = noted.try_emplace(name);
    std::vector<std::string> fresh;
    for (const std::string& line : lines)
      if (kept->second.insert(line).second) fresh.push_back(line);
    if (!first && fresh.empty()) return;
    if (first) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, first ? std::ios::trunc : std::ios::app);
    if (first) out << name << "\n";
    for (const std::string& line : fresh) out << line << "\n";
  }

  // Notes a level of the demo data set that the running test loads or reads,
  // by its number (1-6 the training, 7-26 the jobs).
  static void noteLevel(int level) { note({"level " + std::to_string(level)}); }
};

}  // namespace nvtest
