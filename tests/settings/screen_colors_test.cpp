/*
 * Drives the colour chooser with scripted keys and checks what it leaves on the screen and in the
 * two colour bytes of DSYS.FLE. The whole-program tests write a system file first, open the
 * chooser through the menus, then answer foreground, background and confirmation in that order.
 * Keys that stop partway leave the program waiting, so a half-finished dialogue can be inspected.
 * A stored pair reaches the screen after the defaults menu is left, which is why tests of the
 * applied colours add a final "0". The parser for typed numbers is also tested directly.
 */
#include "settings/screen_colors.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

constexpr const char* kForegroundQuestion = "Enter the number for the foreground color (0-15):";
constexpr const char* kBackgroundQuestion = "Enter the number for the background color (0-15):";
// Menu choice 4, then option 6 of the defaults menu.
constexpr const char* kOpenChooser = "4{Enter}6{Enter}";

// The pair sits at zero-based offsets 172 and 173, foreground first: answers 14 and 1 read back as
// 0E 01.
std::string StoredColors(const Scenario& s) { return s.dir.Read("DSYS.FLE").substr(172, 2); }

// Row text comes back as UTF-8, while a cell holds the single code 219 for the same block, so the
// tests compare the two forms separately.
std::string Blocks() { return "█████"; }

TEST(ScreenColorsTest, ChartScrollsAndTheFirstQuestionIsOnRow21) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  EXPECT_FALSE(s.Run(kOpenChooser));
  // 40 lines were printed; the first 17 have scrolled out of sight.
  const std::string expected[24] = {
      "    [ 9 ] " + Blocks(),
      "    [10 ] " + Blocks(),
      "",
      "   [ 11 ] " + Blocks(),
      "   [ 12 ] " + Blocks(),
      "   [ 13 ] " + Blocks(),
      "   [ 14 ] " + Blocks(),
      "   [ 15 ] " + Blocks(),
      "",
      "",
      "",
      "                              Background Colors",
      "",
      " [ 1 ]" + Blocks(),
      " [ 2 ]" + Blocks(),
      " [ 3 ]" + Blocks(),
      " [ 4 ]" + Blocks(),
      " [ 5 ]" + Blocks(),
      " [ 6 ]" + Blocks(),
      " [ 7 ]" + Blocks(),
      kForegroundQuestion,
      "",
      "           NOTE:  Choose 0 for Black in background OR foreground.",
      "",
  };
  // Screen rows count from 1 and the array from 0, hence the shift.
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(s.Line(row), expected[row - 1]) << "row " << row;
  const kumro::Screen& screen = s.console.screen();
  EXPECT_EQ(screen.At(1, 5), (Cell{'[', 9, 0}));
  EXPECT_EQ(screen.At(8, 11), (Cell{219, 15, 0}));
  EXPECT_EQ(screen.At(12, 31), (Cell{'B', 2, 0}));
  EXPECT_EQ(screen.At(14, 7), (Cell{219, 1, 0}));
  EXPECT_EQ(screen.CursorRow(), 21);
  // The question is 49 characters long, so the cursor waits in the column right after it.
  EXPECT_EQ(screen.CursorCol(), 50);
}

TEST(ScreenColorsTest, ConfirmationInTheChosenColours) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  EXPECT_FALSE(s.Run(std::string(kOpenChooser) + "14{Enter}1{Enter}"));
  // The background question replaces the foreground one on row 21, with the typed answer still
  // behind it.
  EXPECT_EQ(s.Line(21), std::string(kBackgroundQuestion) + "1");
  EXPECT_EQ(s.Row(23).substr(23, 33), "YOUR CHOICE FOR THE NORMAL SCREEN");
  EXPECT_EQ(s.Line(24), std::string(23, ' ') + "YOUR CHOICE FOR REVERSE VIDEO.  OK? (Y/N):");
  const kumro::Screen& screen = s.console.screen();
  EXPECT_EQ(screen.At(23, 24), (Cell{'Y', 14, 1}));
  // The sample for reverse video swaps the pair: 14 on 1 becomes 1 on 14.
  EXPECT_EQ(screen.At(24, 24), (Cell{'Y', 1, 14}));
  // The length is given because a plain literal of NULs would convert to an empty string.
  EXPECT_EQ(StoredColors(s), std::string(2, '\0'));  // nothing stored before the answer
}

// 14 on 1 is stored and, after the restart that leaving the menu makes, the
// screen is 14 on 1 and the fields 1 on 14.
TEST(ScreenColorsTest, StoredAndAppliedAfterTheRestart) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  EXPECT_FALSE(s.Run(std::string(kOpenChooser) + "14{Enter}1{Enter}y{Enter}"));
  EXPECT_EQ(StoredColors(s), "\x0E\x01");
  // Until the restart the screen stays in the reverse pair.
  EXPECT_EQ(s.console.screen().At(14, 1), (Cell{'0', 1, 14}));
  EXPECT_EQ(s.Line(14), "0 - RETURN TO PROGRAM");
  EXPECT_EQ(s.Line(1), "");

  Scenario t;
  testing::WriteSystemFile(t.dir.path(), testing::TypicalDistributor);
  // A bare Enter at the confirmation counts as yes; the "0" then leaves the defaults menu and
  // brings the restart.
  EXPECT_FALSE(t.Run(std::string(kOpenChooser) + "14{Enter}1{Enter}{Enter}0{Enter}"));
  const kumro::Screen& screen = t.console.screen();
  EXPECT_EQ(t.Line(3), "0 - RETURN TO DOS");
  EXPECT_EQ(screen.At(3, 1), (Cell{'0', 14, 1}));
  EXPECT_EQ(screen.At(12, 15), (Cell{'0', 1, 14}));
  EXPECT_EQ(t.program.editor.FieldColors.fg, 1);
  EXPECT_EQ(t.program.editor.FieldColors.bg, 14);
}

