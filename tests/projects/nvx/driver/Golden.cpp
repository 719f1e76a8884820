/*
 * Gives the source tree's folder of golden logs for the driver tests.
 */
#include "Golden.h"

std::filesystem::path goldenFolder() {
  return std::filesystem::path(NV_SOURCE_DIR) / "tests/projects/nvx/driver/golden";
}
