#pragma once

#include <cstdint>

namespace nvx {

// What the windows opened from the map screen lead to, beside the result
// handler itself (DialogResults::mapDialogResult). Statics of MainCanvas.
struct MapResults {
  // The tip offer asked about in WindowId::offer.
  static const int32_t& chosenOffer;

private:
  friend struct DialogResults;
  // Storage of the fields only this class and its friends write; each
  // one's public name is a read-only reference to it, bound after the class.
  static inline int32_t chosenOffer_ = 0;
};

inline const int32_t& MapResults::chosenOffer = chosenOffer_;

}  // namespace nvx
