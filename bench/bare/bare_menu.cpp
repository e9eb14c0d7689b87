// The floor for start-up: a bare curses program that sets the terminal up as
// the program does, draws a full 80 x 25 menu screen in a few colours with one
// refresh and waits for keys. Any key but 'q' is ignored; 'q' or a signal ends it.
#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <clocale>
#include <cstring>

int main() {
  std::setlocale(LC_ALL, "");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return 1;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  curs_set(0);
  start_color();
  init_pair(1, COLOR_WHITE, COLOR_BLUE);
  init_pair(2, COLOR_BLACK, COLOR_WHITE);
  init_pair(3, COLOR_YELLOW, COLOR_BLACK);
  static const char* const kLines[] = {
      "PROGRAM BENCH01 VERSION  1.00",
      "                                  ORDER ENTRY",
      "0 - LEAVE",
      "1 - ENTER ORDER",
      "2 - REPRINT LAST ORDER",
      "3 - CHANGE DATE",
      "4 - CHANGE DEFAULTS",
      "5 - HELP",
      "6 - ERROR CODES",
      "7 - MANUAL",
      "",
      "ENTER OPTION",
  };
  // Every cell is written, as a full screen of the program is.
  for (int row = 0; row < 25; ++row) {
    const char* text = row < 12 ? kLines[row] : "";
    const size_t len = std::strlen(text);
    wattr_set(stdscr, A_NORMAL, static_cast<short>(row == 0 ? 1 : row == 24 ? 3 : 0), nullptr);
    for (int col = 0; col < 80; ++col) {
      const char ch = static_cast<size_t>(col) < len ? text[col] : ' ';
      mvwaddch(stdscr, row, col, static_cast<chtype>(static_cast<unsigned char>(ch)));
    }
  }
  wattr_set(stdscr, A_NORMAL, 2, nullptr);
  mvwaddstr(stdscr, 11, 14, "0");
  wattr_set(stdscr, A_NORMAL, 3, nullptr);
  mvwaddstr(stdscr, 24, 0, "F1=HELP");
  wrefresh(stdscr);
  for (;;) {
    const int key = wgetch(stdscr);
    if (key == 'q' || key == ERR) break;
  }
  endwin();
  delscreen(screen);
  return 0;
}
