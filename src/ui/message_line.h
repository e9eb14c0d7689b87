#pragma once
// The message line (row 25) and the info box: prompts, warnings and yes/no
// questions from the message table, used by the whole program.
namespace kumro {

class Program;

// Shows message `number`: a text ending in "?" asks yes or no (answer in
// InputText), one ending in "-" is a warning that waits for a key, anything
// else stays on the line. The cursor comes back to where it was.
void ShowMessage(Program& program, int number);
// Asks " (Y/N)?" at the cursor; the answer ("Y" or "N") is left in InputText.
void AskYesNo(Program& program);
// Shows a key-help message and catches one key; the caller reads ExitKey.
void WaitForKey(Program& program, int number);
void ClearMessageLine(Program& program);
// Clears the info box (rows 20-23, columns 2-37) and leaves its colours set.
void ClearInfoBox(Program& program);
// A help text in the info box: `count` messages from `first`, one a row from
// row 20, then the normal colours.
void ShowInfoMessages(Program& program, int first, int count);
void RestoreColors(Program& program);

}  // namespace kumro
