// The display benchmarks, closing with each row's time per memcpy of the frame.

#include <benchmark/benchmark.h>

#include "PerMemcpyReporter.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tdlx::PerMemcpyReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printSummary();
  benchmark::Shutdown();
  return 0;
}
