#include "invoice/invoice_number.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "invoice/finished_invoice.h"
#include "platform/whole_numbers.h"

namespace kumro {

namespace {

// The invoice line is the sixth of the page header, after the four
// distributor lines and a blank one; a first line carried over by its TAB
// would push it down one, so a few more lines are looked through.
constexpr size_t kHeaderLinesBeforeNumber = 8;
constexpr size_t kDateWidth = 7;  // sys_date_text
constexpr std::string_view kInvoiceWord = " INVOICE ";
constexpr size_t kNumberWidth = 5;  // the picture "#####"

std::optional<int> NumberOfLine(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.size() != kDateWidth + kInvoiceWord.size() + kNumberWidth) return std::nullopt;
  if (line.substr(kDateWidth, kInvoiceWord.size()) != kInvoiceWord) return std::nullopt;
  std::string_view digits = line.substr(kDateWidth + kInvoiceWord.size());
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  int number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > kHighestInvoiceNumber) return std::nullopt;
  return number;
}

}  // namespace

bool IsValidLastInvoice(float stored) {
  return stored >= 0 && stored <= kHighestInvoiceNumber && stored == std::floor(stored);
}

int NextInvoiceNumber(float stored) {
  const long last = RoundEvenToLong(stored);
  return last >= kHighestInvoiceNumber || last < 0 ? 1 : static_cast<int>(last) + 1;
}

float StoredLastInvoice(int number) { return number >= kHighestInvoiceNumber ? 0.0f : static_cast<float>(number); }

bool InvoiceNumberAbove(int number, float stored) {
  long last = RoundEvenToLong(stored);
  if (last >= kHighestInvoiceNumber) last = 0;
  if (last == 0) return number >= 1 && number < kHighestInvoiceNumber;
  return number > last;
}

std::optional<int> InvoiceNumberInText(std::string_view text) {
  for (size_t line = 0; line < kHeaderLinesBeforeNumber && !text.empty(); ++line) {
    const size_t end = text.find('\n');
    const std::string_view current = text.substr(0, end);
    if (current.starts_with('\f')) break;  // the first page has ended
    if (const auto number = NumberOfLine(current)) return number;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return std::nullopt;
}

std::optional<int> FinishedInvoiceNumber(const std::string& path) {
  if (!HoldsFinishedInvoice(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The number is in the first lines; a page header is well within this.
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  return InvoiceNumberInText(head);
}

}  // namespace kumro
