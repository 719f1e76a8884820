#include "platform/sdl/audio/QuietAlsa.h"

#include <dlfcn.h>

namespace wce::sdl {

namespace {

void dropMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietAlsa::QuietAlsa() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD)) {
  if (!library_) return;
  setErrorHandler_ = reinterpret_cast<SetErrorHandler>(dlsym(library_, "snd_lib_error_set_handler"));
  if (setErrorHandler_) setErrorHandler_(&dropMessage);
}

QuietAlsa::~QuietAlsa() {
  // A null handler is the library's own, which prints.
  if (setErrorHandler_) setErrorHandler_(nullptr);
  if (library_) dlclose(library_);
}

}  // namespace wce::sdl
