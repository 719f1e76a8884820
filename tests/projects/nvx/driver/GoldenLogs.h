#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "Golden.h"
#include "HeadlessGame.h"

// The golden logs of a folder, and a folder where each start's log is kept
// whole for people to read.
class GoldenLogs {
public:
  // With `update` a start that played through writes its log as the golden
  // one; a start that stopped writes none.
  GoldenLogs(std::filesystem::path golden, std::filesystem::path played, bool update);
  // golden/ beside this file, the logs kept in played/ under the test's
  // build folder, and NV_UPDATE_GOLDEN=1 in the environment to update.
  static GoldenLogs ofTheTree();

  // Passes when the script played through and its log equals <name>.log;
  // else says so once: the failure, the first lines where the log departs
  // from the golden one, and where the whole log is kept.
  testing::AssertionResult check(const std::string& name, const std::string& failure, const std::string& log) const;
  // Passes when the script played through; else says so once: the failure
  // and where the whole log is kept.
  testing::AssertionResult checkPlayedThrough(const std::string& name, const std::string& failure,
                                              const std::string& log) const;
  // Keeps the log whole as played/<name>.log; its path.
  std::filesystem::path keep(const std::string& name, const std::string& log) const;

private:
  std::filesystem::path golden_;
  std::filesystem::path played_;
  bool update_;
};

// The start checked against the tree's golden log `name`.
testing::AssertionResult playedAsGolden(const std::string& name, const HeadlessGame::Start& start);
// The start checked for a script played through, its log kept under the start's name.
testing::AssertionResult playedThrough(const HeadlessGame::Start& start);
// Where the start's whole log is kept, under the start's name.
std::filesystem::path keptLog(const HeadlessGame::Start& start);
// "the whole log: " and where it is kept, for a failure's message.
std::string wholeLog(const HeadlessGame::Start& start);
