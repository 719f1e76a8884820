#pragma once
// SDL events as the layer's messages, posted to the device's window: keys by
// the desktop key table, game-controller buttons and stick by the controller
// table, the left button and motion as the pen (window points mapped back
// through the panel's fit; a press on the black border reaches nothing),
// focus as WM_ACTIVATE (the window is active while it has the focus and is
// neither minimised nor hidden; going inactive ends a pen hold as a release
// does), closing as WM_CLOSE, exposure as WM_PAINT.
//
// SDL reports the left button only when its own state of it changes. A hold
// whose release went to another window leaves SDL believing the button down:
// SDL then swallows the next press, and only its release comes. When the
// window is active again and the pointer is really up, that lone release is
// a tap.
//
// SDL places a button event where it last saw the pointer move. While the
// window is away it may miss the moves, and when the window comes back over
// a pointer that moved meanwhile, also that one: its clicks would act where
// the pointer was. So it does when the window manager moves the window or
// changes its size under a pointer that stays (un-maximising it, say): SDL's
// last move lies where the window was. From the time the window goes inactive,
// moves or changes its size until SDL reports a move again in the active
// window, a click is placed where the window system says the pointer is.

#include <SDL.h>

#include "platform/sdl/video/ClickPairing.h"
#include "platform/sdl/video/ControllerKeys.h"
#include "platform/sdl/video/PanelFit.h"
#include "platform/window/WindowTypes.h"

namespace wce::sdl {

class EventTranslator {
public:
  explicit EventTranslator(const PanelFit& fit) : fit_(fit) {}
  // Where the panel lies in the window now.
  void setPanelFit(const PanelFit& fit) { fit_ = fit; }
  // Answers true when the event asks for the screen to be shown again.
  bool translate(const SDL_Event& event, HWND target);
  // A frame ended: a release held back for it goes to the game.
  void frameEnded(HWND target);
  // A controller went away: the arrows its stick held are released.
  void releaseControllerKeys(HWND target);

private:
  void key(const SDL_KeyboardEvent& event, HWND target);
  void controllerKey(WPARAM virtualKey, bool down, HWND target);
  void button(const SDL_MouseButtonEvent& event, HWND target);
  // Where the button event happened, in window coordinates.
  SDL_Point pointerAt(const SDL_MouseButtonEvent& event) const;
  // Answers whether the pen went down.
  bool pressPen(SDL_Point at, HWND target);
  void releasePen(SDL_Point at, HWND target);
  void motion(const SDL_MouseMotionEvent& event, HWND target);
  void postWaitingRelease(HWND target);
  bool window(const SDL_WindowEvent& event, HWND target);
  void followActivation(HWND target);

  PanelFit fit_;
  ClickPairing clicks_;
  ControllerKeys stick_;
  bool penDown_ = false;
  bool sdlHeld_ = false;           // SDL's own state of the left button
  bool pressSwallowed_ = false;    // SDL will swallow the next press
  bool sdlFollowsPointer_ = true;  // SDL's last move is where the pointer is
  LPARAM penAt_ = 0;
  bool focused_ = true;
  bool shown_ = true;
  bool active_ = true;
  bool closePosted_ = false;
};

}  // namespace wce::sdl
