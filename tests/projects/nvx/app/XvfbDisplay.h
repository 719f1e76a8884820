#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "ChildProcess.h"

namespace nvtest {

// A display of its own: Xvfb with one screen of `screen` ("480x640x24"),
// which picks a free number and writes it to a pipe; stopped with the
// object. Its log goes to `log`. The server never resets: one that resets
// as its last client leaves refuses whoever connects meanwhile, and the
// tests' probes of the screen come and go before the program connects.
class XvfbDisplay {
public:
  XvfbDisplay(const std::filesystem::path& xvfb, const std::string& screen, const std::filesystem::path& log) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    server_ = std::make_unique<ChildProcess>(std::vector<std::string>{xvfb.string(),
                                                                      "-displayfd",
                                                                      std::to_string(pipeFds[1]),
                                                                      "-screen",
                                                                      "0",
                                                                      screen,
                                                                      "-br",
                                                                      "-noreset",
                                                                      "-nolisten",
                                                                      "tcp"},
                                             std::vector<std::string>{},
                                             log,
                                             pipeFds[1]);
    ::close(pipeFds[1]);
    // Xvfb may write the number and its newline apart.
    std::string number;
    char c = 0;
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    ::close(pipeFds[0]);
    if (!number.empty()) name_ = ":" + number;
  }

  // ":N", empty when the server did not start.
  const std::string& name() const { return name_; }

private:
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
};

}  // namespace nvtest
