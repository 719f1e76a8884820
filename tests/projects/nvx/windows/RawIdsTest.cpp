#include <concepts>
#include <cstdint>

#include "nvx/src/windows/DialogWindow.h"

// A raw number stands for no window: it does not convert to a window id,
// and no opener takes one. Each line fails to compile when that breaks.

namespace {

using nvx::DialogWindow;
using nvx::WindowId;

template <typename Id>
constexpr bool opensWindow = requires(Id id) {
  DialogWindow::openDialog(id, nullptr, 1, nullptr, nullptr, int16_t{137});
  DialogWindow::openMenu(id, nullptr, nullptr, nullptr, 1);
  DialogWindow::openListDialog(id, DialogWindow::kindList, nullptr, nullptr, nullptr, nullptr, nullptr, 137, 1);
};

template <typename Id>
constexpr bool comparesWithTheOpenWindow = requires(Id id) { DialogWindow::dialogId == id; };

static_assert(!std::convertible_to<int, WindowId>);
static_assert(!std::convertible_to<uint8_t, WindowId>);
static_assert(!opensWindow<int>);
static_assert(!comparesWithTheOpenWindow<int>);
static_assert(opensWindow<WindowId>);
static_assert(comparesWithTheOpenWindow<WindowId>);

}  // namespace
