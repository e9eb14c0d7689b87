#pragma once
// What curses is given for each code-page-437 code of the screen model: the
// character the terminal can show and its extra attributes.
#include <array>

#include "platform/curses_api.h"

namespace kumro {

struct GlyphTable {
  std::array<wchar_t, 256> chars{};
  // The alternate character set for line drawing, else A_NORMAL.
  std::array<attr_t, 256> attrs{};
};

// The table for this terminal, in a UTF-8 locale (`utf8`) or not. Made once
// curses has started: the alternate character set is known only then.
GlyphTable MakeGlyphTable(bool utf8);

}  // namespace kumro
