/*
 * Tests the one-line field editor by typing key scripts into a memory console and checking the
 * text, the exit code, the settings, the sounds and the screen. ProbeConsole copies the screen
 * each time a scripted key is read, and Editing wraps a console, settings and text around one call
 * of EditField. Most behavior is in the table of edits; the tests after it cover exit keys,
 * settings, colors, sounds and how little of the screen is redrawn. Screens from AtLastKey show
 * the field before the exit key takes effect, while console.screen() shows it after the editor has
 * finished.
 */
#include "input/field_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "input/keyboard.h"
#include "platform/memory_console.h"

namespace kumro {
namespace {

constexpr int kRow = 5;
constexpr int kCol = 10;
// The shaded block of the PC character set; it marks cells past the end of the text and is not
// part of the text returned.
constexpr uint8_t kFill = 176;

// A memory console that answers "no key" once before every key, so the editor
// has to poll, and keeps a copy of the screen as it stood when each key was read.
class ProbeConsole : public MemoryConsole {
 public:
  // Runs just before key number `index` is handed out; may paint on the screen.
  std::function<void(int index, Screen& screen)> before_key;
  // One copy per scripted key, counted from 0: seen[i] is the screen before key i takes effect,
  // and so holds the result of key i - 1.
  std::vector<Screen> seen;

  std::string ReadKey() override {
    // With no keys left the base class answers directly, so such a call takes no snapshot and does
    // not touch the polling flag.
    if (PendingKeys() == 0) return MemoryConsole::ReadKey();
    // Two calls are needed for each key: the first sets the flag and answers "no key", the second
    // clears it and hands the key out. An editor that took the empty answer for a key would go
    // wrong here.
    if (!idled_) {
      idled_ = true;
      return "";
    }
    idled_ = false;
    // Runs before the copy is taken, so marks painted by the hook are in the snapshot and a later
    // comparison counts only what the key changed. The index is the number of copies so far.
    if (before_key) before_key(static_cast<int>(seen.size()), screen_);
    seen.push_back(screen_);
    return MemoryConsole::ReadKey();
  }

 private:
  bool idled_ = false;
};

// The field's cells as text, the fill character shown as '_'.
std::string FieldShown(const Screen& screen, int width, int col = kCol) {
  std::string out;
  for (int c = col; c < col + width; ++c) {
    // The cell holds an unsigned byte; the cast below gives the same char as a literal like
    // "\x82", so characters above 127 compare equal.
    const uint8_t ch = screen.At(kRow, c).ch;
    out += ch == kFill ? '_' : static_cast<char>(ch);
  }
  return out;
}

// Cells count from 1: cursor column 10 is cell 1. This holds just for fields that start at kCol; a
// test with another column has to read CursorCol itself.
int CursorCell(const Screen& screen) { return screen.CursorCol() - kCol + 1; }

// The settings, snapshots and sounds outlive a call of Run, so a second Run on the same object
// starts with the settings the first one left and adds to its lists.
struct Editing {
  ProbeConsole console;
  EditorSettings settings;
  std::string text;
  // No exit code is negative, so -1 shows that no edit has ended yet.
  int code = -1;

