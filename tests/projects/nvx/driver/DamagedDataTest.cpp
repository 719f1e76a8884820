#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GoldenLogs.h"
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
// byte, and so does the language the player chose. What the game may do
// without goes on without it, said once in a line.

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
  // What the game says on standard error besides the failure.
  std::string says = {};
  // The checkpoint the game going on reaches.
  std::string reaches = "planning";
};

const std::vector<std::string> stores{"save1", "save2", "path", "option", "winner"};

// The German the scenarios play in, as the user folder keeps the choice.
const std::string germanChosen("\0\0\0\1", 4);

// What the player keeps in the user folder: the record stores and the
// language chosen.
std::map<std::string, std::string> keptFiles(const HeadlessGame& game) {
  std::map<std::string, std::string> files = game.storedFiles(stores);
  files["langid"] = contentOf(game.user() / "langid");
  return files;
}

// From the main menu: job 1 continued with Pip hired, on to its planning
// room.
const std::string fromTheMenuToPlanning =
    continueSavedGame() +
    "key Right\nwait 2s\nkey Up\nwait 3s\nkey Down\nwait 3s\nkey Return\nuntil state=1 timeout=5s\nwait 1s\n"
    "checkpoint planning\n";
const std::string continuedToPlanning = mainMenuWithSound() + fromTheMenuToPlanning;
// A new game over the saved one, on to job 1's map.
const std::string newGameOverTheSavedOne =
    mainMenuWithSound() +
    "key Return\nuntil dialog=27 timeout=2s\nkey Down\nkey Return\nuntil dialog=37 timeout=2s\nkey Down\nkey Down\n"
    "key Return\n" +
    onJobOne() + "checkpoint planning\n";

// Job 1 continued to its planning room, then planned and run as the busted
// scenario does: the alarm rings when Pip steps into the guarded office.
std::string continuedToTheAlarm() {
  const std::string busted = driverScript("busted-job1");
  const std::string planning = "checkpoint planning\n";
  return continuedToPlanning + busted.substr(busted.find(planning) + planning.size());
}

// The line of a thing the game goes on without.
std::string goesOnWithout(const std::string& what) { return "game.dat: " + what + "; the game goes on without it\n"; }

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

// Changes to the entry at a path under the unpacked entries: taken away,
// replaced by a folder, or holding what is given.
using EntryChange = std::function<void(const fs::path&)>;
EntryChange removing(const fs::path& entry) {
  return [=](const fs::path& unpacked) { fs::remove(unpacked / entry); };
}
EntryChange foldering(const fs::path& entry) {
  return [=](const fs::path& unpacked) { replaceByFolder(unpacked / entry); };
}
EntryChange writing(const fs::path& entry, const std::function<std::string(const std::string&)>& content) {
  return [=](const fs::path& unpacked) { writeFile(unpacked / entry, content(contentOf(unpacked / entry))); };
}

// The 16-bit count the data files give a length in (a level's record, a
// language file's alphabet, a record of lang.dat): its two bytes at `at`,
// and the two bytes of `count`.
size_t countAt(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) << 8 | static_cast<uint8_t>(bytes[at + 1]);
}
std::string countBytes(size_t count) { return {static_cast<char>(count >> 8), static_cast<char>(count)}; }

