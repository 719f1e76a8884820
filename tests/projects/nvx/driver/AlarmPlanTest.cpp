#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GoldenLogs.h"
#include "HeadlessGame.h"
#include "KeptState.h"
#include "ScenarioScripts.h"

namespace {

// Walks of the selected person in planning, one key a step: L, R, U, D.
std::string walks(const std::string& keys) {
  std::string script;
  for (char k : keys)
    script += std::string("key ") + (k == 'L' ? "Left" : k == 'R' ? "Right" : k == 'U' ? "Up" : "Down") + "\nwait 1s\n";
  return script;
}

// The recorded steps of person id in the plans field of a kept state.
int stepsOf(const std::string& plans, int id) {
  const std::string from = std::to_string(id) + ":";
  const size_t at = plans.find(from);
  std::istringstream steps(plans.substr(at + from.size(), plans.find('|', at) - at - from.size()));
  int n = 0;
  for (std::string step; steps >> step;) ++n;
  return n;
}

// Job 1 on Normal. Pip, hired with a crowbar (3950), plans the shop's till,
// jewel case and wall cabinet as the job's solution does, then opens the
// back office door and walks through it across the cell (12, 7) of its
// hidden alarm box, and back to the van. The alarm plan bought (3050) shows
// the box, which blocks the way: the purchase tells that Pip's plan now ends
// in (11, 7), before the box, the money bar over the notice showing 3050 as
// the map's does once it is closed, and the close keeps it so. Continued, Pip's
// plan goes on from there back to the van; the run pays out and nobody is
// jailed.
TEST(AlarmPlanTest, APlanThroughAHiddenBoxIsCutWhenThePlanIsBoughtAndTheRunPaysOut) {
  HeadlessGame game("alarm-plan-cut");
  ASSERT_TRUE(playedThrough(game.start(driverScript("first-run"))));
  game.setCheckpointHook([](const std::string&, wce::HWND) { return KeptState::now().line(); });
  const std::string throughTheBox = walks("RRRRRRR") +
                                    "key Right\nuntil dialog=8 timeout=2s\nkey Return\nuntil state=1 timeout=2s\n"
                                    "wait 3s\n" +
                                    walks("RRDRR") + "checkpoint on-the-box\n" + walks("LLULLLLLLUUUULLU") +
                                    "checkpoint planned\nkey Return\nuntil dialog=2 timeout=2s\nkey Return\n"
                                    "until state=3 timeout=5s\nwait 2s\n";
  const std::string alarmPlanBought =
      "checkpoint map-before\nkey Left\nwait 2s\nkey Return\nuntil dialog=6 timeout=2s\nkey Down\nkey Return\n"
      "until dialog=28 timeout=2s\nkey Return\nuntil dialog=0 timeout=2s\ncheckpoint plans-cut\nkey Return\n"
      "until state=3 timeout=2s\nwait 1s\ncheckpoint notice-closed\n";
  const std::string upToTheCabinet = solutionUpTo("job-01-corner-shop", "cabinet-taken");
  const HeadlessGame::Start bought = game.start(newGame(2) + upToTheCabinet + throughTheBox + alarmPlanBought);
  ASSERT_TRUE(playedThrough(bought));
  const KeptState onTheBox = KeptState::atCheckpoint(bought.log, "on-the-box");
  ASSERT_EQ(onTheBox.fields.at("plan-ends"), "1:2,1 2:2,1 3:2,1 4:12,7 ");
  ASSERT_EQ(KeptState::atCheckpoint(bought.log, "planned").fields.at("plan-ends"), "1:2,1 2:2,1 3:2,1 4:2,1 ");

  const size_t notice = bought.log.find(
      "dialog 0 title \"Hinweis\" body \"Die Alarmkästen versperren jetzt den Weg. Die Pläne, die in einen "
      "hineinführten, enden jetzt davor; plane sie von dort weiter: Pip.\" keys \"OK\"");
  ASSERT_NE(notice, std::string::npos) << "no notice of the plans cut in " << keptLog(bought).string();
  EXPECT_LT(bought.log.find("money 3050"), notice) << "told as the plan is bought";
  const KeptState cut = KeptState::atCheckpoint(bought.log, "plans-cut");
  EXPECT_EQ(cut.fields.at("money"), "3050");
  EXPECT_EQ(cut.fields.at("alarm-plan-fee"), "0");
  EXPECT_EQ(cut.fields.at("plan-ends"), "1:2,1 2:2,1 3:2,1 4:11,7 ");
  // 127 steps onto the box's cell: the plan up to the cabinet (93), seven
  // walks to the door, its 22 steps of work and five walks, the last of
  // them onto the box; the cut keeps the 126 before that last walk.
  ASSERT_EQ(std::pair(stepsOf(onTheBox.fields.at("plans"), 4), stepsOf(cut.fields.at("plans"), 4)), std::pair(127, 126))
      << "Pip's steps onto the box and after the cut, in job 1: its solution's plan up to "
      << fileOrigins(upToTheCabinet).back() << ", then this test's walks through the box";
  // The money bar's digits, in the top bar left of its right corner.
  const auto moneyBar = [&bought](const std::string& checkpoint) {
    const Panel& panel = bought.checkpoints.at(checkpoint);
    std::vector<uint16_t> pixels;
    for (int y = 0; y < 18; ++y)
      for (int x = 120; x < 190; ++x) pixels.push_back(panel.at(x, y));
    return pixels;
  };
  EXPECT_NE(moneyBar("map-before"), moneyBar("notice-closed")) << "3950 before the purchase";
  EXPECT_EQ(moneyBar("plans-cut"), moneyBar("notice-closed")) << "3050 over the notice";

  const HeadlessGame::Start run = game.start(
      mainMenuWithoutSound() + continueSavedGame() +
          "checkpoint continued\nkey Right\nwait 3s\nkey Return\n"
          "until state=1 timeout=5s\nwait 2s\n" +
          walks("LULLLLLLUUUULLU") +
          "checkpoint replanned\nkey Return\nuntil dialog=2 timeout=2s\nkey Return\nuntil state=3 timeout=5s\nwait 2s\n"
          "key Left\nwait 2s\nkey Left\nwait 2s\nkey Up\nwait 2s\nkey Right\nwait 3s\nkey Return\nuntil state=1 "
          "timeout=5s\nuntil dialog=17 timeout=200s\nkey Return\nuntil dialog=11 timeout=30s\ncheckpoint result\n",
      600000);
  ASSERT_TRUE(playedThrough(run));
  EXPECT_EQ(KeptState::atCheckpoint(run.log, "continued").fields.at("plan-ends"), "1:2,1 2:2,1 3:2,1 4:11,7 ");
  EXPECT_EQ(KeptState::atCheckpoint(run.log, "replanned").fields.at("plan-ends"), "1:2,1 2:2,1 3:2,1 4:2,1 ");
  // 3050 and the loot of the till (3), the case (2) and the cabinet (2) at
  // 1000 each, less Pip's share of 10 percent.
  const KeptState result = KeptState::atCheckpoint(run.log, "result");
  EXPECT_EQ(result.fields.at("money"), "9350");
  EXPECT_EQ(result.fields.at("jailed"), "");
}

}  // namespace
