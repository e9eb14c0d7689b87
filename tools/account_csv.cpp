/*
 * Turns fixed-length account records into CSV rows and back without losing a byte. One table of
 * columns drives both directions: it gives the order of the cells, the kind of each and the record
 * member behind it. Export renders a record's cells, runs them through the importer's own row
 * builder, and adds the record's bytes in hexadecimal when the rebuilt record differs. Import
 * resolves the header against the table, builds the rows in memory while gathering problems, and
 * writes the file once at the end if there were none.
 */
#include "account_csv.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "csv.h"
#include "records/account_record.h"
#include "text_util.h"
#include "tool_error.h"

namespace kumro::datatool {

namespace {

// The kind decides how a cell is shown and parsed and which member pointer of its column may be
// followed. kAccount and kRaw have no member: the number comes from the record's position, and raw
// stands for the whole record.
enum class Kind { kAccount, kText, kWhole, kSingle, kRaw };

struct AccountColumn {
  const char* name;
  Kind kind;
  std::string AccountRecord::*text = nullptr;
  size_t width = 0;
  int AccountRecord::*whole = nullptr;
  float AccountRecord::*single = nullptr;
};

AccountColumn Text(const char* name, std::string AccountRecord::*field, size_t width) {
  return {name, Kind::kText, field, width, nullptr, nullptr};
}
AccountColumn Whole(const char* name, int AccountRecord::*field) {
  return {name, Kind::kWhole, nullptr, 0, field, nullptr};
}
AccountColumn Single(const char* name, float AccountRecord::*field) {
  return {name, Kind::kSingle, nullptr, 0, nullptr, field};
}

// The table is built on the first call and not changed afterwards, so pointers to its elements
// stay valid. The header list of an import holds such pointers, and BuildRow works out a column's
// index from its address.
const std::vector<AccountColumn>& Columns() {
  static const std::vector<AccountColumn> columns = {
      {"account", Kind::kAccount},
      Text("status", &AccountRecord::acct_status, 1),
      Text("tax_code", &AccountRecord::acct_tax_code, 1),
      Text("name", &AccountRecord::acct_name, 20),
      Text("street", &AccountRecord::acct_street, 20),
      Text("city", &AccountRecord::acct_city, 13),
      Text("state", &AccountRecord::acct_state, 2),
      Single("zip", &AccountRecord::acct_zip),
      Whole("area_code", &AccountRecord::acct_area_code),
      Whole("exchange", &AccountRecord::acct_exchange),
      Whole("line", &AccountRecord::acct_line),
      Whole("tax_exempt_no", &AccountRecord::acct_tax_exempt_no),
      Whole("sponsor", &AccountRecord::acct_sponsor),
      Whole("handling_rate", &AccountRecord::acct_handling_rate),
      Whole("order_count", &AccountRecord::acct_order_count),
      Single("last_date", &AccountRecord::acct_last_date),
      Single("pv_total", &AccountRecord::acct_pv_total),
      Single("bv_total", &AccountRecord::acct_bv_total),
      Single("sales_total", &AccountRecord::acct_sales_total),
      Single("retail_total", &AccountRecord::acct_retail_total),
      Single("tax_total", &AccountRecord::acct_tax_total),
      Single("mtd_pv", &AccountRecord::acct_mtd_pv),
      Single("mtd_bv", &AccountRecord::acct_mtd_bv),
      Single("balance", &AccountRecord::acct_balance),
      {"raw", Kind::kRaw},
  };
  return columns;
}

// Index of raw in Columns(), counted from 0, so that account is 0 and balance 23. A column added
// before raw must move this number too, or export would put the hexadecimal into another column's
// cell.
constexpr size_t kRawColumn = 24;

// The cells a record shows; the account column holds its record number and
// raw is left empty.
std::vector<std::string> RecordCells(const AccountRecord& r, long number) {
  std::vector<std::string> cells;
  for (const AccountColumn& c : Columns()) {
    switch (c.kind) {
      case Kind::kAccount:
        cells.push_back(std::to_string(number));
        break;
      case Kind::kText:
        cells.push_back(ShowText(r.*c.text));
        break;
      case Kind::kWhole:
        cells.push_back(std::to_string(r.*c.whole));
        break;
      case Kind::kSingle:
        cells.push_back(FormatSingle(r.*c.single));
        break;
      case Kind::kRaw:
        cells.emplace_back();
        break;
    }
  }
  return cells;
}

std::string Quoted(const std::string& cell) { return "\"" + VisibleText(cell) + "\""; }

// Whether the single `stored` is the number the text says: the text reads as
// the shortest decimal of the single, or as the single's exact value.
bool ReadsBackAs(const std::string& text, float stored) {
  // The typed digits are kept in long double, because rounding them to a single first would make
  // the test pass for numbers a single cannot hold. 0.1 passes, since the shortest decimal of the
  // stored single is 0.1 too, though its exact value is slightly more. 16777217 is refused: a
  // single holds it as 16777216, which differs in both forms.
  const long double typed = std::strtold(Trim(text).c_str(), nullptr);
  return typed == std::strtold(FormatSingle(stored).c_str(), nullptr) || typed == static_cast<long double>(stored);
}

// Stores one cell, or says why it cannot be stored exactly.
std::optional<std::string> SetCell(AccountRecord& r, const AccountColumn& c, const std::string& cell, long number) {
  // No value returned means the cell was taken; a text is the reason it was not, and the caller
  // adds the line and column. A refused cell leaves the record as it was.
  switch (c.kind) {
    case Kind::kAccount: {
      // An empty account cell is accepted. A filled one must match the row's position: after 10
      // records on file the first appended row is 11, and "12" there is refused.
      if (Trim(cell).empty()) return std::nullopt;
      const auto v = ParseWhole(cell);
      if (!v || *v != number)
        return Quoted(cell) + " is not this row's account number " + std::to_string(number) +
               " (the record number it is written to)";
      return std::nullopt;
    }
    case Kind::kText:
      if (!IsPrintableAscii(cell)) return Quoted(cell) + " holds characters other than printable ASCII";
      if (cell.size() > c.width)
        return Quoted(cell) + " is " + std::to_string(cell.size()) + " characters; at most " + std::to_string(c.width) +
               " fit";
      r.*c.text = FixedText(cell, c.width);
      return std::nullopt;
    case Kind::kWhole: {
      // An empty cell means 0. The range is tested while the value is still a long, so 40000 is
      // reported here instead of reaching a field of 16 bits.
      const auto v = Trim(cell).empty() ? std::optional<long>(0) : ParseWhole(cell);
      if (!v || *v < -32768 || *v > 32767) return Quoted(cell) + " is not a whole number from -32768 to 32767";
      r.*c.whole = static_cast<int>(*v);
      return std::nullopt;
    }
    case Kind::kSingle: {
      if (Trim(cell).empty()) {
        r.*c.single = 0;
        return std::nullopt;
      }
      const auto v = ParseSingle(cell);
      if (!v) return Quoted(cell) + " is not a number";
      if (!ReadsBackAs(cell, *v))
        return Quoted(cell) + " cannot be stored exactly: a single-precision number holds it as " + FormatSingle(*v);
      r.*c.single = *v;
      return std::nullopt;
    }
    case Kind::kRaw:
      break;
  }
  return std::nullopt;
}

struct Problem {
  int line;
  std::string text;
};

// A problem of one cell: its line, its column by number and name.
Problem CellProblem(int line, size_t position, const char* name, const std::string& reason) {
  return {line, "column " + std::to_string(position + 1) + " (" + name + "): " + reason};
}

// The record a row gives: from its raw cell's bytes when it has one (the
// other cells change only what they change), else from the blank record.
// `header[k]` is the column of cell k.
std::string BuildRow(const CsvRecord& row, const std::vector<const AccountColumn*>& header, long number,
                     std::vector<Problem>& problems) {
  AccountRecord r = AccountRecord::Blank();
  std::vector<std::string> shown;
  bool from_raw = false;
  // The raw cell is handled in a pass of its own, because it may stand anywhere in the header and
  // would otherwise overwrite cells that were already set.
  for (size_t k = 0; k < header.size(); ++k) {
    if (header[k]->kind != Kind::kRaw || Trim(row.cells[k]).empty()) continue;
    const auto bytes = BytesFromHex(row.cells[k]);
    if (!bytes || bytes->size() != AccountRecord::kLength) {
      problems.push_back(CellProblem(row.line, k, "raw", "is not the 128 bytes of a record in hexadecimal"));
      // The other cells are still checked after a bad raw cell, so their problems are reported in
      // the same run. The record built here is not written, as a recorded problem stops the
      // import.
      continue;
    }
    r = AccountRecord::FromBytes(*bytes);
    shown = RecordCells(r, number);
    from_raw = true;
  }
  for (size_t k = 0; k < header.size(); ++k) {
    const AccountColumn& c = *header[k];
    if (c.kind == Kind::kRaw) continue;
    // Setting an unchanged cell again could alter bytes its text does not show, so it is left
    // alone: if the bytes show a balance of 12.5, a cell "12.5" is skipped and "13" is stored. The
    // index comes from the column's address because the header may have another order than the
    // table. The account cell still goes to SetCell, to have its number checked.
    if (from_raw && c.kind != Kind::kAccount && row.cells[k] == shown[static_cast<size_t>(&c - Columns().data())])
      continue;
    if (auto why = SetCell(r, c, row.cells[k], number)) problems.push_back(CellProblem(row.line, k, c.name, *why));
  }
  return r.ToBytes();
}

void WriteOut(const std::string& out_path, const std::string& csv) {
  if (out_path == "-") {
    std::fwrite(csv.data(), 1, csv.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) throw ToolError("cannot write the export to standard output");
    return;
  }
  WriteFileAtomically(out_path, csv);
}

std::string ReadAccountFile(const DataSet& set) {
  const std::string path = set.Path(kAccountFileName);
  const auto bytes = ReadFileIfExists(path);
  if (!bytes) throw ToolError(path + " is missing");
  // Records appended after a partial one would not start at a multiple of 128, so a length of 300
  // is refused. An empty file passes as holding no records.
  if (bytes->size() % AccountRecord::kLength != 0)
    throw ToolError(path + " is " + std::to_string(bytes->size()) +
                    " bytes, not a whole number of 128-byte records (the last record is cut short)");
  return *bytes;
}

}  // namespace

std::vector<std::string> AccountColumnNames() {
  std::vector<std::string> names;
  for (const AccountColumn& c : Columns()) names.emplace_back(c.name);
  return names;
}

void ExportAccounts(const DataSet& set, const std::string& out_path) {
  RequireDataSet(set, false);
  const std::string file = ReadAccountFile(set);
  std::string csv = CsvLine(AccountColumnNames());
  std::vector<const AccountColumn*> all;
  for (const AccountColumn& c : Columns()) all.push_back(&c);
  for (size_t i = 0; i < file.size() / AccountRecord::kLength; ++i) {
    const std::string bytes = file.substr(i * AccountRecord::kLength, AccountRecord::kLength);
    const long number = static_cast<long>(i + 1);
    std::vector<std::string> cells = RecordCells(AccountRecord::FromBytes(bytes), number);
    // The bytes travel along when the cells alone would not give them back.
    CsvRecord row;
    row.cells = cells;
    std::vector<Problem> ignored;
    // The cells are tried with raw still empty, so BuildRow starts from the blank record.
    // Different bytes bring in the hexadecimal, and so does a cell that SetCell refuses.
    if (BuildRow(row, all, number, ignored) != bytes || !ignored.empty()) cells[kRawColumn] = HexBytes(bytes);
    csv += CsvLine(cells);
  }
  WriteOut(out_path, csv);
}

void ImportAccounts(const DataSet& set, const std::string& csv_path, bool replace) {
  RequireDataSet(set, false);
  // With replace the old file is not read, so it may be missing or have an odd length, and the
  // rows are numbered from 1.
  const std::string existing = replace ? std::string() : ReadAccountFile(set);
  const long existing_count = static_cast<long>(existing.size() / AccountRecord::kLength);
  const std::string source = csv_path == "-" ? "standard input" : csv_path;
  const std::vector<CsvRecord> rows = ReadCsv(ReadFileOrStdin(csv_path));
  if (rows.empty()) throw ToolError(source + ": no header row (account,status,tax_code,name,...)");

  std::vector<Problem> problems;
  const CsvRecord& head = rows.front();
  if (!head.error.empty()) problems.push_back({head.line, head.error});
  std::vector<const AccountColumn*> header;
  std::map<std::string, size_t> seen;
  for (size_t k = 0; k < head.cells.size(); ++k) {
    const std::string name = LowerCase(Trim(head.cells[k]));
    const AccountColumn* found = nullptr;
    for (const AccountColumn& c : Columns()) {
      if (name == c.name) found = &c;
    }
    if (!found) {
      problems.push_back({head.line, "column " + std::to_string(k + 1) + ": unknown column " + Quoted(head.cells[k]) +
                                         " (import-accounts --help lists them)"});
    } else if (auto it = seen.find(name); it != seen.end()) {
      problems.push_back({head.line, "column " + std::to_string(k + 1) + ": " + name + " is named already in column " +
                                         std::to_string(it->second + 1)});
    } else {
      seen.emplace(name, k);
    }
    // An unknown name puts a null pointer here, to keep header[k] lined up with cell k. It is not
    // followed, because rows are built only when the header gave no problem.
    header.push_back(found);
  }

  std::string added;
  long count = 0;
  if (problems.empty()) {
    for (size_t i = 1; i < rows.size(); ++i) {
      const CsvRecord& row = rows[i];
      // A row with a problem is counted too, so the rows after it are checked against the numbers
      // they will have once it is mended.
      ++count;
      if (!row.error.empty()) {
        problems.push_back({row.line, row.error});
        continue;
      }
      if (row.cells.size() != header.size()) {
        problems.push_back({row.line, "has " + std::to_string(row.cells.size()) + " cells; the header has " +
                                          std::to_string(header.size())});
        continue;
      }
      added += BuildRow(row, header, existing_count + count, problems);
    }
  }
  if (existing_count + count > 32767)
    problems.push_back({rows.back().line, "ACCOUNTS.FLE would hold " + std::to_string(existing_count + count) +
                                              " accounts; account numbers go to 32767"});
  if (!problems.empty()) {
    std::map<int, bool> bad_lines;
    for (const Problem& p : problems) {
      std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), p.line, p.text.c_str());
      bad_lines[p.line] = true;
    }
    throw ToolError("nothing imported: " + std::to_string(bad_lines.size()) +
                    (bad_lines.size() == 1 ? " line has" : " lines have") + " problems");
  }
  WriteFileAtomically(set.Path(kAccountFileName), existing + added);
  std::printf("imported %ld account%s into %s", count, count == 1 ? "" : "s", set.Path(kAccountFileName).c_str());
  if (count > 0) std::printf(" (accounts %ld to %ld)", existing_count + 1, existing_count + count);
  std::printf("\n");
}

}  // namespace kumro::datatool
