/*
 * Feeds scripted keys to an in-memory console, runs ReadLine on it and checks the returned text
 * together with the cells and cursor position left on the screen. Every script ends in {Enter},
 * the key that completes an answer. Rows and columns count from 1, and an erased character must
 * show as a blank cell.
 */
#include "input/line_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_console.h"

namespace kumro {
namespace {

// Notes whether the cursor showed each time a key was read.
class CursorWatchConsole : public MemoryConsole {
 public:
  std::vector<bool> visible_at_key;
  std::string ReadKey() override {
    // The cursor is sampled before the base class takes the key, and a read with no key waiting
    // adds no entry, so the vector holds one entry per key delivered.
    if (PendingKeys() > 0) visible_at_key.push_back(screen_.CursorVisible());
    return MemoryConsole::ReadKey();
  }
};

// Columns count from 1 but the row's bytes from 0, hence col - 1.
std::string Cells(const Screen& s, int row, int col, int count) { return s.RowBytes(row).substr(col - 1, count); }

TEST(ReadLine, EchoesAtTheCursorAndEndsTheLine) {
  MemoryConsole console;
  Screen& s = console.screen();
  s.Locate(3, 5);
  s.SetColors(14, 1);
  s.Print("DATE? ");
  console.Type("920105{Enter}");
  EXPECT_EQ(ReadLine(console), "920105");
  // 13 cells are 6 of prompt, 6 of answer and one blank, which shows that Enter leaves no mark.
  EXPECT_EQ(Cells(s, 3, 5, 13), "DATE? 920105 ");
  // The prompt fills columns 5-10, so column 11 holds the first echoed character; it takes the
  // colours in force.
  EXPECT_EQ(s.At(3, 11).fg, 14);
  EXPECT_EQ(s.At(3, 11).bg, 1);
  EXPECT_EQ(s.CursorRow(), 4);
  EXPECT_EQ(s.CursorCol(), 1);
}

TEST(ReadLine, EmptyAnswer) {
  MemoryConsole console;
  console.screen().Locate(7, 10);
  console.Type("{Enter}");
  EXPECT_EQ(ReadLine(console), "");
  EXPECT_EQ(console.screen().CursorRow(), 8);
  EXPECT_EQ(console.screen().CursorCol(), 1);
}

TEST(ReadLine, BackspaceTakesBackTheLastCharacter) {
  MemoryConsole console;
  Screen& s = console.screen();
  s.Locate(2, 1);
  s.Print("? ");
  // ABC, then AB, ABD, and three backspaces empty the answer; the fourth finds nothing to take
  // back and must leave the prompt alone.
  console.Type("ABC{BS}D{BS}{BS}{BS}{BS}XY{Enter}");
  EXPECT_EQ(ReadLine(console), "XY");
  EXPECT_EQ(Cells(s, 2, 1, 6), "? XY  ");  // the prompt before the answer is never erased
}

TEST(ReadLine, DeleteCharacterActsAsBackspace) {
  MemoryConsole console;
  console.screen().Locate(2, 1);
  console.Type("AB{#127}C{Enter}");
  EXPECT_EQ(ReadLine(console), "AC");
  EXPECT_EQ(Cells(console.screen(), 2, 1, 3), "AC ");
}

TEST(ReadLine, IgnoresExtendedAndControlKeys) {
  MemoryConsole console;
  console.screen().Locate(2, 1);
  // {Del} is the extended key and is ignored, unlike character 127 in the test above.
  console.Type("{F1}{Left}A{Tab}{Esc}{#1}{C-U}{Del}B{Enter}");
  EXPECT_EQ(ReadLine(console), "AB");
  EXPECT_EQ(Cells(console.screen(), 2, 1, 3), "AB ");
}

TEST(ReadLine, KeepsCodePageBytes) {
  MemoryConsole console;
  console.screen().Locate(2, 1);
  console.Type("{#130}{#219}{Enter}");
  EXPECT_EQ(ReadLine(console), "\x82\xdb");
}

TEST(ReadLine, KeepsAtMost254Characters) {
  MemoryConsole console;
  console.screen().Locate(1, 1);
  // 254 of the 260 are kept and 6 dropped; the backspace then takes the 254th, not a dropped one,
  // and Y fills its place.
  console.Type(std::string(260, 'X') + "{BS}Y{Enter}");
  const std::string text = ReadLine(console);
  EXPECT_EQ(text, std::string(253, 'X') + "Y");
}

TEST(ReadLine, WrapsPastColumn80AndBacksUpAcrossTheWrap) {
  MemoryConsole console;
  Screen& s = console.screen();
  s.Locate(10, 75);
  // A-F fill columns 75-80 and G, H wrap to row 11. The backspaces take H, G and F, so Z lands in
  // column 80 and Enter goes down just one row.
  console.Type("ABCDEFGH{BS}{BS}{BS}Z{Enter}");
  EXPECT_EQ(ReadLine(console), "ABCDEZ");
  EXPECT_EQ(Cells(s, 10, 75, 6), "ABCDEZ");
  EXPECT_EQ(Cells(s, 11, 1, 2), "  ");
  EXPECT_EQ(s.CursorRow(), 11);
  EXPECT_EQ(s.CursorCol(), 1);
}

TEST(ReadLine, ScrollsPastRow24AndBacksUpOntoTheScrolledRow) {
  MemoryConsole console;
  Screen& s = console.screen();
  s.Locate(24, 79);
  // A, B at row 24 columns 79-80; C scrolls them up to row 23 and lands at row 24 column 1.
  console.Type("ABC{BS}{BS}Q{Enter}");
  // The first backspace erases C, the second goes back up to B at row 23 column 80, where Q
  // replaces it.
  EXPECT_EQ(ReadLine(console), "AQ");
  EXPECT_EQ(Cells(s, 23, 79, 2), "AQ");
  EXPECT_EQ(Cells(s, 24, 1, 1), " ");
  EXPECT_EQ(s.CursorRow(), 24);
  EXPECT_EQ(s.CursorCol(), 1);
}

TEST(ReadLine, StopsTakingCharactersAtTheEndOfRow25) {
  MemoryConsole console;
  Screen& s = console.screen();
  s.Locate(25, 78);
  // A, B and C fill columns 78-80; D has no cell left and is dropped, so the backspace takes C and
  // E replaces it.
  console.Type("ABCD{BS}E{Enter}");
  EXPECT_EQ(ReadLine(console), "ABE");
  EXPECT_EQ(Cells(s, 25, 78, 3), "ABE");
  EXPECT_EQ(s.CursorRow(), 25);
}

TEST(ReadLine, ShowsTheCursorWhileReadingAndRestoresIt) {
  CursorWatchConsole console;
  console.screen().ShowCursor(false);
  console.Type("A{Enter}");
  ReadLine(console);
  EXPECT_EQ(console.visible_at_key, (std::vector<bool>{true, true}));
  EXPECT_FALSE(console.screen().CursorVisible());

  // Starting from a visible cursor shows that the earlier state is restored, not that the cursor
  // is simply hidden at the end.
  console.screen().ShowCursor(true);
  console.Type("{Enter}");
  ReadLine(console);
  EXPECT_TRUE(console.screen().CursorVisible());
}

}  // namespace
}  // namespace kumro
