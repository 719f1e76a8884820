#include "lang/DInteger.h"
#include "lang/DShort.h"
#include "lang/DString.h"
#include "lang/DshortArray.h"
#include "nvx/src/screens/MapScreen.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/store/StoreRecords.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/RoomObject.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/projects/nvx/screens/map/MapFixture.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"
#include "util/DVector.h"

namespace nvx {
namespace {

using qel::lang::DShort;
using qel::lang::DString;

// A window opened from the map screen closes with a result.
class MapResultsTest : public MapFixture {
protected:
  void SetUp() override {
    MapFixture::SetUp();
    GameTables::offerPrices = new qel::lang::DintArray(7);
    GameTables::levelLootWorth = new qel::lang::DintArray(6);
  }

  static bool chose(uint8_t dialog, int item) { return closeWindow(dialog, new DShort(static_cast<int16_t>(item))); }
  static bool pressed(uint8_t dialog, const char16_t* key) { return closeWindow(dialog, new DString(key)); }

  // Plans of Pip, Milo and Brock, in that crew order, from the exit (1, 1):
  // Pip's and Brock's walk east into the alarm box at (3, 1), Milo's south.
  static void plansThroughABox() {
    WorldState::exitX = 1;
    WorldState::exitY = 1;
    GameTables::roomObjects->put(WorldRules::cellKey(3, 1), new RoomObject(tables::alarmBoxKind, 3, 1, 0, false, 0, 0));
    for (int id : {4, 2, 3}) {
      Person& p = person(id);
      p.resetPlan();
      WorldState::stepIndex = 0;
      p.action = 1;
      p.direction = id == 2 ? 3 : 2;
      p.recordSteps(3);
      GameTables::activePersons->addElement(GameTables::persons->at(id));
    }
  }

  static std::vector<int> items() {
    std::vector<int> ids;
    for (int i = 0; DialogWindow::itemIds && i < DialogWindow::itemIds->length(); ++i)
      ids.push_back(DialogWindow::itemIds[i]);
    return ids;
  }
};

TEST_F(MapResultsTest, CancelReturnsToTheMapWithNoOtherEffect) {
  const int money = GameState::money;
  for (uint8_t dialog : {2, 3, 6, 20, 26, 28, 29, 30}) {
    nvtest::writable(DialogWindow::dialogId) = static_cast<WindowId>(dialog);
    EXPECT_FALSE(closeWindow(dialog, nullptr)) << int(dialog);
    EXPECT_EQ(static_cast<int>(DialogWindow::dialogId), dialog);
  }
  EXPECT_EQ(GameState::money, money);
  EXPECT_EQ(GameState::mapFullRepaint, 1);
}

// Hiring opens the shop for the person, its grid placed from the cell size
// until the panel is painted; dismissing undoes the plan and refunds the
// pockets.
TEST_F(MapResultsTest, PersonsHiredAndDismissed) {
  offer(2, true);
  WorldState::chosenPerson = GameTables::persons->at(2);
  person(2).pockets[0] = 'k';
  MapScreen::shopGridX = MapScreen::shopGridY = 0;
  EXPECT_FALSE(chose(2, 124));
  EXPECT_TRUE(GameTables::activePersons->contains(GameTables::persons->at(2)));
  EXPECT_EQ(GameState::shopMode, 1);
  EXPECT_EQ(GameTables::carrySlots[0], 'k');
  EXPECT_EQ(MapScreen::shopGridX, 24 / 2 + 12);
  EXPECT_EQ(MapScreen::shopGridY, 24 / 2 + 32);
  MapScreen::leaveShop();

  person(2).load = 1;
  EXPECT_FALSE(chose(2, 123));
  EXPECT_FALSE(GameTables::activePersons->contains(GameTables::persons->at(2)));
  EXPECT_EQ(person(2).pockets[0], 't');
  EXPECT_EQ(person(2).load, 0);
  EXPECT_EQ(GameState::money, 4000 + 3000);
}

TEST_F(MapResultsTest, HiringInTrainingShowsTheHintOnce) {
  GameState::difficulty = Difficulty{-1};
  WorldState::chosenPerson = GameTables::persons->at(4);
  EXPECT_TRUE(chose(2, 124));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{42});
  GameTables::activePersons->removeAllElements();
  nvtest::writable(DialogWindow::dialogId) = WindowId{99};
  EXPECT_FALSE(chose(2, 124));
}

TEST_F(MapResultsTest, PersonDetails) {
  WorldState::chosenPerson = GameTables::persons->at(1);
  EXPECT_TRUE(chose(2, 122));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{0});
  EXPECT_EQ(text(DialogWindow::titleText), "Milo");
  EXPECT_EQ(text(DialogWindow::bodyText).rfind("Carries 30 kg. Share 20 percent.", 0), 0u)
      << text(DialogWindow::bodyText);
}

