/*
 * Turns a cell of the screen model into what a terminal can show, without doing any terminal
 * output itself. A cell's colours go through LookOf, which renumbers them or reduces them to bold
 * and reverse according to the colour depth. Its character code goes through GlyphOf, which picks
 * UTF-8 text, an alternate-set letter or an ASCII character. The cursor functions map TERM to a
 * kind of control and that kind to escape sequences. The only shared data are constant tables, so
 * the calls need no particular order.
 */
#include "platform/terminal_render.h"

#include <array>

#include "platform/cp437.h"

namespace kumro {
namespace {

// Close ASCII characters for every code; the box and block characters here are
// used only where the terminal has no alternate set for them.
constexpr std::string_view kAscii =
    // 0-31: the glyphs of the control codes
    " oo*****#o#mf***"
    "><|!PS_|^v><L-^v"
    // 32-127
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~^"
    // 128-175: accented letters and signs
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>"
    // 176-223: shades, boxes (their lines are chosen in AsciiOf), blocks
    "###++++++++++++++++++++++++++++++++++++++++#####"
    // 224-255: Greek letters and mathematical signs
    "aBGpSsutFOOd8fen=+><()/~o..vn2# ";
// Any uint8_t may index the table without a range check, so it needs exactly 256 entries; a
// character dropped from one row would also shift every code after it.
static_assert(kAscii.size() == 256);

// Which sides a box character of codes 179-218 joins: up 1, down 2, left 4, right 8.
constexpr int kUp = 1, kDown = 2, kLeft = 4, kRight = 8;
// Indexed by code - 179, so the order is fixed. Single, double and mixed lines that join the same
// sides get equal masks, as the alternate set has only one line style.
constexpr std::array<uint8_t, 40> kBoxSides = {
    kUp | kDown,                   // 179 │
    kUp | kDown | kLeft,           // 180 ┤
    kUp | kDown | kLeft,           // 181 ╡
    kUp | kDown | kLeft,           // 182 ╢
    kDown | kLeft,                 // 183 ╖
    kDown | kLeft,                 // 184 ╕
    kUp | kDown | kLeft,           // 185 ╣
    kUp | kDown,                   // 186 ║
    kDown | kLeft,                 // 187 ╗
    kUp | kLeft,                   // 188 ╝
    kUp | kLeft,                   // 189 ╜
    kUp | kLeft,                   // 190 ╛
    kDown | kLeft,                 // 191 ┐
    kUp | kRight,                  // 192 └
    kUp | kLeft | kRight,          // 193 ┴
    kDown | kLeft | kRight,        // 194 ┬
    kUp | kDown | kRight,          // 195 ├
    kLeft | kRight,                // 196 ─
    kUp | kDown | kLeft | kRight,  // 197 ┼
    kUp | kDown | kRight,          // 198 ╞
    kUp | kDown | kRight,          // 199 ╟
    kUp | kRight,                  // 200 ╚
    kDown | kRight,                // 201 ╔
    kUp | kLeft | kRight,          // 202 ╩
    kDown | kLeft | kRight,        // 203 ╦
    kUp | kDown | kRight,          // 204 ╠
    kLeft | kRight,                // 205 ═
    kUp | kDown | kLeft | kRight,  // 206 ╬
    kUp | kLeft | kRight,          // 207 ╧
    kUp | kLeft | kRight,          // 208 ╨
    kDown | kLeft | kRight,        // 209 ╤
    kDown | kLeft | kRight,        // 210 ╥
    kUp | kRight,                  // 211 ╙
    kUp | kRight,                  // 212 ╘
    kDown | kRight,                // 213 ╒
    kDown | kRight,                // 214 ╓
    kUp | kDown | kLeft | kRight,  // 215 ╫
    kUp | kDown | kLeft | kRight,  // 216 ╪
    kUp | kLeft,                   // 217 ┘
    kDown | kRight,                // 218 ┌
};

char BoxLetter(int sides) {
  switch (sides) {
    case kUp | kDown:
      return 'x';
    case kLeft | kRight:
      return 'q';
    case kDown | kRight:
      return 'l';
    case kDown | kLeft:
      return 'k';
    case kUp | kRight:
      return 'm';
    case kUp | kLeft:
      return 'j';
    case kUp | kDown | kRight:
      return 't';
    case kUp | kDown | kLeft:
      return 'u';
    case kUp | kLeft | kRight:
      return 'v';
    case kDown | kLeft | kRight:
      return 'w';
    default:
      return 'n';
  }
}

// The alternate-set letter of a code, or 0 when it has none.
char AlternateLetter(uint8_t code) {
  // For example, 201 reads entry 22, down and right, and gives 'l', the upper left corner.
  if (code >= 179 && code <= 218) return BoxLetter(kBoxSides[code - 179]);
  switch (code) {
    case 176:
    case 177:
    case 178:
      return 'a';  // shades
    case 219:
    case 220:
    case 221:
    case 222:
    case 223:
      // This is the character '0', not the value 0 that means "no letter", so GlyphOf's test still
      // accepts it.
      return '0';  // blocks
    case 4:
      return '`';  // diamond
    case 7:
    case 249:
    case 254:
      return '~';  // bullets
    case 24:
      return '-';  // arrows
    case 25:
      return '.';
    case 26:
      return '+';
    case 27:
      return ',';
    case 156:
      return '}';  // pound sign
    case 227:
      return '{';  // pi
    case 241:
      return 'g';  // plus-minus
    case 242:
      return 'z';  // greater or equal
    case 243:
      return 'y';  // less or equal
    case 248:
      return 'f';  // degree
    default:
      return 0;
  }
}

// Relative brightness of the PC colours (0.299 R + 0.587 G + 0.114 B, in
// thousandths of the full value) for the monochrome mapping.
int Brightness(int pc_color) {
  static constexpr std::array<int, 16> kRgb = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
  };
  const int rgb = kRgb[pc_color & 15];
  // Light grey, 170 in each channel, gives 1000 * 170 = 170000; white gives the maximum, 255000.
  return 299 * (rgb >> 16) + 587 * ((rgb >> 8) & 0xFF) + 114 * (rgb & 0xFF);
}

}  // namespace

