// libFuzzer target for the product import of the data tool: any CSV text is
// read into records, its header into columns and every row into a product
// record (or the reasons it cannot be one). Cells written out read back the
// same. The input's bytes taken as a stored record: the export's short test
// for the raw column agrees with building the record from its cells.
//
// Run: scripts/fuzz (libFuzzer, clang); the test build replays fuzz/corpus.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv.h"
#include "product_columns.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

using kumro::datatool::ColumnInfo;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kumro::datatool;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<CsvRecord> rows = ReadCsv(text);

  {
    RowContext stored;
    stored.layout = (data[0] & 2) ? kumro::ProductLayout::kSuite : kumro::ProductLayout::kStandalone;
    if (data[0] & 4) stored.working_date = 261230;
    if (data[0] & 8) stored.product_tag = -2;
    const kumro::ProductRecord r = kumro::ProductRecord::FromBytes(text, stored.layout);
    const std::string& bytes = r.raw;  // the input cut or completed to a record
    const Cells shown = RecordCells(r);
    PresentCells cells;
    for (const ColumnInfo& info : Columns(stored.layout)) {
      if (info.column != Column::kRaw)
        cells[static_cast<size_t>(info.column)] = shown[static_cast<size_t>(info.column)];
    }
    Check(ColumnsGiveBack(r, shown, bytes, stored) == (BuildRecord(cells, stored).bytes == bytes));
  }

  for (const CsvRecord& row : rows) {
    if (!row.error.empty()) continue;
    // A record written out after a first line reads back as the same cells.
    if (row.cells.size() == 1 && row.cells[0].empty()) continue;  // an empty line is no record
    const std::vector<CsvRecord> again = ReadCsv("first\r\n" + CsvLine(row.cells));
    Check(again.size() == 2 && again[1].error.empty() && again[1].cells == row.cells);
  }

  if (rows.empty() || !rows.front().error.empty()) return 0;
  RowContext context;
  context.layout = (data[0] & 1) ? kumro::ProductLayout::kSuite : kumro::ProductLayout::kStandalone;
  const size_t length = context.layout == kumro::ProductLayout::kSuite ? 128 : 68;
  std::vector<std::optional<ColumnInfo>> header;
  for (const std::string& name : rows.front().cells) header.push_back(FindColumn(name));
  for (size_t k = 1; k < rows.size(); ++k) {
    const CsvRecord& row = rows[k];
    if (!row.error.empty() || row.cells.size() != header.size()) continue;
    PresentCells cells;
    for (size_t c = 0; c < header.size(); ++c) {
      if (header[c] && (context.layout == kumro::ProductLayout::kSuite || !header[c]->suite_only))
        cells[static_cast<size_t>(header[c]->column)] = row.cells[c];
    }
    const BuiltRecord built = BuildRecord(cells, context);
    if (built.problems.empty()) Check(built.bytes.size() == length);
  }
  return 0;
}
