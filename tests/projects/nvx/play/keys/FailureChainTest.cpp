/*
 * Exercises what follows a failed level run: SavedProgress settles the result, the failure window
 * is answered through DialogResults, and the next window either offers a retry or ends the game.
 * The fixture loads a level and writes money, police step, leader pockets, crew, jailed persons
 * and alarm links both into the live state and into the AtRunSetUp copies, then saves the game.
 * Tests change the live state as a run would, fail it, and compare the result against those
 * copies. Each test sets gameState to the dialog state before calling fail().
 */
#include <array>
#include <gtest/gtest.h>
#include <vector>

#include "PlanFixture.h"
#include "lang/DInteger.h"
#include "lang/DObjectArray.h"
#include "nvx/src/play/Keys.h"
#include "nvx/src/progression/SavedProgress.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/projects/nvx/world/DemoLevels.h"
#include "tests/projects/nvx/world/LevelSource.h"
#include "tests/projects/nvx/world/RoomObjectState.h"
#include "tests/support/GameValuePrinters.h"
#include "tests/support/Writable.h"
#include "util/DEnumeration.h"

namespace nvx {
namespace {

// A level of a game at difficulty 1 as its run was set up: 3000 money, the
// leader's pockets "hit" and person 1 carrying "jkt" in the crew.
class FailureChainTest : public PlanFixture {
protected:
  void SetUp() override {
    PlanFixture::SetUp();
    setUpRun(8);
  }

  void setUpRun(int level) {
    GameState::difficulty = Difficulty{1};
    GameState::retriesLeft = 3;
    // A failed ASSERT here only leaves setUpRun; the calling test goes on.
    ASSERT_TRUE(loadDemoLevel(level));
    GameState::levelNumber = static_cast<int8_t>(level);
    // Both the live money and its run-setup copy become 3000, the sum a retry is expected to give
    // back.
    GameState::money = nvtest::writable(GameState::moneyAtRunSetUp) = 3000;
    // Copied after the load, so the retry test can move policeStep by -40 and then expect this
    // value again.
    nvtest::writable(GameState::policeStepAtRunSetUp) = GameState::policeStep;
    join(1, 3, 3, "jkt");
    Person* leader = person(0);
    for (int i = 0; i < 3; ++i) leader->pockets[i] = static_cast<int8_t>("hit"[i]);
    for (int i = 0; i < 3; ++i) GameTables::leaderPocketsAtRunSetUp[i] = leader->pockets[i];
    GameTables::activeAtRunSetUp->removeAllElements();
    // Only person 1 is recorded as the run's crew while the leader joins only the live list, so a
    // retry must leave person 1 as the single active person.
    GameTables::activeAtRunSetUp->addElement(person(1));
    GameTables::activePersons->addElement(leader);
    GameTables::jailedPersons->removeAllElements();
    GameTables::jailedAtRunSetUp->removeAllElements();
    WorldRules::shareEntries(GameTables::alarmLinks, GameTables::alarmLinksAtRunSetUp);
    // Saved after every copy is in place; the game-over test needs this save to exist before the
    // failure and to be gone after it.
    GameStore::saveGame();
    nvtest::writable(GameState::skipWorldLogic) = 1;
  }

  // Level 8 with the cash of its two desks as one group of 3, which each
  // load of the level splits between them at random.
  void shareTheDesksCash() {
    std::vector<nv::demodata::Level> levels = LevelSource::demoLevels();
    // Index 7 is level 8; the objects at (2, 5) and (5, 5) are the two desks.
    for (nv::demodata::RoomObjectRecord& o : levels[7].objects)
      if (o.y == 5 && (o.x == 2 || o.x == 5)) {
        o.amount = 3;
        o.shared = true;
      }
    // The edited levels replace the folder entry and the archive reopens, so only loads after this
    // call see the shared cash.
    folder_.addEntry("m", nv::demodata::encodeLevelFile(levels));
    folder_.openArchive();
  }

  // Every room object planned to be opened and emptied, at steps of its own.
  static void stampObjects() {
    // Stamps follow the roomObjects enumeration order: the third object gets openStamp 3 and
    // takeStamp 103.
    int16_t step = 1;
    for (qel::util::DEnumerationPtr e = GameTables::roomObjects->elements(); e->hasMoreElements(); ++step) {
      auto* o = static_cast<RoomObject*>(e->nextElement());
      o->openStamp = step;
      o->takeStamp = static_cast<int16_t>(step + 100);
    }
  }

