#pragma once
// The change-defaults menu: terms, handling basis, tax rates, name and
// address, the handling charge rate and the screen colours, each stored in
// the system record. Leaving it starts the program again from start-up.
namespace kumro {

class Program;

// Main menu choice 4, drawn two rows below the cursor. Never returns: choice
// 0 throws Restart, which the run loop answers by closing the index service
// and the files and starting again.
[[noreturn]] void ChangeDefaults(Program& program);

}  // namespace kumro
