#include <gtest/gtest.h>
#include <string>

#include "GoldenLogs.h"
#include "HeadlessGame.h"
#include "ScenarioScripts.h"
#include "nvx/src/state/GameState.h"

namespace {

const std::string jobOne = "job-01-corner-shop";

// Whether the colour is drawn within four pixels of (x, y).
bool drawnAround(const Panel& panel, int x, int y, uint32_t colour) {
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx)
      if (panel.at(x + dx, y + dy) == rgb565(colour)) return true;
  return false;
}

std::string lineAfter(const std::string& log, const std::string& line) {
  const size_t at = log.find(line + "\n");
  if (at == std::string::npos) return "no " + line;
  const size_t start = at + line.size() + 1;
  return log.substr(start, log.find('\n', start) - start);
}

// Job 1's shop for Pip on the 240 x 320 touch screen: the line under the
// items shows a tick, a hand and a cross. A tap on each does what its picture
// says: the tick and the cross close the shop, the hand buys the tool under
// the shop's cursor (the crowbar, $50). The shop is opened again through
// Pip's window ("Ausrüsten") before each tap.
TEST(ShopButtonsTest, EachButtonUnderTheItemsDoesWhatItShows) {
  struct Button {
    std::string name;
    int x, y;
    uint32_t picture;
    std::string after;
  };
  const Button buttons[] = {
      {"tick", 61, 179, 0x60e060, "shop closed, cursor on 0 0"},
      {"cross", 178, 179, 0xf05040, "shop closed, cursor on 0 0"},
      {"hand", 120, 179, 0xe8b890, "shop open, cursor on 0 0"},
  };
  const std::string openAgain =
      "wait 2s\nkey Return\nuntil dialog=2 timeout=2s\nkey Return\nuntil state=3 timeout=2s\n";
  std::string script = newGame(2) + solutionUpTo(jobOne, "shop");
  for (const Button& button : buttons) {
    if (&button != &buttons[0]) script += openAgain;
    script += "wait 1s\ncheckpoint at-" + button.name + "\ntap " + std::to_string(button.x) + " " +
              std::to_string(button.y) + "\nwait 500ms\ncheckpoint after-" + button.name + "\n";
  }

  HeadlessGame game("shop-buttons");
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  game.setCheckpointHook([](const std::string& name, wce::HWND) -> std::string {
    if (name.rfind("after-", 0) != 0) return {};
    using nvx::GameState;
    return std::string(GameState::shopMode ? "shop open" : "shop closed") + ", cursor on " +
           std::to_string(GameState::shopColumn) + " " + std::to_string(GameState::shopRow);
  });
  const HeadlessGame::Start start = game.start(script, 300000);
  ASSERT_TRUE(playedThrough(start));
  for (const Button& button : buttons) {
    const auto shown = start.checkpoints.find("at-" + button.name);
    ASSERT_NE(shown, start.checkpoints.end()) << button.name;
    EXPECT_TRUE(drawnAround(shown->second, button.x, button.y, button.picture)) << button.name << " is not drawn there";
    EXPECT_EQ(lineAfter(start.log, "checkpoint after-" + button.name), button.after) << button.name;
  }
  EXPECT_EQ(moneyLines(start.log).back(), 3950) << "the hand bought the crowbar";
}

}  // namespace
