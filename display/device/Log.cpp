/*
 * Formats each entry into a fixed buffer and writes it as one line. The first successful open of
 * the run creates the file, and later entries append to it. The folder is the one given to
 * setLogFolder or, when that is empty, the user folder.
 */
#include "display/device/Log.h"

#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>

#include "display/device/DeviceCaches.h"
#include "platform/files/File.h"
#include "platform/files/Folders.h"

namespace tdlx {

LogState& logState() {
  static LogState instance;
  return instance;
}

void setLogFolder(const std::filesystem::path& folder) { logState().folder = folder; }

std::filesystem::path logFilePath() {
  const LogState& s = logState();
  return (s.folder.empty() ? wce::userFolder() : s.folder) / kLogFileName;
}

void logLine(const char* format, ...) {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  // Longer output is cut to 1023 characters.
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  LogState& s = logState();
  std::optional<wce::File> file =
      s.started ? wce::File::openForAppending(logFilePath()) : wce::File::createForWriting(logFilePath());
  if (!file) return;
  // Set only after an open succeeds, so a failed first open leaves the next entry to create the
  // file.
  s.started = true;
  const std::string line = std::string(text) + "\n";
  file->writeAll(line.data(), line.size());
}

}  // namespace tdlx
