/*
 * Prepares the process and runs the engine once. It installs the out-of-memory handler, loads the
 * platform libraries and sets rounding toward zero. It then builds the configuration from
 * engine.ini and the command line, and runEngine keeps any failure escaping the engine in
 * EscapedFailure.
 */
#include "microedition/host/WinMain.h"

#include <cfenv>
#include <memory>
#include <new>
#include <string>

#include "io/DInputStream.h"
#include "io/FileWithinLimit.h"
#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "lang/ProcessCommandLine.h"
#include "microedition/host/CommandLine.h"
#include "microedition/host/EscapedFailure.h"
#include "microedition/host/GameEngine.h"
#include "microedition/midlet/PlatformLibraries.h"
#include "platform/system/SystemInfo.h"
#include "platform/window/Messages.h"
#include "util/DStringManager.h"

namespace qel::host {

using qel::lang::DExceptionBase;
using qel::lang::DStringPtr;
using qel::util::DStringManager;
using qel::util::DStringManagerPtr;

namespace {

void throwOutOfMemory() { throw std::bad_alloc(); }

// "engine.ini" holds a handful of settings; a larger one is passed over.
constexpr int64_t kEngineIniLimit = 64 << 10;

void loadEngineIni(DStringManager& configuration) {
  try {
    DStringPtr name(u"engine.ini");
    qel::io::DInputStreamPtr stream = qel::io::openFileWithinLimit(name, kEngineIniLimit);
    configuration.load(name, stream, DStringManager::ModeBytes, true);
  } catch (DExceptionBase& e) {
    // Exceptions with the general code are swallowed, and start-up goes on without the file's
    // settings; others pass on.
    e.rethrowUnless(qel::lang::ExceptionCode::Exception);
  }
}

bool noFullScreen(const DStringManager& configuration) {
  DStringPtr key(u"nofullscreen");
  DStringPtr text = configuration.getString(key);
  if (!text) return false;
  // Either the text "true" or a value getInt reads as nonzero, such as "1", turns full screen off.
  return text->view() == u"true" || configuration.getInt(key) != 0;
}

}  // namespace

int WinMain(wce::HINSTANCE instance, wce::HINSTANCE, const char16_t* commandLine, int) {
  std::set_new_handler(&throwOutOfMemory);
  qel::midlet::PlatformLibraries::loadAygshell();
  std::fesetround(FE_TOWARDZERO);
  qel::midlet::PlatformLibraries::loadSms();

  DStringManagerPtr configuration = new DStringManager(0);
  loadEngineIni(*configuration);
  std::u16string line = commandLine ? std::u16string(commandLine) : std::u16string();
  qel::lang::ProcessCommandLine::set(line);
  applyCommandLine(line, *configuration);

  runEngine(instance, configuration);

  qel::midlet::PlatformLibraries::unload();
  return 0;
}

DisplaySize engineDisplaySize(const DStringManager* configuration) {
  DisplaySize size{-1, -1};
  if (!configuration) return size;
  auto [width, height] = configuration->getIntPair(DStringPtr(u"resolution"));
  if (width > 0) size.width = width;
  if (height > 0) size.height = height;
  // The screen size replaces the configured one when full screen is off or either side is missing,
  // so a resolution of 320x0 becomes the whole screen.
  if (noFullScreen(*configuration) || size.width < 1 || size.height < 1) {
    size = {wce::GetSystemMetrics(wce::SM_CXSCREEN), wce::GetSystemMetrics(wce::SM_CYSCREEN)};
  }
  return size;
}

void runEngine(wce::HINSTANCE instance, DStringManagerPtr configuration) {
  // Cleared first, so last() afterwards reports only this run's failure.
  EscapedFailure::forget();
  const DisplaySize size = engineDisplaySize(configuration.get());
  try {
    auto engine = std::make_unique<GameEngine>(configuration);
    engine->run(instance, size.width, size.height);
  } catch (...) {
    // Unwinding has already destroyed the engine when the failure is kept, and WinMain still
    // answers 0.
    EscapedFailure::keepCurrent();
  }
}

}  // namespace qel::host
