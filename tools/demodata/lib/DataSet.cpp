/*
 * Builds the demo data set from a data folder as a list of named archive entries: screen
 * descriptors, language tables, per-screen pictures and layouts, the levels and the sounds. Fonts,
 * alphabets, text fits and uniqueness are checked on the way, and any problem throws
 * runtime_error. build fills the entries through add, which refuses a repeated name. It runs
 * addScreen once per ScreenSet only after the language ids, alphabets and texts are loaded,
 * because each screen paints per-language pictures. Before build returns, the stored names are
 * checked for hash clashes against every name the game probes. writeTo then packs the entries as a
 * ZIP into game.dat beside engine.ini.
 */
#include "tools/demodata/lib/DataSet.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/demodata/lib/Alphabet.h"
#include "tools/demodata/lib/FixedSizeSprites.h"
#include "tools/demodata/lib/Flag.h"
#include "tools/demodata/lib/Fonts.h"
#include "tools/demodata/lib/GameTables.h"
#include "tools/demodata/lib/LanguageFile.h"
#include "tools/demodata/lib/Level.h"
#include "tools/demodata/lib/MapSpots.h"
#include "tools/demodata/lib/MenuFit.h"
#include "tools/demodata/lib/NameHash.h"
#include "tools/demodata/lib/PngWriter.h"
#include "tools/demodata/lib/ScreenLayout.h"
#include "tools/demodata/lib/Sheets.h"
#include "tools/demodata/lib/ShopLineFit.h"
#include "tools/demodata/lib/SmallPictures.h"
#include "tools/demodata/lib/Sounds.h"
#include "tools/demodata/lib/SourceFile.h"
#include "tools/demodata/lib/TitleFit.h"
#include "tools/demodata/lib/ZipWriter.h"

namespace nv::demodata {

namespace {

// Glyph cells per row in each language's abc_ picture.
constexpr int kGlyphsPerRow = 16;
// Each sound entry must stay strictly below this size, the same limit the sound tests use.
constexpr std::size_t kSoundBudget = 512000;

Bytes asciiBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A text table of readUTF records, one per source line ("encoding 1").
Bytes recordTable(const std::vector<std::string>& lines) {
  BigEndianWriter out;
  for (const auto& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) throw std::runtime_error("line break inside a record");
    out.utf(line);
  }
  return out.take();
}

// Ids become parts of entry names such as lng_<id>.dat and are joined with ";" in lang.dat.
// Blanks, ";", slashes, backslashes and any byte above 0x7E are therefore refused.
void checkLanguageId(const std::string& id) {
  if (id.empty() || id.find_first_of(" ;/\\") != std::string::npos)
    throw std::runtime_error("language ids are ASCII without blanks, \";\" or \"/\": " + id);
  for (char c : id)
    if (static_cast<unsigned char>(c) > 0x7E) throw std::runtime_error("language ids are ASCII: " + id);
}

// The language's own alphabet when it has one ("alphabet_<id>.txt"), else the shared one.
Alphabet languageAlphabet(const std::filesystem::path& langFolder, const std::string& id, const Alphabet& shared,
                          const PixelFont& font) {
  const auto own = langFolder / ("alphabet_" + id + ".txt");
  // An own alphabet replaces the shared one entirely rather than extending it. Every one of its
  // characters must still be in the main pixel font.
  Alphabet alphabet = std::filesystem::exists(own) ? Alphabet::load(own) : shared;
  for (char32_t c : alphabet.characters())
    if (!font.has(c)) throw std::runtime_error("the pixel font lacks \"" + encodeUtf8(c) + "\" of language " + id);
  return alphabet;
}

}  // namespace

void DataSet::add(std::string name, Bytes data) {
  // The lookup is linear, so adding N entries costs on the order of N² name comparisons.
  if (find(name) != nullptr) throw std::runtime_error("archive entry added twice: " + name);
  entries_.push_back({std::move(name), std::move(data)});
}

