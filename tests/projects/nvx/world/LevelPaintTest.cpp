#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "gamelib/GameLib.h"
#include "lang/DObjectArray.h"
#include "lang/DString.h"
#include "lang/DintArray.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/RoomObject.h"
#include "tests/projects/gamelib/GameFolder.h"
#include "tests/projects/nvx/world/DemoLevels.h"
#include "tests/support/DemoData.h"
#include "tests/support/PngDump.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/Writable.h"
#include "util/DEnumeration.h"
#include "util/DHashtable.h"

namespace nvx {
namespace {

using qel::lcdui::DImage;
using qel::lcdui::DImagePtr;

// The demo data set as the builder makes it, with its pictures loaded the way
// the game loads them; each test paints levels of it.
class LevelPaintTest : public ::testing::Test {
protected:
  void SetUp() override {
    nvtest::openDemoData(folder_);
    MainCanvas::initStatics();
    const char16_t* names[] = {u"abc", u"pic1", u"pic2", u"pic3", u"pic4", u"pic5", u"pic6"};
    GameState::pictures = new qel::lang::DObjectArray(8);
    for (int i = 3; i <= 6; ++i) {
      GameState::pictures[i] = gamelib::GameLib::loadImage(names[i]);
      ASSERT_TRUE(GameState::pictures[i]) << i;
    }
    GameState::difficulty = Difficulty{0};
    WorldState::stepIndex = 0;
    nvtest::writable(WorldState::mapOriginX) = 0;
    nvtest::writable(WorldState::mapOriginY) = 0;
  }
  void TearDown() override { gamelib::GameLib::setSearchPath(nullptr); }

  // The level's cells, objects and a crew of three, the way the level view
  // layers them, into a picture of the whole map.
  DImagePtr paintLevel(int level, bool running) {
    EXPECT_TRUE(loadDemoLevel(level));
    GameState::levelNumber = static_cast<int8_t>(level);
    nvtest::writable(GameState::skipWorldLogic) = running ? 1 : 0;
    const int cell = GameState::cellSize;
    nvtest::writable(GameState::screenWidth) = WorldState::mapWidth * cell;
    nvtest::writable(GameState::screenHeight) = WorldState::mapHeight * cell;
    DImagePtr picture =
        DImage::createImageOfFormat(GameState::screenWidth, GameState::screenHeight, qel::raster::PF_ARGB8888);
    qel::lcdui::DGraphicsPtr g = picture->getGraphics();
    const int tiles = running ? 0 : 2;
    for (int x = 0; x < WorldState::mapWidth; ++x)
      for (int y = 0; y < WorldState::mapHeight; ++y)
        SpriteDrawing::drawSpriteFrame(g, tiles, WorldState::grid[x][y], x * cell, y * cell);
    for (auto e = GameTables::roomObjects->elements(); e->hasMoreElements();)
      static_cast<RoomObject*>(e->nextElement())->paint(g);
    GameTables::activePersons->removeAllElements();
    for (int id : {0, 2, 3}) {
      PersonPtr p = new Person(id);
      p->resetPlan();
      p->y = static_cast<int8_t>(p->y + (id == 0 ? 0 : id == 2 ? -1 : 1));
      p->direction = 3;
      GameTables::activePersons->addElement(p);
      p->paint(g);
    }
    return picture;
  }

  // Whether the cell shows the colour anywhere.
  static bool cellHas(const DImagePtr& image, int cx, int cy, uint32_t colour) {
    const int cell = GameState::cellSize;
    for (int x = 0; x < cell; ++x)
      for (int y = 0; y < cell; ++y)
        if (nvtest::pixel(image, cx * cell + x, cy * cell + y) == colour) return true;
    return false;
  }

  // Whether anything was painted over the cell's tile in the level's picture.
  static bool drawnOver(const DImagePtr& picture, int cx, int cy, bool running) {
    const int cell = GameState::cellSize;
    const DImagePtr tile = DImage::createImageOfFormat(cell, cell, qel::raster::PF_ARGB8888);
    SpriteDrawing::drawSpriteFrame(tile->getGraphics(), running ? 0 : 2, WorldState::grid[cx][cy], 0, 0);
    for (int x = 0; x < cell; ++x)
      for (int y = 0; y < cell; ++y)
        if (nvtest::pixel(picture, cx * cell + x, cy * cell + y) != nvtest::pixel(tile, x, y)) return true;
    return false;
  }

