#include "ScriptFailure.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <vector>

#include "Golden.h"
#include "ScenarioScripts.h"

namespace {

// The title the event log gives window `id` the last time it opens,
// "\"Kaufen\"": one id serves windows of different titles.
std::optional<std::string> titleIn(const std::string& log, int id) {
  const std::string opened = "dialog " + std::to_string(id) + " title ";
  std::optional<std::string> title;
  for (const std::string& line : linesOf(log)) {
    if (line.rfind(opened, 0) != 0) continue;
    const std::string rest = line.substr(opened.size());
    // A title in quotes, or "-" for none.
    const std::size_t end = rest.rfind('"', 0) == 0 ? rest.find("\" ", 1) : rest.find(' ');
    title = end == std::string::npos ? rest : rest.substr(0, rest.rfind('"', 0) == 0 ? end + 1 : end);
  }
  return title;
}

// Window `id` by its title, from the start's log or else the golden logs.
std::string windowNamed(int id, const std::string& log) {
  std::optional<std::string> title = titleIn(log, id);
  std::vector<std::filesystem::path> golden;
  for (const auto& entry : std::filesystem::directory_iterator(goldenFolder())) golden.push_back(entry.path());
  std::sort(golden.begin(), golden.end());
  for (auto file = golden.begin(); !title && file != golden.end(); ++file) title = titleIn(contentOf(*file), id);
  return "window " + std::to_string(id) + (title ? " " + *title : "");
}

// What the game showed as the log ends: the open window, or the game state.
std::string shownAtTheEnd(const std::string& log) {
  std::string state, window;
  for (const std::string& line : linesOf(log)) {
    if (line.rfind("state ", 0) == 0) state = line.substr(6);
    if (line.rfind("dialog ", 0) == 0) window = line.substr(7, line.find(' ', 7) - 7);
  }
  if (state == "2" && !window.empty()) return windowNamed(std::stoi(window), log);
  return "no window, game state " + (state.empty() ? "unknown" : state);
}

// The log up to the line where the start noted the failure.
std::string logBefore(const std::string& log, const std::string& failure) {
  const std::size_t at = log.find(failure);
  if (at == std::string::npos) return log;
  return log.substr(0, log.rfind('\n', at) == std::string::npos ? 0 : log.rfind('\n', at) + 1);
}

}  // namespace

std::string describeFailure(const std::string& failure, const std::string& script, const std::string& log) {
  static const std::regex atLine("line ([0-9]+): (.*)");
  std::smatch parts;
  if (!std::regex_match(failure, parts, atLine)) return failure;
  const int line = std::stoi(parts[1]);
  const std::vector<std::string> lines = linesOf(script);
  const std::string step = line >= 1 && line <= static_cast<int>(lines.size()) ? lines[line - 1] : std::string();
  const std::string before = logBefore(log, parts[2]);
  std::string told = originOf(script, line) + ": \"" + step + "\": " + parts[2].str();
  static const std::regex awaitsWindow("until dialog=(-?[0-9]+) .*");
  if (std::smatch awaited; std::regex_match(step, awaited, awaitsWindow) && std::stoi(awaited[1]) >= 0)
    told += "; awaited: " + windowNamed(std::stoi(awaited[1]), before);
  return told + "; shown: " + shownAtTheEnd(before);
}
