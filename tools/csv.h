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

// The records of ReadCsv one at a time, for a text too long to hold every
// cell of at once.
class CsvRecordReader {
 public:
  explicit CsvRecordReader(std::string_view text);
  // The next record into `record`, whose strings are used again; false after
  // the last.
  bool Next(CsvRecord& record);
  // At least as many as the records left: the line ends left, and one.
  size_t LinesLeft() const;

 private:
  enum class CellEnd { kComma, kLineEnd, kText };
  // A cell that is not quoted, up to its comma, line end or the end of the
  // text; a quote in it is kept and named.
  CellEnd ReadPlain(CsvRecord& record, std::string& cell);
  // A quoted cell after its opening quote; false when the text ends before
  // the closing quote.
  bool ReadQuoted(CsvRecord& record, std::string& cell, CellEnd& end);

  std::string_view text_;
  size_t i_ = 0;
  int line_ = 1;
};

// One record with its CR LF. Cells holding a comma, a quote, a line end or a
// blank at either end are quoted.
std::string CsvLine(const std::vector<std::string>& cells);
// One cell of a line, quoted as CsvLine quotes it, added to `out` (no comma).
void AppendCsvCell(std::string& out, std::string_view cell);

}  // namespace kumro::datatool
