/*
 * Runs the message-line and info-box routines against a scripted console and checks screen cells,
 * cursor, colours, beeps and the state left in the shared editor. Keys are typed into the script
 * before a call; where none are typed, a routine that waits ends in ScriptEnded, which leaves the
 * screen as it stood during the wait for the checks that follow. Routines that finish are checked
 * for what they hand back to the caller, such as the normal colours or the swapped pair.
 */
#include "ui/message_line.h"

#include <gtest/gtest.h>

#include <string>

#include "app/program.h"
#include "app/tables.h"
#include "frame/startup.h"
#include "input/field_editor.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

// Yellow on blue: the message line stays black on white whatever they are,
// and the swapped pair is blue on yellow.
constexpr uint8_t kNormalFg = 14;
constexpr uint8_t kNormalBg = 1;

// The system file has to be written before StartUp, so that the program comes up with the colours
// the tests compare against. Sounds are cleared after it, so a beep count covers only what the
// test itself calls.
class MessageLineTest : public ::testing::Test {
 protected:
  MessageLineTest() {
    testing::WriteSystemFile(s.dir.path(), [](SystemRecord& sys) {
      testing::TypicalDistributor(sys);
      sys.sys_colors = {kNormalFg, kNormalBg};
    });
    StartUp(s.program);
    s.console.ClearSounds();
    // A cursor somewhere in the form, as a caller leaves it.
    screen().Locate(7, 33);
  }

  Screen& screen() { return s.console.screen(); }
  std::string Line25() const { return s.Line(25); }
  bool NormalColorsSet() { return screen().Foreground() == kNormalFg && screen().Background() == kNormalBg; }
  // Matches the Locate(7, 33) in the constructor; a test that has moved the cursor since must
  // locate it there again before the call it checks.
  void ExpectCursorBack() {
    EXPECT_EQ(screen().CursorRow(), 7);
    EXPECT_EQ(screen().CursorCol(), 33);
  }
  // Runs `action`, which is expected to wait for a key once the script runs out.
  template <typename Action>
  void ExpectWaits(Action action) {
    // The exception leaves the action at the key read, so nothing after the wait has run: the text
    // is still on row 25.
    EXPECT_THROW(action(), ScriptEnded);
  }

  Scenario s;
};

TEST_F(MessageLineTest, ClearMessageLineLeavesTheRowWhite) {
  for (int col = 1; col <= 80; ++col) screen().Put(25, col, 'X');
  ClearMessageLine(s.program);
  for (int col = 1; col <= 80; ++col) ASSERT_EQ(screen().At(25, col), (Cell{' ', 0, 7})) << col;
  EXPECT_EQ(screen().CursorRow(), 25);
  EXPECT_EQ(screen().CursorCol(), 1);
  EXPECT_TRUE(NormalColorsSet());
}

TEST_F(MessageLineTest, PromptStaysOnTheLineAndReadsNoKey) {
  // No key is typed: a prompt that waited would run the script out.
  ShowMessage(s.program, kMsgEnterAccount);
  EXPECT_EQ(Line25(), "ENTER A NUMERIC ACCOUNT NUMBER <PRESS ENTER OR 0 FOR ORDER ENTRY MENU>");
  EXPECT_EQ(screen().At(25, 1), (Cell{'E', 0, 7}));
  // Column 80 lies beyond the text, so this shows that the rest of the row is painted white too.
  EXPECT_EQ(screen().At(25, 80), (Cell{' ', 0, 7}));
  EXPECT_EQ(s.console.BeepCount(), 0);
  ExpectCursorBack();
  EXPECT_TRUE(NormalColorsSet());
}

TEST_F(MessageLineTest, WarningBlinksWaitsForAnyKeyAndClearsTheLine) {
  ExpectWaits([&] { ShowMessage(s.program, kMsgAccountNotOnFile); });
  // "ACCOUNT NOT ON FILE -" is 21 characters, blinking; the rest plain black on white.
  EXPECT_EQ(Line25(), "ACCOUNT NOT ON FILE - PRESS ANY KEY TO CONTINUE");
  // Foreground 16 is black (0) plus 16 for blinking. Columns 21 and 22 pin the boundary: the dash
  // still blinks, the space after it does not.
  EXPECT_EQ(screen().At(25, 1), (Cell{'A', 16, 7}));
  EXPECT_EQ(screen().At(25, 21), (Cell{'-', 16, 7}));
  EXPECT_EQ(screen().At(25, 22), (Cell{' ', 0, 7}));
  EXPECT_EQ(screen().At(25, 23), (Cell{'P', 0, 7}));
  EXPECT_EQ(s.console.BeepCount(), 1);

  for (const char* key : {"x", "{F1}", "{Esc}", "{PgDn}"}) {
    s.console.Type(key);
    // The wait cut short above, unlike a finished one, need not have put the cursor back.
    screen().Locate(7, 33);
    ShowMessage(s.program, kMsgAccountNotActive);
    EXPECT_EQ(Line25(), "") << key;
    EXPECT_EQ(screen().At(25, 1), (Cell{' ', 0, 7})) << key;
    EXPECT_EQ(s.console.PendingKeys(), 0u) << key;  // the whole key is taken
    ExpectCursorBack();
    EXPECT_TRUE(NormalColorsSet()) << key;
  }
}