  int Run(std::string start, int width, std::string_view keys, int col = kCol) {
    // The editor takes the field's place from the cursor, so the cursor has to be set before
    // EditField is called. The text is edited in place, which is why it is a member and not a
    // local.
    console.screen().Locate(kRow, col);
    console.Type(keys);
    text = std::move(start);
    code = EditField(console, settings, text, width);
    return code;
  }
  // Each refusal plays three tones, so nine sounds mean three refusals. With BeepOn at 0 nothing
  // is played and this gives 0 whatever was refused.
  int Refusals() const { return static_cast<int>(console.sounds().size()) / 3; }
  // Needs at least one key to have been read, since back() on an empty vector is undefined.
  const Screen& AtLastKey() const { return console.seen.back(); }
};

// One edit from start to end: what the field showed and where the cursor stood
// when the last key was read, how many keys were refused, and what came back.
struct EditCase {
  // The table uses designated initializers, which C++ accepts only in the order of declaration, so
  // a member added or moved here has to agree with the order used in the entries.
  const char* name;
  const char* start;
  int width;
  const char* keys;
  const char* allowed = nullptr;  // nullptr: the filter is off
  int upper = 1;
  // Shows the text before the exit redraw. After that redraw the fill characters are blanks, and
  // trailing spaces could no longer be told from empty cells.
  const char* shown;   // at the last key, '_' for the fill character
  // In a full field the cursor stays on the last cell: at width 3 the third character typed leaves
  // it on cell 3.
  int cell;            // cursor cell at the last key
  bool block = false;  // insert cursor shape at the last key
  // Counts the field-full signal too. Typing ABCD at width 3, C fills the last cell and sounds
  // once, then D replaces C and sounds again: 2 refusals, although both keys were taken.
  int refusals = 0;
  const char* result = "";
  int exit = kExitEnter;
  // Compares the result with the starting text after it was cut to the width, so an edit that is
  // undone leaves 0.
  int changed = 0;
};

class EditFieldCases : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditFieldCases, Edits) {
  const EditCase& c = GetParam();
  Editing e;
  // Without a set of characters the filter is switched off outright, because an empty set would be
  // turned into the digits.
  e.settings.FilterOn = c.allowed != nullptr;
  if (c.allowed) e.settings.AllowedChars = c.allowed;
  e.settings.UpperCaseOn = c.upper;
  e.Run(c.start, c.width, c.keys);
  // Adds the key script to each failure below, since the expectations themselves do not show it.
  SCOPED_TRACE(c.keys);
  EXPECT_EQ(FieldShown(e.AtLastKey(), c.width), c.shown);
  EXPECT_EQ(CursorCell(e.AtLastKey()), c.cell);
  EXPECT_EQ(e.AtLastKey().BlockCursor(), c.block);
  EXPECT_EQ(e.Refusals(), c.refusals);
  EXPECT_EQ(e.text, c.result);
  // The exit code comes back twice, as the return value and in the settings, and both have to
  // agree.
  EXPECT_EQ(e.code, c.exit);
  EXPECT_EQ(e.settings.ExitKey, c.exit);
  EXPECT_EQ(e.settings.TextChanged, c.changed);
  // Proves that the whole script was used: an edit that ended early would leave keys behind.
  EXPECT_EQ(e.console.PendingKeys(), 0u);
}

// Some results need a trace. After {C-End} the word move still looks at the character last stored
// in the cell just past the text: "AB CD" cut to "AB " has the old C in cell 4, so the cursor goes
// there, but "AB  D" has an old space there and the cursor stays on cell 1. In a full field {End}
// stops on the last character and is refused, so a Backspace at "ABC" removes B, not C. Inserting
// X before "ABCD" at width 5 fills the field and ends insert mode; the next letter is refused.
const EditCase kEditCases[] = {
    // Entry.
    {.name = "LongTextCutToRightmostAndKeptOnEsc",
     .start = "ABCDEFG",
     .width = 4,
     .keys = "{Esc}",
     .shown = "DEFG",
     .cell = 1,
     .result = "DEFG",
     .exit = kExitEsc},
    {.name = "ShortTextFilled",
     .start = "AB",
     .width = 5,
     .keys = "{Enter}",
     .shown = "AB___",
     .cell = 1,
     .result = "AB"},
    // Width 1.
    {.name = "WidthOneStoresAndRefuses",
     .start = "",
     .width = 1,
     .keys = "A{Enter}",
     .shown = "A",
     .cell = 1,
     .refusals = 1,
     .result = "A",
     .changed = 1},
    {.name = "WidthOneReplaces",
     .start = "",
     .width = 1,
     .keys = "AB{Enter}",
     .shown = "B",
     .cell = 1,
     .refusals = 2,
     .result = "B",
     .changed = 1},
    // Typing.
    {.name = "OverwriteInText",
     .start = "ABC",
     .width = 5,
     .keys = "X{Enter}",
     .shown = "XBC__",
     .cell = 2,
     .result = "XBC",
     .changed = 1},
    {.name = "TypingFillsAndSignalsFull",
     .start = "",
     .width = 3,
     .keys = "ABCD{Enter}",
     .shown = "ABD",
     .cell = 3,
     .refusals = 2,
     .result = "ABD",
     .changed = 1},
    {.name = "FilterRefusesLetter",
     .start = "",
     .width = 4,
     .keys = "1A2{Enter}",
     .allowed = "1234567890",
     .shown = "12__",
     .cell = 3,
     .refusals = 1,
     .result = "12",
     .changed = 1},
    {.name = "LowerCaseTestedAsCapital",
     .start = "",
     .width = 1,
     .keys = "y{Enter}",
     .allowed = "YN",
     .shown = "Y",
     .cell = 1,
     .refusals = 1,
     .result = "Y",
     .changed = 1},
    {.name = "LetterOutsideSetRefused",
     .start = "",
     .width = 1,
     .keys = "x{Enter}",
     .allowed = "YN",
     .shown = "_",
     .cell = 1,
     .refusals = 1,
     .result = ""},
    {.name = "LowerCaseRefusedWithoutUpperCasing",
     .start = "",
     .width = 1,
     .keys = "y{Enter}",
     .allowed = "YN",
     .upper = 0,
     .shown = "_",
     .cell = 1,
     .refusals = 1,
     .result = ""},
    {.name = "LowerCaseKeptWithoutUpperCasing",
     .start = "",
     .width = 4,
     .keys = "ab{Enter}",
     .upper = 0,
     .shown = "ab__",
     .cell = 3,
     .result = "ab",
     .changed = 1},
    {.name = "HighCharacterTyped",
     .start = "",
     .width = 3,
     .keys = "{#130}{Enter}",
     .shown = "\x82__",
     .cell = 2,
     .result = "\x82",
     .changed = 1},
    {.name = "ControlCharactersAndF5F6Ignored",
     .start = "AB",
     .width = 4,
     .keys = "{Tab}{#1}{F5}{F6}{F11}{Enter}",
     .shown = "AB__",
     .cell = 1,
     .result = "AB"},
    // Right arrow.
    {.name = "RightInEmptyFieldNothing",
     .start = "",
     .width = 5,
     .keys = "{Right}{Enter}",
     .shown = "_____",
     .cell = 1,
     .result = ""},
    {.name = "RightInText",
     .start = "ABC",
     .width = 5,
     .keys = "{Right}{Right}{Enter}",
     .shown = "ABC__",
     .cell = 3,
     .result = "ABC"},
    {.name = "RightAtEndAppendsSpace",
     .start = "AB",
     .width = 5,
     .keys = "{End}{Right}{Enter}",
     .shown = "AB __",
     .cell = 4,
     .result = "AB ",
     .changed = 1},
    {.name = "RightAfterSpaceRefused",
     .start = "AB ",
     .width = 5,
     .keys = "{End}{Right}{Enter}",
     .shown = "AB __",
     .cell = 4,
     .refusals = 1,
     .result = "AB "},
    {.name = "RightSpaceFiltered",
     .start = "12",
     .width = 5,
     .keys = "{End}{Right}{Enter}",
     .allowed = "1234567890",
     .shown = "12___",
     .cell = 3,
     .refusals = 1,
     .result = "12"},
    {.name = "RightSpaceFillsLastCell",
     .start = "AB",
     .width = 3,
     .keys = "{End}{Right}{Enter}",
     .shown = "AB ",
     .cell = 3,
     .refusals = 1,
     .result = "AB ",
     .changed = 1},
    {.name = "RightOffFullField",
     .start = "ABC",
     .width = 3,
     .keys = "{Right}{Right}{Right}{Enter}",
     .shown = "ABC",
     .cell = 3,
     .refusals = 1,
     .result = "ABC"},
    // Left, Home, End.
    {.name = "LeftOnFirstCellRefused",
     .start = "AB",
     .width = 4,
     .keys = "{Left}{Enter}",
     .shown = "AB__",
     .cell = 1,
     .refusals = 1,
     .result = "AB"},
    {.name = "LeftInEmptyFieldNothing",
     .start = "",
     .width = 4,
     .keys = "{Left}{Enter}",
     .shown = "____",
     .cell = 1,
     .result = ""},
    {.name = "LeftMoves",
     .start = "AB",
     .width = 4,
     .keys = "{End}{Left}{Enter}",
     .shown = "AB__",
     .cell = 2,
     .result = "AB"},
    {.name = "EndAndHome",
     .start = "ABC",
     .width = 5,
     .keys = "{End}{Home}{Enter}",
     .shown = "ABC__",
     .cell = 1,
     .result = "ABC"},
    {.name = "EndAfterText",
     .start = "ABC",
     .width = 5,
     .keys = "{End}{Enter}",
     .shown = "ABC__",
     .cell = 4,
     .result = "ABC"},
    {.name = "EndInFullFieldRefused",
     .start = "ABCD",
     .width = 4,
     .keys = "{End}{Enter}",
     .shown = "ABCD",
     .cell = 4,
     .refusals = 1,
     .result = "ABCD"},
    // Insert mode.
    {.name = "InsAfterTextRefused",
     .start = "AB",
     .width = 5,
     .keys = "{End}{Ins}{Enter}",
     .shown = "AB___",
     .cell = 3,
     .refusals = 1,
     .result = "AB"},
    {.name = "InsInFullFieldNothing",
     .start = "ABC",
     .width = 3,
     .keys = "{Ins}{Enter}",
     .shown = "ABC",
     .cell = 1,
     .result = "ABC"},
    {.name = "InsSwitchesOn",
     .start = "ABC",
     .width = 5,
     .keys = "{Ins}{Enter}",
     .shown = "ABC__",
     .cell = 1,
     .block = true,
     .result = "ABC"},
    {.name = "InsSwitchesOff",
     .start = "ABC",
     .width = 5,
     .keys = "{Ins}{Ins}{Enter}",
     .shown = "ABC__",
     .cell = 1,
     .result = "ABC"},
    {.name = "InsertShiftsRight",
     .start = "ABC",
     .width = 5,
     .keys = "{Right}{Ins}X{Enter}",
     .shown = "AXBC_",
     .cell = 3,
     .block = true,
     .result = "AXBC",
     .changed = 1},
    {.name = "InsertIntoFullFieldRefused",
     .start = "ABCD",
     .width = 5,
     .keys = "{Ins}XY{Enter}",
     .shown = "XABCD",
     .cell = 2,
     .refusals = 1,
     .result = "XABCD",
     .changed = 1},
    {.name = "InsertFilteredStaysOn",
     .start = "12",
     .width = 5,
     .keys = "{Ins}A{Enter}",
     .allowed = "1234567890",
     .shown = "12___",
     .cell = 1,
     .block = true,
     .refusals = 1,
     .result = "12"},
    {.name = "InsertOffAtEnd",
     .start = "AB",
     .width = 5,
     .keys = "{Ins}{End}{Enter}",
     .shown = "AB___",
     .cell = 3,
     .result = "AB"},
    {.name = "InsertOffWhenRightLeavesText",
     .start = "AB",
     .width = 5,
     .keys = "{Ins}{Right}{Right}{Enter}",
     .shown = "AB___",
     .cell = 3,
     .result = "AB"},
    {.name = "InsertStaysOnInsideText",
     .start = "AB",
     .width = 5,
     .keys = "{Ins}{Right}{Enter}",
     .shown = "AB___",
     .cell = 2,
     .block = true,
     .result = "AB"},
    // Undo and clear.
    {.name = "ClearThenUndoRestores",
     .start = "ABC",
     .width = 5,
     .keys = "{C-X}{C-U}{Enter}",
     .shown = "ABC__",
     .cell = 1,
     .result = "ABC"},
    {.name = "ClearEmpties",
     .start = "ABC",
     .width = 5,
     .keys = "{End}{C-X}{Enter}",
     .shown = "_____",
     .cell = 1,
     .result = "",
     .changed = 1},
    {.name = "ClearEndsInsert",
     .start = "ABC",
     .width = 5,
     .keys = "{Right}{Ins}{C-X}{Enter}",
     .shown = "_____",
     .cell = 1,
     .result = "",
     .changed = 1},
    {.name = "UndoAfterEdits",
     .start = "ABC",
     .width = 5,
     .keys = "XY{Del}{C-U}{Enter}",
     .shown = "ABC__",
     .cell = 1,
     .result = "ABC"},
    {.name = "UndoEndsInsert",
     .start = "ABC",
     .width = 5,
     .keys = "{Right}{Ins}X{C-U}{Enter}",
     .shown = "ABC__",
     .cell = 1,
     .result = "ABC"},
    {.name = "UndoGivesCutText",
     .start = "ABCDEF",
     .width = 4,
     .keys = "X{C-U}{Enter}",
     .shown = "CDEF",
     .cell = 1,
     .result = "CDEF"},
    // Del, Backspace, delete to the end.
    {.name = "DelShiftsLeft",
     .start = "ABCD",
     .width = 6,
     .keys = "{Right}{Del}{Enter}",
     .shown = "ACD___",
     .cell = 2,
     .result = "ACD",
     .changed = 1},
    {.name = "DelAfterTextNothing",
     .start = "AB",
     .width = 4,
     .keys = "{End}{Del}{Enter}",
     .shown = "AB__",
     .cell = 3,
     .result = "AB"},
    {.name = "BackspaceAtEnd",
     .start = "ABCD",
     .width = 6,
     .keys = "{End}{BS}{Enter}",
     .shown = "ABC___",
     .cell = 4,
     .result = "ABC",
     .changed = 1},
    {.name = "BackspaceInText",
     .start = "ABCD",
     .width = 6,
     .keys = "{Right}{Right}{BS}{Enter}",
     .shown = "ACD___",
     .cell = 2,
     .result = "ACD",
     .changed = 1},
    {.name = "BackspaceOnFirstCellNothing",
     .start = "AB",
     .width = 4,
     .keys = "{BS}{Enter}",
     .shown = "AB__",
     .cell = 1,
     .result = "AB"},
    {.name = "BackspaceFromLastCellOfFullField",
     .start = "ABC",
     .width = 3,
     .keys = "{End}{BS}{Enter}",
     .shown = "AC_",
     .cell = 2,
     .refusals = 1,
     .result = "AC",
     .changed = 1},
    {.name = "DeleteToEnd",
     .start = "ABCDE",
     .width = 6,
     .keys = "{Right}{Right}{C-End}{Enter}",
     .shown = "AB____",
     .cell = 3,
     .result = "AB",
     .changed = 1},
    {.name = "DeleteToEndAfterTextNothing",
     .start = "AB",
     .width = 4,
     .keys = "{End}{C-End}{Enter}",
     .shown = "AB__",
     .cell = 3,
     .result = "AB"},
    {.name = "DeleteToEndThenType",
     .start = "ABCDE",
     .width = 6,
     .keys = "{Right}{C-End}X{Enter}",
     .shown = "AX____",
     .cell = 3,
     .result = "AX",
     .changed = 1},
    // Word moves.
    {.name = "NextWord",
     .start = "AB CD EF",
     .width = 10,
     .keys = "{C-Right}{Enter}",
     .shown = "AB CD EF__",
     .cell = 4,
     .result = "AB CD EF"},
    {.name = "NextWordTwice",
     .start = "AB CD EF",
     .width = 10,
     .keys = "{C-Right}{C-Right}{Enter}",
     .shown = "AB CD EF__",
     .cell = 7,
     .result = "AB CD EF"},
    {.name = "NextWordInLastWordNothing",
     .start = "AB CD EF",
     .width = 10,
     .keys = "{C-Right}{C-Right}{C-Right}{Enter}",
     .shown = "AB CD EF__",
     .cell = 7,
     .result = "AB CD EF"},
    {.name = "NextWordOntoFillAfterTrailingSpace",
     .start = "AB ",
     .width = 5,
     .keys = "{C-Right}{Enter}",
     .shown = "AB __",
     .cell = 4,
     .result = "AB "},
    {.name = "NextWordOntoOldCharacterAfterDeleteToEnd",
     .start = "AB CD",
     .width = 7,
     .keys = "{Right}{Right}{Right}{C-End}{Home}{C-Right}{Enter}",
     .shown = "AB ____",
     .cell = 4,
     .result = "AB ",
     .changed = 1},
    {.name = "NextWordStaleSpaceAfterDeleteToEnd",
     .start = "AB  D",
     .width = 7,
     .keys = "{Right}{Right}{Right}{C-End}{Home}{C-Right}{Enter}",
     .shown = "AB ____",
     .cell = 1,
     .result = "AB ",
     .changed = 1},
    {.name = "NextWordSpaceLeftByDel",
     .start = "AB X",
     .width = 6,
     .keys = "{End}{BS}{Home}{C-Right}{Enter}",
     .shown = "AB ___",
     .cell = 1,
     .result = "AB ",
     .changed = 1},
    {.name = "NextWordAtLastCellOfFullField",
     .start = "AB ",
     .width = 3,
     .keys = "{End}{C-Right}{Enter}",
     .shown = "AB ",
     .cell = 3,
     .refusals = 1,
     .result = "AB "},
    {.name = "PreviousWordFromEnd",
     .start = "AB CD EF",
     .width = 10,
     .keys = "{End}{C-Left}{Enter}",
     .shown = "AB CD EF__",
     .cell = 7,
     .result = "AB CD EF"},
    {.name = "PreviousWordTwice",
     .start = "AB CD EF",
     .width = 10,
     .keys = "{End}{C-Left}{C-Left}{Enter}",
     .shown = "AB CD EF__",
     .cell = 4,
     .result = "AB CD EF"},
    {.name = "PreviousWordToFirstCell",
     .start = "AB CD EF",
     .width = 10,
     .keys = "{End}{C-Left}{C-Left}{C-Left}{C-Left}{Enter}",
     .shown = "AB CD EF__",
     .cell = 1,
     .result = "AB CD EF"},
    {.name = "PreviousWordFromInsideWord",
     .start = "AB CD",
     .width = 6,
     .keys = "{End}{Left}{C-Left}{Enter}",
     .shown = "AB CD_",
     .cell = 4,
     .result = "AB CD"},
    {.name = "PreviousWordOverLeadingBlanks",
     .start = "  AB",
     .width = 6,
     .keys = "{End}{C-Left}{C-Left}{Enter}",
     .shown = "  AB__",
     .cell = 1,
     .result = "  AB"},
    // Exit keys other than Enter still return the edited text.
    {.name = "EscReturnsEditedText",
     .start = "AB",
     .width = 4,
     .keys = "{End}C{Esc}",
     .shown = "ABC_",
     .cell = 4,
     .result = "ABC",
     .exit = kExitEsc,
     .changed = 1},
    {.name = "PgDnReturnsEditedText",
     .start = "AB",
     .width = 4,
     .keys = "X{PgDn}",
     .shown = "XB__",
     .cell = 2,
     .result = "XB",
     .exit = kExitPgDn,
     .changed = 1},
};

// The name of each case becomes part of the test's name, so it has to be unique and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Table, EditFieldCases, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& test) { return test.param.name; });

struct ExitCase {
  const char* keys;
  int code;
};

class EditFieldExitKeys : public ::testing::TestWithParam<ExitCase> {};

TEST_P(EditFieldExitKeys, EndsTheEditWithItsCode) {
  Editing e;
  e.settings.FilterOn = 0;
  // A value that no exit key gives, so the check below proves that the editor stored its own code,
  // even the 0 of Enter.
  e.settings.ExitKey = 99;
  // The extra "Z" must still be waiting afterwards, and the text must not have taken it.
  e.Run("AB", 4, std::string(GetParam().keys) + "Z");
  EXPECT_EQ(e.code, GetParam().code);
  EXPECT_EQ(e.settings.ExitKey, GetParam().code);
  EXPECT_EQ(e.text, "AB");
  EXPECT_EQ(e.console.PendingKeys(), 1u);  // the key after the exit key is left alone
}

// The last entry sends three function keys that do not end the edit; only the Enter after them
// does, with code 0.
INSTANTIATE_TEST_SUITE_P(Table, EditFieldExitKeys,
                         ::testing::Values(ExitCase{"{Enter}", 0}, ExitCase{"{F1}", 1}, ExitCase{"{F2}", 2},
                                           ExitCase{"{F3}", 3}, ExitCase{"{F4}", 4}, ExitCase{"{Up}", 5},
                                           ExitCase{"{Down}", 6}, ExitCase{"{F7}", 7}, ExitCase{"{F8}", 8},
                                           ExitCase{"{F9}", 9}, ExitCase{"{F10}", 10}, ExitCase{"{PgUp}", 11},
                                           ExitCase{"{PgDn}", 12}, ExitCase{"{C-PgUp}", 13}, ExitCase{"{C-PgDn}", 14},
                                           ExitCase{"{Esc}", 15}, ExitCase{"{F5}{F6}{F12}{Enter}", 0}));

// The filter is on by default, and the editor writes the digits into the caller's settings, not
// just into a copy. Ten digits in a field of 12 leave room, so no field-full signal is mixed into
// the two refusals.
TEST(EditField, EmptyAllowedCharsBecomesDigits) {
  Editing e;
  e.Run("", 12, "A1234567890.{Enter}");
  EXPECT_EQ(e.settings.AllowedChars, "1234567890");
  EXPECT_EQ(e.text, "1234567890");
  EXPECT_EQ(e.Refusals(), 2);  // "A" and "."
}

TEST(EditField, KeepsTheCallersAllowedChars) {
  Editing e;
  e.settings.AllowedChars = "RW";
  // Upper-casing comes before the filter, so the small "w" passes a set that holds only capitals.
  e.Run("", 1, "w{Enter}");
  EXPECT_EQ(e.settings.AllowedChars, "RW");
  EXPECT_EQ(e.text, "W");
}

TEST(EditField, TextChangedIsALatch) {
  Editing e;
  e.settings.FilterOn = 0;
  // Set before the edit, and the text comes back as it was. The editor raises this mark but does
  // not lower it, so a caller that wants the answer for one field has to clear it first.
  e.settings.TextChanged = 1;
  e.Run("ABC", 5, "XY{C-U}{Enter}");
  EXPECT_EQ(e.text, "ABC");
  EXPECT_EQ(e.settings.TextChanged, 1);
}

// The texts are compared when the edit ends; keys that changed the field in between do not count.
TEST(EditField, RetypingTheSameTextIsNoChange) {
  Editing e;
  e.settings.FilterOn = 0;
  e.Run("ABC", 5, "{C-X}ABC{Enter}");
  EXPECT_EQ(e.text, "ABC");
  EXPECT_EQ(e.settings.TextChanged, 0);
}

// The comparison starts from the cut text, "678", so losing the first five characters is not
// reported as a change.
TEST(EditField, CutAloneIsNoChange) {
  Editing e;
  e.Run("12345678", 3, "{Enter}");
  EXPECT_EQ(e.text, "678");
  EXPECT_EQ(e.settings.TextChanged, 0);
}

TEST(EditField, DrawsTheFieldInFieldColorsWithFillAndShowsTheCursor) {
  Editing e;
  e.settings.FieldColors = {1, 14};
  e.settings.NormalColors = {14, 1};
  // Brackets in the cells on both sides of the field show that drawing it stays inside its four
  // cells. They have to be painted before the edit starts.
  e.console.screen().Put(kRow, kCol - 1, '[');
  e.console.screen().Put(kRow, kCol + 4, ']');
  e.Run("AB", 4, "{Enter}");
  const Screen& s = e.AtLastKey();
  // Column 9 is index 8 in the row's text. Six cells are wanted, and the two shaded ones take two
  // bytes more each, which makes 6 + 4 bytes.
  EXPECT_EQ(s.RowText(kRow).substr(kCol - 2, 6 + 4), "[AB░░]");  // ░ is 3 bytes of UTF-8
  for (int c = kCol; c < kCol + 4; ++c) {
    EXPECT_EQ(s.At(kRow, c).fg, 1);
    EXPECT_EQ(s.At(kRow, c).bg, 14);
  }
  EXPECT_EQ(s.At(kRow, kCol + 2).ch, kFill);
  EXPECT_EQ(s.CursorRow(), kRow);
  EXPECT_EQ(s.CursorCol(), kCol);
  EXPECT_TRUE(s.CursorVisible());
  EXPECT_EQ(s.CursorShapeStart(), 6);
  EXPECT_EQ(s.CursorShapeEnd(), 7);
  EXPECT_EQ(s.Foreground(), 1);
  EXPECT_EQ(s.Background(), 14);
}

TEST(EditField, RedrawsTheFieldInNormalColorsAtTheEnd) {
  Editing e;
  e.settings.FieldColors = {1, 14};
  e.settings.NormalColors = {14, 1};
  e.console.screen().Put(kRow, kCol + 5, ']');
  // {Right} goes to cell 2, {Ins} turns insert mode on and {Del} removes B. Insert mode is still
  // on when {Esc} arrives, so the normal cursor shape seen later was put back by the exit.
  e.Run("ABCD", 5, "{Right}{Ins}{Del}{Esc}");
  EXPECT_TRUE(e.AtLastKey().BlockCursor());
  // The console's own screen, not a snapshot: the final redraw comes after the last key was read.
  const Screen& s = e.console.screen();
  EXPECT_EQ(e.text, "ACD");
  // The two unused cells now hold blanks instead of the fill character, and the mark after the
  // field is untouched.
  EXPECT_EQ(s.RowText(kRow).substr(kCol - 1, 6), "ACD  ]");
  for (int c = kCol; c < kCol + 5; ++c) {
    EXPECT_EQ(s.At(kRow, c).fg, 14);
    EXPECT_EQ(s.At(kRow, c).bg, 1);
  }
  EXPECT_EQ(s.CursorRow(), kRow);
  EXPECT_EQ(s.CursorCol(), kCol + 5);  // just after the field
  EXPECT_FALSE(s.CursorVisible());
  EXPECT_EQ(s.CursorShapeStart(), 6);  // insert mode ended
  EXPECT_EQ(s.CursorShapeEnd(), 7);
  EXPECT_EQ(s.Foreground(), 14);
  EXPECT_EQ(s.Background(), 1);
}

TEST(EditField, InsertModeShowsTheBlockCursor) {
  Editing e;
  e.settings.FilterOn = 0;
  e.Run("ABC", 5, "{Ins}{Enter}");
  EXPECT_EQ(e.AtLastKey().CursorShapeStart(), 0);
  EXPECT_EQ(e.AtLastKey().CursorShapeEnd(), 13);
}

TEST(EditField, RefusalPlaysTheTuneWhenBeepOn) {
  Editing e;
  e.Run("", 3, "A{Enter}");
  // One refusal is these three tones in this order; Refusals() divides by three because of it.
  const std::vector<Sound> tune = {{Sound::kTone, 440, 31}, {Sound::kTone, 392, 31}, {Sound::kTone, 329.6, 31}};
  EXPECT_EQ(e.console.sounds(), tune);
}

TEST(EditField, RefusalIsSilentWhenBeepOff) {
  Editing e;
  e.settings.BeepOn = 0;
  e.Run("", 3, "A{Left}{Enter}");  // refused letter; Left in an empty field is no refusal anyway
  // Left on the first cell of a field that holds text is a refusal, so this run has one that must
  // stay silent. The sounds of both runs are in the same list.
  e.Run("1", 3, "{Left}{Enter}");
  EXPECT_TRUE(e.console.sounds().empty());
}

TEST(EditField, RefuseKeyAlone) {
  MemoryConsole console;
  EditorSettings settings;
  // Called without an editor: the first call adds three sounds, the second, with BeepOn at 0, adds
  // none.
  RefuseKey(console, settings);
  EXPECT_EQ(console.sounds().size(), 3u);
  settings.BeepOn = 0;
  RefuseKey(console, settings);
  EXPECT_EQ(console.sounds().size(), 3u);
}

// Cells that differ between two screens.
int ChangedCells(const Screen& a, const Screen& b) {
  // The cursor is kept apart from the cells, so moving it or changing its shape does not count as
  // a changed cell.
  int count = 0;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c) count += !(a.At(r, c) == b.At(r, c));
  return count;
}

