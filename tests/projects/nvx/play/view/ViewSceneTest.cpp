/*
 * Checks two ViewScene helpers, with the canvas statics set up and released around each test: a
 * selection index of 255 must throw code 0x05800001, and the step clock must show a step count as
 * minutes and two-digit seconds.
 */
#include <gtest/gtest.h>

#include "lang/DExceptionBase.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/play/ViewScene.h"
#include "nvx/src/state/GameState.h"

namespace nvx {
namespace {

class ViewSceneTest : public ::testing::Test {
protected:
  void SetUp() override { MainCanvas::initStatics(); }
  void TearDown() override { MainCanvas::releaseStatics(); }
};

TEST_F(ViewSceneTest, TheSelectionOutsideTheCrewIsRefused) {
  GameState::selectionIndex = 255;
  try {
    ViewScene::selectedFromIndex();
    FAIL() << "no exception";
  } catch (const qel::lang::DExceptionBase& e) {
    EXPECT_EQ(e.code(), 0x05800001u);
  }
}

TEST_F(ViewSceneTest, TheStepClockShowsMinutesAndTwoDigitSeconds) {
  const std::pair<int, const char*> cases[] = {
      {0, "0:00"}, {9, "0:09"}, {59, "0:59"}, {60, "1:00"}, {65, "1:05"}, {599, "9:59"}, {600, "10:00"}};
  // Each step counts as one second, so 65 shows as 1:05, and 600 shows as 10:00 with no padding on
  // the minutes.
  for (const auto& [steps, text] : cases) EXPECT_EQ(ViewScene::stepClockText(steps), text) << steps;
}

}  // namespace
}  // namespace nvx
