#include "text/number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/program_error.h"

namespace kumro {
namespace {

// A printed decimal: value = 0.<digits> x 10^point, digits without trailing
// zeros and with a non-zero first digit; no digits means zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

// Adds one to a string of decimal digits ("" counts as 0).
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The number as a single, rounded to 7 significant digits, the precision the
// old print forms show. An eighth digit of 5 or more rounds the magnitude up,
// as the old print form did, so an exact half goes away from zero.
Decimal SingleDecimal(double v) {
  // A value beyond the range of a single could not have been held by one.
  if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) throw ProgramError(kErrOverflow, kLocCommon);
  const float f = static_cast<float>(v);
  Decimal d;
  if (f == 0.0f) return d;  // -0 prints as 0, as the old numbers had no negative zero
  d.negative = f < 0.0f;
  // Every digit of the float's exact decimal value, so that the eighth digit
  // is the true one and not itself rounded. A float m x 2^-j (m below 2^24)
  // has the significant digits of m x 5^j: at most 41 from 2^-24 up (whole
  // floats have at most 39), at most 112 below. "%.120e" for every value made
  // keying an order line markedly slower, so the short form is used where it
  // is enough.
  const float magnitude = std::fabs(f);
  // A whole number of at most 7 digits is its own digits (record numbers,
  // counts): no rounding to do.
  if (magnitude < 1e7f && magnitude == std::floor(magnitude)) {
    char whole[16];
    const auto printed = std::to_chars(whole, whole + sizeof whole, static_cast<long>(magnitude));
    d.digits.assign(whole, printed.ptr);
    d.point = static_cast<int>(d.digits.size());
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
  }
  char buf[160];
  std::snprintf(buf, sizeof buf, magnitude >= 0x1p-24f ? "%.40e" : "%.120e", static_cast<double>(magnitude));
  // buf is "d.ddd...de[+-]xx".
  d.digits.push_back(buf[0]);
  d.digits.append(buf + 2, 6);
  d.point = std::atoi(std::strchr(buf, 'e') + 1) + 1;
  if (buf[8] >= '5') {
    Increment(d.digits);
    if (d.digits.size() > 7) {  // 9999999 and a half became 10000000
      d.digits.pop_back();
      ++d.point;
    }
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string PrintForm(const Decimal& d) {
  std::string out = d.negative ? "-" : " ";
  if (d.digits.empty()) return out + "0";
  const int n = static_cast<int>(d.digits.size());
  const int point = d.point;
  // Fixed notation while it takes no more than 7 digits, leading zeros after
  // the point included (.0000001 is fixed, 1E-08 is not).
  const bool fixed = (point >= 1 && point <= 7) || (point <= 0 && -point + n <= 7);
  if (fixed) {
    if (point >= 1) {
      if (n <= point) {
        out += d.digits + std::string(point - n, '0');
      } else {
        out += d.digits.substr(0, point) + "." + d.digits.substr(point);
      }
    } else {
      out += "." + std::string(-point, '0') + d.digits;
    }
    return out;
  }
  out += d.digits[0];
  if (n > 1) out += "." + d.digits.substr(1);
  const int e = point - 1;
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
  return out + exp;
}

// The layout of one numeric picture.
struct Picture {
  bool plus = false;     // leading "+": the sign is always printed
  bool dollars = false;  // leading "$$": floating dollar sign
  int int_digits = 0;    // "#" before the point
  bool has_point = false;
  int decimals = 0;  // "#" after the point
};

Picture ParsePicture(std::string_view p) {
  Picture pic;
  size_t i = 0;
  if (i < p.size() && p[i] == '+') {
    pic.plus = true;
    ++i;
  }
  if (p.substr(i, 2) == "$$") {
    pic.dollars = true;
    i += 2;
  }
  while (i < p.size() && p[i] == '#') {
    ++pic.int_digits;
    ++i;
  }
  if (i < p.size() && p[i] == '.') {
    pic.has_point = true;
    ++i;
    while (i < p.size() && p[i] == '#') {
      ++pic.decimals;
      ++i;
    }
  }
  const bool has_field = pic.int_digits > 0 || pic.decimals > 0 || pic.dollars;
  if (i != p.size() || !has_field) throw ProgramError(kErrIllegalFunctionCall, kLocCommon);
  return pic;
}

}  // namespace

std::string StrText(double v) { return PrintForm(SingleDecimal(v)); }

std::string NumberText(double v) { return StrText(v) + " "; }

std::string FormatUsing(std::string_view picture, double v) {
  const Picture pic = ParsePicture(picture);
  const Decimal d = SingleDecimal(v);

  // The value times 10^decimals, rounded half away from zero on the printed
  // digits (the sign is handled apart, so rounding the magnitude up is it).
  const int n = static_cast<int>(d.digits.size());
  const int shift = d.point + pic.decimals;
  std::string scaled;
  if (shift > 0) {
    scaled = d.digits.substr(0, std::min(shift, n));
    if (shift > n) scaled.append(shift - n, '0');
  }
  if (shift >= 0 && shift < n && d.digits[shift] >= '5') Increment(scaled);
  // A value that rounds to zero prints without a minus sign.
  const bool negative = d.negative && !scaled.empty();

  if (static_cast<int>(scaled.size()) < pic.decimals) {
    scaled.insert(0, pic.decimals - scaled.size(), '0');
  }
  const std::string int_part = scaled.substr(0, scaled.size() - pic.decimals);
  const std::string frac_part = scaled.substr(scaled.size() - pic.decimals);

  const int positions = pic.int_digits + (pic.dollars ? 2 : 0) + (pic.plus ? 1 : 0);
  std::string head;
  if (pic.plus) {
    head = negative ? "-" : "+";
  } else if (negative) {
    head = "-";
  }
  if (pic.dollars) head += "$";
  head += int_part;
  // "0" before the point only when a digit position is left for it.
  if (int_part.empty() && static_cast<int>(head.size()) < positions) head += "0";

  std::string body = head;
  if (pic.has_point) body += "." + frac_part;
  if (static_cast<int>(head.size()) > positions) return "%" + body;
  return std::string(positions - head.size(), ' ') + body;
}

namespace {

// The value of a number of at most 15 significant digits whose power of ten
// (the exponent less the digits after the point) is at most 22 either way;
// none for any other.
std::optional<double> ShortDecimalValue(const std::string& text) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = text.c_str();
  uint64_t whole = 0;
  int significant = 0;
  long after_point = -1;  // digits after the point, once it is passed
  for (;; ++p) {
    if (*p == '.' && after_point < 0) {
      after_point = 0;
      continue;
    }
    if (*p < '0' || *p > '9') break;
    if (after_point >= 0) ++after_point;
    if (whole == 0 && *p == '0') continue;
    if (++significant > 15) return std::nullopt;
    whole = whole * 10 + static_cast<uint64_t>(*p - '0');
  }
  if (after_point < 0 || (*p != 'e' && *p != 'E')) return std::nullopt;
  ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long exponent = 0;
  const char* digits = p;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (exponent > 1000) return std::nullopt;
    exponent = exponent * 10 + (*p - '0');
  }
  if (p == digits || *p != '\0') return std::nullopt;
  const long scale = (negative ? -exponent : exponent) - after_point;
  if (scale < -22 || scale > 22) return std::nullopt;
  const auto value = static_cast<double>(whole);
  return scale >= 0 ? value * kPowersOfTen[scale] : value / kPowersOfTen[-scale];
}

}  // namespace

