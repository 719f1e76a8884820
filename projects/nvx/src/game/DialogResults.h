#pragma once

namespace nvx {

// Where a closed window's result goes: the handler of the game state that
// opened it. Statics of MainCanvas.
struct DialogResults {
  // What a key in the window asked for: the hidden code's request is
  // granted, and a closed window's result goes to its handler.
  static void takeAnswer();
  // The handler of the state under the window acts on its result.
  static void dispatchDialogResult();
  // The handlers of the title menus (state 0), level play (state 1) and the
  // map screen (state 3); true when the handler has acted.
  static bool titleDialogResult();
  static bool levelDialogResult();
  static bool mapDialogResult();
};

}  // namespace nvx
