/*
 * Checks, for every item in itemValueTable, that the shop line (text 263 filled with the item's
 * name, price and weight) keeps every non-blank glyph between the shop window's two ornaments. The
 * window width comes from the "slot" sprite's width. The clear edges come from the inked columns
 * of "bubbleDotSmall" on the painted GUI sheet, taken as mirrored at the right border. The first
 * glyph that runs over throws runtime_error naming both texts.
 */
#include "tools/demodata/lib/ShopLineFit.h"

#include <stdexcept>
#include <string>

#include "nvx/src/tables/TableData.h"
#include "tools/demodata/lib/GameTables.h"
#include "tools/demodata/lib/InkColumns.h"
#include "tools/demodata/lib/ParameterFill.h"
#include "tools/demodata/lib/PixelFont.h"

namespace nv::demodata {

namespace {

constexpr int kItemLineText = 263;
constexpr int kFirstItemName = 104;
constexpr int kShopColumns = 6;
// The game's shop window on the 240-pixel view: cell gap, frame border, the line's offset and
// the ornaments' inset from the border.
constexpr int kShopGap = 5;
constexpr int kBorder = 2;
constexpr int kLineOffset = 5;
constexpr int kOrnamentInset = 2;

}  // namespace

void checkShopLinesFit(const LanguageFile& language, const Alphabet& alphabet, const ScreenLayout& layout,
                       const Image& guiSheet) {
  const int cell = layout.header("textCharWidth");
  // For example, a slot 32 wide gives 5 + 37 × 6 + 8 = 235 pixels.
  const int panelWidth = kShopGap + (layout.sprite("slot").w + kShopGap) * kShopColumns + 8;
  const SpriteRow& ornament = layout.sprite("bubbleDotSmall");
  const InkColumns ornamentInk = inkColumnsOf(guiSheet, ornament);
  // clearLeft is the first column right of the left ornament's ink. clearRight is where the right
  // ornament's ink begins, measured from the window's right edge.
  const int clearLeft = kBorder + kOrnamentInset + ornamentInk.last + 1;
  const int clearRight = panelWidth - kBorder - kOrnamentInset - ornament.w + ornamentInk.first;
  // Centres the font's kWidth + 1 ink columns in a cell; for example, cell 8 with kWidth 5 gives
  // (8 − 5 − 1) / 2 = 1.
  const int inkOffset = (cell - PixelFont::kWidth - 1) / 2;
  const int blank = alphabet.glyphOf(U' ');
  const auto& entries = language.entries();
  // Item names are texts 104 onward, one per item. Entries are indexed by text id − 1.
  for (int item = 0; item < static_cast<int>(std::size(nvx::tables::itemValueTable)); ++item) {
    const std::vector<int> line = fillParameters(
        entries.at(kItemLineText - 1),
        alphabet,
        {entries.at(kFirstItemName + item - 1),
         alphabet.glyphsOf(std::to_string(nvx::tables::itemValueTable[item][nvx::tables::itemPriceColumn])),
         alphabet.glyphsOf(std::to_string(nvx::tables::itemValueTable[item][nvx::tables::itemWeightColumn]))});
    for (std::size_t k = 0; k < line.size(); ++k) {
      // Blanks carry no ink, so spaces may reach over the ornaments.
      if (line[k] == blank) continue;
      // For example, glyph 3 with cell 8 and offset 1 starts its ink at 5 + 24 + 1 = 30.
      const int ink = kLineOffset + static_cast<int>(k) * cell + inkOffset;
      if (ink < clearLeft || ink + PixelFont::kWidth > clearRight)
        throw std::runtime_error(
            "text " + std::to_string(kItemLineText) + " for text " + std::to_string(kFirstItemName + item) +
            ": the shop line of " + std::to_string(line.size()) + " glyphs runs over the window's ornaments (" +
            std::to_string((clearRight - kLineOffset) / cell) + " cells end before the right one)");
    }
  }
}

}  // namespace nv::demodata
