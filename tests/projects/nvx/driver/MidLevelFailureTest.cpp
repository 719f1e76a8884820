#include <gtest/gtest.h>
#include <map>
#include <string>

#include "GoldenLogs.h"
#include "HeadlessGame.h"
#include "ScenarioScripts.h"
#include "lang/DExceptionBase.h"
#include "tests/support/TempFolder.h"

namespace {

// A failure that escapes the game mid-level (a fault the test throws into
// the game's loop while the training's first level is planned) ends the
// start as a close there does: the level in progress, with the walk just
// planned, is kept byte for byte as a close at that point keeps it, and
// the start says what failed.
TEST(MidLevelFailureTest, AFailureMidLevelKeepsTheLevelAsACloseThereDoes) {
  HeadlessGame game("mid-level-failure");
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  const nvtest::TempFolder closed{"nv-closed"};
  game.closeCopiesAtCheckpoints(closed.path());
  game.setCheckpointHook([](const std::string& name, wce::HWND) -> std::string {
    if (name == "fault") throw qel::lang::DExceptionBase(qel::lang::ExceptionCode::NullPointer);
    return {};
  });
  const HeadlessGame::Start start =
      game.start(scriptUpTo(driverScript("training-start"), "plan-walked") + "checkpoint fault\n");
  EXPECT_EQ(start.failure, "");
  EXPECT_NE(start.log.find("escaped failure: NullPointer\ngame ended\n"), std::string::npos) << wholeLog(start);
  const std::map<std::string, std::string> kept = nvtest::filesUnder(game.user() / "registry");
  EXPECT_EQ(kept, nvtest::filesUnder(closed.path() / "plan-walked" / "registry"));
  EXPECT_FALSE(game.storedFiles({"path"}).empty()) << "a level in progress is kept";
}

}  // namespace
