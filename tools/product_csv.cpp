/*
 * Converts a product file of fixed-length records to CSV and back. Export shows each record as
 * cells and adds its hexadecimal bytes where ColumnsGiveBack says the cells alone would not
 * rebuild it; that test only holds because both directions take their RowContext from ContextOf.
 * Import resolves the header, builds all rows in memory and gathers problems by line. A single
 * problem refuses the whole import before anything is written; otherwise the product file is
 * written first and its live records are registered afterwards.
 */
#include "product_csv.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <unordered_map>

#include "csv.h"
#include "records/product_index_service.h"
#include "records/system_record.h"
#include "text_util.h"
#include "tool_error.h"

namespace kumro::datatool {

namespace {

SystemRecord ReadSystemRecord(const DataSet& set) {
  const auto bytes = ReadFileIfExists(set.Path(kSystemFileName));
  if (!bytes) throw ToolError("no data set in " + set.dir + " (DSYS.FLE is missing)");
  // Only the first SystemRecord::kLength bytes are passed on, so a longer file is accepted.
  return SystemRecord::FromBytes(std::string_view(*bytes).substr(0, SystemRecord::kLength));
}

// The result is a view into `file`, which must outlive it. `index` counts from 0, unlike the
// record numbers shown to users: with a length of 100, index 2 gives bytes 200 to 299.
std::string_view RecordAt(const std::string& file, size_t length, size_t index) {
  return std::string_view(file).substr(index * length, length);
}

}  // namespace

RowContext ContextOf(const DataSet& set) {
  const SystemRecord sys = ReadSystemRecord(set);
  RowContext context;
  context.layout = set.layout;
  context.working_date = sys.sys_date;
  context.product_tag = sys.sys_product_tag;
  context.group_count = GroupCodeCount(set.Prefix());
  return context;
}

void ExportProducts(const DataSet& set, const std::string& out_path) {
  RequireDataSet(set);
  if (!FileExists(set.Path(kProductFileName))) throw ToolError(set.Path(kProductFileName) + " is missing");
  const RowContext context = ContextOf(set);
  const std::string file = ReadProductFile(set);
  const size_t length = set.product_length();
  const std::vector<ColumnInfo>& columns = Columns(set.layout);

  const size_t count = file.size() / length;
  // The whole text is built before any output, so an error while converting leaves an existing
  // export file as it was.
  std::string csv;
  // A row takes about as many bytes as its record (more with the raw column).
  csv.reserve(256 + count * (length + 16));
  for (const ColumnInfo& info : columns) {
    if (&info != &columns.front()) csv += ',';
    AppendCsvCell(csv, info.name);
  }
  csv += "\r\n";
  for (size_t i = 0; i < count; ++i) {
    const std::string_view bytes = RecordAt(file, length, i);
    const ProductRecord r = ProductRecord::FromBytes(bytes, set.layout);
    const Cells cells = RecordCells(r);
    // The bytes travel along when the columns alone would not give them back.
    const std::string raw = ColumnsGiveBack(r, cells, bytes, context) ? std::string() : HexBytes(bytes);
    // The raw cell is written even when empty, because the import refuses a row whose cell count
    // differs from the header's.
    for (const ColumnInfo& info : columns) {
      if (&info != &columns.front()) csv += ',';
      AppendCsvCell(csv, info.column == Column::kRaw ? raw : cells[static_cast<size_t>(info.column)]);
    }
    csv += "\r\n";
  }

  if (out_path == "-") {
    std::fwrite(csv.data(), 1, csv.size(), stdout);
    // The result of fwrite is not looked at: a failed write leaves the stream's error flag set,
    // which ferror reports here.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) throw ToolError("cannot write the export to standard output");
    return;
  }
  WriteFileAtomically(out_path, csv);
}

namespace {

// The problems of an import, each with its line.
using Problems = std::vector<std::pair<int, std::string>>;

// The column of each cell of the header row (nothing for a cell that names
// none, or one already named or not of the layout).
std::vector<std::optional<ColumnInfo>> ReadHeader(const CsvRecord& head, const DataSet& set, Problems& problems) {
  auto report = [&](const std::string& reason) { problems.emplace_back(head.line, reason); };
  if (!head.error.empty()) report(head.error);
  std::vector<std::optional<ColumnInfo>> header;
  // Lets at most one header cell claim a column; with two, the later cell of a row would overwrite
  // the earlier one in BuildRows.
  std::array<bool, kColumnCount> seen{};
  for (const std::string& name : head.cells) {
    auto info = FindColumn(name);
    if (!info) {
      report("unknown column \"" + VisibleText(name) + "\"");
    } else if (info->suite_only && !set.suite()) {
      report("column " + info->name + " belongs to the suite layout (use --suite)");
      info.reset();
    } else if (seen[static_cast<size_t>(info->column)]) {
      report("column " + info->name + " is named twice");
      info.reset();
    } else {
      seen[static_cast<size_t>(info->column)] = true;
    }
    // A rejected name still gets an empty entry, so that positions in `header` match the positions
    // of the cells in a row.
    header.push_back(info);
  }
  if (!seen[static_cast<size_t>(Column::kStockNo)]) report("the header has no stock_no column");
  return header;
}

// The live products of the file's bytes: stock number -> record number.
std::map<std::string, size_t> ProductsOnFile(const std::string& file, const DataSet& set) {
  const size_t length = set.product_length();
  std::map<std::string, size_t> on_file;
  for (size_t i = 0; i < file.size() / length; ++i) {
    const ProductRecord r = ProductRecord::FromBytes(RecordAt(file, length, i), set.layout);
    // Record numbers start at 1. If a stock number occurs more than once, emplace keeps the first
    // record.
    if (!IsBlankStockNo(r) && !IsDeleted(r)) on_file.emplace(r.prod_stock_no, i + 1);
  }
  return on_file;
}

// What the rows below the header give.
struct ImportedRows {
  size_t count = 0;
  std::string bytes;
  std::vector<std::pair<std::string, int>> to_register;  // stock number, record number
};

// The records of the rows the reader has left after the header, to follow
// `existing_count` records; every bad row is a problem. One row is read at a
// time, its cells moved into the record.
ImportedRows BuildRows(CsvRecordReader& reader, const std::vector<std::optional<ColumnInfo>>& header,
                       const RowContext& context, const std::map<std::string, size_t>& on_file, size_t existing_count,
                       Problems& problems) {
  ImportedRows out;
  const size_t expected = reader.LinesLeft();
  out.bytes.reserve(expected * ProductRecordLength(context.layout));
  out.to_register.reserve(expected);
  std::unordered_map<std::string, int> in_file;  // stock number -> line
  in_file.reserve(expected);
  CsvRecord row;
  while (reader.Next(row)) {
    auto report = [&](const std::string& reason) { problems.emplace_back(row.line, reason); };
    // Counted before the checks, because the count is also the row's place in the file. With 120
    // existing records the third row becomes record 123. A bad row that adds no bytes cannot shift
    // later records, since its problem stops the import.
    ++out.count;
    if (!row.error.empty()) {
      report(row.error);
      continue;
    }
    if (row.cells.size() != header.size()) {
      report("has " + std::to_string(row.cells.size()) + " cells; the header has " + std::to_string(header.size()));
      continue;
    }
    PresentCells cells;
    for (size_t c = 0; c < header.size(); ++c) {
      // A column missing from the header stays unset, which BuildRecord treats differently from an
      // empty cell. For a new product without a raw cell, leaving out case_qty keeps the default,
      // while an empty case_qty cell stores 0 and is reported as below 1.
      if (header[c]) cells[static_cast<size_t>(header[c]->column)] = std::move(row.cells[c]);
    }
    const BuiltRecord built = BuildRecord(cells, context);
    for (const std::string& reason : built.problems) report(reason);
    // Blank and deleted records take up a place in the file but are neither checked for duplicates
    // nor registered.
    if (built.live) {
      auto shown = [&built] { return "stock number \"" + ShowText(built.stock_no) + "\""; };
      // The first line holding a stock number stays in the map, so later repeats all refer to it.
      // The check against the file is separate, and one row can fail both.
      if (auto it = in_file.find(built.stock_no); it != in_file.end()) {
        report(shown() + " is already on line " + std::to_string(it->second));
      } else {
        in_file.emplace(built.stock_no, row.line);
      }
      if (auto it = on_file.find(built.stock_no); it != on_file.end())
        report(shown() + " is already in PRODUCT.FLE (record " + std::to_string(it->second) + ")");
      out.to_register.emplace_back(built.stock_no, static_cast<int>(existing_count + out.count));
    }
    out.bytes += built.bytes;
  }
  return out;
}

// Names every problem on standard error and refuses the import.
[[noreturn]] void RefuseImport(const std::string& source, const Problems& problems) {
  std::map<int, bool> bad_lines;
  for (const auto& [line, reason] : problems) {
    std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), line, reason.c_str());
    bad_lines[line] = true;
  }
  throw ToolError("nothing imported: " + std::to_string(bad_lines.size()) +
                  (bad_lines.size() == 1 ? " line has" : " lines have") + " problems");
}

}  // namespace

