#include "csv.h"

namespace kumro::datatool {

std::vector<CsvRecord> ReadCsv(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<CsvRecord> records;
  size_t i = 0;
  int line = 1;
  const size_t n = text.size();
  auto at_line_end = [&](size_t k) { return k < n && (text[k] == '\n' || text[k] == '\r'); };
  // Steps over one line end (CR LF, LF or a lone CR) at k.
  auto skip_line_end = [&](size_t k) {
    if (text[k] == '\r' && k + 1 < n && text[k + 1] == '\n') ++k;
    ++line;
    return k + 1;
  };
  while (i < n) {
    CsvRecord record;
    record.line = line;
    if (at_line_end(i)) {  // an empty line
      i = skip_line_end(i);
      continue;
    }
    std::string cell;
    bool done = false;
    while (!done) {
      if (i < n && text[i] == '"') {
        // A quoted cell runs to the quote that is not doubled.
        const int start_line = line;
        ++i;
        bool closed = false;
        while (i < n) {
          if (text[i] == '"') {
            if (i + 1 < n && text[i + 1] == '"') {
              cell += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          if (text[i] == '\r' || text[i] == '\n') {
            // Kept as written, CR LF included; the line count goes on.
            if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') cell += text[i++];
            cell += text[i++];
            ++line;
            continue;
          }
          cell += text[i++];
        }
        if (!closed) {
          record.error = "a quoted cell opened on line " + std::to_string(start_line) + " is never closed";
          i = n;
          break;
        }
        if (i < n && text[i] != ',' && !at_line_end(i)) {
          record.error = "text follows the closing quote of a cell";
          while (i < n && !at_line_end(i)) ++i;
        }
      } else {
        while (i < n && text[i] != ',' && !at_line_end(i)) {
          if (text[i] == '"' && record.error.empty()) record.error = "a quote inside a cell that is not quoted";
          cell += text[i++];
        }
      }
      record.cells.push_back(std::move(cell));
      cell.clear();
      if (i < n && text[i] == ',') {
        ++i;
        continue;
      }
      if (i < n) i = skip_line_end(i);
      done = true;
    }
    records.push_back(std::move(record));
  }
  return records;
}

namespace {

bool NeedsQuotes(const std::string& cell) {
  if (cell.empty()) return false;
  if (cell.front() == ' ' || cell.back() == ' ') return true;
  return cell.find_first_of(",\"\r\n") != std::string::npos;
}

}  // namespace

std::string CsvLine(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& cell = cells[i];
    if (!NeedsQuotes(cell)) {
      line += cell;
      continue;
    }
    line += '"';
    for (char c : cell) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  line += "\r\n";
  return line;
}

}  // namespace kumro::datatool
