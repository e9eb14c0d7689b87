#pragma once
// Text and number helpers of the data tool: how stored fields are shown in
// CSV cells and on the terminal, and the strict reading of numbers typed by
// a user (the program's own VAL is lenient; an import must not be).
#include <optional>
#include <string>
#include <string_view>

namespace kumro::datatool {

// A stored text field for display: trailing blanks and zero bytes dropped,
// every other byte outside printable ASCII shown as "?".
std::string ShowText(std::string_view field);
// Text for a message: control characters written as \r, \n, \t or \xNN.
std::string VisibleText(std::string_view s);
// Whether every byte is printable ASCII (blank to "~").
bool IsPrintableAscii(std::string_view s);
bool HasControlBytes(std::string_view s);
bool HasLowerCase(std::string_view s);
std::string Trim(std::string_view s);
std::string LowerCase(std::string_view s);
std::string UpperCase(std::string_view s);
// Blanks and zero bytes only.
bool IsBlankField(std::string_view s);

// A whole number: optional sign, digits, optionally a point followed by
// zeros only ("12", "-3", "12.00"); blanks around it are ignored. Empty text
// is no number.
std::optional<long> ParseWhole(std::string_view text);
// A number with at most two decimals, in hundredths ("1.5" is 150).
std::optional<long> ParseHundredths(std::string_view text);
// A decimal number (optional exponent) read as the nearest single. Infinity,
// NaN, hexadecimal forms and values beyond the single range are no number.
std::optional<float> ParseSingle(std::string_view text);

// The shortest fixed-notation text that reads back as exactly this single
// ("0.0625", "12.75", "100000"); zero is "0".
std::string FormatSingle(float v);
// Hundredths as a number with two decimals: 150 is "1.50", -5 is "-0.05".
std::string FormatHundredths(long v);

std::string HexBytes(std::string_view bytes);
std::optional<std::string> BytesFromHex(std::string_view hex);

}  // namespace kumro::datatool