// Where the record of `level` begins in the level file "m".
size_t recordAt(const std::string& m, int level) {
  size_t at = 0;
  for (int before = 1; before < level; ++before) at += 2 + countAt(m, at);
  return at;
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

// Job 1's shop left as the saved game and the level in progress, the user
// folder kept beside it as the shop left it.
fs::path leaveJobOnesShop(HeadlessGame& game) {
  EXPECT_EQ(game.start(driverScript("first-run")).failure, "");
  EXPECT_EQ(game.start(newGame(2) + pipHired()).failure, "");
  const fs::path kept = game.user().string() + ".shop";
  fs::copy(game.user(), kept, fs::copy_options::recursive);
  return kept;
}

void restoreUserFolder(const HeadlessGame& game, const fs::path& kept) {
  fs::remove_all(game.user());
  fs::copy(kept, game.user(), fs::copy_options::recursive);
}

// Each damage met by the game continued on job 1's planning room, every one
// on the user folder as job 1's shop left it.
void playDamaged(const char* scenario, const std::vector<Damage>& damages) {
  HeadlessGame game(scenario);
  const fs::path shopLeftIt = leaveJobOnesShop(game);
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    restoreUserFolder(game, shopLeftIt);
    writeFile(game.program() / "game.dat", packed(game.program().parent_path(), damage));
    const auto saved = keptFiles(game);
    ASSERT_EQ(saved.count("path/v.1"), 1u);
    ASSERT_EQ(saved.at("langid"), germanChosen);
    const HeadlessGame::Start start = game.start(damage.script.empty() ? continuedToPlanning : damage.script);
    ASSERT_EQ(start.failure, "");
    const std::string failureLine = "\narchive failure: ";
    const size_t at = start.log.find(failureLine);
    EXPECT_EQ(start.errors, damage.says);
    if (!damage.failure) {
      EXPECT_EQ(at, std::string::npos) << wholeLog(start);
      EXPECT_NE(start.log.find("checkpoint " + damage.reaches), std::string::npos) << wholeLog(start);
      EXPECT_EQ(contentOf(game.user() / "langid"), germanChosen) << "the choice stays";
      continue;
    }
    EXPECT_EQ(at == std::string::npos
                  ? ""
                  : start.log.substr(at + failureLine.size(), start.log.find('\n', at + 1) - at - failureLine.size()),
              damage.failure)
        << wholeLog(start);
    EXPECT_EQ(start.log.find("checkpoint planning"), std::string::npos);
    EXPECT_EQ(keptFiles(game), saved);
  }
}

