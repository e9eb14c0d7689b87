#include "csv.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kumro::datatool {

namespace {

// The length of the line end at `i` (CR LF, LF or a lone CR), 0 for none.
size_t LineEndAt(std::string_view text, size_t i) {
  if (i >= text.size()) return 0;
  if (text[i] == '\n') return 1;
  if (text[i] != '\r') return 0;
  return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
}

// The bytes a run of cell text stops at.
using ByteSet = std::array<bool, 256>;
constexpr ByteSet MakeByteSet(std::string_view bytes) {
  ByteSet set{};
  for (char c : bytes) set[static_cast<unsigned char>(c)] = true;
  return set;
}
constexpr ByteSet kPlainStops = MakeByteSet(",\"\r\n");
constexpr ByteSet kQuotedStops = MakeByteSet("\"\r\n");
constexpr ByteSet kLineEnds = MakeByteSet("\r\n");

// The first byte from `i` on that is in `set`, or npos.
size_t FindAny(std::string_view text, size_t i, const ByteSet& set) {
  for (; i < text.size(); ++i) {
    if (set[static_cast<unsigned char>(text[i])]) return i;
  }
  return std::string_view::npos;
}

}  // namespace

CsvRecordReader::CsvRecordReader(std::string_view text) : text_(text) {
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
}

size_t CsvRecordReader::LinesLeft() const {
  return static_cast<size_t>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(i_), text_.end(), '\n')) + 1;
}

bool CsvRecordReader::Next(CsvRecord& record) {
  // An empty line is no record.
  while (const size_t end = LineEndAt(text_, i_)) {
    i_ += end;
    ++line_;
  }
  if (i_ >= text_.size()) return false;
  record.line = line_;
  record.error.clear();
  size_t count = 0;  // the cells read; the record's strings are used again
  for (;;) {
    if (count == record.cells.size()) record.cells.emplace_back();
    std::string& cell = record.cells[count];
    cell.clear();
    CellEnd end = CellEnd::kText;
    if (i_ < text_.size() && text_[i_] == '"') {
      const int quote_line = line_;
      ++i_;
      if (!ReadQuoted(record, cell, end)) {
        // The cell is lost with the rest of the text.
        record.error = "a quoted cell opened on line " + std::to_string(quote_line) + " is never closed";
        break;
      }
    } else {
      end = ReadPlain(record, cell);
    }
    ++count;
    if (end == CellEnd::kComma) continue;
    if (end == CellEnd::kLineEnd) ++line_;
    break;
  }
  record.cells.resize(count);
  return true;
}

// A cell that is not quoted, up to its comma, line end or the end of the
// text; a quote in it is kept and named.
CsvRecordReader::CellEnd CsvRecordReader::ReadPlain(CsvRecord& record, std::string& cell) {
  for (;;) {
    const size_t j = FindAny(text_, i_, kPlainStops);
    if (j == std::string_view::npos) {
      cell.append(text_.substr(i_));
      i_ = text_.size();
      return CellEnd::kText;
    }
    cell.append(text_.substr(i_, j - i_));
    i_ = j;
    if (text_[i_] == '"') {
      if (record.error.empty()) record.error = "a quote inside a cell that is not quoted";
      cell += '"';
      ++i_;
      continue;
    }
    if (text_[i_] == ',') {
      ++i_;
      return CellEnd::kComma;
    }
    i_ += LineEndAt(text_, i_);
    return CellEnd::kLineEnd;
  }
}

// A quoted cell after its opening quote: commas and line ends (kept as
// written, CR LF included) are text, a doubled quote is one. False when
// the text ends before the closing quote.
bool CsvRecordReader::ReadQuoted(CsvRecord& record, std::string& cell, CellEnd& end) {
  for (;;) {
    const size_t j = FindAny(text_, i_, kQuotedStops);
    if (j == std::string_view::npos) {
      i_ = text_.size();
      return false;
    }
    cell.append(text_.substr(i_, j - i_));
    i_ = j;
    if (text_[i_] != '"') {
      const size_t length = LineEndAt(text_, i_);
      cell.append(text_.substr(i_, length));
      i_ += length;
      ++line_;
      continue;
    }
    ++i_;
    if (i_ < text_.size() && text_[i_] == '"') {  // a doubled quote
      cell += '"';
      ++i_;
      continue;
    }
    if (i_ >= text_.size()) {
      end = CellEnd::kText;
    } else if (text_[i_] == ',') {
      ++i_;
      end = CellEnd::kComma;
    } else if (const size_t length = LineEndAt(text_, i_)) {
      i_ += length;
      end = CellEnd::kLineEnd;
    } else {
      // Text after the closing quote: the rest of the line is passed over.
      record.error = "text follows the closing quote of a cell";
      const size_t k = FindAny(text_, i_, kLineEnds);
      if (k == std::string_view::npos) {
        i_ = text_.size();
        end = CellEnd::kText;
      } else {
        i_ = k + LineEndAt(text_, k);
        end = CellEnd::kLineEnd;
      }
    }
    return true;
  }
}

std::vector<CsvRecord> ReadCsv(std::string_view text) {
  CsvRecordReader reader(text);
  std::vector<CsvRecord> records;
  records.reserve(reader.LinesLeft());
  CsvRecord record;
  while (reader.Next(record)) records.push_back(record);
  return records;
}
namespace {

bool NeedsQuotes(std::string_view cell) {
  if (cell.empty()) return false;
  if (cell.front() == ' ' || cell.back() == ' ') return true;
  return FindAny(cell, 0, kPlainStops) != std::string_view::npos;
}

}  // namespace

void AppendCsvCell(std::string& out, std::string_view cell) {
  if (!NeedsQuotes(cell)) {
    out += cell;
    return;
  }
  out += '"';
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string CsvLine(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += ',';
    AppendCsvCell(line, cells[i]);
  }
  line += "\r\n";
  return line;
}

}  // namespace kumro::datatool
