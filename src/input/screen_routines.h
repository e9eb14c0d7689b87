#pragma once
// Low-level screen routine: clearing and scrolling a window in the colours
// already on it.
#include "platform/screen.h"

namespace kumro {

// Scrolls the window (1-based columns and rows) up by `lines`, filling the
// freed lines with the attribute of the window's top-left cell; 0 blanks the
// whole window. The cursor is left on the top-left cell.
void ScrollWindow(Screen& screen, int left, int top, int right, int bottom, int lines);

}  // namespace kumro