int TerminalColor(int pc_color) {
  // PC colours keep blue in bit 0 and red in bit 2, terminal colours the reverse, so the table
  // swaps these two bits. The bright bit is added back unchanged: light blue 9 becomes 4 + 8 = 12.
  static constexpr std::array<int, 8> kOrder = {0, 4, 2, 6, 1, 5, 3, 7};
  const int c = pc_color & 15;
  return kOrder[c & 7] + (c & 8);
}

CellLook LookOf(const Cell& cell, ColorDepth depth) {
  const int fg = cell.fg & 15;
  const int bg = cell.bg & 15;
  CellLook look;
  // Read from the cell itself, because the masked fg above has already lost bit 16.
  look.blink = (cell.fg & 16) != 0;
  switch (depth) {
    case ColorDepth::kSixteen:
      look.fg = TerminalColor(fg);
      look.bg = TerminalColor(bg);
      break;
    case ColorDepth::kEight:
      look.fg = TerminalColor(fg & 7);
      look.bg = TerminalColor(bg & 7);
      // Bold stands in for the bright bit that the mask removes: light red 12 on blue 1 becomes
      // colour 1 in bold on colour 4.
      look.bold = fg >= 8;
      break;
    case ColorDepth::kMono:
      if (fg == bg) {
        // Text in its own background colour is invisible; the cell shows as
        // a light or dark blank.
        look.hidden = true;
        // Dark grey is the limit at 85000 and itself stays dark. Green, at 587 * 170 = 99790,
        // shows as a light blank; red, at 299 * 170 = 50830, as a dark one.
        look.reverse = Brightness(bg) > Brightness(8);
      } else {
        look.reverse = Brightness(bg) > Brightness(fg);
        // Reversed cells never get bold: dark grey 8 on light grey 7 is 85000 against 170000, so
        // it is only reversed, while yellow 14 on blue 1 is bold.
        look.bold = !look.reverse && fg >= 8;
      }
      break;
  }
  return look;
}

Glyph GlyphOf(uint8_t code, bool utf8) {
  if (utf8) return Glyph{Glyph::Kind::kText, Cp437ToUtf8(code), 0};
  if (const char letter = AlternateLetter(code)) return Glyph{Glyph::Kind::kLineDrawing, {}, letter};
  // The text is a one-character view into the static table, so it stays valid after the call but
  // is not null-terminated.
  return Glyph{Glyph::Kind::kText, kAscii.substr(code, 1), 0};  // boxes always have a letter
}

char AsciiOf(uint8_t code) {
  if (code >= 179 && code <= 218) {
    const int sides = kBoxSides[code - 179];
    // The table holds '+' for every box code, so straight lines are told apart here by their
    // sides: 186 gives '|', 205 gives '-', and corners, tees and crosses keep '+'.
    return sides == (kUp | kDown) ? '|' : sides == (kLeft | kRight) ? '-' : '+';
  }
  return kAscii[code];
}

std::string_view CursorShapeSequence(CursorControl control, bool block) {
  switch (control) {
    case CursorControl::kVt:
      return block ? "\033[2 q" : "\033[4 q";
    case CursorControl::kLinuxConsole:
      return block ? "\033[?6c" : "\033[?2c";
    case CursorControl::kNone:
      // An empty view has a null data pointer, so callers should go by its size.
      return {};
  }
  return {};
}

std::string_view CursorResetSequence(CursorControl control) {
  switch (control) {
    case CursorControl::kVt:
      return "\033[0 q";
    case CursorControl::kLinuxConsole:
      return "\033[?0c";
    case CursorControl::kNone:
      return {};
  }
  return {};
}

CursorControl CursorControlFor(std::string_view term) {
  if (term.empty() || term == "dumb") return CursorControl::kNone;
  // A prefix test, so variants such as linux-16color count too; a shorter name is compared whole,
  // since substr stops at its end.
  if (term.substr(0, 5) == "linux") return CursorControl::kLinuxConsole;
  return CursorControl::kVt;
}

bool LargeEnough(int cols, int rows) { return cols >= Screen::kCols && rows >= Screen::kRows; }

std::string SizeNotice(int cols, int rows) {
  // The required size is spelled out here, while LargeEnough reads Screen's constants; the two
  // must be changed together.
  return "Please make the terminal at least 80 x 25 (now " + std::to_string(cols) + " x " + std::to_string(rows) + ")";
}

}  // namespace kumro
