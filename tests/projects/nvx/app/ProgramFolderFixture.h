#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace nvtest {

// The program on a program folder of its own (engine.ini beside whatever
// "game.dat" a test leaves there) and a user folder it makes, with no window.
class ProgramFolderFixture : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(program());
    std::ofstream(program() / "engine.ini") << "resolution=240x320\n";
  }

  std::filesystem::path program() const { return root / "program folder"; }
  std::filesystem::path user() const { return root / "user"; }

  ProgramOutcome run(const std::string& environment = "", const std::string& arguments = "") const {
    return runProgram(program(), user(), root, environment, arguments);
  }

  const TempFolder folder{"nv-program"};
  const std::filesystem::path root = folder.path();
};

}  // namespace nvtest