  GameFolder folder_;
};

constexpr uint32_t lootColour = 0xb80066;
constexpr uint32_t decorationGrey = 0x595959;
constexpr uint32_t alarmColour2 = 0x0000ff;

// The alarm boxes of the levels whose alarm plan is on sale as they load,
// which a run does not show.
const std::map<int, std::set<std::pair<int, int>>> alarmBoxesOfPlansOnSale = {
    {6, {{1, 6}}},
    {7, {{12, 7}}},
    {8, {{14, 6}}},
    {9, {{14, 8}}},
    {10, {{3, 6}}},
    {11, {{14, 9}}},
    {13, {{16, 6}}},
    {14, {{15, 8}}},
    {15, {{15, 10}, {3, 5}}},
    {16, {{15, 7}}},
    {18, {{15, 6}}},
    {20, {{16, 10}, {16, 8}}},
    {21, {{17, 6}, {0, 9}}},
    {22, {{13, 5}}},
    {23, {{19, 8}, {7, 8}}},
    {25, {{13, 7}}},
};

// Every level paints in planning and in a run; a run draws the object sheet
// over the tiles at every object but the alarm boxes of a plan on sale.
TEST_F(LevelPaintTest, EveryLevelPaintsInBothModes) {
  for (int level = 1; level <= 26; ++level) {
    SCOPED_TRACE(level);
    const DImagePtr planning = paintLevel(level, false);
    if (level == 1 || level == 7 || level == 9)
      nvtest::dumpPng(planning, "level" + std::to_string(level) + "-planning");

    const DImagePtr running = paintLevel(level, true);
    const auto hidden = alarmBoxesOfPlansOnSale.find(level);
    for (auto e = GameTables::roomObjects->elements(); e->hasMoreElements();) {
      const auto* o = static_cast<RoomObject*>(e->nextElement());
      const bool shown = hidden == alarmBoxesOfPlansOnSale.end() || hidden->second.count({o->x, o->y}) == 0;
      EXPECT_EQ(drawnOver(running, o->x, o->y, true), shown)
          << "object " << o->type << " at " << int(o->x) << "," << int(o->y);
    }
    if (level == 1 || level == 7 || level == 9) nvtest::dumpPng(running, "level" + std::to_string(level) + "-running");
  }
}

// What the painting shows at objects of the demo levels: loot in its colour
// while its tip is not on sale, but not on job 6, whose briefing shows it
// uncoloured; decoration in grey; an alarm box in its colour unless its plan
// is on sale, and on job 13, whose briefing hides the alarm boxes and the
// card lockers while planning and draws its box as a card locker in a run.
TEST_F(LevelPaintTest, ObjectsShowTheirLootDecorationAndAlarmBoxesByTheLevelsRules) {
  constexpr uint32_t noColour = 1;  // no colour looked for
  const struct {
    const char* what;
    int level;
    bool running;
    int x, y;
    bool drawn;
    uint32_t colour;
    bool coloured;
  } cases[] = {
      {"job 1: the till's cash, no tip for it", 7, false, 2, 5, true, lootColour, true},
      {"job 1: the case's jewels, their tip on sale", 7, false, 6, 4, true, lootColour, false},
      {"job 1: the safe's gold, no tip for it", 7, false, 12, 5, true, lootColour, true},
      {"job 1: the counter", 7, false, 3, 5, true, decorationGrey, true},
      {"job 1: the alarm box, its plan on sale", 7, false, 12, 7, false, noColour, false},
      {"job 1 in a run: the alarm box, its plan on sale", 7, true, 12, 7, false, noColour, false},
      {"job 1 in a run: the safe", 7, true, 12, 5, true, noColour, false},
      {"job 6: the till's cash, uncoloured", 12, false, 9, 5, true, lootColour, false},
      {"job 6: the counter", 12, false, 8, 5, true, decorationGrey, true},
      {"job 11: the alarm box, no plan for sale", 17, false, 2, 6, true, alarmColour2, true},
      {"job 11 in a run: the alarm box", 17, true, 2, 6, true, noColour, false},
      {"job 13: the alarm box, hidden", 19, false, 15, 8, false, noColour, false},
      {"job 13: the card locker, hidden", 19, false, 8, 9, false, noColour, false},
      {"job 13: the safe's gold", 19, false, 2, 9, true, lootColour, true},
      {"job 13 in a run: the alarm box", 19, true, 15, 8, true, noColour, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DImagePtr picture = paintLevel(c.level, c.running);
    EXPECT_EQ(drawnOver(picture, c.x, c.y, c.running), c.drawn);
    if (c.colour != noColour) {
      EXPECT_EQ(cellHas(picture, c.x, c.y, c.colour), c.coloured);
    }
  }
}

}  // namespace
}  // namespace nvx
