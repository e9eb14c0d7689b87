#pragma once
// The 80 x 25 text screen the program reads and writes. Backends render it;
// tests read it. Rows and columns count from 1, as on the old screen.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kumro {

struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;  // 0-15, plus 16 for blink
  uint8_t bg = 0;  // 0-15
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  // Rows 1-24 scroll when printing runs past row 24; row 25 never scrolls.
  static constexpr int kScrollRows = 24;

  Screen();

  const Cell& At(int row, int col) const { return cells_[Index(row, col)]; }
  // Puts one character in the current colours; the cursor does not move.
  void Put(int row, int col, uint8_t ch);
  void PutCell(int row, int col, Cell cell);

  // Current colours, as set by the old COLOR statement.
  void SetColors(int fg, int bg);
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }

  void Locate(int row, int col);
  int CursorRow() const { return row_; }
  // The column the next character goes to (1-80).
  int CursorCol() const { return col_ > kCols ? kCols : col_; }
  void ShowCursor(bool visible);
  bool CursorVisible() const { return cursor_visible_; }
  // Cursor shape as scan lines: 6-7 underline (overwrite), 0-13 block (insert).
  void SetCursorShape(int start, int end);
  int CursorShapeStart() const { return shape_start_; }
  int CursorShapeEnd() const { return shape_end_; }
  bool BlockCursor() const { return shape_start_ == 0 && shape_end_ >= 7; }

  // The old print: characters go to the cursor in the current colours and the
  // cursor advances; past column 80 the text wraps to the next row; running past
  // row 24 scrolls rows 1-24 up. On row 25 text stops at column 80.
  void Print(std::string_view bytes);
  // Ends the printed line: the cursor goes to column 1 of the next row,
  // scrolling rows 1-24 when it was on row 24.
  void NewLine();
  // Prints text and ends the line.
  void PrintLine(std::string_view bytes) {
    Print(bytes);
    NewLine();
  }
  // Clears rows 1-25 in the current colours and homes the cursor.
  void Clear();
  // Scrolls the rectangle up by `lines`, filling with `fill`; 0 blanks it.
  void ScrollUp(int top, int left, int bottom, int right, int lines, Cell fill);

  // A row as code-page-437 bytes, or as UTF-8 for reading in tests.
  std::string RowBytes(int row) const;
  std::string RowText(int row) const;

  // Bumped by every change, so a backend knows when to render.
  uint64_t Version() const { return version_; }
  void Touch() { ++version_; }

  // The rows whose cells may have changed since the backend last took them
  // (bit row - 1), so it looks at those rows alone.
  uint32_t DirtyRows() const { return dirty_rows_; }
  void ClearDirtyRows() { dirty_rows_ = 0; }

 private:
  static int Index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  static bool Inside(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kCols; }
  void ScrollPrintArea();
  void MarkRows(int top, int bottom) {
    for (int row = top; row <= bottom; ++row) dirty_rows_ |= 1u << (row - 1);
  }

  std::array<Cell, kRows * kCols> cells_;
  int fg_ = 7;
  int bg_ = 0;
  int row_ = 1;
  int col_ = 1;  // kCols + 1 while a wrap is pending after column 80
  bool cursor_visible_ = false;
  int shape_start_ = 6;
  int shape_end_ = 7;
  uint64_t version_ = 0;
  uint32_t dirty_rows_ = (1u << kRows) - 1;
};

}  // namespace kumro
