/*
 * Works out how many text lines the main menu window can show on a screen and how many its eight
 * items need, and throws when they do not fit. mainMenuLines takes the window's margins, borders,
 * insets and title bar off the screen height and divides the rest by one menu row's height.
 * checkMainMenuFits compares the two counts.
 */
#include "tools/demodata/lib/MenuFit.h"

#include <stdexcept>
#include <string>

#include "nvx/src/tables/WindowMetrics.h"

namespace nv::demodata {

namespace {

using nvx::tables::WindowMetrics;

constexpr int kMainMenuItems = 8;

// The quotient rounded to nearest, a half up.
int roundedDivide(int a, int b) { return a / b + (2 * (a % b) >= b ? 1 : 0); }

}  // namespace

MainMenuLines mainMenuLines(const ScreenLayout& layout, const ScreenSet& screen) {
  const int textLine = WindowMetrics::textLine(layout.header("textLineHeight"));
  const int titleBar = textLine + WindowMetrics::titleInset;
  const int rowLine = textLine + WindowMetrics::menuRowSpacing;
  const int chrome = 2 * WindowMetrics::border + WindowMetrics::bottomInset + WindowMetrics::topInset + titleBar;
  const int available = screen.height - WindowMetrics::screenMarginTop - WindowMetrics::screenMarginBottom - chrome;
  // On a touch screen each item takes two lines.
  const int rowLines = screen.touchScreen ? 2 : 1;
  // Rounding lets leftover space of half a row or more count as one more line.
  return {roundedDivide(available, rowLine), kMainMenuItems * rowLines};
}

void checkMainMenuFits(const ScreenLayout& layout, const ScreenSet& screen) {
  const MainMenuLines lines = mainMenuLines(layout, screen);
  if (lines.needed > lines.fitting)
    throw std::runtime_error(screen.name() + ": the main menu's eight items take " + std::to_string(lines.needed) +
                             " lines of " + std::to_string(lines.fitting) +
                             " the screen holds, so it would scroll (a lower textLineHeight fits more)");
}

}  // namespace nv::demodata