void ImportProducts(const DataSet& set, const std::string& csv_path, bool replace) {
  RequireDataSet(set);
  const RowContext context = ContextOf(set);
  // When replacing, the existing content counts as empty: numbering restarts at record 1 and no
  // row can clash with a product on file.
  const std::string existing = replace ? std::string() : ReadProductFile(set);
  const size_t existing_count = existing.size() / set.product_length();
  const std::string source = csv_path == "-" ? "standard input" : csv_path;
  const std::string text = ReadFileOrStdin(csv_path);
  CsvRecordReader reader(text);

  // The header names the columns, in any order.
  CsvRecord head;
  if (!reader.Next(head)) throw ToolError(source + ": no header row (stock_no,description,...)");
  Problems problems;
  const std::vector<std::optional<ColumnInfo>> header = ReadHeader(head, set, problems);
  const std::map<std::string, size_t> on_file = ProductsOnFile(existing, set);
  ImportedRows imported;
  // Rows are read only under a faultless header, as otherwise their cells could not be assigned to
  // columns reliably.
  if (problems.empty()) imported = BuildRows(reader, header, context, on_file, existing_count, problems);
  if (!problems.empty()) RefuseImport(source, problems);

  if (existing.empty()) {
    WriteFileAtomically(set.Path(kProductFileName), imported.bytes);
  } else {
    WriteFileAtomically(set.Path(kProductFileName), existing + imported.bytes);
  }
  // The numbers passed on refer to records in the file just written, so this must follow the
  // write.
  RegisterProducts(set, imported.to_register);
  const size_t row_count = imported.count;
  std::printf("imported %zu record%s into %s", row_count, row_count == 1 ? "" : "s",
              set.Path(kProductFileName).c_str());
  // A CSV with only a header gives no range to print.
  if (row_count > 0) std::printf(" (records %zu to %zu)", existing_count + 1, existing_count + row_count);
  std::printf("; %zu registered in %s\n", imported.to_register.size(), kProductIndexFileName);
}

}  // namespace kumro::datatool