// Level 7 sells the jewel tip for 300 and the inside story for 200.
TEST_F(MapResultsTest, TipsShop) {
  GameTables::offerPrices[2] = 300;
  GameTables::offerPrices[6] = 200;
  EXPECT_TRUE(chose(20, 230));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{26});
  EXPECT_EQ(text(DialogWindow::bodyText), "Buy the jewel tip for $300? The plan then marks where that loot is.");

  GameState::money = 299;
  EXPECT_TRUE(pressed(26, u"126"));
  EXPECT_EQ(text(DialogWindow::bodyText), "That costs $300, you have $299.");
  EXPECT_EQ(GameTables::offerPrices[2], 300);

  GameState::money = 1000;
  chose(20, 230);
  EXPECT_TRUE(pressed(26, u"126"));
  EXPECT_EQ(GameState::money, 700);
  EXPECT_EQ(GameTables::offerPrices[2], 0);
  EXPECT_EQ(DialogWindow::dialogId, WindowId{20});
  EXPECT_EQ(items(), std::vector<int>{234});

  chose(20, 234);
  EXPECT_TRUE(pressed(26, u"126"));
  EXPECT_EQ(GameState::money, 500);
  EXPECT_EQ(DialogWindow::dialogId, WindowId{34});
  EXPECT_EQ(text(DialogWindow::bodyText),
            "Inside story: the alarm box covers only the back office; the shop floor is not wired.");
  // Everything bought: the list opens no more.
  nvtest::writable(DialogWindow::dialogId) = WindowId{99};
  EXPECT_FALSE(pressed(34, u"126"));
  EXPECT_FALSE(pressed(26, u"127"));
}

TEST_F(MapResultsTest, JobSummary) {
  GameTables::levelLootWorth[0] = 5000;
  GameTables::levelLootWorth[2] = 3000;
  GameTables::levelLootWorth[5] = 2000;
  GameTables::offerPrices[1] = 100;
  EXPECT_TRUE(chose(6, 219));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{25});
  EXPECT_EQ(text(DialogWindow::bodyText),
            "The full loot is worth $5000. Tips are still for sale._On the map: Jewels Gold   ");
}

// Bail costs the person's bail in thousands and releases them, owing none.
TEST_F(MapResultsTest, Bail) {
  person(3).loot[0] = 10;
  person(3).pockets[1] = 'h';
  GameTables::jailedPersons->addElement(GameTables::persons->at(1));
  GameTables::jailedPersons->addElement(GameTables::persons->at(3));
  EXPECT_FALSE(pressed(29, u"2"));
  EXPECT_TRUE(pressed(29, u"1"));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{30});
  EXPECT_EQ(text(DialogWindow::titleText), "Brock");
  EXPECT_EQ(text(DialogWindow::bodyText), "Pay the bail of $10000?");

  GameState::money = 9999;
  EXPECT_TRUE(pressed(30, u"126"));
  EXPECT_EQ(text(DialogWindow::bodyText), "That costs $10000, you have $9999.");
  EXPECT_EQ(GameTables::jailedPersons->size(), 2);

  GameState::money = 10500;
  EXPECT_FALSE(pressed(30, u"126"));
  EXPECT_EQ(GameState::money, 500);
  EXPECT_EQ(GameTables::jailedPersons->size(), 1);
  EXPECT_FALSE(GameTables::jailedPersons->contains(GameTables::persons->at(3)));
  EXPECT_EQ(person(3).pockets[1], 't');
  EXPECT_EQ(person(3).loot[0], 0) << "no bail left to a person hired again";
  EXPECT_EQ(GameState::money, 500);
}

