#pragma once

namespace wce::sdl {

// Keeps libasound's own messages ("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate)
// Unknown PCM default", eight lines each time a device fails to open) off
// standard error while it lives: it gives the copy of the library that SDL
// has loaded an error handler that drops them, and gives the library its
// own handler back at the end. Without libasound in the process it does
// nothing.
class QuietAlsa {
public:
  QuietAlsa();
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;
  ~QuietAlsa();

  // Whether libasound is loaded and its messages are dropped.
  bool quiet() const { return setErrorHandler_ != nullptr; }

private:
  // libasound's snd_lib_error_handler_t and snd_lib_error_set_handler.
  using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
  using SetErrorHandler = int (*)(ErrorHandler);

  void* library_;
  SetErrorHandler setErrorHandler_ = nullptr;
};

}  // namespace wce::sdl