TEST(EditField, TypedCharacterChangesOnlyItsCellAndTheCursor) {
  Editing e;
  e.settings.FilterOn = 0;
  // Marks painted on other cells of the field before the key must survive it:
  // a redraw of the whole field would wipe them out.
  e.console.before_key = [](int index, Screen& s) {
    // Key 0 is the "X". Both marks are painted before its snapshot, so they are in the "before"
    // screen and are not counted as changes.
    if (index != 0) return;
    s.Put(kRow, kCol + 1, '*');
    s.Put(kRow, kCol + 4, '*');
  };
  e.Run("ABC", 6, "X{Enter}");
  const Screen& before = e.console.seen[0];
  const Screen& after = e.console.seen[1];
  EXPECT_EQ(ChangedCells(before, after), 1);
  // Cell 2 still shows the mark although the text there is B, which proves that it was not
  // redrawn.
  EXPECT_EQ(FieldShown(after, 6), "X*C_*_");
  EXPECT_EQ(after.CursorCol(), before.CursorCol() + 1);
  EXPECT_EQ(after.CursorRow(), before.CursorRow());
}

TEST(EditField, InsertRedrawsFromTheInsertionPointToTheEndOfTheText) {
  Editing e;
  e.settings.FilterOn = 0;
  e.console.before_key = [](int index, Screen& s) {
    // Keys count from 0: {Right}, {Ins}, then "X" as number 2.
    if (index == 2) s.Put(kRow, kCol + 5, '*');  // cell 6, past the text
  };
  e.Run("ABCD", 7, "{Right}{Ins}X{Enter}");
  // "ABCD" becomes "AXBCD": cells 2 to 4 take the characters shifted right and cell 5 changes from
  // fill to D, four in all. The mark in cell 6 shows that drawing stops at the end of the text.
  EXPECT_EQ(ChangedCells(e.console.seen[2], e.console.seen[3]), 4);  // cells 2-5
  EXPECT_EQ(FieldShown(e.console.seen[3], 7), "AXBCD*_");
}

