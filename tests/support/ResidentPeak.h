#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

// The most resident memory the process gains from the moment this is made:
// the kernel's high-water mark is reset (/proc/self/clear_refs) and read
// back against the resident size at the start.
class ResidentPeak {
public:
  ResidentPeak() : reset_(resetHighWaterMark()), startKb_(statusKb("VmRSS:")) {}

  // False where the kernel keeps its high-water mark.
  bool measures() const { return reset_ && startKb_ > 0; }
  int64_t gainedBytes() const { return (statusKb("VmHWM:") - startKb_) * 1024; }

private:
  static bool resetHighWaterMark() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5" << std::flush;
    return static_cast<bool>(out);
  }

  static int64_t statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind(field, 0) != 0) continue;
      int64_t kb = 0;
      std::istringstream(line.substr(field.size())) >> kb;
      return kb;
    }
    return 0;
  }

  bool reset_;
  int64_t startKb_;
};
