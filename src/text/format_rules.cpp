#include "text/format_rules.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/program_error.h"
#include "text/number_text.h"

namespace kumro {
namespace {

constexpr std::string_view kMonthNames = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
// Days before each month beyond 28 a month: "000303060811131619212426".
constexpr int kMonthOffsets[12] = {0, 3, 3, 6, 8, 11, 13, 16, 19, 21, 24, 26};

// The packing alphabet: character number 0 is the blank; 40 characters so that
// three of them fit one 16-bit word (40^3 = 64000).
constexpr std::string_view kPackAlphabet = " *-.1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kPackSymbols = "!@#$%^&()+=:;,<>/?'";

// The place of each byte in a string of characters, kNotInTable for one not
// in it: a description is packed and unpacked for every record the data tool
// reads.
using PlaceTable = std::array<uint8_t, 256>;
constexpr uint8_t kNotInTable = 0xFF;
constexpr PlaceTable MakePlaceTable(std::string_view chars) {
  PlaceTable table{};
  for (auto& place : table) place = kNotInTable;
  for (size_t i = 0; i < chars.size(); ++i) table[static_cast<unsigned char>(chars[i])] = static_cast<uint8_t>(i);
  return table;
}
constexpr PlaceTable kAlphabetPlace = MakePlaceTable(kPackAlphabet);
constexpr PlaceTable kSymbolPlace = MakePlaceTable(kPackSymbols);

[[noreturn]] void IllegalFunctionCall() { throw ProgramError(kErrIllegalFunctionCall, kLocCommon); }

double RoundMoney(double x, double k) {
  double t = x * 1000.0;
  const double sign = t > 0 ? 1.0 : (t < 0 ? -1.0 : 0.0);
  t += k * sign;
  // Fractions are dropped toward zero, so negative amounts mirror positive ones.
  t = std::trunc(t);
  t = std::trunc(t / 10.0);
  return t / 100.0;
}

}  // namespace

std::string ZeroPad(double n, int width) {
  const std::string t = StrText(n);
  const long zeros = static_cast<long>(width) + 1 - static_cast<long>(t.size());
  if (zeros < 0) IllegalFunctionCall();
  return std::string(static_cast<size_t>(zeros), '0') + t.substr(1);
}

std::string DateText(double yymmdd) {
  const double d = yymmdd;
  const double dd = d - 100.0 * std::floor(d / 100.0);
  const double mm = std::floor(d / 100.0) - 100.0 * std::floor(d / 10000.0);
  const double yy = std::floor(d / 10000.0);
  if (!(mm >= 1 && mm <= 12)) IllegalFunctionCall();
  const size_t month = static_cast<size_t>(mm);
  return ZeroPad(dd, 2) + std::string(kMonthNames.substr(3 * (month - 1), 3)) + ZeroPad(yy, 2);
}

double RoundUpCents(double x) { return RoundMoney(x, 9.0); }

double RoundCents(double x) { return RoundMoney(x, 5.0); }

double CenterOffset(double width, std::string_view s) {
  return std::floor((width - static_cast<double>(s.size())) * 0.5);
}

std::string TrimAtDoubleBlank(std::string_view s) {
  const std::string padded = std::string(s) + "  ";
  return std::string(s.substr(0, padded.find("  ")));
}

std::string NameFirstLast(std::string_view s) {
  const std::string with_comma = std::string(s) + ", ";
  const size_t comma = with_comma.find(", ");  // always found, at most s.size()
  const std::string last_name(s.substr(0, comma));
  std::string first_name;
  const size_t first_start = comma + 2;
  if (first_start < s.size()) {
    // The first name ends at the first double blank starting after its first character.
    const std::string with_blanks = std::string(s) + "  ";
    const size_t end = with_blanks.find("  ", first_start + 1);
    first_name = std::string(s.substr(first_start, end - first_start));
  }
  return first_name + " " + last_name;
}

std::string RightJustify(std::string_view s, int width) {
  if (width < 0) IllegalFunctionCall();
  const size_t w = static_cast<size_t>(width);
  if (s.size() >= w) return std::string(s.substr(s.size() - w));
  return std::string(w - s.size(), ' ') + std::string(s);
}

std::string LeftJustify(std::string_view s, int width) {
  if (width < 0) IllegalFunctionCall();
  const size_t w = static_cast<size_t>(width);
  if (s.size() >= w) return std::string(s.substr(0, w));
  return std::string(s) + std::string(w - s.size(), ' ');
}

int StatusIndex(std::string_view s) {
  constexpr std::string_view kStatusCodes = "IAZTY";
  if (s.size() != 1) return 0;
  const size_t pos = kStatusCodes.find(s[0]);
  return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

double DayNumber(int year, int month, int day) {
  if (month < 1 || month > 12) IllegalFunctionCall();
  const double y = year;
  double n = 365.0 * y + std::floor((y - 1.0) * 0.25) + 28.0 * (month - 1);
  // Every year divisible by 4 is a leap year here, 1900 included.
  if (month > 2 && year % 4 == 0) n += 1.0;
  n += kMonthOffsets[month - 1];
  return n + day;
}

std::string PackText(std::string_view s) {
  // The 25 characters blank-padded or cut; up to two symbol characters ride
  // along as pairs (position, symbol) after them, in positions 26-29, and the
  // rest is blanks. A pair is only ever read after it is written.
  std::array<char, 3 * 10> work;
  work.fill(' ');
  for (size_t i = 0; i < s.size() && i < kDescriptionLength; ++i) work[i] = s[i];
  size_t extra = kDescriptionLength;
  std::string packed;
  packed.reserve(kPackedLength);
  for (size_t group = 0; group < 10; ++group) {
    long value = 0;
    long weight = 1;
    for (size_t j = 0; j < 3; ++j, weight *= 40) {
      const size_t pos = group * 3 + j;
      unsigned char code = static_cast<unsigned char>(work[pos]);
      if (code > 96) code &= static_cast<unsigned char>(~0x20);  // a-z as A-Z
      const char c = static_cast<char>(code);
      long digit = 0;
      const uint8_t in_alphabet = kAlphabetPlace[static_cast<unsigned char>(c)];
      if (in_alphabet != kNotInTable) {
        digit = in_alphabet;
      } else {
        const uint8_t symbol = kSymbolPlace[static_cast<unsigned char>(c)];
        if (symbol != kNotInTable && extra < kDescriptionLength + 4) {
          // Position 1 is written as a blank, so "!" there makes a blank pair and is lost.
          work[extra++] = kPackAlphabet[pos];
          work[extra++] = kPackAlphabet[symbol];
        }
      }
      value += digit * weight;
    }
    const long stored = value <= 32767 ? value : 32767 - value;
    const auto word = static_cast<uint16_t>(static_cast<int16_t>(stored));
    packed += static_cast<char>(word & 0xFF);
    packed += static_cast<char>(word >> 8);
  }
  return packed;
}

std::string UnpackText(std::string_view packed20) {
  auto byte = [&](size_t i) -> unsigned { return i < packed20.size() ? static_cast<unsigned char>(packed20[i]) : 0u; };
  auto letter = [](long number) {
    // Only a damaged word gives a number beyond the alphabet; show it as a blank.
    return number < static_cast<long>(kPackAlphabet.size()) ? kPackAlphabet[number] : ' ';
  };
  std::array<char, 3 * 10> r;
  for (size_t group = 0; group < 10; ++group) {
    const auto word = static_cast<int16_t>(static_cast<uint16_t>(byte(2 * group) | (byte(2 * group + 1) << 8)));
    const long value = word >= 0 ? word : 32767L - word;
    r[3 * group] = letter(value % 40);
    r[3 * group + 1] = letter((value / 40) % 40);
    r[3 * group + 2] = letter(value / 1600);
  }
  for (size_t pair : {size_t{25}, size_t{27}}) {
    if (r[pair] == ' ' && r[pair + 1] == ' ') continue;
    // Every letter unpacked is in the alphabet.
    const auto target = static_cast<size_t>(kAlphabetPlace[static_cast<unsigned char>(r[pair])]);
    const auto symbol = static_cast<size_t>(kAlphabetPlace[static_cast<unsigned char>(r[pair + 1])]);
    // A pair that points outside the description or the symbols is damage; skip it.
    if (target < kDescriptionLength && symbol < kPackSymbols.size()) r[target] = kPackSymbols[symbol];
  }
  return std::string(r.data(), kDescriptionLength);
}

}  // namespace kumro
