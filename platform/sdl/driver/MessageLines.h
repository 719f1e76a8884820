#pragma once
// Message boxes on SDL keep each line of their text on one line (zenity is
// asked not to wrap, the X11 box never does), so a long message makes a box
// wider than the screen: the text is broken into lines first.

#include <cstddef>
#include <string>
#include <string_view>

namespace wce::sdl {

// The UTF-8 text in lines of at most `columns` characters: broken at
// spaces, and a word longer than a line (a path, say) after a '/' where it
// has one, else where the line is full. The text's own line breaks stay;
// no character is dropped but the spaces a break replaces.
std::string breakIntoLines(std::string_view text, std::size_t columns);

// The columns a message box's line may take on a desktop `width` pixels
// wide (0 when unknown): a good part of it, and no more than reads well.
std::size_t messageColumns(int width);

}  // namespace wce::sdl
