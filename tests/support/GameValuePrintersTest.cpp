#include <gtest/gtest.h>
#include <string>
#include <utility>

#include "tests/support/GameValuePrinters.h"

namespace nvx {
namespace {

// Each of the game's sets of values prints as its number and its
// enumerator's name; a number no enumerator names, or one past those looked
// up, prints alone.
TEST(GameValuePrintersTest, AValuePrintsAsItsNumberAndItsEnumeratorsName) {
  const std::pair<std::string, std::string> printed[] = {
      {testing::PrintToString(WindowId::mainMenu), "22 (mainMenu)"},
      {testing::PrintToString(WindowId::notice), "0 (notice)"},
      {testing::PrintToString(WindowId{99}), "99"},
      {testing::PrintToString(MenuItem::effectsVolume), "-2 (effectsVolume)"},
      {testing::PrintToString(MenuItem::infoPicture), "301 (infoPicture)"},
      {testing::PrintToString(MenuItem{1000}), "1000"},
      {testing::PrintToString(LevelEnd::busted), "2 (busted)"},
      {testing::PrintToString(Transition::mapScreen), "3 (mapScreen)"},
      {testing::PrintToString(VanPhase::police), "4 (police)"},
      {testing::PrintToString(Difficulty::training), "-1 (training)"},
      {testing::PrintToString(Difficulty{-128}), "-128"},
  };
  for (const auto& [shown, expected] : printed) EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace nvx
