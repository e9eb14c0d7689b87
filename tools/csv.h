#pragma once
// Comma-separated values as RFC 4180 has them: cells separated by commas,
// records by line ends (CR LF written; LF or CR LF read), a cell in double
// quotes may hold commas, line ends and doubled quotes.
#include <string>
#include <string_view>
#include <vector>

namespace kumro::datatool {

struct CsvRecord {
  int line = 0;  // the line the record starts on, from 1
  std::vector<std::string> cells;
  std::string error;  // why the record could not be read; empty when it could
};

// Every record of the text; a wholly empty line is no record. A leading
// UTF-8 byte-order mark is skipped.
std::vector<CsvRecord> ReadCsv(std::string_view text);

// One record with its CR LF. Cells holding a comma, a quote, a line end or a
// blank at either end are quoted.
std::string CsvLine(const std::vector<std::string>& cells);
// One cell of a line, quoted as CsvLine quotes it, added to `out` (no comma).
void AppendCsvCell(std::string& out, std::string_view cell);

}  // namespace kumro::datatool
