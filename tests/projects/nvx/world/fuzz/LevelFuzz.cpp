// Feeds arbitrary bytes to the level loader as the record of a level: the
// first byte picks the level, the rest is the record, which "m" holds for
// every level. The start's check reads "m" first; it and the loader must
// agree on whether the record gives its level whole. A whole record given
// for every level is the check's to refuse as levels repeated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "gamelib/GameLib.h"
#include "io/DArchive.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/world/WorldRules.h"
#include "tests/core/tavrine/src/common/io/double/MemoryArchive.h"
#include "tests/support/Writable.h"
#include "util/DRandom.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    nvx::MainCanvas::initStatics();
    return true;
  }();
  (void)ready;
  if (size < 1 || size > 1 + 4096) return 0;
  const std::string record(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string file;
  for (int32_t level = 1; level <= nvx::GameTables::levelTable->length(); ++level)
    file += std::string{static_cast<char>(record.size() >> 8), static_cast<char>(record.size())} + record;
  qel::lang::DPtr<qel::io::MemoryArchive> archive = new qel::io::MemoryArchive();
  archive->entries[u"m"] = file;
  qel::io::DArchive::setCurrent(archive);
  nvtest::writable(nvx::GameTables::random) = new qel::util::DRandom(1);
  nvx::GameState::difficulty = data[0] & 0x80 ? nvx::Difficulty::training : nvx::Difficulty::easiest;
  gamelib::GameLib::forgetArchiveFailure();
  nvx::WorldRules::checkLevelFile();
  const std::optional<std::u16string> checked = gamelib::GameLib::archiveFailure();
  const bool whole = !checked || checked->find(u"repeats level") != std::u16string::npos;
  gamelib::GameLib::forgetArchiveFailure();
  const bool loaded = nvx::WorldRules::loadLevel(1 + data[0] % 26);
  if (loaded != whole || gamelib::GameLib::archiveFailure().has_value() == whole) std::abort();
  gamelib::GameLib::forgetArchiveFailure();
  qel::io::DArchive::setCurrent(nullptr);
  return 0;
}
