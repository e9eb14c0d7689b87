#pragma once
// The terminal's description in the terminal database: whether the program
// can draw on it, the strings it names, and the keys it sends.
#include <string>

#include "platform/key_decoder.h"

namespace kumro {

// Why the terminal on standard output cannot be drawn on, or "" when it can.
// Asked before curses starts, so that nothing is drawn on a terminal the
// program cannot use.
std::string TerminalProblem();

// A string capability of the terminal in use ("sgr0", "kf1", ...), or nullptr
// when it has none. Once curses has started.
const char* TerminfoString(const char* name);

// Teaches the decoder the keys the description names (function keys, cursor
// keys, ...); it reads them before the common sequences it knows of itself.
void BindTerminfoKeys(KeyDecoder& decoder);

}  // namespace kumro