TEST(EditField, DelRedrawsFromTheCursorToTheOldEndOfTheText) {
  Editing e;
  e.settings.FilterOn = 0;
  e.console.before_key = [](int index, Screen& s) {
    // Key 1 is the {Del}, after {Right} has moved to cell 2.
    if (index == 1) {
      s.Put(kRow, kCol, '*');      // cell 1, before the cursor
      s.Put(kRow, kCol + 5, '*');  // cell 6, past the text
    }
  };
  e.Run("ABCD", 7, "{Right}{Del}{Enter}");
  // "ABCD" becomes "ACD": cell 2 turns to C, cell 3 to D, and cell 4, the old end, to fill. The
  // marks in cells 1 and 6 survive.
  EXPECT_EQ(ChangedCells(e.console.seen[1], e.console.seen[2]), 3);  // cells 2-4
  EXPECT_EQ(FieldShown(e.console.seen[2], 7), "*CD__*_");
}

TEST(EditField, CursorKeysChangeNoCell) {
  Editing e;
  e.settings.FilterOn = 0;
  // {Ins} is pressed twice, on and off again, and changes just the cursor's shape.
  e.Run("AB CD", 7, "{Right}{End}{C-Left}{Home}{C-Right}{Left}{Ins}{Ins}{Enter}");
  for (size_t i = 1; i < e.console.seen.size(); ++i) EXPECT_EQ(ChangedCells(e.console.seen[0], e.console.seen[i]), 0);
}

