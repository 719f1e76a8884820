/*
 * Makes the game's two-dimensional short arrays and rejects a negative row count first.
 */
#include "nvx/src/state/Arrays.h"

#include "lang/DExceptionBase.h"
#include "lang/DshortArray2d.h"

namespace nvx {

qel::lang::DshortArray2dPtr Arrays::newShortArray2d(int32_t rows, int32_t cols) {
  // Only rows is checked here; cols goes unchecked to the constructor.
  if (rows < 0) qel::lang::throwException(qel::lang::ExceptionCode::IndexOutOfBounds);
  return new qel::lang::DshortArray2d(rows, cols);
}

}  // namespace nvx
