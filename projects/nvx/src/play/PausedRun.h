#pragma once

namespace nvx {

// A run a pause holds. A pause while the crew walks in a run parks the
// selected person (the van's phases take no keys, so a person parked then
// could never be brought back); the run then stands until the next key or
// tap, which only takes it on. Statics of MainCanvas.
struct PausedRun {
  // At a pause, once its sounds are remembered: in a run the frame's key is
  // dropped, and while the crew walks with a person selected the selection
  // is parked and the run held. A run held already stays as it is.
  static void hold();
  // Takes a held run on: the parked person selected again (the map screen
  // when nobody takes part) and the paused sounds playing. False, nothing
  // done, when no run is held.
  static bool release();
};

}  // namespace nvx
