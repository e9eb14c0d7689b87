#pragma once
// The old BASIC number texts: the printed form of a single-precision number,
// picture formats, and reading a number back from text. Screens, ORDER.FLE and
// the printouts all use these, so their exact characters are part of the formats.
#include <string>
#include <string_view>

namespace kumro {

// The printed form of a single: a blank (or "-") in the sign position, the
// shortest decimal form with at most 7 significant digits, no "0" before the
// point, then one trailing blank. Fixed notation while the number fits in 7
// digits, the exponent form (" 1E+07 ") beyond. The value is taken as a float.
std::string NumberText(double v);

// The same without the trailing blank (the old STR$).
std::string StrText(double v);

// The value the printed form of a single stands for (its seven digits), as
// a double: 25344.548828125 (the single nearest 25344.549) is 25344.55.
double PrintedValue(float v);

// The old MID$(STR$(v), 2): the number's text without its sign position, so
// a negative value loses its minus sign. The starting text of keyed values.
std::string TextWithoutSign(double v);

// The starting text of a keyed value in a field of `width` cells: the printed
// form without its sign position, the minus sign of a negative value kept
// when `keep_sign` is set. A text longer than the field loses decimals
// (rounded) rather than its leading digits, which the field would cut.
std::string StartingText(double v, int width, bool keep_sign);

// FormatUsing kept to the picture's width, for a value shown in a column of
// the screen: a value too wide keeps its "%" and as many leading characters
// as the column holds (a cut that would end at the point ends before it,
// right-aligned), so nothing is written past the column.
std::string FormatInColumn(std::string_view picture, double v);

// The old picture formatting: "#" digit positions, "." the point, a leading
// "+" that prints the sign, a leading "$$" floating dollar sign. The printed
// decimal form (7 significant digits) is rounded half away from zero. A value
// too wide for the picture comes out whole after a "%". A picture without a
// digit field raises error 5.
std::string FormatUsing(std::string_view picture, double v);

// The old VAL: leading blanks, an optional sign, digits, an optional point and
// digits, an optional exponent (E or D, sign, digits); stops at the first other
// character. No number reads as 0.
double ValText(std::string_view s);

// The value of a decimal number written as digits, a point, digits, "e" and
// a whole exponent (as ValText puts a number together), correctly rounded to
// a double. Out of range when the value is beyond the doubles (infinite) or
// not zero yet rounds to zero; the value is then not to be used.
double DecimalValue(const std::string& text, bool* out_of_range);

}  // namespace kumro
