#pragma once
// A message box's text broken into lines that fit it: the driver's own box
// measures them with its font; SDL's boxes keep each line of their text on
// one line (zenity is asked not to wrap, the X11 box never does), so for
// them it is broken in columns first.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace wce::sdl {

// The width of a piece of UTF-8 text on one line, in any unit.
using TextWidth = std::function<std::size_t(std::string_view)>;

// The UTF-8 text in lines no wider than `limit`: broken at spaces, and a
// word wider than a line (a path, say) after a '/' where it has one, else
// where the line is full (a character wider than a line stands alone).
// The text's own line breaks stay; no character is dropped but the spaces
// a break replaces.
std::string breakIntoLines(std::string_view text, std::size_t limit, const TextWidth& widthOf);
// The same in lines of at most `columns` characters.
std::string breakIntoLines(std::string_view text, std::size_t columns);

// The columns a message box's line may take on a desktop `width` pixels
// wide (0 when unknown): a good part of it, and no more than reads well.
std::size_t messageColumns(int width);

}  // namespace wce::sdl