// The alarm plan is offered while the boxes are hidden, its fee written as
// the shop writes money. Paying its fee settles it: the fee becomes 0, so
// the plan is offered no more and a second answer of its window pays
// nothing.
TEST_F(MapResultsTest, TheAlarmPlanIsPaidOnce) {
  WorldState::alarmPlanFee = 0;
  EXPECT_FALSE(chose(6, 218));
  WorldState::alarmPlanFee = 900;
  EXPECT_TRUE(chose(6, 218));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{28});
  EXPECT_EQ(text(DialogWindow::bodyText),
            "Buy the alarm plan for $900? The plan then shows the alarm boxes and the cells they guard.");
  GameState::money = 800;
  EXPECT_TRUE(pressed(28, u"126"));
  EXPECT_EQ(text(DialogWindow::bodyText), "That costs $900, you have $800.");
  EXPECT_EQ(WorldState::alarmPlanFee, 900);
  GameState::money = 1000;
  EXPECT_FALSE(pressed(28, u"126"));
  EXPECT_EQ(GameState::money, 100);
  EXPECT_EQ(WorldState::alarmPlanFee, 0);

  EXPECT_FALSE(chose(6, 218));
  EXPECT_FALSE(pressed(28, u"126"));
  EXPECT_EQ(GameState::money, 100);
}

// Bought over plans that walk into an alarm box's cell, the alarm plan
// names the persons whose plans it cut, in crew order.
TEST_F(MapResultsTest, TheAlarmPlanBoughtNamesThePersonsWhosePlansItCut) {
  plansThroughABox();
  WorldState::alarmPlanFee = 900;
  EXPECT_TRUE(pressed(28, u"126"));
  EXPECT_EQ(GameState::money, 3100);
  EXPECT_EQ(DialogWindow::dialogId, WindowId{0});
  EXPECT_EQ(text(DialogWindow::titleText), "Notice");
  EXPECT_EQ(text(DialogWindow::bodyText),
            "The alarm boxes now block the way. The plans that walked into one end before it now; plan them on from "
            "there: Pip and Brock.");
  EXPECT_EQ(person(4).steps->size(), 2) << "one walk, then the plan's end before the box";
}

// A window a purchase opens stands over the map as it was painted before
// the purchase: its money bar shows the money left, as the map composed
// afresh shows it. The notice of the plans the alarm plan cut, and the tips
// list again after a tip.
TEST_F(MapResultsTest, AWindowAPurchaseOpensShowsTheMoneyLeft) {
  const struct {
    const char* what;
    void (*setUp)();
    uint8_t answered;
    uint8_t opened;
    int moneyLeft;
  } cases[] = {
      {"the alarm plan over plans through its box",
       [] {
         plansThroughABox();
         WorldState::alarmPlanFee = 900;
       },
       28,
       0,
       3100},
      {"a tip",
       [] {
         GameTables::offerPrices[2] = 300;
         GameTables::offerPrices[6] = 200;
         chose(20, 230);
       },
       26,
       20,
       3700},
  };
  const int top = SpriteRows::spriteHeight(SpriteRows::spriteTopBar);
  const int left = SpriteRows::spriteWidth(SpriteRows::spriteTopLeft);
  const int right = GameState::viewWidth - SpriteRows::spriteWidth(SpriteRows::spriteTopRight);
  const auto topBar = [&] {
    const nvtest::ImagePixels back(GameState::backImage);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < top; ++y)
      for (int x = left; x < right; ++x) pixels.push_back(back.at(x, y));
    return pixels;
  };
  const auto composed = [&] {
    nvtest::writable(GameState::mapFullRepaint) = 1;
    MapScreen::paintMapScreen(qel::lcdui::DImage::createImage(240, 320)->getGraphics());
    return topBar();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameState::money = 4000;
    c.setUp();
    const std::vector<uint32_t> before = composed();
    nvtest::writable(GameState::gameState) = GameState::stateDialog;
    nvtest::writable(GameState::dialogReturnState) = GameState::stateMapScreen;
    nvtest::writable(DialogWindow::dialogId) = static_cast<WindowId>(c.answered);
    DialogWindow::result = new DString(u"126");
    DialogResults::dispatchDialogResult();
    ASSERT_EQ(GameState::money, c.moneyLeft);
    ASSERT_EQ(GameState::gameState, GameState::stateDialog);
    ASSERT_EQ(static_cast<int>(DialogWindow::dialogId), c.opened);
    const std::vector<uint32_t> shown = topBar();
    const std::vector<uint32_t> afterwards = composed();
    EXPECT_NE(before, afterwards) << "the bar shows the money";
    EXPECT_EQ(shown, afterwards);
  }
}

