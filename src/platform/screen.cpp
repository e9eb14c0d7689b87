/*
 * Keeps the text screen as a grid of cells with a cursor and current colours, and draws nothing
 * itself. Printed characters pass through Put to PutCell, which drops writes that fall outside the
 * grid or change nothing. Clearing and scrolling write the cells directly, so they mark their rows
 * themselves. The row bits and the version number tell a renderer where to look and whether to
 * draw.
 */
#include "platform/screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace kumro {

Screen::Screen() { cells_.fill(Cell{}); }

void Screen::Put(int row, int col, uint8_t ch) {
  PutCell(row, col, Cell{ch, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
}

void Screen::PutCell(int row, int col, Cell cell) {
  if (!Inside(row, col)) return;
  Cell& target = cells_[Index(row, col)];
  if (target == cell) return;
  target = cell;
  dirty_rows_ |= 1u << (row - 1);
  ++version_;
}

void Screen::SetColors(int fg, int bg) {
  // Five bits, so blink (16) survives: 23 is colour 7 blinking.
  fg_ = fg & 31;
  bg_ = bg & 15;
}

void Screen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
  ++version_;
}

void Screen::ShowCursor(bool visible) {
  if (cursor_visible_ == visible) return;
  cursor_visible_ = visible;
  ++version_;
}

void Screen::SetCursorShape(int start, int end) {
  if (shape_start_ == start && shape_end_ == end) return;
  shape_start_ = start;
  shape_end_ = end;
  ++version_;
}

void Screen::ScrollPrintArea() {
  ScrollUp(1, 1, kScrollRows, kCols, 1, Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
}

void Screen::Print(std::string_view bytes) {
  for (unsigned char c : bytes) {
    // The wrap waits for the next character: text ending exactly at column 80 of row 24 leaves
    // col_ at 81 and scrolls nothing yet.
    if (col_ > kCols) {
      if (row_ == kRows) continue;  // row 25 never wraps or scrolls
      col_ = 1;
      if (row_ == kScrollRows)
        ScrollPrintArea();
      else
        ++row_;
    }
    Put(row_, col_, c);
    ++col_;
  }
  ++version_;
}

void Screen::NewLine() {
  col_ = 1;
  if (row_ == kRows) return;
  if (row_ == kScrollRows)
    ScrollPrintArea();
  else
    ++row_;
  ++version_;
}

void Screen::Clear() {
  const Cell blank{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
  cells_.fill(blank);
  MarkRows(1, kRows);
  row_ = 1;
  col_ = 1;
  ++version_;
}

void Screen::ScrollUp(int top, int left, int bottom, int right, int lines, Cell fill) {
  top = std::clamp(top, 1, kRows);
  bottom = std::clamp(bottom, 1, kRows);
  left = std::clamp(left, 1, kCols);
  right = std::clamp(right, 1, kCols);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  // With lines equal to height, every source row lies below bottom, so the whole rectangle gets
  // the fill.
  if (lines <= 0 || lines >= height) lines = height;
  // Goes top down so that each source row is read before it is overwritten.
  for (int row = top; row <= bottom; ++row) {
    const int from = row + lines;
    for (int col = left; col <= right; ++col)
      cells_[Index(row, col)] = from <= bottom ? cells_[Index(from, col)] : fill;
  }
  MarkRows(top, bottom);
  ++version_;
}

std::string Screen::RowBytes(int row) const {
  std::string out;
  out.reserve(kCols);
  for (int col = 1; col <= kCols; ++col) out += static_cast<char>(At(row, col).ch);
  return out;
}

std::string Screen::RowText(int row) const { return Cp437String(RowBytes(row)); }

}  // namespace kumro
