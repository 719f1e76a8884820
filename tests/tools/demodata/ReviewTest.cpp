/*
 * Checks that writeReview, given the demo data set and its caption font, writes a contact sheet
 * whose area can hold every PNG picture of the set, plus one map per level from level-01.png to
 * level-26.png.
 */
#include <gtest/gtest.h>

#include "PngProbe.h"
#include "TestSupport.h"
#include "tools/demodata/lib/ReviewSheets.h"

namespace nv::demodata::test {
namespace {

PixelFont font() { return DataSet::captionFont(std::filesystem::path(NV_SOURCE_DIR) / "data"); }

TEST(Review, WritesAContactSheetAndAMapOfEachLevel) {
  const nvtest::TempFolder folder("nv-demodata");
  writeReview(DemoData::get().set, font(), folder.path());
  const PngFacts sheet = probePng(readFile(folder / "contact-sheet.png"));
  ASSERT_TRUE(sheet.ok);
  std::uint32_t pictureArea = 0;
  for (const auto& e : DemoData::get().set.entries())
    if (e.name.size() > 4 && e.name.substr(e.name.size() - 4) == ".png") {
      const PngFacts png = probePng(e.data);
      pictureArea += png.width * png.height;
    }
  EXPECT_GE(sheet.width * sheet.height, pictureArea) << "room for every picture";
  for (int n = 1; n <= 26; ++n) {
    // Names get two digits, so level 7 reads level-07.png and level 12 reads level-12.png.
    const std::string name = (n < 10 ? "level-0" : "level-") + std::to_string(n) + ".png";
    const PngFacts map = probePng(readFile(folder / name));
    ASSERT_TRUE(map.ok) << name;
    // Each level map must give every level column at least 14 pixels of width.
    EXPECT_GE(map.width, static_cast<std::uint32_t>(DemoData::get().set.levels()[n - 1].width) * 14) << name;
  }
}

}  // namespace
}  // namespace nv::demodata::test
