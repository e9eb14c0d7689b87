#include "input/screen_routines.h"

#include <gtest/gtest.h>

namespace kumro {
namespace {

// A 3 x 3 window at rows 5-7, columns 10-12 holding "ABC" / "DEF" / "GHI";
// its top-left cell is yellow on blue, the rest white on black, and the
// current colours are green on red.
Screen WindowScreen() {
  Screen screen;
  const char* rows[] = {"ABC", "DEF", "GHI"};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) screen.PutCell(5 + r, 10 + c, Cell{static_cast<uint8_t>(rows[r][c]), 7, 0});
  screen.PutCell(5, 10, Cell{'A', 14, 1});
  screen.SetColors(2, 4);
  return screen;
}

TEST(ScrollWindowTest, CountZeroBlanksInTheColoursOfTheTopLeftCell) {
  Screen screen = WindowScreen();
  ScrollWindow(screen, 10, 5, 12, 7, 0);
  for (int r = 5; r <= 7; ++r)
    for (int c = 10; c <= 12; ++c) EXPECT_EQ(screen.At(r, c), (Cell{' ', 14, 1})) << r << "," << c;
  EXPECT_EQ(screen.At(5, 13), Cell{});  // outside the window
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorCol(), 10);
}

TEST(ScrollWindowTest, CountOneMovesTheLinesUpAndFillsTheLastInTheTopLeftColours) {
  Screen screen = WindowScreen();
  ScrollWindow(screen, 10, 5, 12, 7, 1);
  EXPECT_EQ(screen.RowText(5).substr(9, 3), "DEF");
  EXPECT_EQ(screen.RowText(6).substr(9, 3), "GHI");
  EXPECT_EQ(screen.RowText(7).substr(9, 3), "   ");
  EXPECT_EQ(screen.At(5, 10), (Cell{'D', 7, 0}));
  EXPECT_EQ(screen.At(7, 11), (Cell{' ', 14, 1}));
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorCol(), 10);
}

}  // namespace
}  // namespace kumro
