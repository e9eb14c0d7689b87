#pragma once
// The terminal given back by a second end signal that comes before the first
// was acted on: the program is stuck then, and the handler ends the process
// at once with what async-signal-safe calls can do, the shell's terminal
// modes and a few bytes written out. Both are made ready while the console
// is open.
#include "platform/terminal_render.h"

namespace kumro {

// Keeps the shell's terminal modes, before curses changes them.
void SaveShellMode();

// Once curses has started: the bytes that reset the attributes, show the
// cursor, leave the keypad mode and the alternate screen, and give the
// terminal its own cursor shape back (`control`).
void ArmEmergencyRestore(CursorControl control);

// The terminal has been given back the ordinary way: nothing left to restore.
void DisarmEmergencyRestore();

// From a signal handler: sets the shell's modes and writes the bytes.
// Async-signal-safe.
void RestoreTerminalNow();

}  // namespace kumro
