#pragma once

#include <string>
#include <vector>

#include "tests/projects/gamelib/GameFolder.h"
#include "tests/support/LevelReach.h"
#include "tools/demodata/lib/Level.h"
#include "tools/demodata/lib/SourceFile.h"

// The demo data's levels as the data builder reads them, and an archive
// holding the builder's "m" made from them (or from levels a test writes).
class LevelSource {
public:
  // Every level's source read by its name, each noted for scripts/level-reach.
  static std::vector<nv::demodata::Level> demoLevels() {
    const std::filesystem::path root = std::filesystem::path(NV_SOURCE_DIR) / "data" / "levels";
    const auto legend = nv::demodata::loadLegend(root / "legend.txt");
    std::vector<nv::demodata::Level> levels;
    const nv::demodata::SourceFile order(root / "order.txt");
    for (const auto& line : order.lines()) {
      levels.push_back(nv::demodata::loadLevel(root / (line.text + ".txt"), legend));
      nvtest::LevelReach::noteLevel(static_cast<int>(levels.size()));
    }
    return levels;
  }

  // The record bodies, each behind its length: a level file.
  static nv::demodata::Bytes fileOf(const std::vector<nv::demodata::Bytes>& bodies) {
    nv::demodata::Bytes file;
    for (const auto& body : bodies) {
      file.push_back(static_cast<uint8_t>(body.size() >> 8));
      file.push_back(static_cast<uint8_t>(body.size()));
      file.insert(file.end(), body.begin(), body.end());
    }
    return file;
  }
  // "m" holding the given record bodies.
  void install(const std::vector<nv::demodata::Bytes>& bodies) { installFile(fileOf(bodies)); }
  // "m" holding these bytes.
  void installFile(const nv::demodata::Bytes& file) {
    folder_.addEntry("m", file);
    folder_.openArchive();
  }
  // An archive without "m".
  void installWithout() {
    folder_.removeEntry("m");
    folder_.openArchive();
  }
  void install(const std::vector<nv::demodata::Level>& levels) {
    folder_.addEntry("m", nv::demodata::encodeLevelFile(levels));
    folder_.openArchive();
  }

private:
  GameFolder folder_;
};
