#include <gtest/gtest.h>

#include "GameFolder.h"
#include "HostDouble.h"
#include "TestPng.h"
#include "gamelib/GameLib.h"
#include "lang/DExceptionBase.h"
#include "lang/DObjectArray.h"
#include "microedition/host/ApplicationFactory.h"
#include "microedition/host/EscapedFailure.h"
#include "microedition/host/GameEngine.h"
#include "microedition/host/WinMain.h"
#include "platform/screen/DeviceScreen.h"
#include "util/DStringManager.h"

namespace {

// A game that ends the application after a few steps, or fails on its
// third step or the paint after it.
class ShortGame final : public gamelib::Game {
public:
  enum class Failure { none, inStep, inPaint };
  static inline std::vector<std::string> calls;
  static inline int steps = 0;
  static inline Failure failure = Failure::none;
  static gamelib::GamePtr make() { return new ShortGame(); }

  void initStatics() override {
    calls.push_back("initStatics");
    tables_.mapPlaces = new qel::lang::DintArray2d(9);
    tables_.mapPoints = new qel::lang::DshortArray2d(5, 2);
    tables_.spriteTable = new qel::lang::DshortArray2d(53, 6);
    tables_.shortRows = new qel::lang::DshortArray2d(7);
  }
  gamelib::ResTables& layoutTables() override { return tables_; }
  void setDerivedLayout(int32_t, int32_t, int32_t) override {}
  void init() override { calls.push_back("init"); }
  void step() override {
    if (failure == Failure::inStep && steps == 2) qel::lang::throwNullPointer();
    if (++steps == 5) gamelib::GameLib::exitApp();
  }
  void paint(qel::lcdui::DGraphicsPtr g) override {
    if (failure == Failure::inPaint && steps == 3) qel::lang::throwNullPointer();
    g->setColor(0x0000FFu);
    g->fillRect(0, 0, 10, 10);
  }
  void onPause() override { calls.push_back("onPause"); }
  bool closeKeepsWork() override { return true; }
  void keepWork() override { calls.push_back("keepWork"); }
  void shutdown() override { calls.push_back("shutdown"); }
  void releaseStatics() override { calls.push_back("releaseStatics"); }

private:
  gamelib::ResTables tables_;
};

// The real host on an archive with a logo and the game's layout, on the
// manual clock, running ShortGame.
class HostRunTest : public ::testing::Test {
protected:
  HostRunTest() : clockScope(clock) {
    folder.addEntry("240x320.dat", "PATH=hi/\n");
    folder.addEntry("hi/logo1.png", solidPng(20, 10, 0xFF0000));
    folder.addEntry("hi/res.dat", resDat());
    folder.addFirstFontPage("hi/");
    folder.writeArchive();
    clock.setAutoAdvance(1);
    gamelib::GameLib::registerGame(&ShortGame::make);
    ShortGame::calls.clear();
    ShortGame::steps = 0;
    qel::host::installApplicationFactory(
        +[]() -> qel::midlet::DMIDletPtr { return gamelib::GameLib::createApplication(); });
  }
  ~HostRunTest() override {
    ShortGame::failure = ShortGame::Failure::none;
    qel::host::installApplicationFactory(nullptr);
    gamelib::GameLib::registerGame(nullptr);
    gamelib::GameLib::setSearchPath(nullptr);
  }

  GameFolder folder;
  wce::ManualClock clock{1000};
  wce::ScopedClockSource clockScope;
};

TEST_F(HostRunTest, TheRealHostRunsTheLogosTheGameAndTheShutdown) {
  {
    qel::host::GameEngine engine(new qel::util::DStringManager(0));
    engine.run(nullptr, 240, 320);
  }
  EXPECT_EQ(ShortGame::steps, 5);
  EXPECT_EQ(ShortGame::calls,
            (std::vector<std::string>{"initStatics", "init", "keepWork", "shutdown", "releaseStatics"}));
  EXPECT_GE(clock.peekMillis(), 3000u);
  const wce::DeviceScreen& screen = wce::DeviceScreen::instance();
  EXPECT_EQ(screen.viewPixel(1, 1), 0x001F);      // the game's last painted frame
  EXPECT_EQ(screen.viewPixel(120, 160), 0xF800);  // the red logo, centred on the start-up screen
  EXPECT_EQ(screen.viewPixel(200, 300), 0xFFFF);  // the white around it
}

// A failure that escapes the game ends the run as a close does: the game
// keeps its work, unless the failure cut its step short, which may have left
// it half-changed; the failure is kept for the program to report.
TEST_F(HostRunTest, AFailureEscapingTheGameEndsItAsACloseDoesUnlessItCutAStepShort) {
  const struct {
    const char* name;
    ShortGame::Failure failure;
    std::vector<std::string> calls;
  } cases[] = {
      {"in a step", ShortGame::Failure::inStep, {"initStatics", "init", "shutdown", "releaseStatics"}},
      {"in a paint", ShortGame::Failure::inPaint, {"initStatics", "init", "keepWork", "shutdown", "releaseStatics"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShortGame::calls.clear();
    ShortGame::steps = 0;
    ShortGame::failure = c.failure;
    qel::host::runEngine(nullptr, new qel::util::DStringManager(0));
    EXPECT_EQ(ShortGame::steps, 3 - (c.failure == ShortGame::Failure::inStep));
    EXPECT_EQ(ShortGame::calls, c.calls);
    EXPECT_EQ(qel::host::EscapedFailure::last(), u"NullPointer");
  }
}

}  // namespace
