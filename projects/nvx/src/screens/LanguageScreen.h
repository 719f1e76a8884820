#pragma once

#include <cstdint>
#include <string>

#include "lang/DString.ptr.h"
#include "microedition/lcdui/DGraphics.ptr.h"

namespace nvx {

// State 5: the languages of the catalogue as flags and names in a centred
// window; choosing one names the alphabet picture and the text table after
// it and starts the splash, which stores the choice once it has read both
// whole (storeChoice). A language whose texts or alphabet picture the
// game's data lacks or holds damaged is not taken up: the game ends, naming
// the entry, and the choice stored stays as it was. Statics of MainCanvas.
struct LanguageScreen {
  static constexpr int32_t highlightFill = 0x848484;

  // The window's layout fields for the screen canvas's size, the bitmap
  // font and the flags; a missing flag counts as 0 wide and is skipped.
  static void layoutLanguageScreen();
  static void paintLanguageScreen(const qel::lcdui::DGraphicsPtr& g);
  // Up and down move the highlight round the list; select applies the
  // highlighted language (the first one when the index lies outside).
  static void updateLanguageScreen();
  // The current language taken up without the screen, as with a list of one
  // language: the player chose nothing, so nothing is stored.
  static void takeUpCurrentLanguage();
  // The language chosen on the screen stored, once the splash has read its
  // alphabet picture and its texts whole; nothing when the game's data was
  // found damaged meanwhile, or no language was chosen.
  static void storeChoice();
  // The row of the list under (x, y), or -1.
  static int32_t languageRowAt(int32_t x, int32_t y);

private:
  // chosen: the player chose it, and the choice is to be stored.
  static void applyLanguage(bool chosen);
  static inline bool choiceToStore = false;
  // Why the language's texts or alphabet picture cannot be taken up; empty
  // when both are there.
  static std::u16string missingFiles(const qel::lang::DStringPtr& id);
};

}  // namespace nvx
