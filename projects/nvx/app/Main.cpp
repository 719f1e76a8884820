// The program: composes the emulated device (its one driver, SDL's events,
// window and sound as far as they start, handed to the layer once; the
// emulated libraries and the folders they keep files in), then runs the host
// with the game library's application and the game registered with it.
// The program's own options are ProgramOptions'. Without a display it ends
// with status 1 and one line on standard error before it writes anything
// (naming DISPLAY and WAYLAND_DISPLAY when neither is set, else the display
// that did not open with SDL's reason), unless SDL_VIDEODRIVER names a
// driver ("dummy" runs it with no window). A data archive that does not
// open, or whose data the game finds damaged as it runs, ends the program
// with status 1 and a message box (also one line on standard error), in the
// player's language once it is known, saying why and where it was looked for;
// a failure that escapes the game (an exception of the framework or any
// other) ends it as damaged data does, once the engine has shut down as a
// close does, with the box naming what failed; a screen size the archive has
// no resolution file for ends it with status 1 and a line on standard error
// naming the size. A start on a user folder where the game already runs, or
// whose lock cannot be taken, ends with the host's kLockNotTakenStatus and
// a line on standard error saying so, having written nothing.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/device/Log.h"
#include "gamelib/GameLib.h"
#include "gamelib/LangInfo.h"
#include "lang/DString.h"
#include "lang/TextCodec.h"
#include "microedition/host/EscapedFailure.h"
#include "microedition/host/HostProcess.h"
#include "nvx/app/ProgramOptions.h"
#include "nvx/app/failure/ArchiveFailureText.h"
#include "nvx/app/failure/EscapedFailureText.h"
#include "nvx/app/script/WatchedScript.h"
#include "nvx/app/splash/SplashResource.h"
#include "nvx/src/game/NightvaultGame.h"
#include "platform/devices/DeviceModules.h"
#include "platform/driver/DeviceDriver.h"
#include "platform/driver/MemoryDriver.h"
#include "platform/files/Folders.h"
#include "platform/files/ProgramPath.h"
#include "platform/mapi/Mapi.h"
#include "platform/sdl/driver/SdlDriver.h"
#include "platform/sms/MessageFolders.h"
#include "platform/sms/Sms.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Messages.h"

namespace {

qel::midlet::DMIDletPtr makeApplication() { return gamelib::GameLib::createApplication(); }

void registerEmulatedLibraries() {
  wce::registerDeviceModules();
  wce::registerSmsEntries();
  wce::registerMapiEntries();
  wce::setMessageUserFolder(wce::userFolder());
  tdlx::setLogFolder(wce::userFolder());
}

bool variableSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// SDL_VIDEODRIVER names the driver to use, "dummy" for none; without it the
// game needs a display.
bool videoDriverNamed() { return variableSet("SDL_VIDEODRIVER"); }

// Where a desktop session says where its display is: "DISPLAY=:0", both
// joined by "or", empty when neither is set.
constexpr const char* kNoDesktop = "DISPLAY and WAYLAND_DISPLAY are not set";
std::string namedDisplays() {
  std::string named;
  for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"})
    if (variableSet(name)) named += (named.empty() ? "" : " or ") + std::string(name) + "=" + std::getenv(name);
  return named;
}

// The id of the player's language; empty while it is not known.
std::string knownLanguage() {
  const qel::lang::DStringPtr language = gamelib::LangInfo::knownLanguageId();
  return language ? qel::lang::toMultiByte(language->view()) : "";
}

// The program's error box, also a line on standard error; text in UTF-8.
void showErrorBox(const std::string& text) {
  const std::u16string wide = qel::lang::fromMultiByte(text);
  wce::MessageBoxW(nullptr, wide.c_str(), u"nightvault", wce::MB_ICONERROR);
}

// Says what became of "game.dat", and the path of the one the start read
// (the user folder's comes first), else where it was looked for last: one
// that did not open is missing, empty or damaged (with the reader's reason);
// once it opened, the reason is the entry's. In the player's language once
// it is known.
void reportArchiveFailure(const std::u16string& reason) {
  using nvx::ArchiveFailureText;
  const std::filesystem::path archive = wce::locateForReading(u"game.dat").value_or(wce::programFolder() / "game.dat");
  const ArchiveFailureText::State state = gamelib::GameLib::archiveOpened() ? ArchiveFailureText::State::unreadable
                                                                            : ArchiveFailureText::stateOfFile(archive);
  const std::string text = ArchiveFailureText::of(archive, state, qel::lang::toMultiByte(reason), knownLanguage());
  showErrorBox(text);
}

// Says what failed when a failure escaped the game, in the player's language
// once it is known.
void reportEscapedFailure(const std::u16string& what) {
  showErrorBox(nvx::EscapedFailureText::of(qel::lang::toMultiByte(what), knownLanguage()));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments(argv, argv + argc);
  nvx::ProgramOptions options(qel::lang::toMultiByte(gamelib::GameLib::getVersion()->view()));
  if (const std::optional<int> status = options.take(arguments)) return *status;
  std::optional<std::vector<nvx::ScriptStep>>& script = options.script();

  std::string error;
  const bool needsDisplay = !videoDriverNamed();
  std::unique_ptr<wce::sdl::SdlDriver> sdl = wce::sdl::SdlDriver::open(
      error, needsDisplay ? wce::sdl::SdlDriver::Window::Required : wce::sdl::SdlDriver::Window::Optional);
  if (!sdl && needsDisplay) {
    const std::string displays = namedDisplays();
    const std::string reason = displays.empty() ? kNoDesktop : "cannot open " + displays + " (" + error + ")";
    std::fprintf(stderr, "nightvault: no display: %s\n", reason.c_str());
    return 1;
  }
  wce::MemoryDriver withoutSdl;
  wce::DeviceDriver* device = sdl.get();
  if (!sdl) {
    std::fprintf(stderr, "nightvault: no SDL (%s); running without a window or sound\n", error.c_str());
    device = &withoutSdl;
  } else if (!sdl->video()) {
    std::fprintf(stderr, "nightvault: no video (%s); running without a window\n", sdl->videoError().c_str());
  }
  std::optional<nvx::WatchedScript> watched;
  if (script) device = &watched.emplace(std::move(*script), *device);
  wce::DeviceDriverScope deviceScope(*device);

  registerEmulatedLibraries();
  nvx::registerSplashResource();
  nvx::NightvaultGame::registerWithGameLib();
  int exitCode = qel::host::runHostProcess(static_cast<int>(arguments.size()), arguments.data(), &makeApplication);
  if (const std::optional<std::u16string> failure = gamelib::GameLib::archiveFailure()) {
    reportArchiveFailure(*failure);
    exitCode = 1;
  } else if (const std::optional<std::u16string> escaped = qel::host::EscapedFailure::last()) {
    reportEscapedFailure(*escaped);
    exitCode = 1;
  }
  if (const std::optional<gamelib::GameLib::ScreenSize> screen = gamelib::GameLib::unsupportedScreen()) {
    std::fprintf(stderr,
                 "nightvault: the screen size %d x %d is not supported: \"game.dat\" has no resolution file for it\n",
                 static_cast<int>(screen->width),
                 static_cast<int>(screen->height));
    exitCode = 1;
  }
  return exitCode;
}
