#include "platform/glyph_table.h"

#include <cstdint>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/terminal_render.h"

namespace kumro {

GlyphTable MakeGlyphTable(bool utf8) {
  GlyphTable table;
  for (int code = 0; code < 256; ++code) {
    const Glyph glyph = GlyphOf(static_cast<uint8_t>(code), utf8);
    wchar_t ch = static_cast<unsigned char>(AsciiOf(static_cast<uint8_t>(code)));
    attr_t attrs = A_NORMAL;
    if (glyph.kind == Glyph::Kind::kLineDrawing) {
      const chtype acs = NCURSES_ACS(glyph.acs);
      if ((acs & A_CHARTEXT) != 0) {
        ch = static_cast<wchar_t>(acs & A_CHARTEXT);
        attrs = static_cast<attr_t>(acs & A_ATTRIBUTES);
      }
    } else if (utf8) {
      int32_t value = 0;
      DecodeUtf8(glyph.text, value);
      // A glyph the locale does not show one cell wide would shift the row.
      if (value > 0 && wcwidth(static_cast<wchar_t>(value)) == 1) ch = static_cast<wchar_t>(value);
    }
    table.chars[code] = ch;
    table.attrs[code] = attrs;
  }
  return table;
}

}  // namespace kumro
