#pragma once
// Code page 437: the character set of the screen model and of every stored text.
#include <cstdint>
#include <string>
#include <string_view>

namespace kumro {

// UTF-8 text of one code-page-437 character (control codes 1-31 show their
// glyphs; 0 shows as a blank).
std::string_view Cp437ToUtf8(uint8_t code);

// Code-page-437 code of a Unicode character, or -1 when the page has none.
int UnicodeToCp437(char32_t ch);

// A UTF-8 string turned into code-page-437 bytes. Characters outside the page
// become '?'. Used for the program's own texts, which are written in UTF-8.
std::string Cp437(std::string_view utf8);

// Code-page-437 bytes as UTF-8, for tests and exported files: the control
// codes below 32 as their screen glyphs, or, with `keep_controls` (a printed
// text's CR, LF and form feed), as they are.
std::string Cp437String(std::string_view bytes, bool keep_controls = false);

// Decodes one UTF-8 character from the front of text; returns the number of
// bytes used (0 when the text is empty, 1 for an invalid byte with ch = -1).
int DecodeUtf8(std::string_view text, int32_t& ch);

}  // namespace kumro
