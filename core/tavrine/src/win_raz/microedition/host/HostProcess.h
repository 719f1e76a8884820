#pragma once

#include "microedition/host/ApplicationFactory.h"

namespace qel::host {

// The program's entry once the program has composed the device (the window
// and sound drivers, the emulated libraries and their folders; see
// projects/nvx/app/Main.cpp): one copy per user folder, the arguments
// joined by blanks as the command line of WinMain, the engine's application
// made by factory while it runs. Answers the exit code: kLockNotTakenStatus,
// after a line on standard error, when a copy already runs on the user folder
// or its lock cannot be taken. On a file system that keeps no locks the game
// runs, a line having said so.
int runHostProcess(int argc, char** argv, ApplicationFactory factory);

// The status of a start that did not take the user folder's lock: another
// copy holds it, or it cannot be taken.
inline constexpr int kLockNotTakenStatus = 3;

}  // namespace qel::host
