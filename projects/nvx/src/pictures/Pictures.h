#pragma once

#include <cstdint>

#include "lang/DString.ptr.h"
#include "microedition/lcdui/DImage.ptr.h"

namespace nvx {

// The game's pictures, loaded from the data archive by name or by number
// (GameState::pictures). Statics of MainCanvas.
struct Pictures {
  // The archive's name + ".png", else + ".jpg"; null when neither exists.
  static qel::lcdui::DImagePtr imageByName(const qel::lang::DStringPtr& name);
  // Loads picture i by its name. Every screen draws from these pictures: a
  // missing one is a damaged archive, which ends the game
  // (GameLib::loadRequiredImage); the old picture stays meanwhile.
  static void loadPicture(int32_t i);
};

}  // namespace nvx
