#include "input/screen_routines.h"

namespace kumro {

void ScrollWindow(Screen& screen, int left, int top, int right, int bottom, int lines) {
  // Only the low byte of each argument reaches the video service.
  left &= 0xFF;
  top &= 0xFF;
  right &= 0xFF;
  bottom &= 0xFF;
  lines &= 0xFF;
  screen.Locate(top, left);
  const Cell corner = screen.At(screen.CursorRow(), screen.CursorCol());
  screen.ScrollUp(top, left, bottom, right, lines, Cell{' ', corner.fg, corner.bg});
}

}  // namespace kumro
