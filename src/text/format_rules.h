#pragma once
// The small pure functions used all over the program: zero padding, the date
// texts and day count, the two money roundings, justification, and the packing
// of product descriptions. Texts are byte strings of code-page-437 characters.
// Their exact rules are part of the stored and printed formats.
#include <string>
#include <string_view>

namespace kumro {

// The digits of n with leading "0" up to width characters ("05" for 5, 2).
// Raises error 5 when n has more digits than width.
std::string ZeroPad(double n, int width);

// The number YYMMDD as DDMMMYY ("05JAN92"). Raises error 5 when the month is
// not 1-12 or a part does not fit two digits.
std::string DateText(double yymmdd);

// Money rounding on the whole thousandths of x: RoundUpCents rounds up from a
// tenth of a cent (the general rule), RoundCents rounds half up. Negative
// amounts mirror the positive ones.
double RoundUpCents(double x);
double RoundCents(double x);

// The number of blanks that centres s in width columns.
double CenterOffset(double width, std::string_view s);

// s cut before its first pair of blanks.
std::string TrimAtDoubleBlank(std::string_view s);

// "SMITH, JOHN" (a padded field) as "JOHN SMITH".
std::string NameFirstLast(std::string_view s);

// Exactly width characters, s at the right or left, blank-padded or cut.
// A negative width raises error 5.
std::string RightJustify(std::string_view s, int width);
std::string LeftJustify(std::string_view s, int width);

// Position of a product status code in "IAZTY" (1-5), 0 for anything else.
int StatusIndex(std::string_view s);

// The stored day count of a date (year with four digits). Raises error 5 when
// the month is not 1-12.
double DayNumber(int year, int month, int day);

// A packed description: its characters and the bytes they are packed into.
inline constexpr size_t kDescriptionLength = 25;
inline constexpr size_t kPackedLength = 20;

// A description of 25 characters (s blank-padded or cut to 25) packed into
// 20 bytes: ten little-endian int16 words of three base-40 characters each,
// with up to two symbol characters carried in the spare positions.
std::string PackText(std::string_view s);

// The 25 characters of a packed description (20 bytes; missing bytes read as 0).
std::string UnpackText(std::string_view packed20);

}  // namespace kumro
