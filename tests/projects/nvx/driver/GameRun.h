#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/system/WinTypes.h"

// One start of the game in the calling process, for HeadlessGame's child:
// composes the headless device, runs the host until the game ends and
// writes the event log, the failure (empty when none) and each
// checkpoint's panel into the output folder. Answers the process's exit code.
// After each frame that wrote a record of the game's stores a copy of the
// process reads it back as the next start reads it: a record the game's own
// reader refuses ends the start, the failure naming the write and what the
// reader said.
struct GameRun {
  static constexpr const char* logFile = "events.log";
  static constexpr const char* failureFile = "failure.txt";
  static constexpr const char* panelExtension = ".panel";
  // The levels the start played, "level 7", and the steps of script files
  // it played in them, "step 7 data/levels/job-01-corner-shop.solution.txt:44".
  static constexpr const char* reachFile = "reach.txt";
  static constexpr int64_t randomSeed = 20261210;

  std::filesystem::path program;
  std::filesystem::path user;
  std::filesystem::path out;
  std::string dumpName;  // the PNG files' prefix; it seeds the new games' identities
  uint32_t limitMillis;
  std::string device;  // the device profile played on, as in a profile file; empty for the default
  // Called on the pass where the script has played through, in place of
  // ending the game; it may keep the process for itself.
  std::function<void()> afterScript;
  // While the game runs, files cannot grow past this many bytes, as on a
  // full disk (the checkpoints' files are written all the same).
  std::optional<uint64_t> fileSizeLimit;
  // Called at each checkpoint with the game's window, where a test may post
  // what a device would; a line it answers goes into the log, none when empty.
  using CheckpointHook = std::function<std::string(const std::string& name, wce::HWND window)>;
  CheckpointHook atCheckpoint;
  // When set, at each checkpoint (after its hook) a copy of the process
  // keeps what a close of the window there keeps (GameLib::keepOnClose), on
  // a copy of the user folder made at that moment, closedCopies/<checkpoint>.
  // The game plays on once the copy has ended.
  std::filesystem::path closedCopies;

  int play(const std::string& script) const;
};
