#include "microedition/host/HostProcess.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "lang/TextCodec.h"
#include "microedition/host/WinMain.h"
#include "platform/files/Folders.h"
#include "platform/window/Messages.h"
#include "platform/window/SingleInstanceLock.h"

namespace qel::host {

namespace {

std::u16string joinedArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return qel::lang::fromMultiByte(line);
}

void configureSingleInstance() {
  std::error_code error;
  std::filesystem::path lockFolder = wce::userFolder();
  std::filesystem::create_directories(lockFolder, error);
  if (error) {
    std::fprintf(stderr, "nightvault: no lock folder %s: %s\n", lockFolder.c_str(), error.message().c_str());
    return;
  }
  wce::SingleInstanceLock::instance().configure(lockFolder);
}

// The engine found the window of a copy that runs on the same user folder.
// That window belongs to another process, which cannot be brought to the
// front from here: the player is told where to look.
int reportAnotherCopy() {
  std::fprintf(stderr,
               "nightvault: the game is already running on the user folder %s; switch to its window\n",
               wce::SingleInstanceLock::instance().folder().c_str());
  return kLockNotTakenStatus;
}

// The lock of the user folder could not be taken: another copy may hold it
// unseen, so the start goes no further, saying why.
int reportLockFailure(const std::string& failure) {
  std::fprintf(stderr,
               "nightvault: the user folder %s cannot be locked (%s); the game does not start\n",
               wce::SingleInstanceLock::instance().folder().c_str(),
               failure.c_str());
  return kLockNotTakenStatus;
}

}  // namespace

int runHostProcess(int argc, char** argv, ApplicationFactory factory) {
  configureSingleInstance();
  installApplicationFactory(factory);
  std::u16string commandLine = joinedArguments(argc, argv);
  int exitCode = WinMain(nullptr, nullptr, commandLine.c_str(), wce::SW_SHOW);
  installApplicationFactory(nullptr);
  if (wce::SingleInstanceLock::instance().foundAnotherCopy()) return reportAnotherCopy();
  if (const std::string failure = wce::SingleInstanceLock::instance().failure(); !failure.empty())
    return reportLockFailure(failure);
  return exitCode;
}

}  // namespace qel::host
