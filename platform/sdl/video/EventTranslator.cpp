/*
 * Turns SDL events into Windows-style messages posted to target. translate dispatches by event
 * kind and answers true only when the screen must be drawn again. The translator remembers the pen
 * (penDown_, penAt_), SDL's own left-button state (sdlHeld_, pressSwallowed_) and activation
 * (focused_, shown_, active_), and closePosted_ makes WM_CLOSE go out once. ClickPairing may hold
 * a release back; frameEnded or the next pointer event posts it, so the caller should call
 * frameEnded after each frame and setPanelFit whenever the panel moves.
 */
#include "platform/sdl/video/EventTranslator.h"

#include "platform/sdl/video/KeyTable.h"
#include "platform/sdl/video/PointerPlace.h"
#include "platform/system/ActiveDevice.h"
#include "platform/system/SystemInfo.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Windows.h"

namespace wce::sdl {
namespace {

// A key-up lParam: repeat count 1, KF_REPEAT_BIT, and bit 31 for the transition.
LPARAM released() { return 1 | KF_REPEAT_BIT | (LPARAM{1} << 31); }
// Packs x into the low word and y into the high word.
LPARAM position(PanelPoint point) { return MAKELPARAM(point.x, point.y); }

}  // namespace

bool EventTranslator::translate(const SDL_Event& event, HWND target) {
  // With no target, the event is dropped before any state changes.
  if (!target) return false;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(event.key, target); return false;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Buttons without a virtual key are ignored.
      if (const auto virtualKey =
              ControllerKeys::virtualKeyFor(static_cast<SDL_GameControllerButton>(event.cbutton.button)))
        controllerKey(*virtualKey, event.type == SDL_CONTROLLERBUTTONDOWN, target);
      return false;
    case SDL_CONTROLLERAXISMOTION:
      for (const auto& change :
           stick_.axisMoved(static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value))
        controllerKey(change.virtualKey, change.down, target);
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: button(event.button, target); return false;
    case SDL_MOUSEMOTION: motion(event.motion, target); return false;
    case SDL_WINDOWEVENT: return window(event.window, target);
    case SDL_QUIT:
      // Shared with SDL_WINDOWEVENT_CLOSE, so only the first close request of either kind posts
      // WM_CLOSE.
      if (!closePosted_) PostMessageW(target, WM_CLOSE, 0, 0);
      closePosted_ = true;
      return false;
    default: return false;
  }
}

void EventTranslator::frameEnded(HWND target) {
  const auto waiting = clicks_.frameEnded();
  if (waiting && target) PostMessageW(target, WM_LBUTTONUP, 0, *waiting);
}

void EventTranslator::releaseControllerKeys(HWND target) {
  // releaseAll clears the stick's state even when there is no target to post to.
  for (const auto& change : stick_.releaseAll())
    if (target) controllerKey(change.virtualKey, change.down, target);
}

void EventTranslator::key(const SDL_KeyboardEvent& event, HWND target) {
  const bool smartphone = deviceProfile().platformType == u"SmartPhone";
  const auto virtualKey = virtualKeyFor(event.keysym.sym, smartphone);
  if (!virtualKey) return;
  LPARAM flags = 1;  // repeat count
  // A key-up always gets the release flags, and a repeated key-down adds KF_REPEAT_BIT to its
  // count of 1.
  if (event.type == SDL_KEYUP) {
    flags = released();
  } else if (event.repeat) {
    flags |= KF_REPEAT_BIT;
  }
  PostMessageW(target, event.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP, *virtualKey, flags);
}

void EventTranslator::controllerKey(WPARAM virtualKey, bool down, HWND target) {
  PostMessageW(target, down ? WM_KEYDOWN : WM_KEYUP, virtualKey, down ? 1 : released());
}

void EventTranslator::button(const SDL_MouseButtonEvent& event, HWND target) {
  // Other buttons leave all state untouched, including sdlHeld_.
  if (event.button != SDL_BUTTON_LEFT) return;
  const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
  // Read before the flag is cleared below; any left event, press or release, ends the swallowed
  // state.
  const bool tapWithoutPress = !pressed && pressSwallowed_;
  sdlHeld_ = pressed;
  pressSwallowed_ = false;
  // sdlHeld_ is kept even without a pointing device, so SDL's view of the button stays known.
  if (!HasPointingDevice()) return;
  // A held-back release goes out first, so the game sees down and up in order.
  postWaitingRelease(target);
  const SDL_Point at = pointerAt(event);
  if (pressed) {
    pressPen(at, target);
    return;
  }
  // SDL swallowed this click's press: the release alone is the whole tap.
  if (tapWithoutPress && !pressPen(at, target)) return;
  releasePen(at, target);
}

