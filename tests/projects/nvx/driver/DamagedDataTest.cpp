#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "ScenarioScripts.h"
#include "tests/support/ZipBytes.h"

namespace fs = std::filesystem;

namespace {

// The game's data damaged, each damage in an archive of its own made by the
// zip and 7z tools from the demo data set: what the game needs and cannot
// have ends it as a damaged archive, with the reason naming the entry (the
// program shows it in a message box and ends with status 1), before it
// writes anything: the saved game and the level in progress stay byte for
// byte. What the game may do without goes on without it.

enum class Packing { zip, sevenZip };

struct Damage {
  const char* name;
  Packing packing;
  // Changes the unpacked entries under the folder given.
  std::function<void(const fs::path&)> files;
  // Changes the packed zip archive's bytes.
  std::function<void(std::string&)> bytes;
  const char* failure;  // null: the game goes on
  // What the player does: job 1 continued on to its planning room, when empty.
  std::string script = {};
};

const std::vector<std::string> stores{"save1", "save2", "path", "option", "winner"};

// Job 1 continued with Pip hired, on to its planning room.
const std::string continuedToPlanning =
    mainMenuWithSound() + continueSavedGame() +
    "key Right\nwait 2s\nkey Up\nwait 3s\nkey Down\nwait 3s\nkey Return\nuntil state=1 timeout=5s\nwait 1s\n"
    "checkpoint planning\n";
// A new game over the saved one, on to job 1's map.
const std::string newGameOverTheSavedOne =
    mainMenuWithSound() +
    "key Return\nuntil dialog=27 timeout=2s\nkey Down\nkey Return\nuntil dialog=37 timeout=2s\nkey Down\nkey Down\n"
    "key Return\n" +
    onJobOne() + "checkpoint planning\n";

void writeFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

void cutToHalf(const fs::path& file) {
  const std::string content = contentOf(file);
  writeFile(file, content.substr(0, content.size() / 2));
}

void replaceByFolder(const fs::path& file) {
  fs::remove(file);
  fs::create_directory(file);
}

// The demo data set's entries, damaged, packed as the game's archive.
std::string packed(const fs::path& work, const Damage& damage) {
  const fs::path unpacked = work / "unpacked";
  const fs::path archive = work / (damage.packing == Packing::zip ? "packed.zip" : "packed.7z");
  fs::remove_all(unpacked);
  fs::remove(archive);
  for (const nv::demodata::ArchiveEntry& entry : HeadlessGame::demoData().entries())
    writeFile(unpacked / entry.name, std::string(entry.data.begin(), entry.data.end()));
  if (damage.files) damage.files(unpacked);
  const std::string tool = damage.packing == Packing::zip ? std::string("zip -q -X -r")
                                                          : std::string("'" NV_SEVENZIP "' a -t7z -bd -bso0 -bsp0");
  const std::string command = "cd '" + unpacked.string() + "' && " + tool + " '" + archive.string() + "' .";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::string bytes = contentOf(archive);
  if (damage.bytes) damage.bytes(bytes);
  return bytes;
}

// Each damage met by the game continued on job 1's planning room.
void playDamaged(const char* scenario, const std::vector<Damage>& damages) {
  HeadlessGame game(scenario);
  ASSERT_EQ(game.start(driverScript("first-run")).failure, "");
  ASSERT_EQ(game.start(newGame(2) + solutionUpTo("job-01-corner-shop", "bought") + "key F1\nwait 2s\n").failure, "");
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    writeFile(game.program() / "game.dat", packed(game.program().parent_path(), damage));
    const auto saved = game.storedFiles(stores);
    ASSERT_EQ(saved.count("path/v.1"), 1u);
    const HeadlessGame::Start start = game.start(damage.script.empty() ? continuedToPlanning : damage.script);
    EXPECT_EQ(start.failure, "");
    const std::string says = "\narchive failure: ";
    const size_t at = start.log.find(says);
    if (!damage.failure) {
      EXPECT_EQ(at, std::string::npos) << start.log;
      EXPECT_NE(start.log.find("checkpoint planning"), std::string::npos) << start.log;
      continue;
    }
    EXPECT_EQ(at == std::string::npos
                  ? ""
                  : start.log.substr(at + says.size(), start.log.find('\n', at + 1) - at - says.size()),
              damage.failure)
        << start.log;
    EXPECT_EQ(start.log.find("checkpoint planning"), std::string::npos);
    EXPECT_EQ(start.errors, "") << "the reason is the one line";
    EXPECT_EQ(game.storedFiles(stores), saved);
  }
}

