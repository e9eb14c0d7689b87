/*
 * Turns field bytes into text fit for display, and typed text into numbers or bytes. The parsers
 * accept blanks and tabs at the ends, must use up all the rest, and return nothing for text they
 * cannot take, so callers need no exception handling for bad input. ParseWhole and ParseHundredths
 * share ParseDecimal and DigitsValue and work in integers; ParseSingle has its own scan because it
 * also allows an exponent.
 */
#include "text_util.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace kumro::datatool {

// Drops the blanks and zero bytes that fill up a field, then replaces each byte outside printable
// ASCII by a question mark. The result cannot be turned back into the original bytes.
std::string ShowText(std::string_view field) {
  size_t end = field.size();
  while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
  std::string shown(field.substr(0, end));
  for (char& c : shown) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b > 0x7E) c = '?';
  }
  return shown;
}

// Unlike ShowText this keeps the ends and spells control bytes out, so the result can be longer
// than the input: byte 27 becomes a backslash followed by x1b.
std::string VisibleText(std::string_view s) {
  static const char digits[] = "0123456789abcdef";
  std::string shown;
  for (char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (b < 0x20 || b == 0x7F) {
      shown += "\\x";
      shown += digits[b >> 4];
      shown += digits[b & 15];
    } else {
      // Bytes from 0x80 up pass unchanged, and so does a backslash, so the result is for reading
      // and not for decoding.
      shown += c;
    }
  }
  return shown;
}

bool IsPrintableAscii(std::string_view s) {
  for (char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b > 0x7E) return false;
  }
  return true;
}

bool HasControlBytes(std::string_view s) {
  for (char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return true;
  }
  return false;
}

bool HasLowerCase(std::string_view s) {
  for (char c : s) {
    if (c >= 'a' && c <= 'z') return true;
  }
  return false;
}

std::string Trim(std::string_view s) {
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && (s[begin] == ' ' || s[begin] == '\t')) ++begin;
  while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
  return std::string(s.substr(begin, end - begin));
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Touches only a to z, whatever the locale, while LowerCase goes through tolower.
std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return r;
}

// An empty field counts as blank.
bool IsBlankField(std::string_view s) {
  for (char c : s) {
    if (c != ' ' && c != '\0') return false;
  }
  return true;
}

namespace {

// The text without the blanks and tabs at its ends (Trim without a copy).
std::string_view TrimmedView(std::string_view s) {
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && (s[begin] == ' ' || s[begin] == '\t')) ++begin;
  while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
  return s.substr(begin, end - begin);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of a decimal number, pointing into the text parsed.
struct Decimal {
  bool negative = false;
  std::string_view whole;     // digits before the point
  std::string_view fraction;  // digits after it
};

// Splits the text into sign and digits without working out a value, so no length of digits can
// overflow here. The parts point into the caller's text and are valid only as long as it is.
std::optional<Decimal> ParseDecimal(std::string_view text) {
  const std::string_view t = TrimmedView(text);
  Decimal d;
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) d.negative = t[i++] == '-';
  const size_t whole = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  d.whole = t.substr(whole, i - whole);
  if (i < t.size() && t[i] == '.') {
    const size_t fraction = ++i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    d.fraction = t.substr(fraction, i - fraction);
  }
  // Something left over or no digit at all is refused. "5." and ".5" pass with one part empty; "."
  // and "-" do not.
  if (i != t.size() || (d.whole.empty() && d.fraction.empty())) return std::nullopt;
  return d;
}

// `v` followed by the digits as a number, or nothing when it would pass
// `limit`.
std::optional<long> DigitsValue(std::string_view digits, long limit, long v = 0) {
  // The limit is tested after each digit, so a long run of digits stops early instead of growing
  // on.
  for (char c : digits) {
    v = v * 10 + (c - '0');
    if (v > limit) return std::nullopt;
  }
  return v;
}

// Bounds the integer result. For ParseHundredths that is the count of hundredths, so its largest
// amount is 10000000.00.
constexpr long kLimit = 1000000000L;

}  // namespace

std::optional<long> ParseWhole(std::string_view text) {
  const auto d = ParseDecimal(text);
  // A fraction of zeros is still whole: 12.00 gives 12 and 12.5 gives nothing.
  if (!d || d->fraction.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
  const auto v = DigitsValue(d->whole, kLimit);
  if (!v) return std::nullopt;
  return d->negative ? -*v : *v;
}

// Reads an amount as a whole number of hundredths without passing through floating point. Zeros
// past the second decimal are dropped, so 1.500 is taken, while 1.234 is refused rather than
// rounded.
std::optional<long> ParseHundredths(std::string_view text) {
  auto d = ParseDecimal(text);
  if (!d) return std::nullopt;
  std::string_view fraction = d->fraction;
  while (fraction.size() > 2 && fraction.back() == '0') fraction.remove_suffix(1);
  if (fraction.size() > 2) return std::nullopt;
  const std::string_view padding = "00";
  auto v = DigitsValue(d->whole, kLimit);
  // Carries on from the whole part, and the padding then supplies missing decimals: 12.5 goes 12,
  // 125, 1250. The sign comes last, so -0.05 becomes -5.
  if (v) v = DigitsValue(fraction, kLimit, *v);
  if (v) v = DigitsValue(padding.substr(fraction.size()), kLimit, *v);
  if (!v) return std::nullopt;
  return d->negative ? -*v : *v;
}

std::optional<float> ParseSingle(std::string_view text) {
  std::string_view t = TrimmedView(text);
  // Only the plain decimal forms: sign, digits, point, digits, exponent.
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  }
  // This also returns for empty text, which makes the look at t[0] below valid.
  if (digits == 0) return std::nullopt;
  // An exponent mark needs at least one digit after it, so 1e and 1e+ are refused.
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponent_digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  if (t[0] == '+') t.remove_prefix(1);  // from_chars takes no plus sign
  float v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  // A number outside the range of a single, such as 1e99, comes back as an error and is refused.
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Negative zero compares equal to 0 and so loses its sign.
std::string FormatSingle(float v) {
  if (v == 0) return "0";
  char buffer[128];
  // Without a precision to_chars gives the shortest digits that read back as the same single, so
  // 0.0625 stays 0.0625; the fixed form avoids exponents.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

// The sign is taken off first, because the quotient alone would lose it: -5 has quotient 0 and
// prints as -0.05.
std::string FormatHundredths(long v) {
  const bool negative = v < 0;
  const long magnitude = negative ? -v : v;
  std::string cents = std::to_string(magnitude % 100);
  if (cents.size() < 2) cents.insert(0, "0");
  return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." + cents;
}

std::string HexBytes(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

// The reverse of HexBytes, except that capitals and blanks or tabs at the ends are also accepted.
// Empty text gives an empty string, not a refusal.
std::optional<std::string> BytesFromHex(std::string_view hex) {
  const std::string t = Trim(hex);
  // Two digits make a byte, and the loop reads t[i + 1] relying on this even length.
  if (t.size() % 2 != 0) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string bytes;
  for (size_t i = 0; i < t.size(); i += 2) {
    const int hi = nibble(t[i]);
    const int lo = nibble(t[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return bytes;
}

}  // namespace kumro::datatool