TEST(EditField, FieldAtTheRightEdge) {
  Editing e;
  e.settings.FilterOn = 0;
  // At column 76 a field of five cells ends in column 80, the last on the screen. {End} goes to
  // cell 4, D and E fill the field, and the cursor has to stay in column 80.
  e.Run("ABC", 5, "{End}DE{End}{Enter}", 76);
  EXPECT_EQ(e.text, "ABCDE");
  EXPECT_EQ(e.AtLastKey().CursorCol(), 80);
  EXPECT_EQ(FieldShown(e.console.screen(), 5, 76), "ABCDE");
  // Elsewhere the edit ends with the cursor just after the field; here that would be column 81,
  // and it must not slip to the next row.
  EXPECT_EQ(e.console.screen().CursorRow(), kRow);
  EXPECT_EQ(e.Refusals(), 2);  // the field-full signal and End in the full field
}

TEST(EditField, LeavesOtherRowsAlone) {
  Editing e;
  e.settings.FilterOn = 0;
  // A copy, not a reference, or the comparison below would set the screen against itself.
  const Screen before = e.console.screen();
  e.Run("AB", 4, "CDEF{Home}{Ins}{C-X}{C-U}{Enter}");
  for (int r = 1; r <= Screen::kRows; ++r) {
    if (r == kRow) continue;
    EXPECT_EQ(e.console.screen().RowBytes(r), before.RowBytes(r)) << "row " << r;
  }
}

