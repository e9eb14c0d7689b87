// The floor for typing: a bare curses program that draws each typed character
// at the cursor and refreshes after every key. Enter starts the next row; the
// rows wrap back to the top. Ctrl-Q or a signal ends it.
#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return 1;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  start_color();  // set up as the program is; the text stays in the terminal's colours
  wrefresh(stdscr);
  int row = 0;
  int col = 0;
  for (;;) {
    const int key = wgetch(stdscr);
    if (key == ERR || key == 17) break;
    if (key == '\r' || key == '\n' || col >= 80) {
      row = (row + 1) % 25;
      col = 0;
      if (key == '\r' || key == '\n') {
        wmove(stdscr, row, col);
        wrefresh(stdscr);
        continue;
      }
    }
    if (key < 32 || key > 126) continue;
    mvwaddch(stdscr, row, col++, static_cast<chtype>(key));
    wrefresh(stdscr);
  }
  endwin();
  delscreen(screen);
  return 0;
}