TEST_F(MapResultsTest, LevelEndMenu) {
  struct Row {
    int8_t difficulty;
    int8_t retries;
    std::vector<int> items;
  };
  const Row rows[] = {{1, 2, {192, 191}}, {0, 1, {192, 191}}, {1, 0, {192}}, {-1, 3, {192}}};
  for (const Row& row : rows) {
    GameState::difficulty = static_cast<Difficulty>(row.difficulty);
    GameState::retriesLeft = row.retries;
    EXPECT_TRUE(closeWindow(38, new DString(u"126")));
    EXPECT_EQ(DialogWindow::dialogId, WindowId{14});
    EXPECT_EQ(text(DialogWindow::titleText), "Nightvault");
    EXPECT_EQ(items(), row.items) << int(row.difficulty) << " " << int(row.retries);
  }
}

// After the result, the arrested of this run are named before the menu.
TEST_F(MapResultsTest, ArrestsReportedBeforeTheLevelEndMenu) {
  GameTables::jailedAtRunSetUp->addElement(GameTables::persons->at(4));
  GameTables::jailedPersons->addElement(GameTables::persons->at(4));
  EXPECT_TRUE(pressed(11, u"126"));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{14});
  for (int id : {1, 2}) GameTables::jailedPersons->addElement(GameTables::persons->at(id));
  EXPECT_TRUE(pressed(31, u"126"));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{13});
  EXPECT_EQ(text(DialogWindow::bodyText), "Arrested: Pip, Milo and Tessa");
  EXPECT_TRUE(pressed(13, u"126"));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{14});
}

TEST_F(MapResultsTest, RetryCountsDownOutsideTheEasyGame) {
  GameState::difficulty = Difficulty{2};
  GameState::retriesLeft = 2;
  EXPECT_TRUE(chose(14, 191));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{35});
  EXPECT_EQ(text(DialogWindow::bodyText), "Try again? Retries left: 2");
  EXPECT_EQ(GameState::retriesLeft, 1);
}

// Next level loads the following level and asks for the map screen.
TEST_F(MapResultsTest, NextLevel) {
  GameTables::activePersons->addElement(GameTables::persons->at(2));
  EXPECT_FALSE(chose(14, 192));
  EXPECT_EQ(GameState::levelNumber, 8);
  EXPECT_EQ(GameState::pendingTransition, Transition{3});
  EXPECT_EQ(GameTables::activePersons->size(), 0);
}

// Saving from the map menu keeps the level in progress when the saved game
// is the game's own, and leaves for the main menu, whose result goes to the
// title menus. With no saved game, or with that of another game (a new
// game whose save failed), nothing is kept, as on a close.
TEST_F(MapResultsTest, SaveFromTheMapMenu) {
  const struct {
    const char* what;
    int32_t savedGame;  // 0: none saved
    bool kept;
  } cases[] = {{"none saved", 0, false}, {"another game saved", 41, false}, {"this game saved", 42, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameStore::deleteSave();
    GameStore::deleteLevelInProgress();
    GameState::gameIdentity = c.savedGame;
    if (c.savedGame) {
      ASSERT_TRUE(GameStore::saveGame());
    }
    GameState::gameIdentity = 42;
    EXPECT_TRUE(chose(3, 199));
    EXPECT_EQ(DialogWindow::dialogId, WindowId{22});
    EXPECT_EQ(GameState::dialogReturnState, GameState::stateSplash);
    EXPECT_EQ(StoreRecords::read(GameTables::storePath, 1) != nullptr, c.kept);
  }
}

TEST_F(MapResultsTest, MapMenuHelpAndOptions) {
  EXPECT_TRUE(chose(3, 209));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{0});
  EXPECT_EQ(text(DialogWindow::titleText), "Help");
  EXPECT_TRUE(chose(3, 190));
  EXPECT_EQ(DialogWindow::dialogId, WindowId{4});
  EXPECT_FALSE(chose(3, 211));
}

TEST_F(MapResultsTest, PlanningAloneAfterTheNotice) {
  EXPECT_FALSE(pressed(33, u"126"));
  EXPECT_EQ(GameState::pendingTransition, Transition{2});
}

}  // namespace
}  // namespace nvx