// A width of 0 leaves no cell for the cursor, and the editor throws instead of starting.
TEST(EditField, RejectsAFieldWithoutCells) {
  Editing e;
  EXPECT_THROW(e.Run("", 0, "{Enter}"), std::invalid_argument);
}

TEST(ReadKey, AnswersAtOnce) {
  MemoryConsole console;
  // With nothing typed the answer is an empty string at once; waiting is left to the caller.
  EXPECT_EQ(ReadKey(console), "");
  console.Type("a{F1}");
  EXPECT_EQ(ReadKey(console), "a");
  // The length is given because the string begins with a zero character, where a plain literal
  // would end and compare as empty.
  EXPECT_EQ(ReadKey(console), std::string("\0\x3b", 2));  // character 0, then scan code 59
  EXPECT_EQ(ReadKey(console), "");
}

TEST(WaitForAnyKey, PollsUntilAKeyArrives) {
  ProbeConsole console;  // answers "no key" once before each key
  console.Type("{Esc}");
  // The first answer is "no key", so a single read would return an empty string here. The key that
  // ends the wait is returned to the caller and taken from the queue.
  EXPECT_EQ(WaitForAnyKey(console), "\x1b");
  EXPECT_EQ(console.PendingKeys(), 0u);
}

}  // namespace
}  // namespace kumro
