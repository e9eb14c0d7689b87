/*
 * Converts between code page 437 bytes and UTF-8 in both directions from a single 256-entry glyph
 * table. A byte indexes the table directly, while the way back uses a map made by decoding the
 * table's own glyphs. DecodeUtf8 serves both that map and the string conversion; on nonempty text
 * it uses at least one byte even when the input is bad, so a caller that skips what it reports
 * reaches the end.
 */
#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace kumro {
namespace {

// The position is the code, so the order must not change: entry 1 is ☺ and entry 13 is ♪.
constexpr std::array<const char*, 256> kGlyphs = {
    " ", "☺", "☻", "♥", "♦",  "♣", "♠", "•", "◘", "○", "◙", "♂", "♀",  "♪", "♫", "☼", "►", "◄", "↕", "‼", "¶", "§",
    "▬", "↨", "↑", "↓", "→",  "←", "∟", "↔", "▲", "▼", " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+",
    ",", "-", ".", "/", "0",  "1", "2", "3", "4", "5", "6", "7", "8",  "9", ":", ";", "<", "=", ">", "?", "@", "A",
    "B", "C", "D", "E", "F",  "G", "H", "I", "J", "K", "L", "M", "N",  "O", "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "[", "\\", "]", "^", "_", "`", "a", "b", "c", "d",  "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r",  "s", "t", "u", "v", "w", "x", "y", "z",  "{", "|", "}", "~", "⌂", "Ç", "ü", "é", "â",
    "ä", "à", "å", "ç", "ê",  "ë", "è", "ï", "î", "ì", "Ä", "Å", "É",  "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö",
    "Ü", "¢", "£", "¥", "₧",  "ƒ", "á", "í", "ó", "ú", "ñ", "Ñ", "ª",  "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤",  "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝",  "╜", "╛", "┐", "└", "┴", "┬", "├", "─", "┼",
    "╞", "╟", "╚", "╔", "╩",  "╦", "╠", "═", "╬", "╧", "╨", "╤", "╥",  "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█",
    "▄", "▌", "▐", "▀", "α",  "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ",  "Θ", "Ω", "δ", "∞", "φ", "ε", "∩", "≡", "±",
    "≥", "≤", "⌠", "⌡", "÷",  "≈", "°", "∙", "·", "√", "ⁿ", "²", "■",  " ",
};

const std::unordered_map<char32_t, uint8_t>& ReverseTable() {
  static const std::unordered_map<char32_t, uint8_t> table = [] {
    std::unordered_map<char32_t, uint8_t> t;
    // Counting down lets the lower code win when two codes share a glyph. Code 0 is left out
    // because UnicodeToCp437 answers it before the lookup.
    for (int code = 255; code >= 1; --code) {
      int32_t ch = 0;
      DecodeUtf8(kGlyphs[code], ch);
      t[static_cast<char32_t>(ch)] = static_cast<uint8_t>(code);
    }
    // Plain ASCII always maps to itself, whatever glyph a control code shows.
    for (int code = 32; code < 127; ++code) t[static_cast<char32_t>(code)] = static_cast<uint8_t>(code);
    return t;
  }();
  return table;
}

}  // namespace

std::string_view Cp437ToUtf8(uint8_t code) { return code == 0 ? std::string_view(" ") : kGlyphs[code]; }

int UnicodeToCp437(char32_t ch) {
  if (ch == 0) return 0;
  const auto& t = ReverseTable();
  auto it = t.find(ch);
  return it == t.end() ? -1 : it->second;
}

int DecodeUtf8(std::string_view text, int32_t& ch) {
  if (text.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(text[0]);
  int need = 0;
  int32_t value = 0;
  if (b0 < 0x80) {
    ch = b0;
    return 1;
  }
  if ((b0 & 0xE0) == 0xC0) {
    need = 1;
    value = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    need = 2;
    value = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    need = 3;
    value = b0 & 0x07;
  } else {
    ch = -1;
    return 1;
  }
  if (static_cast<int>(text.size()) < need + 1) {
    ch = -1;
    return 1;
  }
  for (int i = 1; i <= need; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) {
      ch = -1;
      return 1;
    }
    // For é, sent as C3 A9, the lead byte leaves 3, and (3 << 6) | 0x29 gives 0xE9.
    value = (value << 6) | (b & 0x3F);
  }
  // Overlong forms and surrogates are invalid.
  static constexpr int32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // C0 80 would give 0, below the two-byte minimum of 0x80, so it is refused.
  if (value < kMin[need] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ch = -1;
    return 1;
  }
  ch = value;
  return need + 1;
}

std::string Cp437(std::string_view utf8) {
  std::string out;
  // This is room enough, since each pass uses at least one input byte and adds exactly one.
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    int32_t ch = 0;
    const int used = DecodeUtf8(utf8, ch);
    utf8.remove_prefix(used);
    const int code = ch < 0 ? -1 : UnicodeToCp437(static_cast<char32_t>(ch));
    out += code < 0 ? '?' : static_cast<char>(code);
  }
  return out;
}

std::string Cp437String(std::string_view bytes, bool keep_controls) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    // With keep_controls byte 13 stays a CR; without it, it becomes ♪.
    if (c < 0x80 && (c >= 32 || keep_controls))
      out += static_cast<char>(c);
    else
      out += Cp437ToUtf8(c);
  }
  return out;
}

}  // namespace kumro
