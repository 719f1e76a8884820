#pragma once

#include <cstdint>
#include <utility>

#include "lang/DPtr.h"
#include "lang/DshortArray2d.ptr.h"

namespace nvx {

// Making and handing over the game's counted arrays.
struct Arrays {
  // rows rows of cols zeros; rows < 0 throws the index exception.
  static qel::lang::DshortArray2dPtr newShortArray2d(int32_t rows, int32_t cols);
  // Moves a counted reference out of from, leaving from null.
  template <class T>
  static qel::lang::DPtr<T> takeRef(qel::lang::DPtr<T>& from) {
    return std::exchange(from, nullptr);
  }
};

}  // namespace nvx
