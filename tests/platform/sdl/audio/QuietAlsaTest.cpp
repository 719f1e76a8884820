#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>

#include "platform/sdl/audio/QuietAlsa.h"

namespace wce::sdl {
namespace {

// What libasound prints on standard error when it is asked for a device
// that no configuration names, as SDL asks it on a machine with no sound card.
std::string messagesOfAFailedOpen(void* library) {
  using PcmOpen = int (*)(void** pcm, const char* name, int stream, int mode);
  const auto open = reinterpret_cast<PcmOpen>(dlsym(library, "snd_pcm_open"));
  void* pcm = nullptr;
  ::testing::internal::CaptureStderr();
  EXPECT_LT(open(&pcm, "nv_no_such_device", 0, 0), 0);
  return ::testing::internal::GetCapturedStderr();
}

TEST(QuietAlsa, DropsTheLibrarysMessagesWhileItLives) {
  // The test links SDL, and SDL libasound.
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!library) GTEST_SKIP() << "libasound is not loaded";
  {
    const QuietAlsa quiet;
    EXPECT_TRUE(quiet.quiet());
    EXPECT_EQ(messagesOfAFailedOpen(library), "");
  }
  const std::string printed = messagesOfAFailedOpen(library);
  EXPECT_NE(printed.find("ALSA lib "), std::string::npos) << "the library prints again once it ends: " << printed;
  EXPECT_NE(printed.find("nv_no_such_device"), std::string::npos) << printed;
  dlclose(library);
}

}  // namespace
}  // namespace wce::sdl
