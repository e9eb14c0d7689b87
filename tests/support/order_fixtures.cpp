/*
 * Supplies the order tests with data files, key scripts and the text expected on the screen and in
 * ORDER.FLE. Screen rows are UTF-8; Overlay turns them into one code point per cell, replaces
 * cells by column and encodes them again, and FormRow and WaitingLineRow build on it. For print
 * output, OrderFileLines splits the file, ProductLines drops everything up to the column headings,
 * and RetailLine and WholesaleLine build lines to compare with the rest.
 */
#include "support/order_fixtures.h"

#include <fstream>
#include <iterator>

#include "records/random_file.h"
#include "support/fixtures.h"
#include "support/scenario.h"
#include "ui/order_screen.h"

namespace kumro::testing {

void AppendFixtureProduct(const std::string& dir, const FixtureProduct& product) {
  AppendProduct(dir, ProductLayout::kStandalone, [&](ProductRecord& p) {
    p.prod_stock_no = product.stock_no;
    SetCatalogueFields(p, product);
  });
}

void AppendOrderProducts(const std::string& dir) {
  // The 1000 is the 10 % for eaches and the 120 of D4 is its 1.20 handling, so both are in
  // hundredths. The products become records 1 to 5 only if the file was empty before.
  AppendFixtureProduct(dir, {"E1", "ALL PURPOSE CLEANER", 24, 18, 14.772f, 30, 12, "0", 1000});
  AppendFixtureProduct(dir, {"B2", "VITAMIN PACK", 3, 2.5f, 1.2301f, 4, 1, "2"});
  AppendFixtureProduct(dir, {"C3", "OLD SOAP", 1, 1, 1, 2, 1, "0", 0, 0, "T"});
  AppendFixtureProduct(dir, {"D4", "HAND CREAM", 6, 6, 12, 18, 6, "0", 0, 120});
  AppendFixtureProduct(dir, {"$&$&$&$&", "SPRING PRICES", 0, 0, 0, 0});
}

std::string StartOrder(std::string_view account, std::string_view city_line) {
  std::string keys = "1{Enter}";
  keys += account;
  keys += "{Enter}JOHN SMITH{Enter}12 OAK ST{Enter}";
  keys += city_line;
  keys += "{Enter}309-555-0199{Enter}";
  return keys;
}

std::string KeyLine(std::string_view stock_no, std::string_view quantity) {
  return std::string(stock_no) + "{Enter}" + std::string(quantity) + "{Enter}";
}

std::string LineRowText(std::string_view number, std::string_view stock, std::string_view description,
                        std::string_view qty, std::string_view ship, std::string_view pv, std::string_view bv,
                        std::string_view cost, std::string_view srp) {
  // Width is counted in bytes, so cell texts must be ASCII; a longer text is cut to the width.
  auto cell = [](std::string_view text, size_t width) {
    std::string s(text);
    s.resize(width, ' ');
    return s;
  };
  // The widths add up to 71 and the nine rules bring the row to 80 columns. The stock number
  // starts in column 4, where WaitingLineRow lays its field.
  return cell(number, 2) + "│" + cell(stock, 8) + "│" + cell(description, 25) + "│" + cell(qty, 4) + "│" +
         cell(ship, 4) + "│" + cell(pv, 7) + "│" + cell(bv, 7) + "│" + cell(cost, 7) + "│" + cell(srp, 7) + "│";
}

std::string EmptyLineRowText() { return LineRowText("", "", "", "", "", "", "", "", ""); }

std::string ReadOrderFile(const std::string& path) {
  // Binary mode keeps the CR LF pairs that OrderFileLines splits on. A file that cannot be opened
  // reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> OrderFileLines(const std::string& path) {
  const std::string bytes = ReadOrderFile(path);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    // Text after the last CR LF still counts as a line, while a file ending in CR LF gives no
    // extra empty line. Two pairs in a row give an empty line between them.
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void PrepareOrderData(Scenario& s) {
  WriteSystemFile(s.dir.path(), TypicalDistributor);
  AppendOrderProducts(s.dir.path());
}

void WriteAccounts(Scenario& s, std::initializer_list<AccountRecord> accounts) {
  RandomFile file(s.dir.Prefix() + kAccountFileName, AccountRecord::kLength);
  long n = 0;
  // The number goes up before the write, so the first account is record 1.
  for (const AccountRecord& a : accounts) a.Write(file, ++n);
}

namespace {

std::u32string Cells(std::string_view utf8) {
  std::u32string cells;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = utf8[i];
    // The lead byte gives the length of the sequence, and the mask keeps its payload bits. A
    // vertical rule, bytes E2 94 82, has n = 3 and mask 0x0F: cp goes 2, 0x94, 0x2502. The input
    // must consist of whole, valid sequences.
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : (c & (0xFF >> (n + 1)));
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    cells.push_back(cp);
    i += n;
  }
  return cells;
}

// Reverses Cells for code points up to U+FFFF, which take three bytes at most; the rules and
// shaded cells of the form lie in that range.
std::string Utf8(const std::u32string& cells) {
  std::string out;
  for (char32_t cp : cells) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace

// A row (UTF-8) with texts (UTF-8) laid over it from the given columns.
std::string Overlay(std::string_view row, std::initializer_list<std::pair<int, std::string>> texts) {
  std::u32string cells = Cells(row);
  for (const auto& [col, text] : texts) {
    const std::u32string t = Cells(text);
    // Columns count from 1, so a text at column 11 starts at cells[10]. It must end within the
    // row, as the row is not made longer; where texts overlap, the later one wins.
    for (size_t k = 0; k < t.size(); ++k) cells[col - 1 + k] = t[k];
  }
  return Utf8(cells);
}

// A row of the empty form with texts laid over it.
std::string FormRow(int row, std::initializer_list<std::pair<int, std::string>> texts) {
  return Overlay(OrderFormRows()[row - 1], texts);
}

// An empty line row whose stock-number field waits for a key.
std::string WaitingLineRow() { return Overlay(EmptyLineRowText(), {{4, "░░░░░░░░"}}); }

// The product lines of ORDER.FLE: the lines after the column headings.
std::vector<std::string> ProductLines(const std::vector<std::string>& lines, size_t headings) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool retail = lines[i].starts_with("  QTY    STOCK# DESCRIPTION");
    const bool wholesale = lines[i].starts_with("  QTY STOCK #  DESCRIPTION");
    // The count in headings includes the line just matched: with a match at index 10 and headings
    // = 2, the result starts at index 12.
    if (retail || wholesale) return {lines.begin() + i + headings, lines.end()};
  }
  return {};
}

// qty (5), stock number (8), description (32), then the retail columns from
// print position 64.
std::string RetailLine(const std::string& qty, const std::string& stock, const std::string& description,
                       const std::string& unit, const std::string& total) {
  // The stock number may have 8 characters at most, or the unsigned padding length wraps round.
  std::string line = qty + " " + stock + std::string(8 - stock.size(), ' ') + " " + description;
  // Quantity, stock number and description with their two blanks take 5 + 1 + 8 + 1 + 32 = 47
  // positions; padding to 63 puts the unit price at position 64.
  line.resize(63, ' ');
  return line + unit + total;
}

std::string WholesaleLine(const std::string& qty, const std::string& stock, const std::string& description,
                          const std::string& pv, const std::string& bv, const std::string& cost,
                          const std::string& srp) {
  std::string line = qty + " " + stock + std::string(8 - stock.size(), ' ') + " " + description;
  // The description ends at position 47, so the P.V. column follows it directly at 48.
  line.resize(47, ' ');
  return line + pv + bv + cost + srp;
}

std::string TotalsRow(const char* label, const std::string& pv, const std::string& bv, const std::string& cost,
                      const std::string& srp) {
  // Values go in as given, so callers pass them at full cell width. P.V. and B.V. share one cell,
  // with a blank between them.
  return "│" + std::string(36, ' ') + "│" + label + "│" + pv + " " + bv + "│" + cost + "│" + srp + "│";
}

}  // namespace kumro::testing