  // A failed run (36 busted, 39 the training alarm) settled as the frame
  // that failed it does, then its window answered.
  bool fail(int dialog) {
    // Busted (36) sets LevelEnd 2; any other dialog, here 39, sets 5.
    GameState::levelEndFlag = dialog == 36 ? LevelEnd{2} : LevelEnd{5};
    SavedProgress::settleResult();
    nvtest::writable(DialogWindow::dialogId) = static_cast<WindowId>(dialog);
    // The flag is levelDialogResult's; the tests read true as a next window left open.
    return answer(new qel::lang::DString(u"126"));
  }
};

TEST_F(FailureChainTest, AFailedLevelOffersTheRetryWhileTriesAreLeft) {
  struct Case {
    int dialog, difficulty, retries;
    // Expected.
    int window, retriesAfter;
  };
  // Busted at difficulty 1 with 3 tries opens window 35 and leaves 2; the training alarm at
  // difficulty -1 keeps all 3, and difficulty 0 keeps its single try; with no tries left, window
  // 32 opens.
  const Case cases[] = {
      {36, 1, 3, 35, 2},
      {39, -1, 3, 35, 3},
      {36, 0, 1, 35, 1},
      {36, 2, 1, 35, 0},
      {36, 2, 0, 32, 0},
      {39, -1, 0, 32, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dialog " + std::to_string(c.dialog) + " difficulty " + std::to_string(c.difficulty));
    GameState::difficulty = static_cast<Difficulty>(c.difficulty);
    GameState::retriesLeft = static_cast<int8_t>(c.retries);
    // Reset on each row because the previous answer can move gameState away from the dialog state.
    nvtest::writable(GameState::gameState) = GameState::stateDialog;
    EXPECT_TRUE(fail(c.dialog)) << "the next window stays open";
    EXPECT_EQ(static_cast<int>(DialogWindow::dialogId), c.window);
    EXPECT_EQ(GameState::retriesLeft, c.retriesAfter);
    qel::lang::DObjectArrayPtr shown = new qel::lang::DObjectArray(1);
    // Below difficulty 1 the body carries a fixed short instead of the count of tries left.
    if (c.difficulty <= 0)
      shown[0] = new qel::lang::DShort(257);
    else
      shown[0] = new qel::lang::DInteger(c.retriesAfter);
    EXPECT_TRUE(c.window == 32 ? bodyIs(162) : bodyIs(158, shown));
  }
}

// Also on the first level of the game, where a level start resets the
// persons; whatever the reload of the level draws at random.
TEST_F(FailureChainTest, RetryRestoresMoneyCrewItemsPlanAndTheTimeOfTheRun) {
  for (int seed = 1; seed <= 10; ++seed)
    for (int level : {8, 7}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " level " + std::to_string(level));
      // Each iteration restarts the fixture, edits the level before it loads and seeds the random
      // source first, so the desks' 3 is split differently per seed.
      TearDown();
      PlanFixture::SetUp();
      shareTheDesksCash();
      nvtest::writable(GameTables::random) = new qel::util::DRandom(seed);
      setUpRun(level);
      stampObjects();
      // Taken after stamping: the planned state a retry must bring back, including the split of
      // the shared loot.
      const auto planned = ::nvx::test::roomObjectState();
      Person* leader = person(0);
      const int boughtOffer = 2;
      // A price of 0 marks the offer as bought; the retry must leave it so.
      GameTables::offerPrices[boughtOffer] = 0;
      // Changes a run makes: money spent, the police step moved, the leader's items dropped
      // through window 2, person 1 jailed and the alarm links cleared.
      GameState::money = 1200;
      GameState::policeStep -= 40;
      LevelKeys::selectPerson(1);
      nvtest::writable(DialogWindow::dialogId) = WindowId{2};
      answerId(118);
      ASSERT_EQ(leader->pockets[0], 't') << "the leader dropped the items";
      GameTables::activePersons->removeElement(person(1));
      GameTables::jailedPersons->addElement(person(1));
      GameTables::alarmLinks->clear();

      nvtest::writable(GameState::gameState) = GameState::stateDialog;
      ASSERT_TRUE(fail(36));
      ASSERT_EQ(DialogWindow::dialogId, WindowId{35});
      // Answering the retry window closes it, so false is returned.
      EXPECT_FALSE(answer(new qel::lang::DString(u"126")));
      EXPECT_EQ(GameState::money, 3000);
      EXPECT_EQ(GameState::policeStep, GameState::policeStepAtRunSetUp);
      EXPECT_EQ(GameState::levelNumber, level);
      EXPECT_EQ(GameState::pendingTransition, Transition{3});
      EXPECT_EQ(pocketsOf(*leader), "hit");
      ASSERT_EQ(GameTables::activePersons->size(), 1);
      EXPECT_EQ(GameTables::activePersons->elementAt(0), person(1));
      EXPECT_EQ(pocketsOf(*person(1)), "jkt");
      EXPECT_EQ(GameTables::jailedPersons->size(), 0);
      EXPECT_EQ(GameTables::alarmLinks->size(), GameTables::alarmLinksAtRunSetUp->size());
      EXPECT_EQ(::nvx::test::roomObjectState(), planned) << "planned stamps and shared loot";
      EXPECT_EQ(GameTables::offerPrices[boughtOffer], 0) << "the offer bought before the run";
      // One of the 3 tries set up is spent.
      EXPECT_EQ(GameState::retriesLeft, 2);
    }
}

TEST_F(FailureChainTest, WithoutTriesTheGameIsOverAndTheSaveIsDeleted) {
  // setUpRun's saveGame made this save.
  ASSERT_TRUE(GameStore::hasSave(1));
  GameState::retriesLeft = 0;
  // A sum large enough to enter the best results at row 0.
  GameState::money = 1 << 30;
  nvtest::writable(GameState::gameState) = GameState::stateDialog;
  ASSERT_TRUE(fail(39));
  ASSERT_EQ(DialogWindow::dialogId, WindowId{32});
  answer(new qel::lang::DString(u"126"));
  EXPECT_FALSE(GameStore::hasSave(1));
  EXPECT_EQ(GameState::gameState, GameState::stateBestResults);
  EXPECT_EQ(GameState::winnerRow, 0) << "the money enters the best results, for a name to be typed";
}

}  // namespace
}  // namespace nvx
