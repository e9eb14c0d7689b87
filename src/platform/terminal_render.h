#pragma once
// What the terminal backend shows for a cell of the screen model: which glyph,
// which terminal colours and attributes, which cursor sequence. Pure, so the
// decisions can be tested without a terminal.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace kumro {

enum class ColorDepth { kMono, kEight, kSixteen };

// How a cell looks. Colours are terminal colour numbers (0 black, 1 red,
// 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white, 8-15 the bright
// ones); on a monochrome terminal they are unused.
struct CellLook {
  int fg = 7;
  int bg = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool hidden = false;  // the text is not shown (same foreground and background on a mono screen)
  bool operator==(const CellLook&) const = default;
};

// The terminal colour of a PC colour 0-15 (0 black, 1 blue, 2 green, 3 cyan,
// 4 red, 5 magenta, 6 brown, 7 light grey, 8-15 the bright ones).
int TerminalColor(int pc_color);

// 16 colours: as they are. 8 colours: a bright foreground is the normal one
// in bold, a bright background the normal one. Monochrome: reverse video where
// the background is lighter than the foreground, bold for bright text.
// Blink (foreground + 16) is the blink attribute everywhere.
CellLook LookOf(const Cell& cell, ColorDepth depth);

// The glyph of a code-page-437 code. In a UTF-8 locale, its Unicode character.
// Elsewhere, a line or block character of the terminal's alternate set (named by
// its VT100 letter: 'q' horizontal line, 'x' vertical line, 'l' 'k' 'm' 'j' the
// corners, 't' 'u' 'v' 'w' the tees, 'n' the cross, 'a' shade, '0' block, ...)
// or a close ASCII character.
struct Glyph {
  enum class Kind { kText, kLineDrawing };
  Kind kind = Kind::kText;
  std::string_view text;  // kText: UTF-8 text of one character
  char acs = 0;           // kLineDrawing: the alternate-set letter
};
Glyph GlyphOf(uint8_t code, bool utf8);

// A plain ASCII character close to a code-page-437 glyph.
char AsciiOf(uint8_t code);

// How the cursor shape is set: the VT sequence most terminals know, the Linux
// console's own, or not at all.
enum class CursorControl { kNone, kVt, kLinuxConsole };
// The sequence for the underline (overwrite) or block (insert) cursor.
std::string_view CursorShapeSequence(CursorControl control, bool block);
// The sequence that gives the terminal its own cursor shape back.
std::string_view CursorResetSequence(CursorControl control);
CursorControl CursorControlFor(std::string_view term);

// The screen model needs 80 x 25 cells.
bool LargeEnough(int cols, int rows);
std::string SizeNotice(int cols, int rows);

}  // namespace kumro
