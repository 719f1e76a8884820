/*
 * Shows a modal message box drawn entirely in software. showOwnMessageBox loads the device font at
 * each size in kFontSizes and has MessageBoxLayout pick a size and placement that fit the
 * display's usable area. It then opens a borderless window centred in that area and paints the box
 * into a Canvas that is blitted to the window surface. Finally it runs its own event loop until
 * something closes the box. The fonts vector owns every FontMeasure that the layout, paint and
 * waitForClose borrow, so it must outlive the wait.
 */
#include "platform/sdl/driver/SdlMessageBox.h"

#include <SDL.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/files/Text.h"
#include "platform/font/Font.h"
#include "platform/font/FontError.h"
#include "platform/font/FontService.h"
#include "platform/font/LogFont.h"
#include "platform/sdl/driver/MessageBoxLayout.h"

namespace wce::sdl {
namespace {

// The font's pixel heights, tried from the largest down until the box fits.
constexpr int kFontSizes[] = {16, 14, 12, 11, 10, 9, 8};
constexpr std::uint32_t kBackground = 0xF0F0F0;
constexpr std::uint32_t kText = 0x000000;
constexpr std::uint32_t kTitleBand = 0x2B3A55;
constexpr std::uint32_t kTitleText = 0xFFFFFF;
constexpr std::uint32_t kFrame = 0x505050;
constexpr std::uint32_t kButton = 0xDCDCDC;

// The device's face at one pixel height, measuring what it draws.
class FontMeasure final : public TextMeasure {
public:
  // Measures and draws with one Font at one pixel height; the same object serves the layout for
  // measuring and paint for drawing.
  explicit FontMeasure(Font font) : font_(std::move(font)) {}
  int lineHeight() const override { return font_.metrics().height; }
  std::size_t width(std::string_view utf8) const override {
    std::size_t total = 0;
    // The width is the plain sum of each code point's advance, with no kerning, so "OK" measures
    // charWidth('O') + charWidth('K').
    for (char32_t ch : codePointsOf(utf8)) total += static_cast<std::size_t>(font_.charWidth(ch));
    return total;
  }
  Font& font() const { return font_; }

private:
  // Mutable so that the const measuring methods and font() can hand out the non-const Font.
  mutable Font font_;
};

// Mixes each of the three 8-bit channels linearly, and the +127 rounds to nearest: under 240, over
// 0 and alpha 128 give (240*127 + 127) / 255 = 120. Alpha 0 returns under unchanged, alpha 255
// returns over exactly, and the top byte of the result stays zero.
std::uint32_t blend(std::uint32_t under, std::uint32_t over, std::uint8_t alpha) {
  std::uint32_t mixed = 0;
  for (int shift : {16, 8, 0}) {
    const std::uint32_t a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
    mixed |= ((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
  }
  return mixed;
}

// The box's pixels, XRGB8888 rows.
class Canvas {
public:
  // The pixel count is computed in size_t, and every pixel starts at zero until the first fill.
  Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

  // Clips the area to the canvas, so negative or overhanging areas paint only their visible part,
  // and a zero width or height paints nothing.
  void fill(const BoxArea& area, std::uint32_t colour) {
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, height_); ++y)
      for (int x = std::max(area.x, 0); x < std::min(area.x + area.width, width_); ++x) at(x, y) = colour;
  }
  // Draws a one-pixel outline on the area's inner edge.
  void frame(const BoxArea& area, std::uint32_t colour) {
    fill({area.x, area.y, area.width, 1}, colour);
    fill({area.x, area.y + area.height - 1, area.width, 1}, colour);
    fill({area.x, area.y, 1, area.height}, colour);
    fill({area.x + area.width - 1, area.y, 1, area.height}, colour);
  }
  // The text with its cells' top left at (x, y), clipped to the box.
  void write(Font& font, std::string_view utf8, int x, int y, std::uint32_t colour) {
    for (char32_t ch : codePointsOf(utf8)) {
      const GlyphMask cell = font.cell(ch);
      for (int row = 0; row < cell.height; ++row)
        for (int column = 0; column < cell.width; ++column) {
          const int px = x + column, py = y + row;
          // Pixels off the canvas and cells with zero coverage are skipped; other cells blend the
          // colour over what is already there, using the coverage as alpha.
          if (px < 0 || py < 0 || px >= width_ || py >= height_ || cell.at(column, row) == 0) continue;
          at(px, py) = blend(at(px, py), colour, cell.at(column, row));
        }
      x += cell.width;
    }
  }
  std::uint32_t* data() { return pixels_.data(); }

private:
  // Does no bounds check; fill and write clip before they call it.
  std::uint32_t& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

// Paints back to front: background, title band, caption, text lines, button, then the outer frame
// last so nothing covers it. It then copies the canvas to the window surface.
void paint(SDL_Window* window, const MessageBoxLayout& box, const std::string& caption, const FontMeasure& measure) {
  Canvas canvas(box.width, box.height);
  Font& font = measure.font();
  canvas.fill({0, 0, box.width, box.height}, kBackground);
  canvas.fill(box.title, kTitleBand);
  canvas.write(font, caption, box.text.x, box.title.y + box.padding, kTitleText);
  for (std::size_t i = 0; i < box.lines.size(); ++i)
    canvas.write(font, box.lines[i], box.text.x, box.text.y + static_cast<int>(i) * measure.lineHeight(), kText);
  canvas.fill(box.button, kButton);
  canvas.frame(box.button, kFrame);
  // A second outline one pixel outside the first gives the button a two-pixel border.
  canvas.frame({box.button.x - 1, box.button.y - 1, box.button.width + 2, box.button.height + 2}, kFrame);
  const int label = static_cast<int>(measure.width("OK"));
  // Centres the label by integer halving: a 75-pixel button and a 20-pixel label put it (75 - 20)
  // / 2 = 27 pixels in.
  canvas.write(font,
               "OK",
               box.button.x + (box.button.width - label) / 2,
               box.button.y + (box.button.height - measure.lineHeight()) / 2,
               kText);
  canvas.frame({0, 0, box.width, box.height}, kFrame);

  SDL_Surface* shown = SDL_GetWindowSurface(window);
  // This surface borrows the canvas's pixels rather than owning them, so the canvas must outlive
  // it, which it does as a local here.
  SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormatFrom(
      canvas.data(), box.width, box.height, 32, box.width * 4, SDL_PIXELFORMAT_XRGB8888);
  // If either surface is missing, nothing is shown; SDL_FreeSurface accepts null. The window
  // surface belongs to the window and is never freed here.
  if (!shown || !drawn) {
    SDL_FreeSurface(drawn);
    return;
  }
  SDL_BlitSurface(drawn, nullptr, shown, nullptr);
  SDL_FreeSurface(drawn);
  SDL_UpdateWindowSurface(window);
}

bool closesTheBox(const SDL_Keysym& key) {
  return key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER || key.sym == SDLK_ESCAPE;
}

// Waits for what closes the box, painting it again when it is uncovered.
void waitForClose(SDL_Window* window, const MessageBoxLayout& box, const std::string& caption,
                  const FontMeasure& measure) {
  // Compared with each mouse event's window so that clicks in the game's window are ignored.
  const Uint32 id = SDL_GetWindowID(window);
  bool pressedOnButton = false;
  // If SDL_WaitEvent fails, the loop ends and the box counts as closed.
  for (SDL_Event event; SDL_WaitEvent(&event);) {
    switch (event.type) {
      case SDL_QUIT: return;
      case SDL_KEYDOWN:
        if (!event.key.repeat && closesTheBox(event.key.keysym)) return;
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Only a left press that starts on the button arms it, and any other press disarms it; a
        // drag that ends off the button does not close the box.
        pressedOnButton = event.button.windowID == id && event.button.button == SDL_BUTTON_LEFT &&
                          box.button.contains(event.button.x, event.button.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (pressedOnButton && event.button.windowID == id && box.button.contains(event.button.x, event.button.y))
          return;
        pressedOnButton = false;
        break;
      case SDL_WINDOWEVENT:
        // The game's window, still open behind the box, closes it too: no
        // SDL_QUIT comes while that window is there.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return;
        if (event.window.windowID == id && event.window.event == SDL_WINDOWEVENT_EXPOSED)
          paint(window, box, caption, measure);
        break;
      default: break;
    }
  }
}

// Builds one measure per kFontSizes entry, in the same order, so a layout's size index also
// indexes this list. A negative LogFont height asks for character height, as in Win32's LOGFONT.
// Any FontError empties the list, making it all or nothing.
std::vector<std::unique_ptr<FontMeasure>> deviceFonts() {
  std::vector<std::unique_ptr<FontMeasure>> fonts;
  try {
    const FontService service;
    for (int size : kFontSizes)
      fonts.push_back(
          std::make_unique<FontMeasure>(service.createFont(LogFont{-size, FW_NORMAL, false, false, u"Tahoma"})));
  } catch (const FontError&) {
    fonts.clear();
  }
  return fonts;
}

}  // namespace

bool showOwnMessageBox(const std::string& caption, const std::string& text, int display) {
  const std::vector<std::unique_ptr<FontMeasure>> fonts = deviceFonts();
  SDL_Rect room{};
  // Without fonts or usable bounds no window is made, so the caller can fall back.
  if (fonts.empty() || SDL_GetDisplayUsableBounds(display, &room) != 0) return false;
  std::vector<const TextMeasure*> sizes;
  for (const auto& font : fonts) sizes.push_back(font.get());
  const MessageBoxLayout box = MessageBoxLayout::lay(caption, text, sizes, room.w, room.h);
  // Centres the box in the usable area: room.x 0, room.w 1280 and a 400-pixel box give x = 440.
  WindowPtr window(SDL_CreateWindow(caption.c_str(),
                                    room.x + (room.w - box.width) / 2,
                                    room.y + (room.h - box.height) / 2,
                                    box.width,
                                    box.height,
                                    SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP));
  if (!window) return false;
  // A key or click meant for the game does not close the box.
  SDL_PumpEvents();
  // The range runs from SDL_KEYDOWN through SDL_MOUSEWHEEL, covering keyboard, text and mouse
  // events queued before the box appeared.
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  SDL_RaiseWindow(window.get());
  SDL_SetWindowInputFocus(window.get());
  // box.size is the index lay chose within sizes, which mirrors fonts.
  const FontMeasure& measure = *fonts[box.size];
  paint(window.get(), box, caption, measure);
  waitForClose(window.get(), box, caption, measure);
  return true;
}

}  // namespace wce::sdl