TEST(ScreenColorsTest, ZeroAndZeroIsNoChoice) {
  Scenario s;
  // Starting from 3 and 5 makes the zeros found later proof that the chooser overwrote the stored
  // pair.
  testing::WriteSystemFile(s.dir.path(), [](SystemRecord& sys) {
    testing::TypicalDistributor(sys);
    sys.sys_colors = {3, 5};
  });
  EXPECT_FALSE(s.Run(std::string(kOpenChooser) + "0{Enter}0{Enter}{Enter}0{Enter}"));
  EXPECT_EQ(StoredColors(s), std::string(2, '\0'));
  // The next start shows white on black.
  EXPECT_EQ(s.console.screen().At(3, 1), (Cell{'0', 7, 0}));
  EXPECT_EQ(s.console.screen().At(12, 15), (Cell{'0', 0, 7}));
}

TEST(ScreenColorsTest, AnsweringNoRedrawsTheChart) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  // The refused pair 3 and 4 must leave no trace; the second run replays these keys and then
  // stores 5 and 6.
  const std::string keys = std::string(kOpenChooser) + "3{Enter}4{Enter}n{Enter}";
  EXPECT_FALSE(s.Run(keys));
  EXPECT_EQ(s.Line(1), "    [ 9 ] " + Blocks());
  EXPECT_EQ(s.Line(21), kForegroundQuestion);
  EXPECT_EQ(s.Line(23), "           NOTE:  Choose 0 for Black in background OR foreground.");
  // Row 24 held the confirmation, so an empty row shows that the redraw removed it.
  EXPECT_EQ(s.Line(24), "");
  EXPECT_EQ(s.console.screen().At(1, 5), (Cell{'[', 9, 0}));
  EXPECT_EQ(StoredColors(s), std::string(2, '\0'));

  Scenario t;
  testing::WriteSystemFile(t.dir.path(), testing::TypicalDistributor);
  EXPECT_FALSE(t.Run(keys + "5{Enter}6{Enter}Y{Enter}"));
  EXPECT_EQ(StoredColors(t), "\x05\x06");
}

// A number the display cannot take is refused with a sound and asked again,
// other text silently; the program goes on.
TEST(ScreenColorsTest, NumbersTheDisplayCannotTakeAreRefused) {
  // Foreground takes 0 to 31 and background 0 to 15. In the second case 32, -1 and the background
  // 16 beep, while "abc", an empty answer and "1.5" are silent, giving 3.
  struct Case {
    const char* answers;
    int beeps;
    const char* stored;  // nothing when the chooser is still asking
  } cases[] = {
      {"99{Enter}", 1, nullptr},
      {"32{Enter}-1{Enter}abc{Enter}{Enter}1.5{Enter}31{Enter}16{Enter}15{Enter}{Enter}", 3, "\x1F\x0F"},
      {" 20 {Enter}+4{Enter}{Enter}", 0, "\x14\x04"},  // 20 is colour 4 blinking
      {"99999999999{Enter}-99999999999{Enter}2{Enter}0{Enter}{Enter}", 2, "\x02"},
  };
  for (const Case& c : cases) {
    Scenario s;
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    const auto outcome = s.Run(std::string(kOpenChooser) + c.answers);
    EXPECT_FALSE(outcome) << c.answers;  // still running: not ended through the error trap
    EXPECT_EQ(s.console.BeepCount(), c.beeps) << c.answers;
    if (c.stored) {
      // Two bytes are taken explicitly so that a background of 0 is kept: for "\x02" the second
      // byte is the literal's own terminator.
      EXPECT_EQ(StoredColors(s), std::string(c.stored, 2)) << c.answers;
    } else {
      EXPECT_EQ(s.Line(21), kForegroundQuestion) << c.answers;
      EXPECT_EQ(StoredColors(s), std::string(2, '\0')) << c.answers;
    }
  }
}

// Outer spaces and a sign are accepted, but a space between digits or a lone sign gives no number.
// Negative values are returned as they are, so a result still needs a range check.
TEST(ScreenColorsTest, ColorNumberOf) {
  EXPECT_EQ(ColorNumberOf("14"), 14);
  EXPECT_EQ(ColorNumberOf("  7 "), 7);
  EXPECT_EQ(ColorNumberOf("-3"), -3);
  EXPECT_EQ(ColorNumberOf(""), std::nullopt);
  EXPECT_EQ(ColorNumberOf("-"), std::nullopt);
  EXPECT_EQ(ColorNumberOf("1 2"), std::nullopt);
  EXPECT_EQ(ColorNumberOf("x"), std::nullopt);
}

}  // namespace
}  // namespace kumro
