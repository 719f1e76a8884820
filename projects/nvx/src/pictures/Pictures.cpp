/*
 * Loads pictures from the data archive by name, or by table index into the shared
 * GameState::pictures table.
 */
#include "nvx/src/pictures/Pictures.h"

#include "gamelib/GameLib.h"
#include "lang/DExceptionBase.h"
#include "lang/DObjectArray.h"
#include "lang/DString.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"

namespace nvx {

qel::lcdui::DImagePtr Pictures::imageByName(const qel::lang::DStringPtr& name) {
  return gamelib::GameLib::loadImage(name);
}

void Pictures::loadPicture(int32_t i) {
  try {
    // The eight-slot table is made on first use, so later loads fill the same array.
    if (!GameState::pictures) GameState::pictures = new qel::lang::DObjectArray(8);
    qel::lcdui::DImagePtr picture = gamelib::GameLib::loadRequiredImage(
        qel::lang::DStringPtr(dynamic_cast<qel::lang::DString*>(GameTables::pictureNames->at(i).get())));
    // A null image leaves the slot untouched; generic exceptions are swallowed below, and others
    // propagate.
    if (picture) GameState::pictures->at(i) = picture;
  } catch (qel::lang::DExceptionBase& e) {
    e.rethrowUnless(qel::lang::ExceptionCode::Exception);
  }
}

}  // namespace nvx
