/*
 * Prints into an in-memory Screen of 25 rows by 80 columns, then reads back cells, row text and
 * the cursor, all counted from 1. Rows 1 to 24 scroll while row 25 stays put as a separate line.
 * The last tests convert between UTF-8 and code page 437 bytes, with no screen involved.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace kumro {
namespace {

TEST(ScreenTest, PrintWrapsAtColumn80AndScrollsRows1To24) {
  Screen screen;
  screen.Locate(24, 79);
  screen.Print("ABC");  // A at 79, B at 80, C wraps to a new row 24
  EXPECT_EQ(screen.At(23, 79).ch, 'A');
  EXPECT_EQ(screen.At(23, 80).ch, 'B');
  EXPECT_EQ(screen.At(24, 1).ch, 'C');
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorCol(), 2);
}

TEST(ScreenTest, EightyCharactersThenNewLineTakeOneRow) {
  Screen screen;
  screen.PrintLine(std::string(80, 'X'));
  // The 80th character must leave the wrap pending; wrapping at once would put the line end on row
  // 2 and the cursor on row 3.
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorCol(), 1);
  screen.PrintLine("next");
  EXPECT_EQ(screen.RowText(2).substr(0, 4), "next");
}

TEST(ScreenTest, Row25NeverScrollsOrWraps) {
  Screen screen;
  screen.Locate(1, 1);
  screen.Print("top");
  screen.Locate(25, 1);
  screen.Print(std::string(85, 'M'));
  screen.NewLine();
  EXPECT_EQ(screen.RowText(25), std::string(80, 'M'));
  EXPECT_EQ(screen.RowText(1).substr(0, 3), "top");
  EXPECT_EQ(screen.CursorRow(), 25);
}

TEST(ScreenTest, NewLineOnRow24ScrollsAndKeepsRow25) {
  Screen screen;
  screen.Locate(1, 1);
  screen.Print("first");
  screen.Locate(2, 1);
  screen.Print("second");
  screen.Locate(25, 1);
  screen.Print("status");
  screen.Locate(24, 1);
  screen.NewLine();
  EXPECT_EQ(screen.RowText(1).substr(0, 6), "second");
  EXPECT_EQ(screen.RowText(25).substr(0, 6), "status");
  EXPECT_EQ(screen.CursorRow(), 24);
}

TEST(ScreenTest, ScrollWithZeroLinesBlanksInTheFillColours) {
  Screen screen;
  screen.SetColors(14, 1);
  screen.Locate(3, 3);
  screen.Print("abcd");
  // A count of 0 clears the whole area instead of moving nothing: columns 3 and 4 lose a and b,
  // while c in column 5 lies outside.
  screen.ScrollUp(3, 3, 4, 4, 0, Cell{' ', 2, 3});
  EXPECT_EQ(screen.At(3, 3), (Cell{' ', 2, 3}));
  EXPECT_EQ(screen.At(3, 4), (Cell{' ', 2, 3}));
  EXPECT_EQ(screen.At(3, 5).ch, 'c');
}

TEST(ScreenTest, PrintUsesCurrentColoursAndBlink) {
  Screen screen;
  screen.SetColors(16, 7);
  screen.Print("W");
  EXPECT_EQ(screen.At(1, 1), (Cell{'W', 16, 7}));
}

TEST(Cp437Test, BoxCharactersRoundTrip) {
  const std::string row = "┌──┬╒═╧╪╡│░█";
  const std::string bytes = Cp437(row);
  // Twelve characters of three UTF-8 bytes become 12 bytes, not 36.
  ASSERT_EQ(bytes.size(), 12u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 218);
  EXPECT_EQ(static_cast<unsigned char>(bytes[10]), 176);
  EXPECT_EQ(static_cast<unsigned char>(bytes[11]), 219);
  EXPECT_EQ(Cp437String(bytes), row);
}

TEST(Cp437Test, UnknownAndInvalidTextBecomesQuestionMarks) {
  EXPECT_EQ(Cp437("a€b"), "a?b");
  EXPECT_EQ(Cp437("x\xff"), "x?");
  EXPECT_EQ(UnicodeToCp437(U'é'), 130);
  EXPECT_EQ(UnicodeToCp437(U'A'), 65);
  // Here a missing character gives -1, not the question mark that Cp437 puts in the text.
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
}

}  // namespace
}  // namespace kumro
