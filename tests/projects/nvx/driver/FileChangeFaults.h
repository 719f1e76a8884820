#pragma once

// The changes this process makes to folders (a folder made, an entry renamed
// or removed, through mkdirat, renameat and unlinkat: each step by which a
// record store changes on disk; a call that finds nothing to change is
// none), counted once a fault is armed; the change of the armed number meets
// the fault before it is made. The process is killed there, or the change
// fails as on a full disk and the process goes on. Unarmed, every change is
// made as asked, and so is every change of a copy of the process forked
// after the arming, uncounted.
struct FileChangeFaults {
  enum class Fault { kill, fail };

  // From now on, the nth change (the first is 1) meets the fault.
  static void arm(int nth, Fault fault);
};
