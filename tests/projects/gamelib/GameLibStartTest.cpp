#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "GameFolder.h"
#include "HostDouble.h"
#include "TestPng.h"
#include "gamelib/Animation.h"
#include "gamelib/GameImage.h"
#include "gamelib/GameLib.h"
#include "gamelib/ImageFont.h"
#include "gamelib/ImageManager.h"
#include "gamelib/LangInfo.h"
#include "gamelib/PlayerInfo.h"
#include "gamelib/ScreenCanvas.h"
#include "gamelib/SoundManager.h"
#include "gamelib/StringManager.h"
#include "io/DByteArrayInputStream.h"
#include "lang/DObjectArray.h"
#include "lang/DbyteArray.h"
#include "lang/TextCodec.h"
#include "microedition/lcdui/DImage.h"
#include "microedition/media/DPlayer.h"
#include "tests/support/Writable.h"
#include "tests/support/ZipBytes.h"

using gamelib::GameLib;
using gamelib::ScreenCanvas;

namespace {

// Flips the first data byte of the entry name in the zip file archive: the
// entry is still listed, but cannot be read.
void damageEntry(const std::filesystem::path& archive, const std::string& name) {
  std::string bytes = GameFolder::contentOf(archive);
  ASSERT_TRUE(nvtest::damageZipEntry(bytes, name)) << name << " not in " << archive;
  std::ofstream(archive, std::ios::binary) << bytes;
}

class GameLibStartTest : public ::testing::Test {
protected:
  void SetUp() override { host.clock.setAutoAdvance(1); }
  void TearDown() override { gamelib::GameLib::setSearchPath(nullptr); }

  GameFolder folder;
  HostDouble host;
};

TEST_F(GameLibStartTest, SupportedResolutionShowsTheLogosThenMakesTheGame) {
  folder.addEntry("240x320.dat", "PATH=hi\n");
  folder.addEntry("hi/logo1.png", solidPng(20, 10, 0xFF0000));
  folder.addEntry("hi/logo_partner.png", solidPng(20, 10, 0x00FF00));
  folder.addFirstFontPage("hi/");
  folder.addEntry("hi/res.dat", resDat());
  folder.writeArchive();
  const uint64_t start = host.clock.peekMillis();
  host.app->startApp();

  EXPECT_EQ(host.app->getState(), qel::midlet::DMIDlet::StateRunning);
  EXPECT_GE(host.clock.peekMillis() - start, 3000u);
  // The logos stand 2000 ms and 1000 ms, shown once a 42 ms frame: the two
  // drawings, then 48 and 24 frames at most; the time passes asleep, not in
  // reads of the clock.
  EXPECT_LE(host.backend.presents, 2 + 48 + 24);
  EXPECT_GE(host.clock.sleptMillis(), 2900u);
  EXPECT_EQ(host.backend.pixel(120, 160), 0x00FF00u);  // the partner logo, centred
  EXPECT_EQ(host.backend.pixel(120, 100), 0xFFFFFFu);
  EXPECT_EQ(RecordingGame::calls, (std::vector<std::string>{"initStatics", "init"}));
  ASSERT_NE(RecordingGame::tables, nullptr);
  EXPECT_EQ(RecordingGame::tables->layoutBytes[2], 30);
  EXPECT_EQ(RecordingGame::tables->mapPlaces->at(0)->at(1), -7);
  EXPECT_EQ(RecordingGame::tables->shortRows->at(0)->length(), 3);
  EXPECT_EQ(RecordingGame::derived[0], (9 - 38 + 1) >> 1);
  EXPECT_EQ(RecordingGame::derived[1], 11);
  EXPECT_EQ(RecordingGame::derived[2], 88);
  EXPECT_FALSE(GameLib::pausedOnce);
  EXPECT_EQ(GameLib::scheduleTime, static_cast<int64_t>(host.clock.peekMillis()) - 1);
}

TEST_F(GameLibStartTest, UnsupportedResolutionShowsItsScreenThenEnds) {
  folder.addEntry("320x240.dat", "PATH=hi\n");
  folder.writeArchive();
  const uint64_t start = host.clock.peekMillis();
  host.app->startApp();

  EXPECT_EQ(host.app->getState(), qel::midlet::DMIDlet::StateDestroyed);
  EXPECT_GE(host.clock.peekMillis() - start, 2000u);
  EXPECT_TRUE(RecordingGame::calls.empty());
  int dark = 0;
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 240; ++x) dark += host.backend.pixel(x, y) == 0 ? 1 : 0;
  EXPECT_GT(dark, 50);  // the three lines of text on white
  EXPECT_EQ(host.backend.pixel(0, 0), 0xFFFFFFu);
}

