#pragma once
// The plain echoing line input of the old BASIC (LINE INPUT), used where the
// program asks a question on a line of its own rather than in a field: the
// printer prompt of the error report, the date prompt, the colour chooser.
#include <string>

#include "platform/console.h"

namespace kumro {

// The longest line the input keeps.
inline constexpr int kMaxLineInput = 254;

// Reads a line at the screen cursor. Printable characters are echoed with the
// old print and kept; Backspace takes back the last one; Enter ends the input
// and the printed line. Extended keys and other control keys are ignored, as
// is any character past kMaxLineInput or past column 80 of row 25. The cursor
// shows while the line is read. Returns the text as code-page-437 bytes.
// `max_length` keeps the line shorter, so that its echo stays where the
// caller has room for it.
std::string ReadLine(Console& console, int max_length = kMaxLineInput);

}  // namespace kumro
