#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tdlx {

// Collects each run's per_memcpy counter, the fastest of its repetitions when
// repeated (fastestOf), and closes with them: the rows that differ only in
// where their buffers lie (the arguments back: and panel:) as one line with
// the worst and the best placement, every other row on a line of its own.
class PerMemcpyReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void printSummary() const;

private:
  // Placements and their ratios, by the rest of the run's name.
  std::map<std::string, std::vector<std::pair<std::string, double>>> groups_;
};

}  // namespace tdlx