// Every text is set in the font's first page: without its picture, or
// without a glyph its table lists, the start ends as on a damaged archive,
// naming what is wrong, before the game is made. A later page does not stand
// in for it.
TEST_F(GameLibStartTest, AFontWhoseFirstPageSetsNoLetterEndsTheStartNamingIt) {
  const struct {
    const char* name;
    std::map<std::string, std::string> entries;
    std::u16string failure;
  } cases[] = {
      {"no picture", {{"hi/game_0", threeGlyphs()}}, u"no entry for the picture game_0"},
      {"no glyph table", {{"hi/game_0.png", solidPng(6, 3, 0)}}, u"entry game_0: missing"},
      {"a glyph table cut within its second glyph",
       {{"hi/game_0.png", solidPng(6, 3, 0)}, {"hi/game_0", threeGlyphs().substr(0, 8)}},
       u"entry game_0: cut short"},
      {"a glyph table of no glyph",
       {{"hi/game_0.png", solidPng(6, 3, 0)}, {"hi/game_0", glyphTable(1, {})}},
       u"entry game_0: holds no glyph"},
      {"an empty glyph table", {{"hi/game_0.png", solidPng(6, 3, 0)}, {"hi/game_0", ""}}, u"entry game_0: cut short"},
  };
  folder.addEntry("240x320.dat", "PATH=hi\n");
  folder.addEntry("hi/game_1.png", solidPng(6, 3, 0x000000));
  folder.addEntry("hi/game_1", threeGlyphs());
  folder.addEntry("hi/res.dat", resDat());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.removeEntry("hi/game_0.png");
    folder.removeEntry("hi/game_0");
    for (const auto& [name, content] : c.entries) folder.addEntry(name, content);
    folder.writeArchive();
    qel::io::DArchive::close();
    host.app->startApp();

    EXPECT_EQ(host.app->getState(), qel::midlet::DMIDlet::StateDestroyed);
    EXPECT_EQ(GameLib::archiveFailure(), c.failure);
    EXPECT_TRUE(RecordingGame::calls.empty());
  }
}

// Entries the archive lists that cannot be read, the resolution file among
// them: the start ends at the first, with its reason as the archive's
// failure, and the screen size is never judged.
TEST_F(GameLibStartTest, ADamagedEntryReadAtTheStartEndsItWithItsReason) {
  folder.addEntry("240x320.dat", "PATH=hi\n");
  folder.addEntry("options.dat", recordLines({"sound=on", "speed=fast"}));
  folder.writeArchive();
  damageEntry(folder.program() / "game.dat", "options.dat");
  damageEntry(folder.program() / "game.dat", "240x320.dat");
  host.app->startApp();

  EXPECT_EQ(host.app->getState(), qel::midlet::DMIDlet::StateDestroyed);
  ASSERT_TRUE(GameLib::archiveFailure());
  EXPECT_EQ(qel::lang::toMultiByte(*GameLib::archiveFailure()).rfind("zip entry options.dat: ", 0), 0u)
      << qel::lang::toMultiByte(*GameLib::archiveFailure());
  EXPECT_FALSE(GameLib::unsupportedScreen());
  EXPECT_TRUE(RecordingGame::calls.empty());
}

// Read later, a damaged entry gives what an absent one does, and ends the
// game with its reason, without writing the level in progress over the one
// saved before.
TEST_F(GameLibStartTest, ADamagedEntryReadLaterEndsTheGameWithItsReason) {
  folder.addEntry("240x320.dat", "PATH=hi\n");
  folder.addEntry("hi/res.dat", resDat());
  folder.addEntry("hi/snd/alarm.wav", std::string(400, 'w'));
  folder.addEntry("hi/map.png", solidPng(20, 10, 0xFF0000));
  folder.addFirstFontPage("hi/");
  folder.writeArchive();
  damageEntry(folder.program() / "game.dat", "hi/snd/alarm.wav");
  damageEntry(folder.program() / "game.dat", "hi/map.png");
  host.app->startApp();
  ASSERT_EQ(host.app->getState(), qel::midlet::DMIDlet::StateRunning);

  EXPECT_EQ(GameLib::getResourceAsStream(u"snd/absent.wav"), nullptr);
  EXPECT_EQ(host.app->getState(), qel::midlet::DMIDlet::StateRunning);
  EXPECT_FALSE(GameLib::archiveFailure());
  EXPECT_EQ(GameLib::loadImage(u"map"), nullptr);
  EXPECT_EQ(GameLib::getResourceAsStream(u"snd/alarm.wav"), nullptr);
  EXPECT_EQ(host.app->getState(), qel::midlet::DMIDlet::StateDestroyed);
  ASSERT_TRUE(GameLib::archiveFailure());
  EXPECT_EQ(qel::lang::toMultiByte(*GameLib::archiveFailure()).rfind("zip entry hi/map.png: ", 0), 0u)
      << qel::lang::toMultiByte(*GameLib::archiveFailure());
  RecordingGame::keepsWork = true;
  host.app->destroyApp(true);
  EXPECT_EQ(RecordingGame::calls, (std::vector<std::string>{"initStatics", "init", "shutdown", "releaseStatics"}));
}

