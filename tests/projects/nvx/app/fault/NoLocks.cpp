// A file system without locks for the real program, loaded into it with
// LD_PRELOAD: flock fails with ENOLCK, as on some network folders.

#include <cerrno>

extern "C" int flock(int, int) noexcept {
  errno = ENOLCK;
  return -1;
}
