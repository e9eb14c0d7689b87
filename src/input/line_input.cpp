#include "input/line_input.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "input/keyboard.h"
#include "platform/keys.h"

namespace kumro {
namespace {

constexpr uint8_t kDeleteChar = 127;  // the terminal's Backspace may arrive as DEL

struct CellPosition {
  int row;
  int col;
};

// Follows where the old print puts each echoed character, so that Backspace
// can take back a character even after the line wrapped or the screen scrolled.
class EchoedLine {
 public:
  explicit EchoedLine(Screen& screen) : screen_(screen), row_(screen.CursorRow()), col_(screen.CursorCol()) {}

  // Echoes one character; false when row 25 has no room left for it.
  bool Echo(uint8_t ch) {
    if (col_ > Screen::kCols) {
      if (row_ == Screen::kRows) return false;
      col_ = 1;
      if (row_ == Screen::kScrollRows) {
        // Printing past row 24 scrolls rows 1-24 up, and the echoed characters with them.
        for (CellPosition& p : positions_) --p.row;
      } else {
        ++row_;
      }
    }
    screen_.Print(std::string(1, static_cast<char>(ch)));
    positions_.push_back({row_, col_});
    ++col_;
    return true;
  }

  void TakeBack() {
    const CellPosition p = positions_.back();
    positions_.pop_back();
    if (p.row < 1) return;  // scrolled out of sight
    screen_.Put(p.row, p.col, ' ');
    screen_.Locate(p.row, p.col);
    row_ = p.row;
    col_ = p.col;
  }

 private:
  Screen& screen_;
  int row_;
  int col_;  // Screen::kCols + 1 after a character in column 80
  std::vector<CellPosition> positions_;
};

}  // namespace

std::string ReadLine(Console& console, int max_length) {
  max_length = std::min(max_length, kMaxLineInput);
  Screen& screen = console.screen();
  const bool cursor_was_visible = screen.CursorVisible();
  screen.ShowCursor(true);
  EchoedLine echo(screen);
  std::string text;
  for (;;) {
    const std::string key = WaitForAnyKey(console);
    const uint8_t ch = static_cast<uint8_t>(key[0]);
    if (ch == 0) continue;  // extended keys
    if (ch == kEnterChar) break;
    if (ch == kBackspaceChar || ch == kDeleteChar) {
      if (!text.empty()) {
        text.pop_back();
        echo.TakeBack();
      }
      continue;
    }
    if (ch < 32) continue;
    if (static_cast<int>(text.size()) >= max_length) continue;
    if (echo.Echo(ch)) text += static_cast<char>(ch);
  }
  screen.NewLine();
  screen.ShowCursor(cursor_was_visible);
  return text;
}

}  // namespace kumro