// What the game reads after the start, each damage in an archive of its
// own: a picture the game cannot do without that is missing, and a picture
// that is there but holds nothing usable, end the game as a damaged archive
// with a reason naming the entry. A picture the game may do without that is
// missing, and a sound that is missing or holds no sound, give null and the
// game goes on.
TEST(GameDataTest, AnEntryTheGameNeedsOrCannotUseEndsTheGameWithItsReason) {
  const std::string picture = solidPng(20, 10, 0x00FF00), sound = GameFolder::contentOf(NV_TEST_DATA_DIR "/beep.wav");
  const std::string cutPicture = picture.substr(0, picture.size() / 2);
  using Read = bool (*)();
  const Read requiredPicture = [] { return GameLib::loadRequiredImage(u"pic3") != nullptr; };
  const Read optionalPicture = [] { return GameLib::loadImage(u"pic3") != nullptr; };
  const Read aSound = [] {
    return gamelib::SoundManager::createPlayer(gamelib::SoundManager::resolveSoundFile(u"snd/a")) != nullptr;
  };
  const struct {
    const char* name;
    std::map<std::string, std::string> entries;
    std::string laterPicture;  // a later entry hi/pic3.png holding this, when not empty
    Read read;
    bool found;
    const char* failure;  // null: the game goes on
  } cases[] = {
      {"a required picture", {{"hi/pic3.png", picture}}, "", requiredPicture, true, nullptr},
      {"a required picture missing", {}, "", requiredPicture, false, "no entry for the picture pic3"},
      {"a folder in place of a required picture",
       {{"hi/pic3.png/inside", "x"}},
       "",
       requiredPicture,
       false,
       "no entry for the picture pic3"},
      {"a required picture cut short",
       {{"hi/pic3.png", cutPicture}},
       "",
       requiredPicture,
       false,
       "entry hi/pic3.png: no picture it can decode"},
      {"a later copy of a required picture cut short",
       {{"hi/pic3.png", picture}},
       cutPicture,
       requiredPicture,
       false,
       "entry hi/pic3.png: no picture it can decode"},
      {"an optional picture missing", {}, "", optionalPicture, false, nullptr},
      {"an optional picture cut short",
       {{"hi/pic3.png", cutPicture}},
       "",
       optionalPicture,
       false,
       "entry hi/pic3.png: no picture it can decode"},
      {"a sound", {{"snd/a.wav", sound}}, "", aSound, true, nullptr},
      {"a sound missing", {}, "", aSound, false, nullptr},
      {"a sound that is no sound", {{"snd/a.wav", "RIFF and nothing more"}}, "", aSound, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameFolder folder;
    HostDouble host;
    host.clock.setAutoAdvance(1);
    folder.addEntry("240x320.dat", "PATH=hi\n");
    folder.addEntry("hi/res.dat", resDat());
    folder.addFirstFontPage("hi/");
    for (const auto& [name, content] : c.entries) folder.addEntry(name, content);
    folder.writeArchive();
    qel::io::DArchive::close();
    if (!c.laterPicture.empty()) {
      std::string zip = GameFolder::contentOf(folder.program() / "game.dat");
      nvtest::appendStoredEntry(zip, "hi/pic3.png", c.laterPicture);
      std::ofstream(folder.program() / "game.dat", std::ios::binary) << zip;
    }
    host.app->startApp();
    ASSERT_EQ(host.app->getState(), qel::midlet::DMIDlet::StateRunning);
    EXPECT_EQ(c.read(), c.found);
    EXPECT_EQ(GameLib::archiveFailure() ? qel::lang::toMultiByte(*GameLib::archiveFailure()) : "none",
              c.failure ? c.failure : "none");
    EXPECT_EQ(host.app->getState(),
              c.failure ? qel::midlet::DMIDlet::StateDestroyed : qel::midlet::DMIDlet::StateRunning);
    GameLib::setSearchPath(nullptr);
  }
}

TEST_F(GameLibStartTest, MissingArchiveEndsAtOnce) {
  host.app->startApp();
  EXPECT_EQ(host.app->getState(), qel::midlet::DMIDlet::StateDestroyed);
  EXPECT_EQ(ScreenCanvas::current(), nullptr);
  EXPECT_EQ(host.backend.presents, 0);
}

TEST(AppPropertyTest, AnswersNameAndFullScreenOnly) {
  HostDouble host;
  EXPECT_EQ(host.app->getClassName(), "DObject");
  EXPECT_EQ(text(host.app->getAppProperty(u"app.name")), "NVX");
  EXPECT_EQ(text(host.app->getAppProperty(u"start_fullscreen")), "true");
  EXPECT_EQ(host.app->getAppProperty(u"screen.scale2x"), nullptr);
  EXPECT_EQ(text(GameLib::getVersion()), "v1.1");
}

TEST(ClassNameTest, GameLibraryObjectsAnswerTheBaseClassName) {
  const qel::lang::DObjectPtr objects[] = {
      new gamelib::StringManager(),
      new gamelib::ImageFont(),
      new gamelib::LangInfo(),
      new gamelib::PlayerInfo(0, 0),
      new gamelib::ImageManager(),
      new gamelib::GameImage(nullptr, 0, 0, 1, 1),
      new gamelib::Animation(),
      new gamelib::SoundManager(),
  };
  for (const qel::lang::DObjectPtr& object : objects) EXPECT_EQ(object->getClassName(), "DObject");
}

TEST(ResTablesTest, ShortNegativeAndOversizedDataKeepWhatWasRead) {
  auto fresh = [] {
    auto tables = std::make_unique<gamelib::ResTables>();
    tables->mapPlaces = new qel::lang::DintArray2d(9);
    for (int i = 0; i < 9; ++i) tables->mapPlaces->at(i) = new qel::lang::DintArray(3);
    tables->mapPoints = new qel::lang::DshortArray2d(5, 2);
    tables->spriteTable = new qel::lang::DshortArray2d(53, 6);
    tables->shortRows = new qel::lang::DshortArray2d(7);
    return tables;
  };
  auto readBytes = [](gamelib::ResTables& tables, const std::string& bytes) {
    auto array = qel::lang::DbyteArrayPtr(new qel::lang::DbyteArray(static_cast<int32_t>(bytes.size())));
    for (size_t i = 0; i < bytes.size(); ++i) array->at(static_cast<int32_t>(i)) = static_cast<int8_t>(bytes[i]);
    tables.read(new qel::io::DByteArrayInputStream(array));
  };
  {
    auto tables = fresh();
    readBytes(*tables, std::string(DataBytes().byte(1).byte(2).byte(3)));
    EXPECT_EQ(tables->layoutBytes[1], 2);
    EXPECT_EQ(tables->layoutBytes[3], 0);
  }
  {
    auto tables = fresh();
    DataBytes data;
    for (int i = 0; i < 9; ++i) data.byte(0xF0);
    data.byte(0x80).byte(1).byte(1).s16(77);  // negative count: no map places; then points
    readBytes(*tables, data);
    EXPECT_EQ(tables->layoutBytes[0], -16);
    EXPECT_EQ(tables->mapPlaces->at(0)->at(0), 0);
    EXPECT_EQ(tables->mapPoints->at(0)->at(0), 77);
  }
  {
    auto tables = fresh();
    DataBytes data;
    for (int i = 0; i < 9; ++i) data.byte(0);
    data.byte(1).byte(4).s32(1).s32(2).s32(3).s32(4).byte(0).byte(0).byte(0);
    readBytes(*tables, data);  // a fourth column beyond the row
    EXPECT_EQ(tables->mapPlaces->at(0)->at(2), 3);
    EXPECT_EQ(tables->shortRows->at(0), nullptr);
  }
  gamelib::ResTables none;
  none.read(nullptr);
  EXPECT_EQ(none.layoutBytes[0], 0);
}

}  // namespace