double DecimalValue(const std::string& text, bool* out_of_range) {
  *out_of_range = false;
  // Most numbers have few digits and a small exponent: the digits as a whole
  // number and the power of ten are then both exact doubles, and one
  // multiplication or division rounds their product correctly.
  if (const auto exact = ShortDecimalValue(text)) return *exact;
  // Otherwise the C library's reading of the number, in the "C" locale
  // whatever the user's: correctly rounded, as any exact reading of it is.
  // (The C++ library's reading would bring in the maths library for its long
  // double form alone.)
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
  const double value = strtod_l(text.c_str(), nullptr, c_locale);
  const size_t mantissa_end = text.find_first_of("eE");
  const bool any_digit = text.substr(0, mantissa_end).find_first_of("123456789") != std::string::npos;
  *out_of_range = std::isinf(value) || (value == 0.0 && any_digit);
  return value;
}

double ValText(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  auto is_digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  // A whole number of up to 15 digits, with no point or exponent after it, is
  // exactly its value in a double (record numbers, counts).
  {
    size_t k = i;
    long whole = 0;
    while (is_digit(k) && k - i < 15) whole = whole * 10 + (s[k++] - '0');
    const bool more = k < s.size() && std::string_view("0123456789.EeDd").find(s[k]) != std::string_view::npos;
    if (k > i && !more) {
      if (whole == 0) return 0.0;
      return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
    }
  }
  std::string int_digits, frac_digits;
  while (is_digit(i)) int_digits += s[i++];
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (is_digit(i)) frac_digits += s[i++];
  }
  if (int_digits.empty() && frac_digits.empty()) return 0.0;

  long exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    size_t j = i + 1;
    bool exp_negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      exp_negative = s[j] == '-';
      ++j;
    }
    // An "E" without digits leaves the number as it stands.
    while (is_digit(j)) {
      if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
      ++j;
    }
    if (exp_negative) exponent = -exponent;
  }

  std::string text = (int_digits.empty() ? "0" : int_digits) + "." + (frac_digits.empty() ? "0" : frac_digits) + "e" +
                     std::to_string(exponent);
  bool out_of_range = false;
  double value = DecimalValue(text, &out_of_range);
  if (out_of_range) {
    // Beyond the range of a double: huge or vanishingly small.
    value = exponent > 0 ? HUGE_VAL : 0.0;
  }
  // The old numbers stop at the largest single, as the old VAL did.
  if (value > FLT_MAX) value = FLT_MAX;
  if (value == 0.0) return 0.0;
  return negative ? -value : value;
}

