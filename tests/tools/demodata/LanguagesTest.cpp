/*
 * Builds the whole data set from a copy of the project's data folder in which a pseudo language xx
 * is added as a copy of English, and checks what DataSet::build makes of it or refuses. SetUp
 * lists xx and copies the English text, resource and flag sources under xx names; each test then
 * alters the copy and builds it.
 */
#include <fstream>
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace nv::demodata::test {
namespace {

// A copy of the data sources with a further language, built like the real set.
class TwoLanguages : public ::testing::Test {
protected:
  nvtest::TempFolder folder{"nv-demodata"};
  std::filesystem::path root = folder / "data";

  void SetUp() override {
    std::filesystem::copy(
        std::filesystem::path(NV_SOURCE_DIR) / "data", root, std::filesystem::copy_options::recursive);
    // Appended with ios::app, so the shipped languages stay listed first; lang.dat gives the names
    // and ids in this list order.
    std::ofstream(root / "lang/languages.txt", std::ios::app) << "xx Pseudo\n";
    std::filesystem::copy(root / "lang/en.txt", root / "lang/xx.txt");
    std::filesystem::copy(root / "lang/res_en.txt", root / "lang/res_xx.txt");
    std::filesystem::copy(root / "lang/flag_en.txt", root / "lang/flag_xx.txt");
  }
};

TEST_F(TwoLanguages, ListsEachAndAddsFlagsAndFonts) {
  const DataSet set = DataSet::build(root);
  const ArchiveEntry* lang = set.find("lang.dat");
  ASSERT_NE(lang, nullptr);
  Reader r(lang->data);
  // lang.dat opens with two utf strings, the names and then the ids, each list separated by
  // semicolons.
  EXPECT_EQ(r.utf(), u"LANG=English;Deutsch;Pseudo");
  EXPECT_EQ(r.utf(), u"ID=en;de;xx");
  for (const char* name : {"lng_xx.dat",
                           "res_xx.dat",
                           "240x320/abc_xx.png",
                           "240x320/lang_en.png",
                           "240x320/lang_xx.png",
                           "240x320/game_0.png",
                           "240x320/game_0"})
    EXPECT_NE(set.find(name), nullptr) << name;
}

TEST_F(TwoLanguages, RefusesALanguageWithoutItsFlag) {
  std::filesystem::remove(root / "lang/flag_xx.txt");
  EXPECT_THROW(DataSet::build(root), std::runtime_error);
}

TEST_F(TwoLanguages, RefusesAnAlphabetWithALetterAfterTheFullStop) {
  // Here ä stands after the full stop in the glyph order, and the build's refusal message must say
  // "a letter after".
  std::ofstream(root / "lang/alphabet_xx.txt") << "space\nABCDEFGHIJKLMNOPQRSTUVWXYZ\nabcdefghijklmnopqrstuvwxyz\n"
                                                  ".0123456789,:;!?'\"-_{}$%()/+=*&<>@[]#\u00e4\n";
  try {
    DataSet::build(root);
    ADD_FAILURE() << "built";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("a letter after"), std::string::npos) << e.what();
  }
}

// The game refuses a language list that names a language twice.
TEST_F(TwoLanguages, RefusesALanguageListedTwiceNamingTheLine) {
  const struct {
    const char* line;
    std::string refusal;
  } cases[] = {
      {"en Englisch", ":7: the id en is listed twice"},
      {"yy Deutsch", ":7: the name Deutsch is listed twice"},
  };
  const std::filesystem::path list = root / "lang/languages.txt";
  const std::string listed = nvtest::readWhole(list);
  for (const auto& c : cases) {
    // Each case rewrites the list from the saved text, so every build sees only its own duplicate.
    std::ofstream(list) << listed << c.line << "\n";
    try {
      DataSet::build(root);
      ADD_FAILURE() << c.line << ": built";
    } catch (const std::runtime_error& e) {
      // The whole message must equal the list's path followed by the line number and the reason.
      EXPECT_EQ(e.what(), list.string() + c.refusal);
    }
  }
}

TEST_F(TwoLanguages, RefusesAnIdTheResourceNamesCannotCarry) {
  // An id containing a slash must stop the build.
  std::ofstream(root / "lang/languages.txt", std::ios::app) << "x/y Broken\n";
  EXPECT_THROW(DataSet::build(root), std::runtime_error);
}

}  // namespace
}  // namespace nv::demodata::test
