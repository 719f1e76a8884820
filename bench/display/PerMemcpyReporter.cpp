/*
 * Gathers each row's per_memcpy ratio under its name with the back: and panel: arguments taken
 * out, then prints one line per such group. Only a row run once, or the "min" aggregate of a
 * repeated row, is kept, so each row adds one ratio. printSummary reads what every earlier
 * ReportRuns call stored.
 */
#include "PerMemcpyReporter.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace tdlx {
namespace {

bool isPlacement(const std::string& arg) { return arg.starts_with("back:") || arg.starts_with("panel:"); }

}  // namespace

void PerMemcpyReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
    const auto counter = run.counters.find("per_memcpy");
    if (!(single || fastest) || counter == run.counters.end()) continue;
    std::string group = run.run_name.function_name;
    std::string placement;
    std::istringstream args(run.run_name.args);
    // For args 1/240/320/back:512/panel:32, the group gets /1/240/320 and the placement becomes
    // "back:512 panel:32".
    for (std::string arg; std::getline(args, arg, '/');) {
      if (isPlacement(arg)) {
        placement += placement.empty() ? arg : " " + arg;
      } else {
        group += "/" + arg;
      }
    }
    groups_[group].emplace_back(placement, counter->second.value);
  }
  ConsoleReporter::ReportRuns(runs);
}

void PerMemcpyReporter::printSummary() const {
  if (groups_.empty()) return;
  std::printf("\nTime per memcpy of the frame (the worst and the best placement where the buffers move)\n");
  for (const auto& [group, placed] : groups_) {
    // The lowest ratio is the best placement and the highest is the worst; a group of one prints
    // just its ratio.
    const auto [best, worst] = std::minmax_element(
        placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    if (placed.size() == 1) {
      std::printf("  %-56s %6.3f\n", group.c_str(), worst->second);
    } else {
      std::printf("  %-56s worst %6.3f at %-21s best %6.3f at %s\n",
                  group.c_str(),
                  worst->second,
                  worst->first.c_str(),
                  best->second,
                  best->first.c_str());
    }
  }
}

}  // namespace tdlx
