#pragma once
// The message line (row 25) and the info box: prompts, warnings and yes/no
// questions from the message table, used by the whole program.
#include <string>
#include <string_view>

#include "app/tables.h"

namespace kumro {

class Program;

// What the user answered on the message line: "Y" or "N" to a question (empty
// when nothing was asked), and the key that ended the answer.
struct MessageAnswer {
  std::string text;
  int exit_key = 0;
  bool Yes() const { return text == "Y"; }
};

// Shows a message: a text ending in "?" asks yes or no, one ending in "-" is
// a warning that waits for a key, anything else stays on the line. The cursor
// comes back to where it was. The answer is returned and also left in
// InputText and ExitKey, where later routines read it.
MessageAnswer ShowMessage(Program& program, MessageId message);
// The same for a text made up on the spot (one that names a number or a file).
MessageAnswer ShowMessageText(Program& program, std::string_view text);
// A warning too long to carry " PRESS ANY KEY TO CONTINUE": shown with a beep
// until a key is pressed, then cleared.
void ShowWarningUntilKey(Program& program, std::string_view text);
// A question written whole, its "(Y/N)" included, answered "Y" or "N" behind it.
MessageAnswer AskQuestionText(Program& program, std::string_view question);
// The notices kept for the main menu, shown on its message line: all but the
// last until a key is pressed, the last staying while the choice is keyed.
void ShowMenuNotices(Program& program);
// A warning of the program's own making, shown as a message ending in "-"
// is: blinking, then "PRESS ANY KEY TO CONTINUE" (shortened to "PRESS A KEY"
// for a long text, which is cut to fit), and a key waited for.
void ShowWarning(Program& program, std::string_view text);
// Asks " (Y/N)?" at the cursor; the answer is "Y" or "N".
MessageAnswer AskYesNo(Program& program);
// Shows a key-help message and catches one key: the answer's exit_key.
MessageAnswer WaitForKey(Program& program, MessageId message);
void ClearMessageLine(Program& program);
// Clears the info box (InfoBox: rows 20-23, columns 2-37) and leaves its
// colours set.
void ClearInfoBox(Program& program);
// A help text in the info box: `count` messages from `first`, one a row from
// row 20, then the normal colours.
void ShowInfoMessages(Program& program, MessageId first, int count);
void RestoreColors(Program& program);

}  // namespace kumro