// The pointer aims into entries_, so a later add that grows the vector can leave it dangling.
const ArchiveEntry* DataSet::find(const std::string& name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

const std::vector<ScreenSet>& DataSet::screens() {
  // The screens 240 high take the lower glyph font: their touch screens' menu rows are twice as high.
  static const char* const kLowFont = "glyphs-5x7.txt";
  // The archive gets one .dat descriptor and one folder per entry, in this order.
  static const std::vector<ScreenSet> sets{{240, 320, "", 1, kFont, true},
                                           {480, 640, "", 2, kFont, true},
                                           {240, 240, "240x240", 1, kLowFont, true},
                                           {176, 220, "176x220", 1, kFont, false},
                                           {320, 240, "320x240", 1, kLowFont, true}};
  return sets;
}

PixelFont DataSet::captionFont(const std::filesystem::path& dataRoot) {
  // build derives its captions the same way, so the review sheets use the same lettering as the
  // data set.
  return PixelFont::load(dataRoot / "fonts" / kFont).fromCapLine();
}

std::string ScreenSet::name() const { return std::to_string(width) + "x" + std::to_string(height); }
// The trailing "/" lets the folder prefix entry names directly, as in <name>/pic1.png.
std::string ScreenSet::folder() const { return name() + "/"; }

ScreenLayout ScreenSet::paintedLayout(const ScreenLayout& base, const std::filesystem::path& layoutRoot) const {
  // An empty layout folder keeps the base layout. Otherwise that folder's layout is loaded over
  // the base.
  return std::string_view(layoutFolder).empty() ? base : ScreenLayout::loadOver(base, layoutRoot / layoutFolder);
}

void DataSet::addScreen(const ScreenSet& screen, const std::filesystem::path& root, const PixelFont& captions,
                        const Alphabet& alphabet, const std::vector<Alphabet>& ownAlphabets,
                        const std::vector<LanguageFile>& texts) {
  const std::string res = screen.folder();
  const int scale = screen.scale;
  const auto addPicture = [&](const std::string& name, const Image& picture) {
    // Single pictures are painted at base size and enlarged by the screen's scale.
    add(res + name, encodePng(scale > 1 ? picture.enlarged(scale) : picture));
  };
  const ScreenLayout base = ScreenLayout::load(root / "layout");
  // painted stays at base size for painting and fit checks. Only layout is scaled, and res.dat is
  // encoded from it and the frames are checked against it.
  const ScreenLayout painted = screen.paintedLayout(base, root / "layout");
  ScreenLayout layout = painted.scaled(scale);
  checkMainMenuFits(layout, screen);
  const PixelFont glyphFont = PixelFont::load(root / "fonts" / screen.glyphFont);
  const Image guiSheet = paintGuiSheet(painted, captions);
  // Fit failures are rethrown with the language file and screen name, so the failing pair is
  // known.
  for (std::size_t i = 0; i < languageIds_.size(); ++i) {
    try {
      checkShopLinesFit(texts[i], ownAlphabets[i], painted, guiSheet);
      checkTitlesFit(texts[i], ownAlphabets[i], painted, guiSheet, screen);
    } catch (const std::exception& e) {
      throw std::runtime_error("lang/" + languageIds_[i] + ".txt on " + screen.name() + ": " + e.what());
    }
  }
  for (std::size_t i = 0; i < languageIds_.size(); ++i) {
    const std::string& id = languageIds_[i];
    for (char32_t c : ownAlphabets[i].characters())
      if (!glyphFont.has(c))
        throw std::runtime_error(std::string("fonts/") + screen.glyphFont + " lacks \"" + encodeUtf8(c) +
                                 "\" of language " + id);
    // The cell size comes from the base-size font row, and addPicture enlarges the painted font
    // afterwards.
    const SpriteRow& cell = painted.sprite(ScreenLayout::kFontRow);
    addPicture("abc_" + id + ".png", paintGlyphFont(ownAlphabets[i], glyphFont, cell.w, cell.h, kGlyphsPerRow));
    // Flags are written only when there is more than one language to choose from.
    if (languageIds_.size() > 1) addPicture("lang_" + id + ".png", loadFlag(root / "lang" / ("flag_" + id + ".txt")));
  }
  // The image font page is built with the scale already applied, so it is added without enlarging.
  const ImageFontPage page = buildImageFontPage(alphabet, captions, scale);
  add(res + "game_0.png", encodePng(page.picture));
  add(res + "game_0", page.glyphTable);

  // The order fixes the picture numbers: gui sheet pic1, map sheet pic2, the two tile sheets pic3
  // and pic4, objects pic5, persons pic6.
  const Image sheets[] = {guiSheet,
                          paintMapSheet(painted, captions),
                          paintTileSheets(painted, root / "pictures" / "tiles.txt", false),
                          paintTileSheets(painted, root / "pictures" / "tiles.txt", true),
                          paintObjectSheet(painted, root / "pictures" / "objects.txt"),
                          paintPersonSheet(painted)};
  // Map spots are checked on the base-size map sheet, before enlarging.
  checkMapSpots(painted, sheets[1], screen.touchScreen);
  std::vector<Image> enlarged;
  for (const Image& sheet : sheets) enlarged.push_back(sheet.enlarged(scale));
  // At a scale above 1, fixed-size sprites are appended to the enlarged gui sheet, so pic1 can be
  // larger than a plain enlargement. This happens before the frame checks below, which use the
  // final sheet sizes.
  if (scale > 1) enlarged[0] = appendFixedSizeSprites(guiSheet, enlarged[0], painted, layout);
  add(res + "res.dat", layout.encodeResDat());
  for (int picture = 1; picture <= 6; ++picture) {
    const Image& sheet = enlarged[picture - 1];
    layout.checkFramesInside(picture, sheet.width(), sheet.height());
    add(res + "pic" + std::to_string(picture) + ".png", encodePng(sheet));
  }
  addPicture("info.png", paintInfoPicture(captions));
  addPicture("hand.png", paintHand());
  // The splash background is painted at base size by dividing the screen size by the scale, then
  // enlarged back.
  addPicture("logo2.png", paintSplashBackground(captions, screen.width / scale, screen.height / scale));
  addPicture("title.png", paintTitle(captions));
  const char* arrows[] = {"arrow_left", "arrow_up", "arrow_right", "arrow_down"};
  // The arrow index follows the array: 0 left, 1 up, 2 right, 3 down.
  for (int d = 0; d < 4; ++d) addPicture(std::string(arrows[d]) + ".png", paintTouchArrow(d));
}

DataSet DataSet::build(const std::filesystem::path& root) {
  DataSet set;
  // Each descriptor is a single text line, PATH=<folder>/, naming that screen's folder.
  for (const ScreenSet& screen : screens())
    set.add(screen.name() + ".dat", asciiBytes("PATH=" + screen.folder() + "\n"));

  const PixelFont font = PixelFont::load(root / "fonts" / kFont);
  const PixelFont captions = font.fromCapLine();
  const Alphabet alphabet = Alphabet::load(root / "lang" / "alphabet.txt");
  for (char32_t c : alphabet.characters())
    if (!font.has(c)) throw std::runtime_error("the pixel font lacks \"" + encodeUtf8(c) + "\" of the alphabet");

  const SourceFile languages(root / "lang" / "languages.txt");
  std::vector<std::string> names;
  for (const auto& line : languages.lines()) {
    // The line is split at the first blank, so a name may itself contain blanks.
    const auto blank = line.text.find(' ');
    if (blank == std::string::npos) languages.fail(line, "expected <id> <name>");
    const std::string id = line.text.substr(0, blank), name = line.text.substr(blank + 1);
    checkLanguageId(id);
    if (name.find(';') != std::string::npos) languages.fail(line, "names must not hold \";\"");
    if (std::find(set.languageIds_.begin(), set.languageIds_.end(), id) != set.languageIds_.end())
      languages.fail(line, "the id " + id + " is listed twice");
    if (std::find(names.begin(), names.end(), name) != names.end())
      languages.fail(line, "the name " + name + " is listed twice");
    set.languageIds_.push_back(id);
    names.push_back(name);
  }
  if (set.languageIds_.empty()) languages.fail("no language");
  std::string langList, idList;
  // For example, ids en and de with names English and Deutsch give the records
  // LANG=English;Deutsch and ID=en;de, which is why neither part may hold ";".
  for (std::size_t i = 0; i < names.size(); ++i) {
    langList += (i ? ";" : "") + names[i];
    idList += (i ? ";" : "") + set.languageIds_[i];
  }
  set.add("lang.dat", recordTable({"LANG=" + langList, "ID=" + idList}));
  for (const auto& name : names) {
    try {
      // Called only for its throw, so a name with a character the shared alphabet cannot draw
      // fails here.
      alphabet.glyphsOf(name);
    } catch (const std::exception& e) {
      languages.fail("the image font cannot draw the name \"" + name + "\": " + e.what());
    }
  }
  std::vector<Alphabet> ownAlphabets;
  std::vector<LanguageFile> texts;
  // ownAlphabets, texts and languageIds_ are filled in the same order, so addScreen indexes all
  // three with one i.
  for (const auto& id : set.languageIds_) {
    ownAlphabets.push_back(languageAlphabet(root / "lang", id, alphabet, font));
    texts.push_back(LanguageFile::load(root / "lang" / (id + ".txt"), ownAlphabets.back()));
    set.add("lng_" + id + ".dat", texts.back().encode());
    std::vector<std::string> table;
    const SourceFile tableSource(root / "lang" / ("res_" + id + ".txt"));
    for (const auto& line : tableSource.lines()) table.push_back(line.text);
    set.add("res_" + id + ".dat", recordTable(table));
  }
  // Screens come only after every language is loaded, since each screen checks text fits and
  // paints per-language pictures.
  for (const ScreenSet& screen : screens()) set.addScreen(screen, root, captions, alphabet, ownAlphabets, texts);
  set.add("logo1.png", encodePng(paintLogo(captions)));
  const GuiImageSet gui = buildGuiImageSet(captions);
  set.add("img/gui.png", encodePng(gui.picture));
  set.add("img/gui.bin", gui.description);

  const auto legend = loadLegend(root / "levels" / "legend.txt");
  std::vector<Level>& levels = set.levels_;
  const SourceFile order(root / "levels" / "order.txt");
  // The game refuses a level file that gives a level twice.
  std::vector<std::pair<Bytes, int>> records;
  // Each line names a level file. A level whose encoding equals an earlier one is refused, and
  // both source lines are named.
  for (const auto& line : order.lines()) {
    levels.push_back(loadLevel(root / "levels" / (line.text + ".txt"), legend));
    Bytes record = levels.back().encode();
    for (const auto& [earlier, number] : records)
      if (earlier == record)
        order.fail(line, line.text + " gives the level of line " + std::to_string(number) + " again");
    records.emplace_back(std::move(record), line.number);
    // checkLevel gets the level's 1-based position in the order.
    checkLevel(levels.back(), static_cast<int>(levels.size()));
  }
  if (levels.size() != kLevels) throw std::runtime_error("levels/order.txt must list 26 levels");
  set.add("m", encodeLevelFile(levels));

  // The map keeps sounds sorted by entry name, so they enter the archive in name order.
  std::map<std::string, Bytes> sounds;
  for (auto& effect : synthesiseEffects(root / "sounds" / "effects.txt"))
    sounds["snd/" + effect.name + ".wav"] = effect.file;
  // Only table entries from firstTune on are composed as modules, so the names before it can only
  // be met by effects.
  for (int tune = nvx::tables::firstTune; tune < nvx::tables::soundCount; ++tune) {
    const std::string music = nvx::tables::soundNames[tune];
    sounds["snd/" + music + ".mod"] = composeModule(root / "sounds" / "music" / (music + ".txt"));
  }
  for (const char* name : nvx::tables::soundNames) {
    const std::string wav = std::string("snd/") + name + ".wav", mod = std::string("snd/") + name + ".mod";
    // A tune name also given as an effect has both forms and fails here.
    if (sounds.count(wav) + sounds.count(mod) != 1)
      throw std::runtime_error(std::string("sound ") + name + " needs exactly one of .wav and .mod");
  }
  for (auto& [name, data] : sounds) {
    if (data.size() >= kSoundBudget) throw std::runtime_error(name + " exceeds the sound budget");
    set.add(name, std::move(data));
  }
  // Since each listed name now holds exactly one entry, any extra entry is an effect whose name is
  // not in the list.
  if (sounds.size() != std::size(nvx::tables::soundNames))
    throw std::runtime_error("a sound without a name in the sound list");
  set.checkNameHashes();
  return set;
}

std::vector<std::string> DataSet::probedNames() const {
  // The empty prefix stands for the archive root, and every other prefix is a screen folder.
  std::vector<std::string> prefixes{""};
  for (const ScreenSet& screen : screens()) prefixes.push_back(screen.folder());
  std::vector<std::string> images{"logo1",
                                  "logo_partner",
                                  "img/gui",
                                  "arrow_up",
                                  "arrow_down",
                                  "arrow_left",
                                  "arrow_right",
                                  "rate",
                                  "info",
                                  "prov",
                                  "logo2",
                                  "title",
                                  "abc",
                                  "hand"};
  std::vector<std::string> streams{"options.dat", "res.dat", "lang.dat", "m", "img/gui.bin"};
  for (int p = 1; p <= 7; ++p) images.push_back("pic" + std::to_string(p));
  for (int p = 0; p <= 7; ++p) {
    images.push_back("game_" + std::to_string(p));
    streams.push_back("game_" + std::to_string(p));
  }
  for (const auto& id : languageIds_) {
    images.push_back("abc_" + id);
    images.push_back("lang_" + id);
    streams.push_back("lng_" + id + ".dat");
    streams.push_back("res_" + id + ".dat");
  }
  std::vector<std::string> names;
  for (const ScreenSet& screen : screens()) names.push_back(screen.name() + ".dat");
  // Each image is probed as both .png and .jpg under every prefix, so clashes are checked even
  // against names the set never stores.
  for (const auto& prefix : prefixes) {
    for (const auto& image : images) {
      names.push_back(prefix + image + ".png");
      names.push_back(prefix + image + ".jpg");
    }
    for (const auto& stream : streams) names.push_back(prefix + stream);
  }
  for (const char* sound : nvx::tables::soundNames) {
    names.push_back(std::string("snd/") + sound + ".wav");
    names.push_back(std::string("snd/") + sound + ".mod");
  }
  return names;
}

void DataSet::checkNameHashes() const {
  std::vector<std::string> stored;
  for (const auto& e : entries_) stored.push_back(e.name);
  if (const auto clash = findNameHashClash(stored, probedNames()))
    throw std::runtime_error("name hash clash: " + *clash);
}

Bytes DataSet::zipArchive() const {
  ZipWriter zip;
  for (const auto& e : entries_) zip.add(e.name, e.data);
  return zip.finish();
}

// A single line: resolution= followed by kResolution.
std::string DataSet::engineIni() { return std::string("resolution=") + kResolution + "\n"; }

void DataSet::writeTo(const std::filesystem::path& out) const {
  std::filesystem::create_directories(out);
  const auto write = [&](const std::string& name, const Bytes& data) {
    const auto path = out / name;
    // Each file is written to <name>.part and then renamed into place, so a failed write never
    // leaves a half-written file under the final name.
    const auto temporary = out / (name + ".part");
    {
      std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
      file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
      // The stream's error state is sticky, so a failed write also fails the flush. The file
      // closes when the block ends, before the rename.
      if (!file.flush()) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
  };
  write("game.dat", zipArchive());
  write("engine.ini", asciiBytes(engineIni()));
}

}  // namespace nv::demodata
