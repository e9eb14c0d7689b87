// The floor for keying order lines: a bare curses program that makes the
// changes of cells an order line makes on an order screen of the same shape,
// and nothing else. Typed characters are echoed in field colours; Enter after
// the stock number draws the product's line, its quantity field and the key
// help of the quantity; Enter after the quantity draws the quantities, the
// totals and the next line's row, scrolling rows 10 to 18 through curses
// (a scroll region) once they are full, and the key help of the stock
// number. One refresh a key. Ctrl-Q or a signal ends it.
#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr short kNormal = 1;
// The field colours are the default pair: curses returns to it after every
// refresh, so a typed character costs the character alone.
constexpr short kField = 0;
constexpr int kFirstRow = 9;  // rows 10 to 18, from 0
constexpr int kLastRow = 17;

const wchar_t* const kForm[] = {
    L"┌──────────────────────────────────────────────────────┬──────────┬────────────┐",
    L"│ ACCOUNT 12                      SHIP TO:             │TAX RATES │DATE 30DEC26│",
    L"│    NAME MARY SMITH                                   │GEN  .0625│INV#  1001  │",
    L"│  STREET 5 OAK ST                                     │FOOD .0100│TYPE WHLSALE│",
    L"│    CITY SPRINGFIELD, IL 6270                         │VITA .0625│HDLG R +.050│",
    L"│   PHONE 555-1234                                     │MED  .0100│            │",
    L"├─┬────────┬─────────────────────────┬────┬────┬───────┼───────┬──┴────┬───────┤",
    L"│#│STOCK # │PRODUCT DESCRIPTION      │ QTY│SHIP│   P.V.│   B.V.│   COST│ S.R.P.│",
    L"└─┼────────┼─────────────────────────┼────┼────┼───────┼───────┼───────┼───────┤",
};
const wchar_t* const kTemplate = L"  │        │                         │    │    │       │       │       │       │";
const wchar_t* const kTotals[] = {
    L"╒═╧════════╧═════════════════════════╪════╧════╪═══════╧═══════╪═══════╪═══════╡",
    L"│                                    │SUB-TOTAL│               │       │       │",
    L"│                                    │SALES TAX│               │       │       │",
    L"│                                    │ HANDLING│               │       │       │",
    L"│                                    │    TOTAL│               │       │       │",
    L"└────────────────────────────────────┴─────────┴───────────────┴───────┴───────┘",
};
const char* const kStockHelp = "Esc=ABORT  Enter=END ORDER  F1=HELP  F3=NEW PRODUCT  F4=PV/BV MTD  PgDn=NEXT";
const char* const kQuantityHelp = "F1=HELP F2=PROD-INFO F3=PRICES F4=PV/BV-MTD F7=CASE-QTY F8=TAX F10=DEL PgDn=NEXT";

void Text(int row, int col, short pair, const std::string& text) {
  wattr_set(stdscr, A_NORMAL, pair, nullptr);
  mvwaddnstr(stdscr, row, col, text.c_str(), static_cast<int>(text.size()));
}

void Wide(int row, int col, short pair, const wchar_t* text) {
  wattr_set(stdscr, A_NORMAL, pair, nullptr);
  mvwaddwstr(stdscr, row, col, text);
}

void Message(const char* text) {
  std::string line(text);
  line.resize(80, ' ');
  // The last cell of the screen is written without scrolling it.
  Text(24, 0, kField, line.substr(0, 79));
  cchar_t last{};
  const wchar_t ch[2] = {static_cast<wchar_t>(line[79]), L'\0'};
  setcchar(&last, ch, A_NORMAL, kField, nullptr);
  mvwadd_wchnstr(stdscr, 24, 79, &last, 1);
}

std::string Amount(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%7.2f", value);
  return text;
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return 1;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  idlok(stdscr, TRUE);
  start_color();
  assume_default_colors(COLOR_BLACK, COLOR_WHITE);
  init_pair(kNormal, COLOR_WHITE, COLOR_BLACK);
  for (int row = 0; row < 9; ++row) Wide(row, 0, kNormal, kForm[row]);
  for (int row = kFirstRow; row <= kLastRow; ++row) Wide(row, 0, kNormal, kTemplate);
  for (int row = 0; row < 6; ++row) Wide(18 + row, 0, kNormal, kTotals[row]);
  Message(kStockHelp);
  int line = 1;
  int row = kFirstRow;
  bool quantity = false;
  std::string typed;
  double totals[4] = {0, 0, 0, 0};
  Text(row, 3, kField, "░░░░░░░░");
  wmove(stdscr, row, 3);
  wrefresh(stdscr);
  for (;;) {
    const int key = wgetch(stdscr);
    if (key == ERR || key == 17) break;
    if (key == '\r' || key == '\n') {
      if (!quantity) {
        Text(row, 0, kNormal, (line < 10 ? " " : "") + std::to_string(line % 100));
        typed.resize(8, ' ');
        Text(row, 3, kNormal, typed);
        Text(row, 12, kNormal, "BENCH PRODUCT " + std::to_string(line));
        Text(row, 38, kField, "0░░░");
        const double unit = 1 + line % 13;
        Text(row, 48, kNormal,
             Amount(unit) + "│" + Amount(unit + 0.25) + "│" + Amount(unit + 1.5) + "│" + Amount(unit + 2.75));
        Message(kQuantityHelp);
        wmove(stdscr, row, 38);
        quantity = true;
      } else {
        typed.resize(std::min<size_t>(typed.size(), 4));
        const std::string shipped = std::string(4 - typed.size(), ' ') + typed;
        typed.resize(4, ' ');
        Text(row, 38, kNormal, typed + "│" + shipped);
        for (int i = 0; i < 4; ++i) totals[i] += 1 + line % 13 + i;
        Text(19, 48, kNormal, Amount(totals[0]) + " " + Amount(totals[1]));
        Text(19, 64, kNormal, Amount(totals[2]) + "│" + Amount(totals[3]));
        Text(20, 64, kNormal, Amount(totals[2] * 0.06));
        Text(21, 64, kNormal, Amount(totals[2] * 0.05));
        Text(22, 48, kNormal, Amount(totals[0]) + " " + Amount(totals[1]));
        Text(22, 64, kNormal, Amount(totals[2] * 1.11));
        ++line;
        if (row == kLastRow) {
          wsetscrreg(stdscr, kFirstRow, kLastRow);
          scrollok(stdscr, TRUE);
          wattr_set(stdscr, A_NORMAL, kNormal, nullptr);
          wscrl(stdscr, 1);
          scrollok(stdscr, FALSE);
          wsetscrreg(stdscr, 0, LINES - 1);
          Wide(row, 0, kNormal, kTemplate);
        } else {
          ++row;
        }
        Text(row, 3, kField, "░░░░░░░░");
        Message(kStockHelp);
        wmove(stdscr, row, 3);
        quantity = false;
      }
      typed.clear();
      wrefresh(stdscr);
      continue;
    }
    if (key < 32 || key > 126) continue;
    int y = 0;
    int x = 0;
    getyx(stdscr, y, x);
    Text(y, x, kField, std::string(1, static_cast<char>(key)));
    typed += static_cast<char>(key);
    wrefresh(stdscr);
  }
  endwin();
  delscreen(screen);
  return 0;
}
