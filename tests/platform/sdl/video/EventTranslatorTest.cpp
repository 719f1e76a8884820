/*
 * Feeds scripted SDL pointer and window events through an EventTranslator for a 240 by 320 panel
 * shown in a 480 by 640 window. It then drains the window's message queue and compares the posted
 * mouse and activation messages with an expected list. All cases share one registered class and
 * window, but each case gets its own translator. frameEnded is called after each case's events, so
 * anything the translator holds until the end of a frame is posted before the queue is read.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/sdl/video/EventTranslator.h"
#include "platform/system/ActiveDevice.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Windows.h"
#include "tests/support/SdlEvents.h"

namespace wce::sdl {
namespace {

using nvtest::pointerEvent;
using nvtest::windowEvent;

// Window procedure for the test window: it only forwards to DefWindowProcW, so the test observes
// the translator solely through the queue it drains.
LRESULT quietProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// One queued message, reduced to the fields the cases compare; the defaulted equality lets
// EXPECT_EQ compare whole vectors of them.
struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Posted&) const = default;
};

// Lets gtest print mismatches with lParam split into its x and y words, so a failing case shows
// panel points directly.
std::ostream& operator<<(std::ostream& out, const Posted& p) {
  return out << "{" << p.message << ", " << p.wParam << ", (" << LOWORD(p.lParam) << ", " << HIWORD(p.lParam) << ")}";
}

// Panel points of a window at zoom 2.
Posted down(int x, int y) { return {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)}; }
// A release carries wParam 0 while down and drag carry MK_LBUTTON, so a move with MK_LBUTTON is a
// drag and one without it a hover.
Posted up(int x, int y) { return {WM_LBUTTONUP, 0, MAKELPARAM(x, y)}; }
Posted drag(int x, int y) { return {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)}; }
Posted move(int x, int y) { return {WM_MOUSEMOVE, 0, MAKELPARAM(x, y)}; }
// Activation messages carry no lParam; these are the only two activation states the cases expect.
const Posted inactive{WM_ACTIVATE, WA_INACTIVE, 0};
const Posted active{WM_ACTIVATE, WA_ACTIVE, 0};

// The window is active while it has the focus and is shown; going inactive
// ends a pen hold, since the release then goes to another window.
TEST(EventTranslatorTest, FocusAndVisibilityMakeOneActivationEachWayAndEndAPenHold) {
  const ScopedDeviceProfile profile{DeviceProfile{}};
  WindowClassInfo info;
  info.procedure = &quietProcedure;
  info.className = u"Device";
  ASSERT_NE(RegisterClassW(&info), 0);
  const HWND window =
      CreateWindowExW(0, u"Device", u"", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);

  const SDL_Event focusLost = windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  const SDL_Event focusGained = windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  const SDL_Event minimised = windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  const SDL_Event restored = windowEvent(SDL_WINDOWEVENT_RESTORED);
  struct Case {
    std::string name;
    std::vector<SDL_Event> events;
    std::vector<Posted> posted;
  };
  // Window points map to panel points by halving and rounding down, so SDL (21, 41) becomes (10,
  // 20), while (0, 700) lies below the panel and its press posts nothing. In the first case, the
  // motion after refocus comes flagged held although no press was posted since. It is therefore
  // posted as a plain move, and the release at (62, 62) as a whole tap: down, then up, at (31,
  // 31).
  const Case cases[] = {
      // SDL believes the button held, so it swallows the next press and
      // reports its motion as held.
      {"a drag released in another window: released where it was, later motion is no drag, the next click a tap",
       {pointerEvent(SDL_MOUSEBUTTONDOWN, 21, 41),
        pointerEvent(SDL_MOUSEMOTION, 100, 200, true),
        focusLost,
        focusGained,
        pointerEvent(SDL_MOUSEMOTION, 60, 60, true),
        pointerEvent(SDL_MOUSEBUTTONUP, 62, 62),
        pointerEvent(SDL_MOUSEBUTTONDOWN, 70, 70)},
       {down(10, 20),
        drag(50, 100),
        up(50, 100),
        inactive,
        active,
        move(30, 30),
        down(31, 31),
        up(31, 31),
        down(35, 35)}},
      {"a lone release after a press on nothing, or after the window came back unheld, is dropped",
       {pointerEvent(SDL_MOUSEBUTTONDOWN, 0, 700),
        pointerEvent(SDL_MOUSEBUTTONUP, 62, 62),
        focusLost,
        focusGained,
        pointerEvent(SDL_MOUSEBUTTONUP, 62, 62)},
       {inactive, active}},
      {"a tap whose release waits for the frame: released before the focus goes, once",
       {pointerEvent(SDL_MOUSEBUTTONDOWN, 21, 41), pointerEvent(SDL_MOUSEBUTTONUP, 21, 41), focusLost},
       {down(10, 20), up(10, 20), inactive}},
      {"a release that still comes after the focus loss goes once",
       {pointerEvent(SDL_MOUSEBUTTONDOWN, 21, 41), focusLost, pointerEvent(SDL_MOUSEBUTTONUP, 700, 700)},
       {down(10, 20), up(10, 20), inactive}},
      {"a minimise without a focus loss, and its restore", {minimised, restored}, {inactive, active}},
      {"hidden and shown",
       {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_SHOWN)},
       {inactive, active}},
      {"restored into maximised", {minimised, windowEvent(SDL_WINDOWEVENT_MAXIMIZED)}, {inactive, active}},
      {"a minimise with a focus loss: active again once both are back",
       {focusLost, minimised, restored, focusGained},
       {inactive, active}},
      {"the focus back while still minimised", {minimised, focusLost, focusGained, restored}, {inactive, active}},
      {"a pen held through a minimise",
       {pointerEvent(SDL_MOUSEBUTTONDOWN, 21, 41), minimised},
       {down(10, 20), up(10, 20), inactive}},
      {"two quick focus changes",
       {focusLost, focusGained, focusLost, focusGained},
       {inactive, active, inactive, active}},
      {"the focus at the start, already active", {windowEvent(SDL_WINDOWEVENT_SHOWN), focusGained}, {}},
  };
  for (const Case& c : cases) {
    // A fresh translator per case, so no held pen or activation state carries over; this PanelFit
    // gives the zoom of 2 the helper points assume.
    EventTranslator translator(PanelFit(240, 320, 480, 640));
    for (const SDL_Event& event : c.events) translator.translate(event, window);
    // Called after all events, so the expected lists include anything released only at the end of
    // a frame, as in the tap case.
    translator.frameEnded(window);
    std::vector<Posted> posted;
    MSG message;
    // Drains everything queued for any window. WM_PAINT is left out of the comparison because the
    // shown window may have painting queued apart from the translator's messages; every message is
    // still dispatched.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message != WM_PAINT) posted.push_back({message.message, message.wParam, message.lParam});
      DispatchMessageW(&message);
    }
    EXPECT_EQ(posted, c.posted) << c.name;
  }
  // The window is destroyed before its class is unregistered.
  DestroyWindow(window);
  UnregisterClassW(u"Device", nullptr);
}

}  // namespace
}  // namespace wce::sdl
