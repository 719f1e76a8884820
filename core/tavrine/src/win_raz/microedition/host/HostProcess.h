#pragma once

#include "microedition/host/ApplicationFactory.h"

namespace qel::host {

// The program's entry once the program has composed the device (the window
// and sound drivers, the emulated libraries and their folders; see
// projects/nvx/app/Main.cpp): one copy per user folder, the arguments
// joined by blanks as the command line of WinMain, the engine's application
// made by factory while it runs. Answers the exit code: kAnotherCopyRunsStatus,
// after a line on standard error, when a copy already runs on the user folder
// or its lock cannot be taken.
int runHostProcess(int argc, char** argv, ApplicationFactory factory);

inline constexpr int kAnotherCopyRunsStatus = 3;

}  // namespace qel::host