TEST(DamagedDataTest, ALevelFileTheGameCannotReadEndsItBeforeItWritesAnything) {
  const auto levelFile = [](const fs::path& unpacked) { return unpacked / "m"; };
  // "m" up to job 1's record: the six training levels.
  const auto beforeJobOne = [&](const fs::path& unpacked) {
    const std::string m = contentOf(levelFile(unpacked));
    size_t end = 0;
    for (int level = 1; level <= 6; ++level)
      end += 2 + (static_cast<uint8_t>(m[end]) << 8 | static_cast<uint8_t>(m[end + 1]));
    writeFile(levelFile(unpacked), m.substr(0, end));
  };
  playDamaged(
      "damaged-level-file",
      {
          {"as built", Packing::zip, {}, {}, nullptr},
          {"missing", Packing::zip, [&](const fs::path& u) { fs::remove(levelFile(u)); }, {}, "entry m: missing"},
          {"cut before job 1", Packing::zip, beforeJobOne, {}, "entry m: ends before level 7"},
          {"cut before job 1, met by a new game",
           Packing::zip,
           beforeJobOne,
           {},
           "entry m: ends before level 7",
           newGameOverTheSavedOne},
          {"a folder", Packing::zip, [&](const fs::path& u) { replaceByFolder(levelFile(u)); }, {}, "entry m: missing"},
          {"damaged in the zip archive",
           Packing::zip,
           {},
           [](std::string& zip) { nvtest::damageZipEntry(zip, "m"); },
           "zip entry m: damaged deflate data"},
          {"missing from a 7z archive",
           Packing::sevenZip,
           [&](const fs::path& u) { fs::remove(levelFile(u)); },
           {},
           "entry m: missing"},
          {"cut before job 1 in a 7z archive", Packing::sevenZip, beforeJobOne, {}, "entry m: ends before level 7"},
      });
}

// The planning room's picture, which the planning room is drawn from.
TEST(DamagedDataTest, APictureTheGameCannotDoWithoutEndsItBeforeItWritesAnything) {
  const auto planningRoom = [](const fs::path& unpacked) { return unpacked / "240x320" / "pic3.png"; };
  playDamaged("damaged-picture",
              {
                  {"missing",
                   Packing::zip,
                   [&](const fs::path& u) { fs::remove(planningRoom(u)); },
                   {},
                   "no entry for the picture pic3"},
                  {"a folder",
                   Packing::zip,
                   [&](const fs::path& u) { replaceByFolder(planningRoom(u)); },
                   {},
                   "no entry for the picture pic3"},
                  {"cut short, its CRC matching",
                   Packing::zip,
                   [&](const fs::path& u) { cutToHalf(planningRoom(u)); },
                   {},
                   "entry 240x320/pic3.png: no picture it can decode"},
                  {"a later copy cut short",
                   Packing::zip,
                   {},
                   [&](std::string& zip) {
                     const nv::demodata::ArchiveEntry* picture = HeadlessGame::demoData().find("240x320/pic3.png");
                     const std::string whole(picture->data.begin(), picture->data.end());
                     nvtest::appendStoredEntry(zip, "240x320/pic3.png", whole.substr(0, whole.size() / 2));
                   },
                   "entry 240x320/pic3.png: no picture it can decode"},
                  {"as built in a 7z archive", Packing::sevenZip, {}, {}, nullptr},
                  {"missing from a 7z archive",
                   Packing::sevenZip,
                   [&](const fs::path& u) { fs::remove(planningRoom(u)); },
                   {},
                   "no entry for the picture pic3"},
                  {"a folder in a 7z archive",
                   Packing::sevenZip,
                   [&](const fs::path& u) { replaceByFolder(planningRoom(u)); },
                   {},
                   "no entry for the picture pic3"},
                  {"cut short in a 7z archive",
                   Packing::sevenZip,
                   [&](const fs::path& u) { cutToHalf(planningRoom(u)); },
                   {},
                   "entry 240x320/pic3.png: no picture it can decode"},
              });
}

// The main menu's tune, which plays with the sound on. Sounds are what the
// game may do without: a missing one is silent.
TEST(DamagedDataTest, ASoundThatIsThereButNoSoundEndsTheGameAndAMissingOneIsSilent) {
  const auto tune = [](const fs::path& unpacked) { return unpacked / "snd" / "menu.mod"; };
  playDamaged("damaged-sound",
              {
                  {"missing", Packing::zip, [&](const fs::path& u) { fs::remove(tune(u)); }, {}, nullptr},
                  {"no module",
                   Packing::zip,
                   [&](const fs::path& u) { writeFile(tune(u), "no module at all"); },
                   {},
                   "entry snd/menu.mod: no sound it can play"},
                  {"a later copy that is no module",
                   Packing::zip,
                   {},
                   [](std::string& zip) { nvtest::appendStoredEntry(zip, "snd/menu.mod", "no module at all"); },
                   "entry snd/menu.mod: no sound it can play"},
                  {"no module in a 7z archive",
                   Packing::sevenZip,
                   [&](const fs::path& u) { writeFile(tune(u), "no module at all"); },
                   {},
                   "entry snd/menu.mod: no sound it can play"},
              });
}

}  // namespace
