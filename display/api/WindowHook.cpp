/*
 * Keeps one table for the process of hooked windows, each with its display and the window
 * procedure it replaced. hookWindow puts hookProcedure in place and records an entry, and
 * unhookWindow puts the old procedure back and removes the entry. For a hooked window,
 * hookProcedure lets filter tell the display of activation and painting and rewrite pointer points
 * and arrow keys. It then passes the message, possibly rewritten, to the previous procedure. The
 * system orientation is cached in the table and read again only after the cache is reset to
 * kAnyOrientation.
 */
#include "display/api/WindowHook.h"

#include <cstdint>

#include "display/api/HookTable.h"
#include "display/device/SystemLibraries.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Windows.h"

namespace tdlx {

// Never destroyed: a display held by another static unhooks from its destructor at exit.
HookTable& hookTable() {
  static auto* instance = new HookTable;
  return *instance;
}

namespace {

// Linear search over the first count entries; null when the window is not hooked.
HookEntry* find(wce::HWND window) {
  HookTable& t = hookTable();
  for (int i = 0; i < t.count; ++i) {
    if (t.entries[i].window == window) return &t.entries[i];
  }
  return nullptr;
}

int systemOrientation() {
  HookTable& t = hookTable();
  // kAnyOrientation marks the cache as empty, so only the first filtered pointer or key message
  // after a reset reads the system.
  if (t.systemOrientation == kAnyOrientation) t.systemOrientation = readSystemOrientation();
  return t.systemOrientation;
}

void filter(DisplayBase& display, wce::UINT message, wce::WPARAM& wParam, wce::LPARAM& lParam) {
  switch (message) {
    case wce::WM_SETTINGCHANGE: forgetSystemOrientation(); return;
    case wce::WM_ACTIVATE:
      // A nonzero low word means the window is being activated.
      if (wce::LOWORD(wParam) != 0) {
        display.resume();
      } else {
        display.suspend();
      }
      return;
    case wce::WM_PAINT: display.repaint(); return;
    case wce::WM_MOUSEMOVE:
    case wce::WM_LBUTTONDOWN:
    case wce::WM_LBUTTONUP:
    case wce::WM_KEYDOWN:
    case wce::WM_KEYUP: {
      const DisplayParameters& parameters = display.parameters();
      // The system's orientation counted from the one the display's is
      // counted from.
      const int d = (parameters.orientation - (systemOrientation() - display.orientationBase())) & 3;
      if (message == wce::WM_KEYDOWN || message == wce::WM_KEYUP) {
        // wParam and lParam are references, so the turned values are what the previous procedure
        // receives.
        wParam = turnArrowKey(wParam, d);
      } else {
        lParam = turnPoint(lParam, d, parameters.width, parameters.height);
      }
      return;
    }
    default: return;
  }
}

wce::LRESULT hookProcedure(wce::HWND window, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam) {
  HookEntry* entry = find(window);
  // A message for a window that is no longer in the table goes to the default procedure.
  if (!entry) return wce::DefWindowProcW(window, message, wParam, lParam);
  // Copied first because unhookWindow overwrites this entry by moving the last one into it.
  const wce::WNDPROC previous = entry->previous;
  if (message == wce::WM_DESTROY) {
    unhookWindow(window);
  } else {
    filter(*entry->display, message, wParam, lParam);
  }
  return wce::CallWindowProcW(previous, window, message, wParam, lParam);
}

}  // namespace

bool hookWindow(wce::HWND window, DisplayBase* display) {
  HookTable& t = hookTable();
  if (t.count >= kMaxHookedWindows) return false;
  const wce::LONG_PTR previous =
      wce::SetWindowLongW(window, wce::GWL_WNDPROC, reinterpret_cast<wce::LONG_PTR>(&hookProcedure));
  // A zero previous procedure counts as refusal, and nothing is recorded.
  if (previous == 0) return false;
  t.entries[t.count++] = HookEntry{window, reinterpret_cast<wce::WNDPROC>(previous), display};
  // A new hook makes the next filtered message read the system orientation again.
  t.systemOrientation = kAnyOrientation;
  return true;
}

void unhookWindow(wce::HWND window) {
  HookEntry* entry = find(window);
  if (!entry) return;
  wce::SetWindowLongW(window, wce::GWL_WNDPROC, reinterpret_cast<wce::LONG_PTR>(entry->previous));
  HookTable& t = hookTable();
  *entry = t.entries[t.count - 1];
  t.entries[--t.count] = HookEntry{};
}

wce::LPARAM turnPoint(wce::LPARAM point, int d, int width, int height) {
  // Read as signed 16-bit, so a point left of or above the client area stays negative.
  const int x = static_cast<std::int16_t>(wce::LOWORD(static_cast<std::uintptr_t>(point)));
  const int y = static_cast<std::int16_t>(wce::HIWORD(static_cast<std::uintptr_t>(point)));
  switch (d & 3) {
    // For example, width 240 and d 1 turn (10, 20) into (240 - 20 - 1, 10) = (219, 10).
    case 1: return wce::MAKELPARAM(width - y - 1, x);
    case 2: return wce::MAKELPARAM(width - x - 1, height - y - 1);
    case 3: return wce::MAKELPARAM(y, height - x - 1);
    default: return point;
  }
}

wce::WPARAM turnArrowKey(wce::WPARAM key, int d) {
  if (key < wce::VK_LEFT || key > wce::VK_DOWN) return key;
  // The four arrow keys are consecutive from VK_LEFT (left, up, right, down), so d steps around
  // them with wrap: d 1 turns left into up and down into left.
  return wce::VK_LEFT + ((key - wce::VK_LEFT + static_cast<wce::WPARAM>(d & 3)) & 3);
}

void forgetSystemOrientation() { hookTable().systemOrientation = kAnyOrientation; }

}  // namespace tdlx