std::string TextWithoutSign(double v) { return StrText(v).substr(1); }

double PrintedValue(float v) { return ValText(StrText(v)); }

namespace {

// v with `decimals` places (half away from zero) in the printed form's
// manner: no blanks, no trailing zeros after the point, no "0" before it.
std::string WithDecimals(double v, int decimals) {
  std::string picture(10, '#');
  if (decimals > 0) picture += "." + std::string(decimals, '#');
  std::string text = FormatUsing(picture, v);
  text.erase(0, text.find_first_not_of(' '));
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  const size_t digits = text[0] == '-' ? 1 : 0;
  if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
  return text;
}

}  // namespace

std::string StartingText(double v, int width, bool keep_sign) {
  std::string text = StrText(v);
  if (text[0] == ' ' || !keep_sign) text.erase(0, 1);
  if (static_cast<int>(text.size()) <= width) return text;
  const size_t point = text.find('.');
  // The exponent form is short enough for any field the program has.
  if (point == std::string::npos || text.find('E') != std::string::npos) return text;
  for (int decimals = static_cast<int>(text.size() - point) - 2; decimals >= 0; --decimals) {
    std::string shorter = WithDecimals(v, decimals);
    if (!keep_sign && shorter[0] == '-') shorter.erase(0, 1);
    if (static_cast<int>(shorter.size()) <= width) return shorter;
  }
  return text;
}

std::string FormatInColumn(std::string_view picture, double v) {
  std::string text = FormatUsing(picture, v);
  const size_t width = picture.size();
  if (text.size() <= width) return text;
  text.resize(width);
  if (text.size() > 1 && text.back() == '.') text = " " + text.substr(0, width - 1);
  return text;
}

}  // namespace kumro