SDL_Point EventTranslator::pointerAt(const SDL_MouseButtonEvent& event) const {
  if (sdlFollowsPointer_) return {event.x, event.y};
  // Falls back to SDL's coordinates when the window system cannot say where the pointer is.
  return PointerPlace::inWindow(event.windowID).value_or(SDL_Point{event.x, event.y});
}

bool EventTranslator::pressPen(SDL_Point at, HWND target) {
  const auto point = fit_.panelPoint(at.x, at.y);
  // Returns false for a point outside the panel or while the pen is already down, so such a press
  // posts nothing.
  if (!point || penDown_) return false;
  penDown_ = true;
  penAt_ = position(*point);
  clicks_.pressed();
  PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, penAt_);
  return true;
}

void EventTranslator::releasePen(SDL_Point at, HWND target) {
  if (!penDown_) return;
  penDown_ = false;
  // heldPanelPoint always yields a point, so a release off the panel still ends the hold.
  const LPARAM where = position(fit_.heldPanelPoint(at.x, at.y));
  // ClickPairing may keep this release to post later through frameEnded or postWaitingRelease.
  if (!clicks_.holdRelease(where)) PostMessageW(target, WM_LBUTTONUP, 0, where);
}

void EventTranslator::motion(const SDL_MouseMotionEvent& event, HWND target) {
  // Only a move while active restores trust in SDL's position; once set, it stays set until a
  // deactivation or a window move or resize clears it.
  sdlFollowsPointer_ = sdlFollowsPointer_ || active_;
  if (!HasPointingDevice()) return;
  postWaitingRelease(target);
  if (penDown_) {
    penAt_ = position(fit_.heldPanelPoint(event.x, event.y));
    PostMessageW(target, WM_MOUSEMOVE, MK_LBUTTON, penAt_);
    return;
  }
  // Without a hold, motion over the border posts nothing.
  if (const auto point = fit_.panelPoint(event.x, event.y)) PostMessageW(target, WM_MOUSEMOVE, 0, position(*point));
}

void EventTranslator::postWaitingRelease(HWND target) {
  if (const auto waiting = clicks_.takeWaiting()) PostMessageW(target, WM_LBUTTONUP, 0, *waiting);
}

bool EventTranslator::window(const SDL_WindowEvent& event, HWND target) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      followActivation(target);
      return false;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      shown_ = event.event != SDL_WINDOWEVENT_HIDDEN && event.event != SDL_WINDOWEVENT_MINIMIZED;
      followActivation(target);
      return false;
    case SDL_WINDOWEVENT_CLOSE:
      if (!closePosted_) PostMessageW(target, WM_CLOSE, 0, 0);
      closePosted_ = true;
      return false;
    // WM_PAINT comes from invalidating the whole window.
    case SDL_WINDOWEVENT_EXPOSED: InvalidateRect(target, nullptr, false); return true;
    // Moved or resized under a pointer that stays, SDL's last move lies
    // where the window was.
    case SDL_WINDOWEVENT_MOVED: sdlFollowsPointer_ = false; return false;
    case SDL_WINDOWEVENT_SIZE_CHANGED: sdlFollowsPointer_ = false; return true;
    default: return false;
  }
}

// SDL drops its pointer capture with the focus, so the release of a hold
// would go to another window: the hold ends here.
void EventTranslator::followActivation(HWND target) {
  const bool active = focused_ && shown_;
  if (active == active_) return;
  active_ = active;
  // The swallowed-press case arises only on becoming active while SDL still thinks the button is
  // down but the system reports it up.
  pressSwallowed_ = active && sdlHeld_ && !(SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK);
  if (!active) {
    sdlFollowsPointer_ = false;
    postWaitingRelease(target);
    // The forced release goes where the pen was last posted.
    if (penDown_) PostMessageW(target, WM_LBUTTONUP, 0, penAt_);
    penDown_ = false;
  }
  deliverActivation(target, active);
}

}  // namespace wce::sdl
