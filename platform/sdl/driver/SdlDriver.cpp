/*
 * Runs the device driver on SDL. open starts the events subsystem, reserves a user event number
 * for wakes and opens video; each SDL event then goes to the controllers, the fullscreen toggle or
 * the translator, in that order. Waiting blocks in SDL, or, when headless, on a condition variable
 * that wake signals. wakePending_ keeps at most one wake event queued.
 */
#include "platform/sdl/driver/SdlDriver.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/files/Text.h"
#include "platform/screen/DeviceScreen.h"
#include "platform/sdl/audio/SdlWaveOutDriver.h"
#include "platform/sdl/driver/MessageLines.h"
#include "platform/sdl/driver/SdlMessageBox.h"
#include "platform/sdl/video/EventTranslator.h"
#include "platform/sdl/video/GameControllers.h"
#include "platform/sdl/video/KeyTable.h"
#include "platform/sdl/video/SdlVideo.h"
#include "platform/threads/Wait.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Windows.h"

namespace wce::sdl {
namespace {

bool headlessVideo() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

// Without a window the panel lies at scale 1 in a window of its size.
PanelFit panelOnly() {
  const DeviceScreen& screen = DeviceScreen::instance();
  return PanelFit(screen.width(), screen.height(), screen.width(), screen.height());
}

bool isKey(const SDL_Event& event) { return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP; }

}  // namespace

std::unique_ptr<SdlDriver> SdlDriver::open(std::string& error, Window window) {
  std::optional<SdlSubsystem> events = SdlSubsystem::start(SDL_INIT_EVENTS);
  if (!events) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL returns (Uint32)-1 when no user event numbers remain.
  const Uint32 wakeEvent = SDL_RegisterEvents(1);
  if (wakeEvent == static_cast<Uint32>(-1)) {
    error = "no SDL event number left";
    return nullptr;
  }
  std::string videoError;
  std::unique_ptr<SdlVideo> video =
      SdlVideo::open(videoError, window == Window::Required ? SdlVideo::Drivers::OnScreen : SdlVideo::Drivers::Any);
  // With an optional window, a failed video open goes on headless and keeps its reason in
  // videoError_.
  if (!video && window == Window::Required) {
    error = videoError;
    return nullptr;
  }
  return std::unique_ptr<SdlDriver>(
      new SdlDriver(std::move(*events), wakeEvent, std::move(video), std::move(videoError)));
}

SdlDriver::SdlDriver(SdlSubsystem events, std::uint32_t wakeEvent, std::unique_ptr<SdlVideo> video,
                     std::string videoError)
    : events_(std::move(events)),
      wakeEvent_(wakeEvent),
      video_(std::move(video)),
      videoError_(std::move(videoError)),
      translator_(std::make_unique<EventTranslator>(video_ ? video_->pointerFit() : panelOnly())),
      audio_(std::make_shared<SdlWaveOutDriver>()) {
  headless_ = !video_ || headlessVideo();
  // Without controller support the keyboard and the pointer still work.
  controllers_ = GameControllers::open();
}

// Each part quits its own subsystem: the controllers, the audio (unless the
// wave-out layer still holds it), then the window and the video, and the
// events last.
SdlDriver::~SdlDriver() {
  // Explicit resets fix the order controllers, audio, video; the translator and events_ follow as
  // the members are destroyed.
  controllers_.reset();
  audio_.reset();
  video_.reset();
}

void SdlDriver::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

void SdlDriver::waitEvents(std::uint32_t timeoutMs) {
  if (headless_) {
    waitHeadless(timeoutMs);
    return;
  }
  // INFINITE and any value past INT_MAX both wait without limit (-1).
  const int timeout = timeoutMs == INFINITE || timeoutMs > INT_MAX ? -1 : static_cast<int>(timeoutMs);
  SDL_Event event;
  if (!SDL_WaitEventTimeout(&event, timeout)) return;
  handle(event);
  // After the first event, drains whatever else is queued without blocking.
  pollEvents();
}

void SdlDriver::waitHeadless(std::uint32_t timeoutMs) {
  {
    std::unique_lock lock(headlessGuard_);
    // Each wait is capped at kHeadlessLookMs, so a 1000 ms timeout still returns within 100 ms to
    // poll SDL's events.
    headlessWake_.wait_for(
        lock, std::chrono::milliseconds(std::min(timeoutMs, kHeadlessLookMs)), [this] { return wakePending_.load(); });
    wakePending_ = false;
  }
  pollEvents();
}

void SdlDriver::wake() {
  if (headless_) {
    {
      std::lock_guard lock(headlessGuard_);
      // Set under the lock so that a waiter between checking the predicate and sleeping cannot
      // miss it.
      wakePending_ = true;
    }
    headlessWake_.notify_all();
    return;
  }
  // Only one wake event is queued at a time; a failed push clears the flag so that the next wake
  // tries again.
  if (wakePending_.exchange(true)) return;
  SDL_Event event{};
  event.type = wakeEvent_;
  if (SDL_PushEvent(&event) != 1) wakePending_ = false;
}

void SdlDriver::handle(const SDL_Event& event) {
  if (event.type == wakeEvent_) {
    wakePending_ = false;
    return;
  }
  const HWND target = newestTopLevelWindow();
  if (controllers_ && controllers_->handle(event)) {
    // A removed controller could leave keys held; they are released for the target window.
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) translator_->releaseControllerKeys(target);
    return;
  }
  // The fullscreen key is swallowed on both press and release, but only a press that is not a
  // repeat toggles.
  if (isKey(event) && togglesFullscreen(event.key)) {
    if (event.type == SDL_KEYDOWN && !event.key.repeat && video_) video_->toggleFullscreen();
    return;
  }
  // Refreshed before every translation so that pointer positions map with the window's current
  // fit.
  if (video_) translator_->setPanelFit(video_->pointerFit());
  if (translator_->translate(event, target) && video_) video_->present();
}

void SdlDriver::present() {
  if (video_) video_->presentChanges();
  translator_->frameEnded(newestTopLevelWindow());
}

void SdlDriver::showMessageBox(const MessageBoxRecord& record) {
  if (!video_ || headlessVideo()) return;
  const std::string caption = toUtf8Lossy(record.caption);
  const int display = SDL_GetWindowDisplayIndex(SDL_GetWindowFromID(video_->windowId()));
  // SDL's own box is only the fallback for when the driver's box cannot show.
  if (showOwnMessageBox(caption, toUtf8Lossy(record.text), std::max(display, 0))) return;
  // A type whose 0xF0 bits equal 0x10 shows SDL's error icon; every other type shows the
  // information icon.
  const Uint32 flags = (record.type & 0xF0) == 0x10 ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  SDL_DisplayMode desktop{};
  // A width of 0 when the desktop is unknown makes messageColumns use its widest column count.
  const int width = SDL_GetDesktopDisplayMode(0, &desktop) == 0 ? desktop.w : 0;
  const std::string text = breakIntoLines(toUtf8Lossy(record.text), messageColumns(width));
  SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr);
}

std::shared_ptr<WaveOutDriver> SdlDriver::waveOut() { return audio_; }

}  // namespace wce::sdl