// Every level of the level file is read at the start: one the player would
// reach later ends the game before it is played.
TEST(DamagedDataTest, ALevelFileTheGameCannotReadEndsItBeforeItWritesAnything) {
  const auto levelFile = [](const fs::path& unpacked) { return unpacked / "m"; };
  // "m" up to the record after level `last`, and `more` bytes of that record.
  const auto cutAfter = [&](int last, size_t more = 0) {
    return [=](const fs::path& unpacked) {
      const std::string m = contentOf(levelFile(unpacked));
      writeFile(levelFile(unpacked), m.substr(0, recordAt(m, last + 1) + more));
    };
  };
  const auto beforeJobOne = cutAfter(6);
  // "m" changed at the record of `level`: given "m", where the record's
  // length field is and the length it says.
  using RecordChange = std::function<void(std::string&, size_t, size_t)>;
  const auto atRecord = [&](int level, RecordChange change) {
    return [=](const fs::path& unpacked) {
      std::string m = contentOf(levelFile(unpacked));
      const size_t at = recordAt(m, level);
      change(m, at, countAt(m, at));
      writeFile(levelFile(unpacked), m);
    };
  };
  const auto setLength = [](std::string& m, size_t at, size_t length) { m.replace(at, 2, countBytes(length)); };
  // "m" with the record of `level` cut to the bytes `keep` gives for its
  // size, its length set to match, and the later records whole.
  const auto recordCut = [&](int level, std::function<size_t(size_t)> keep) {
    return atRecord(level, [=](std::string& m, size_t at, size_t size) {
      const size_t kept = keep(size);
      m.erase(at + 2 + kept, size - kept);
      setLength(m, at, kept);
    });
  };
  // "m" with the length of the record of `level` saying `more` bytes more,
  // and `held` bytes more after the record.
  const auto recordLonger = [&](int level, size_t more, size_t held) {
    return atRecord(level, [=](std::string& m, size_t at, size_t size) {
      m.insert(at + 2 + size, held, '\0');
      setLength(m, at, size + more);
    });
  };
  // Job 2's record replaced by job 1's, as after a data change.
  const auto jobOneTwice = atRecord(8, [](std::string& m, size_t at, size_t size) {
    const size_t jobOne = recordAt(m, 7);
    m.replace(at, 2 + size, m.substr(jobOne, at - jobOne));
  });
  // A record's exit is its last 9 bytes, and job 1's alarm group ends with a
  // guarded cell's 2 bytes before it.
  const auto withoutItsLast = [](size_t bytes) { return [=](size_t size) { return size - bytes; }; };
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
          {"cut after level 1", Packing::zip, cutAfter(1), {}, "entry m: ends before level 2"},
          {"cut after job 1, which is played", Packing::zip, cutAfter(7), {}, "entry m: ends before level 8"},
          // Its length, its map's size and three cells.
          {"cut within job 2's map", Packing::zip, cutAfter(7, 7), {}, "entry m: level 8 ends within its map"},
          // The last job's length and its record up to within its objects:
          // a 22 x 14 map and the first of its objects.
          {"cut within the last job's objects",
           Packing::zip,
           cutAfter(25, 2 + 2 + 22 * 14 + 2 + 7),
           {},
           "entry m: level 26 ends within its objects"},
          // Its 14 x 9 map, its objects' count and a part of them.
          {"job 1's record cut to 140 bytes",
           Packing::zip,
           recordCut(7, [](size_t) { return 140; }),
           {},
           "entry m: level 7 ends within its objects"},
          {"job 1's record cut within its alarm group",
           Packing::zip,
           recordCut(7, withoutItsLast(9 + 1)),
           {},
           "entry m: level 7 ends within its alarm groups"},
          {"job 1's record cut within its exit",
           Packing::zip,
           recordCut(7, withoutItsLast(4)),
           {},
           "entry m: level 7 ends within its exit"},
          {"job 1's record given again as job 2", Packing::zip, jobOneTwice, {}, "entry m: level 8 repeats level 7"},
          // The length says the next record's first byte is job 1's.
          {"job 1's length one byte more than its parts",
           Packing::zip,
           recordLonger(7, 1, 0),
           {},
           "entry m: level 7 is 1 byte longer than its map, objects, alarm groups and exit"},
          {"the last job's length 65000 bytes more than the file holds",
           Packing::zip,
           recordLonger(26, 65000, 0),
           {},
           "entry m: level 26 is 65000 bytes longer than its map, objects, alarm groups and exit"},
          {"the last job's record a byte longer than its parts",
           Packing::zip,
           recordLonger(26, 1, 1),
           {},
           "entry m: level 26 is 1 byte longer than its map, objects, alarm groups and exit"},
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

// A level in progress the game refuses, as after data that changed (job 1's
// record and job 2's swapped in "m", each whole): Continue gives the saved
// game alone, and the refused record stays byte for byte until the
// player's own work replaces it. With the right data back it is continued:
// Pip on the crew with his crowbar bought, 3950 of the new game's 4000 left.
TEST(DamagedDataTest, ALevelInProgressTheGameRefusesIsKeptUntilThePlayersWorkReplacesIt) {
  HeadlessGame game("refused-level-in-progress");
  const fs::path shopLeftIt = leaveJobOnesShop(game);
  const std::string rightData = contentOf(game.program() / "game.dat");
  const EntryChange jobsOneAndTwoSwapped = writing("m", [](const std::string& m) {
    const size_t jobOne = recordAt(m, 7), jobTwo = recordAt(m, 8), jobThree = recordAt(m, 9);
    return m.substr(0, jobOne) + m.substr(jobTwo, jobThree - jobTwo) + m.substr(jobOne, jobTwo - jobOne) +
           m.substr(jobThree);
  });
  const std::string changedData =
      packed(game.program().parent_path(), {"jobs 1 and 2 swapped", Packing::zip, jobsOneAndTwoSwapped, {}, nullptr});
  const std::string continued = mainMenuWithSound() + continueSavedGame();
  const std::string pipHiredAgain = solutionUpTo("job-01-corner-shop", "shop") + "key F1\nwait 2s\n";
  const struct {
    const char* name;
    std::string script;
    bool kept;
  } cases[] = {
      {"a close with nothing done", continued + "checkpoint map\n", true},
      {"Pip hired, then a close", continued + pipHiredAgain, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restoreUserFolder(game, shopLeftIt);
    writeFile(game.program() / "game.dat", changedData);
    const auto saved = game.storedFiles(stores);
    const HeadlessGame::Start start = game.start(c.script);
    EXPECT_TRUE(playedThrough(start));
    EXPECT_EQ(start.errors, "record store \"path\": damaged level in progress, not used\n");
    const auto after = game.storedFiles(stores);
    EXPECT_EQ(after.at("path/v.1") == saved.at("path/v.1"), c.kept);
    if (!c.kept) continue;
    EXPECT_EQ(after, saved);
    writeFile(game.program() / "game.dat", rightData);
    const HeadlessGame::Start again = game.start(continued + "until money=3950 timeout=100ms\n" +
                                                 scriptUpTo(solution("job-01-corner-shop"), "person-dialog"));
    EXPECT_TRUE(playedThrough(again));
    EXPECT_EQ(again.errors, "");
    EXPECT_NE(again.log.find("dialog 2 title \"Pip\" items \"Ausrüsten\" | \"Details\" | \"Entlassen\""),
              std::string::npos)
        << wholeLog(again);
  }
}

// The planning room's picture, which the planning room is drawn from, and
// the hand of the map's cursor, which the game may do without; the hand is
// looked up at the start.
TEST(DamagedDataTest, APictureTheGameCannotDoWithoutEndsItBeforeItWritesAnything) {
  const auto planningRoom = [](const fs::path& unpacked) { return unpacked / "240x320" / "pic3.png"; };
  const auto hand = [](const fs::path& unpacked) { return unpacked / "240x320" / "hand.png"; };
  playDamaged("damaged-picture",
              {
                  {"the hand missing",
                   Packing::zip,
                   [&](const fs::path& u) { fs::remove(hand(u)); },
                   {},
                   nullptr,
                   {},
                   goesOnWithout("no entry for the picture hand")},
                  {"the hand cut short",
                   Packing::zip,
                   [&](const fs::path& u) { cutToHalf(hand(u)); },
                   {},
                   "entry 240x320/hand.png: no picture it can decode",
                   mainMenuWithSound()},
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

// The pictures the game goes on without, each said once: the help's
// picture, the title screen's two, a language's flag and the touch arrows,
// as the map's hand and the first logo are.
TEST(DamagedDataTest, APictureTheGameGoesOnWithoutIsSaidOnce) {
  std::vector<Damage> damages;
  for (const char* picture : {"info", "title", "logo2", "lang_de", "lang_en", "arrow_up"})
    damages.push_back({picture,
                       Packing::zip,
                       removing("240x320/" + std::string(picture) + ".png"),
                       {},
                       nullptr,
                       {},
                       goesOnWithout("no entry for the picture " + std::string(picture))});
  playDamaged("damaged-optional-picture", damages);
}

// The main menu's tune, which plays with the sound on, and the alarm, first
// played in a run. Sounds are what the game may do without: one that is
// missing is said at the start, one that is there but cannot be played when
// it is first played, and the game goes on silent.
TEST(DamagedDataTest, ASoundThatCannotBePlayedIsSaidOnceAndTheGameGoesOn) {
  const auto tune = [](const fs::path& unpacked) { return unpacked / "snd" / "menu.mod"; };
  const auto alarm = [](const fs::path& unpacked) { return unpacked / "snd" / "alarm.wav"; };
  const std::string noTune = goesOnWithout("entry snd/menu.mod: no sound it can play");
  playDamaged("damaged-sound",
              {
                  {"missing",
                   Packing::zip,
                   [&](const fs::path& u) { fs::remove(tune(u)); },
                   {},
                   nullptr,
                   {},
                   goesOnWithout("no entry for the sound snd/menu")},
                  {"no module",
                   Packing::zip,
                   [&](const fs::path& u) { writeFile(tune(u), "no module at all"); },
                   {},
                   nullptr,
                   {},
                   noTune},
                  {"a later copy that is no module",
                   Packing::zip,
                   {},
                   [](std::string& zip) { nvtest::appendStoredEntry(zip, "snd/menu.mod", "no module at all"); },
                   nullptr,
                   {},
                   noTune},
                  {"no module in a 7z archive",
                   Packing::sevenZip,
                   [&](const fs::path& u) { writeFile(tune(u), "no module at all"); },
                   {},
                   nullptr,
                   {},
                   noTune},
                  {"the alarm no wave, first played in a run",
                   Packing::zip,
                   [&](const fs::path& u) { writeFile(alarm(u), "no wave at all"); },
                   {},
                   nullptr,
                   continuedToTheAlarm(),
                   goesOnWithout("entry snd/alarm.wav: no sound it can play"),
                   "level-end"},
                  {"the alarm damaged in the zip archive, first played in a run",
                   Packing::zip,
                   {},
                   [](std::string& zip) { nvtest::damageZipEntry(zip, "snd/alarm.wav"); },
                   nullptr,
                   continuedToTheAlarm(),
                   goesOnWithout("zip entry snd/alarm.wav: damaged deflate data"),
                   "level-end"},
              });
}

// The texts of the language chosen (German, in the scenarios), which every
// window shows; the other language's are not needed. A file whole but
// saying nothing is no more use than a missing one. Without the table of
// the support address the game goes on.
TEST(DamagedDataTest, ALanguageFileTheGameNeedsEndsItBeforeItWritesAnything) {
  const auto texts = [](const std::string& language) {
    return [=](const fs::path& unpacked) { return unpacked / ("lng_" + language + ".dat"); };
  };
  // The file's mode and alphabet, then `entries` texts, each empty.
  const auto emptyTexts = [&](int entries) {
    return writing("lng_de.dat", [=](const std::string& file) {
      return file.substr(0, 3 + countAt(file, 1)) + std::string(2 * static_cast<size_t>(entries), '\0');
    });
  };
  playDamaged("damaged-language",
              {
                  {"missing",
                   Packing::zip,
                   [&](const fs::path& u) { fs::remove(texts("de")(u)); },
                   {},
                   "entry lng_de.dat: missing"},
                  {"both missing",
                   Packing::zip,
                   [&](const fs::path& u) {
                     fs::remove(texts("de")(u));
                     fs::remove(texts("en")(u));
                   },
                   {},
                   "entry lng_de.dat: missing"},
                  {"a folder",
                   Packing::zip,
                   [&](const fs::path& u) { replaceByFolder(texts("de")(u)); },
                   {},
                   "entry lng_de.dat: missing"},
                  {"cut within its alphabet",
                   Packing::zip,
                   [&](const fs::path& u) { writeFile(texts("de")(u), contentOf(texts("de")(u)).substr(0, 9)); },
                   {},
                   "entry lng_de.dat: ends before its texts"},
                  {"missing from a 7z archive",
                   Packing::sevenZip,
                   [&](const fs::path& u) { fs::remove(texts("de")(u)); },
                   {},
                   "entry lng_de.dat: missing"},
                  {"its 306 texts empty", Packing::zip, emptyTexts(306), {}, "entry lng_de.dat: holds no text"},
                  {"its alphabet alone", Packing::zip, emptyTexts(0), {}, "entry lng_de.dat: holds no text"},
                  {"the other language's missing",
                   Packing::zip,
                   [&](const fs::path& u) { fs::remove(texts("en")(u)); },
                   {},
                   nullptr},
                  {"the support address's table missing",
                   Packing::zip,
                   [&](const fs::path& u) { fs::remove(u / "res_de.dat"); },
                   {},
                   nullptr,
                   {},
                   goesOnWithout("entry res_de.dat: missing")},
              });
}

// The language list, read before the language screen: without it whole, or
// with a language named twice, no language can be taken up, and the one the
// player chose stays chosen. So it does when the game takes up the one
// language of a list alone, and when the player chooses a language whose
// files are missing, which ends the game naming them.
TEST(DamagedDataTest, ALanguageListTheGameCannotReadEndsItKeepingTheChoice) {
  const fs::path list = "lang.dat";
  // Its two records: "LANG=English;Deutsch", then "ID=en;de".
  const auto cutTo = [&](size_t length) {
    return writing(list, [=](const std::string& records) { return records.substr(0, length); });
  };
  const EntryChange junk =
      writing(list, [](const std::string& records) { return std::string(records.size(), '\xA5'); });
  const EntryChange oneIdFewer = writing(list, [](const std::string& records) {
    return records.substr(0, records.find(std::string("\0\x08ID=", 5))) + std::string("\0\x05ID=en", 7);
  });
  const EntryChange idTwice = writing(list, [](const std::string& records) {
    return records.substr(0, records.find(std::string("\0\x08ID=", 5))) + std::string("\0\x08ID=en;en", 10);
  });
  // The list of these two records.
  const auto listing = [&](const std::string& names, const std::string& ids) {
    return writing(list, [=](const std::string&) {
      std::string records;
      for (const std::string& record : {names, ids}) records += countBytes(record.size()) + record;
      return records;
    });
  };
  const EntryChange germanAlone = listing("LANG=Deutsch", "ID=de");
  const EntryChange frenchWithoutItsFiles = listing("LANG=English;Deutsch;Francais", "ID=en;de;fr");
  // French listed with German's files as its own, then one of them damaged.
  const auto frenchWith = [=](const EntryChange& damage) {
    return [=](const fs::path& unpacked) {
      frenchWithoutItsFiles(unpacked);
      const std::pair<const char*, const char*> copies[] = {
          {"lng_de.dat", "lng_fr.dat"}, {"res_de.dat", "res_fr.dat"}, {"240x320/abc_de.png", "240x320/abc_fr.png"}};
      for (const auto& [german, french] : copies) fs::copy_file(unpacked / german, unpacked / french);
      damage(unpacked);
    };
  };
  const EntryChange frenchAlphabetCut = [](const fs::path& unpacked) { cutToHalf(unpacked / "240x320/abc_fr.png"); };
  const EntryChange frenchTextsJunk =
      writing("lng_fr.dat", [](const std::string& file) { return std::string(file.size(), '\xA5'); });
  // No language screen: the sound question, then the main menu.
  const std::string withoutTheLanguageScreen =
      "until dialog=48 timeout=20s\nkey F1\nuntil dialog=22 timeout=5s\n" + fromTheMenuToPlanning;
  const std::string frenchChosen = "until state=5 timeout=10s\nkey Down\nkey Return\nwait 3s\n";
  const std::string noFrenchFlag = goesOnWithout("no entry for the picture lang_fr");
  playDamaged(
      "damaged-language-list",
      {
          {"missing", Packing::zip, removing(list), {}, "entry lang.dat: missing"},
          {"a folder", Packing::zip, foldering(list), {}, "entry lang.dat: missing"},
          {"cut within its names", Packing::zip, cutTo(16), {}, "entry lang.dat: no LANG list"},
          {"cut within its ids", Packing::zip, cutTo(30), {}, "entry lang.dat: no ID list"},
          {"junk of its size", Packing::zip, junk, {}, "entry lang.dat: no LANG list"},
          {"one id fewer than names",
           Packing::zip,
           oneIdFewer,
           {},
           "entry lang.dat: LANG and ID lists of different lengths"},
          {"an id twice", Packing::zip, idTwice, {}, "entry lang.dat: the ID en listed twice"},
          {"German alone, taken up without a choice", Packing::zip, germanAlone, {}, nullptr, withoutTheLanguageScreen},
          {"a third language without its files, German chosen",
           Packing::zip,
           frenchWithoutItsFiles,
           {},
           nullptr,
           continuedToPlanning,
           noFrenchFlag},
          {"a third language without its files, chosen",
           Packing::zip,
           frenchWithoutItsFiles,
           {},
           "entry lng_fr.dat: missing; no entry for the picture abc_fr",
           frenchChosen,
           noFrenchFlag},
          // The choice is stored once the language's alphabet and texts are
          // read whole: a damaged one leaves German stored.
          {"a third language with its alphabet cut in half, chosen",
           Packing::zip,
           frenchWith(frenchAlphabetCut),
           {},
           "entry 240x320/abc_fr.png: no picture it can decode",
           frenchChosen,
           noFrenchFlag},
          {"a third language with junk for its texts, chosen",
           Packing::zip,
           frenchWith(frenchTextsJunk),
           {},
           "entry lng_fr.dat: ends before its texts",
           frenchChosen,
           noFrenchFlag},
          {"missing from a 7z archive", Packing::sevenZip, removing(list), {}, "entry lang.dat: missing"},
      });
}

// A bit flipped in the middle of a 7z archive, within its larger solid
// block: the first entry read past it is named, and where its reading
// stopped.
TEST(DamagedDataTest, A7zArchiveDamagedInItsDataIsSaidWhereTheReadingStopped) {
  playDamaged("damaged-7z-data",
              {{"a bit flipped in the middle",
                Packing::sevenZip,
                {},
                [](std::string& archive) { archive[archive.size() / 2] ^= 0x10; },
                "7z entry logo1.png: the archive's data cannot be read past 320x240/pic6.png"}});
}

// An entry that is a folder is a missing one, said the same way: the
// layout tables, the buttons' picture, the font's picture and glyph table
// and the screen's resolution file end the game, the first logo is gone
// without. An empty one is named too.
TEST(DamagedDataTest, AnEntryThatIsAFolderIsAMissingOne) {
  const fs::path tables = "240x320/res.dat", buttons = "img/gui.png", resolution = "240x320.dat", logo = "logo1.png";
  const fs::path font = "240x320/game_0.png", glyphs = "240x320/game_0";
  const EntryChange emptyTables = writing(tables, [](const std::string&) { return std::string(); });
  const char* noTables = "entry res.dat: missing";
  const char* noButtons = "no entry for the picture img/gui";
  const char* noResolution = "entry 240x320.dat: missing";
  playDamaged(
      "damaged-folder-entries",
      {
          {"the tables missing", Packing::zip, removing(tables), {}, noTables},
          {"the tables a folder", Packing::zip, foldering(tables), {}, noTables},
          {"the tables empty", Packing::zip, emptyTables, {}, "entry res.dat: empty"},
          {"the tables a folder in a 7z archive", Packing::sevenZip, foldering(tables), {}, noTables},
          {"the buttons' picture a folder", Packing::zip, foldering(buttons), {}, noButtons},
          {"the buttons' picture missing from a 7z archive", Packing::sevenZip, removing(buttons), {}, noButtons},
          {"the font's picture a folder", Packing::zip, foldering(font), {}, "no entry for the picture game_0"},
          {"the font's glyph table a folder", Packing::zip, foldering(glyphs), {}, "entry game_0: missing"},
          {"the resolution file a folder", Packing::zip, foldering(resolution), {}, noResolution},
          {"the resolution file a folder in a 7z archive", Packing::sevenZip, foldering(resolution), {}, noResolution},
          {"the resolution file empty",
           Packing::zip,
           writing(resolution, [](const std::string&) { return std::string(); }),
           {},
           "entry 240x320.dat: empty"},
          {"the first logo a folder",
           Packing::zip,
           foldering(logo),
           {},
           nullptr,
           {},
           goesOnWithout("no entry for the picture logo1")},
      });
}

// The player's files damaged, each on the user folder as job 1's shop left
// it: what the game never writes is refused with a line, said once, and
// kept as it is, and so is the rest of what was saved.
struct PlayerFilesDamage {
  const char* name;
  std::function<void(const HeadlessGame&)> damage;
  std::string script;
  std::string says;                  // the game's standard error
  std::vector<std::string> kept;     // the stores that stay byte for byte
  std::string shows = {};            // a line of the event log, when not empty
  std::string reaches = "planning";  // the checkpoint the script reaches
};

void playOnDamagedPlayerFiles(const char* scenario, const std::vector<PlayerFilesDamage>& damages) {
  HeadlessGame game(scenario);
  const fs::path shopLeftIt = leaveJobOnesShop(game);
  for (const PlayerFilesDamage& damage : damages) {
    SCOPED_TRACE(damage.name);
    restoreUserFolder(game, shopLeftIt);
    damage.damage(game);
    const auto saved = game.storedFiles(damage.kept);
    const HeadlessGame::Start start = game.start(damage.script);
    EXPECT_TRUE(playedThrough(start));
    EXPECT_NE(start.log.find("checkpoint " + damage.reaches), std::string::npos) << wholeLog(start);
    EXPECT_EQ(start.errors, damage.says);
    if (!damage.shows.empty()) {
      EXPECT_NE(start.log.find(damage.shows), std::string::npos) << wholeLog(start);
    }
    EXPECT_EQ(game.storedFiles(damage.kept), saved);
  }
}

TEST(DamagedDataTest, PlayerFilesTheGameNeverWritesAreRefusedOnceAndKept) {
  const std::string levelInProgressDropped =
      "record store \"path\": level in progress of another game than the saved one, not used\n";
  const std::string optionsNotice =
      "dialog 0 title \"Hinweis\" body \"Die Optionen konnten nicht gespeichert werden. Sie gelten, bis das Spiel "
      "endet.\" keys \"OK\"";
  playOnDamagedPlayerFiles(
      "damaged-player-files",
      {
          {"a saved game of level 0",
           [](const HeadlessGame& game) {
             std::string record = contentOf(game.storeFolder("save1") / "v.1");
             record[1] = 0;
             writeFile(game.storeFolder("save1") / "v.1", record);
           },
           mainMenuWithSound() + "key Return\nuntil dialog=37 timeout=2s\ncheckpoint new-game\n",
           "record store \"save1\": saved game with an unknown difficulty or level, not used\n",
           stores,
           {},
           "new-game"},
          {"the options store a plain file",
           [](const HeadlessGame& game) {
             fs::remove_all(game.storeFolder("option"));
             writeFile(game.storeFolder("option"), "no store");
           },
           "until state=5 timeout=10s\nkey Return\nuntil dialog=0 timeout=20s\nkey F1\nuntil dialog=48 timeout=5s\n"
           "key F1\nuntil dialog=22 timeout=5s\nwait 1s\ncheckpoint main-menu\n",
           "record store \"option\": the store cannot be opened: Not a directory, not used\n"
           "record store \"option\": not saved: Not a directory\n",
           {"save1", "save2", "path", "winner"},
           optionsNotice,
           "main-menu"},
          {"an interrupted save's record of junk",
           [](const HeadlessGame& game) { writeFile(game.storeFolder("save1") / "v.3", "no pair at all"); },
           continuedToPlanning,
           "record store \"save1\": interrupted save cut short, not used\n",
           {"save2", "winner"}},
          // The last four bytes are the game's identity: without them the
          // saved game reads as one of a game without an identity.
          {"the saved game cut before its identity",
           [](const HeadlessGame& game) {
             const std::string record = contentOf(game.storeFolder("save1") / "v.1");
             writeFile(game.storeFolder("save1") / "v.1", record.substr(0, record.size() - 4));
           },
           continuedToPlanning,
           levelInProgressDropped,
           {"save2", "winner"}},
          {"the level in progress of another game",
           [](const HeadlessGame& game) {
             std::string record = contentOf(game.storeFolder("path") / "v.1");
             record.back() = static_cast<char>(record.back() ^ 1);
             writeFile(game.storeFolder("path") / "v.1", record);
           },
           continuedToPlanning,
           levelInProgressDropped,
           {"save1", "save2", "winner"}},
          {"the saved game's store a link to a folder",
           [](const HeadlessGame& game) {
             const fs::path elsewhere = game.user() / "saved-elsewhere";
             fs::rename(game.storeFolder("save1"), elsewhere);
             fs::create_directory_symlink(elsewhere, game.storeFolder("save1"));
           },
           continuedToPlanning,
           "",
           {"save1", "save2", "winner"}},
      });
}

}  // namespace