TEST_F(MessageLineTest, QuestionAsksYesOrNo) {
  // While the answer is keyed: the text without its "?", " (Y/N)?  " and the
  // one-cell field starting at "N", in black on white.
  ExpectWaits([&] { ShowMessage(s.program, kMsgAbortOrder); });
  EXPECT_EQ(Line25(), "ABORT ORDER (Y/N)?  N");
  EXPECT_EQ(screen().CursorRow(), 25);
  // "ABORT ORDER" takes 11 columns and " (Y/N)?  " takes 9, so the answer field is at column 21.
  EXPECT_EQ(screen().CursorCol(), 21);
  EXPECT_EQ(screen().At(25, 21), (Cell{'N', 0, 7}));
  EXPECT_EQ(screen().At(25, 12), (Cell{' ', 0, 7}));
  EXPECT_EQ(s.console.BeepCount(), 1);

  struct Case {
    const char* keys;
    const char* answer;
  } cases[] = {{"{Enter}", "N"}, {"Y{Enter}", "Y"}, {"y{Enter}", "Y"},
               {"{Esc}", "N"},   {"Y{F2}", "Y"},    {"A{Enter}", "N"}};  // A is refused
  for (const Case& c : cases) {
    s.console.Type(c.keys);
    screen().Locate(7, 33);
    // A pair that is neither the normal nor the swapped one, so the checks below cannot pass on
    // colours left by the previous case.
    s.program.editor.FieldColors = {3, 4};
    ShowMessage(s.program, kMsgAbortOrder);
    EXPECT_EQ(s.program.message.InputText, c.answer) << c.keys;
    EXPECT_EQ(Line25(), "") << c.keys;
    ExpectCursorBack();
    EXPECT_TRUE(NormalColorsSet()) << c.keys;
    EXPECT_EQ(s.program.editor.FieldColors.fg, kNormalBg) << c.keys;
    EXPECT_EQ(s.program.editor.FieldColors.bg, kNormalFg) << c.keys;
  }
}

TEST_F(MessageLineTest, WaitForKeyCatchesOneKeyAtColumn79) {
  ExpectWaits([&] { WaitForKey(s.program, kMsgHeaderKeys); });
  EXPECT_EQ(Line25(), "Esc=NO ORDER  F2=BEGIN  F3=SHIP TO  F4=TAX RATE  F7=TYPE  F8=HANDLING");
  EXPECT_EQ(screen().CursorRow(), 25);
  EXPECT_EQ(screen().CursorCol(), 79);
  EXPECT_EQ(screen().At(25, 79), (Cell{' ', 0, 7}));
  EXPECT_EQ(s.console.BeepCount(), 1);

  struct Case {
    const char* key;
    int exit_key;
  } cases[] = {{"{F2}", kExitF2}, {"{Esc}", kExitEsc}, {"{Enter}", kExitEnter}, {"{PgDn}", kExitPgDn}};
  for (const Case& c : cases) {
    s.console.Type(c.key);
    WaitForKey(s.program, kMsgHeaderKeys);
    // The key is read from the shared editor, where the next field entry would replace it.
    EXPECT_EQ(s.program.editor.ExitKey, c.exit_key) << c.key;
    EXPECT_EQ(s.program.editor.AllowedChars, "0") << c.key;
    EXPECT_EQ(s.program.editor.FieldColors.fg, kNormalBg) << c.key;
    EXPECT_EQ(s.program.editor.FieldColors.bg, kNormalFg) << c.key;
  }
}

TEST_F(MessageLineTest, ClearInfoBoxLeavesTheSwappedColoursSet) {
  for (int row = 20; row <= 23; ++row) {
    for (int col = 1; col <= 38; ++col) screen().Put(row, col, 'X');
  }
  ClearInfoBox(s.program);
  for (int row = 20; row <= 23; ++row) {
    // Columns 1 and 38 border the box and must keep their "X"; only 2 to 37 are cleared.
    EXPECT_EQ(screen().At(row, 1).ch, 'X');
    EXPECT_EQ(screen().At(row, 38).ch, 'X');
    for (int col = 2; col <= 37; ++col) ASSERT_EQ(screen().At(row, col), (Cell{' ', kNormalBg, kNormalFg}));
  }
  EXPECT_EQ(screen().Foreground(), kNormalBg);
  EXPECT_EQ(screen().Background(), kNormalFg);
  RestoreColors(s.program);
  EXPECT_TRUE(NormalColorsSet());
}

}  // namespace
}  // namespace kumro
