#include <cstdint>
#include <vector>

#include "nvx/src/windows/DialogWindow.h"
#include "tests/support/ScopedEnum.h"

// A raw number stands for no window and no menu item: both are scoped
// enumerations, which no number converts to, no opener takes one for a window or a menu's items, and no
// answer compares with one. Each line fails to compile when that breaks.

namespace {

using nvtest::scopedEnum;
using nvx::DialogWindow;
using nvx::MenuItem;
using nvx::WindowId;

template <typename Id>
constexpr bool opensWindow = requires(Id id) {
  DialogWindow::openDialog(id, nullptr, 1, nullptr, nullptr, int16_t{137});
  DialogWindow::openMenu(id, nullptr, std::vector<MenuItem>{}, nullptr, 1);
  DialogWindow::openListDialog(id, DialogWindow::kindList, nullptr, nullptr, nullptr, nullptr, nullptr, 137, 1);
};

template <typename Id>
constexpr bool comparesWithTheOpenWindow = requires(Id id) {
  DialogWindow::dialogId == id;
};

template <typename Item>
constexpr bool opensMenuOf = requires(Item item) {
  DialogWindow::openMenu(WindowId::mainMenu, nullptr, std::vector<Item>{item}, nullptr, 1);
  DialogWindow::menuItems(std::vector<Item>{item});
};

template <typename Item>
constexpr bool comparesWithTheAnswer = requires(Item item) {
  DialogWindow::resultItem() == item;
};

static_assert(scopedEnum<WindowId>);
static_assert(!opensWindow<int> && opensWindow<WindowId>);
static_assert(!comparesWithTheOpenWindow<int> && comparesWithTheOpenWindow<WindowId>);

static_assert(scopedEnum<MenuItem>);
static_assert(!opensMenuOf<int16_t> && opensMenuOf<MenuItem>);
static_assert(!comparesWithTheAnswer<int> && comparesWithTheAnswer<MenuItem>);

}  // namespace
