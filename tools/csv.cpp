#include "csv.h"

#include <utility>

namespace kumro::datatool {

namespace {

// What the reader sees of the text: a quote, a comma, a line end (CR LF, LF
// or a lone CR), any other byte, or the end of the text.
enum class Symbol { kQuote, kComma, kLineEnd, kOther, kEnd };

// The symbol at `i` and how many bytes it takes.
std::pair<Symbol, size_t> SymbolAt(std::string_view text, size_t i) {
  switch (text[i]) {
    case '"':
      return {Symbol::kQuote, 1};
    case ',':
      return {Symbol::kComma, 1};
    case '\n':
      return {Symbol::kLineEnd, 1};
    case '\r':
      return {Symbol::kLineEnd, i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1};
    default:
      return {Symbol::kOther, 1};
  }
}

// Reads records one symbol at a time.
class CsvReader {
 public:
  void Step(Symbol symbol, std::string_view bytes) {
    switch (state_) {
      case State::kBetweenRecords:
        BetweenRecords(symbol, bytes);
        break;
      case State::kCellStart:
        CellStart(symbol, bytes);
        break;
      case State::kPlain:
        Plain(symbol, bytes);
        break;
      case State::kQuoted:
        Quoted(symbol, bytes);
        break;
      case State::kQuoteInQuoted:
        QuoteInQuoted(symbol, bytes);
        break;
      case State::kAfterClosingQuote:
        AfterClosingQuote(symbol);
        break;
    }
  }
  std::vector<CsvRecord> Records() { return std::move(records_); }

 private:
  enum class State {
    kBetweenRecords,     // at the start of a line: an empty line is no record
    kCellStart,          // at the start of a cell
    kPlain,              // in a cell that is not quoted
    kQuoted,             // in a quoted cell
    kQuoteInQuoted,      // after a quote in a quoted cell: doubled, or the closing one
    kAfterClosingQuote,  // text after a closing quote: the rest of the line is passed over
  };

  void BetweenRecords(Symbol symbol, std::string_view bytes) {
    if (symbol == Symbol::kEnd) return;
    if (symbol == Symbol::kLineEnd) {
      ++line_;
      return;
    }
    record_ = CsvRecord();
    record_.line = line_;
    state_ = State::kCellStart;
    CellStart(symbol, bytes);
  }

  void CellStart(Symbol symbol, std::string_view bytes) {
    if (symbol == Symbol::kQuote) {
      quote_line_ = line_;
      state_ = State::kQuoted;
      return;
    }
    state_ = State::kPlain;
    Plain(symbol, bytes);
  }

  void Plain(Symbol symbol, std::string_view bytes) {
    if (symbol == Symbol::kQuote && record_.error.empty()) record_.error = "a quote inside a cell that is not quoted";
    if (symbol == Symbol::kQuote || symbol == Symbol::kOther) {
      cell_ += bytes;
      return;
    }
    EndCell(symbol);
  }

  void Quoted(Symbol symbol, std::string_view bytes) {
    switch (symbol) {
      case Symbol::kQuote:
        state_ = State::kQuoteInQuoted;
        return;
      case Symbol::kEnd:
        // The cell is lost with the rest of the text.
        record_.error = "a quoted cell opened on line " + std::to_string(quote_line_) + " is never closed";
        EndRecord();
        return;
      case Symbol::kLineEnd:
        ++line_;
        [[fallthrough]];  // kept as written, CR LF included
      default:
        cell_ += bytes;
        return;
    }
  }

  void QuoteInQuoted(Symbol symbol, std::string_view bytes) {
    if (symbol == Symbol::kQuote) {  // a doubled quote
      cell_ += bytes;
      state_ = State::kQuoted;
    } else if (symbol == Symbol::kOther) {
      record_.error = "text follows the closing quote of a cell";
      state_ = State::kAfterClosingQuote;
    } else {
      EndCell(symbol);
    }
  }

  void AfterClosingQuote(Symbol symbol) {
    if (symbol == Symbol::kLineEnd || symbol == Symbol::kEnd) EndCell(symbol);
  }

  // A comma, a line end or the end of the text after a cell.
  void EndCell(Symbol symbol) {
    record_.cells.push_back(std::move(cell_));
    cell_.clear();
    if (symbol == Symbol::kComma) {
      state_ = State::kCellStart;
      return;
    }
    if (symbol == Symbol::kLineEnd) ++line_;
    EndRecord();
  }

  void EndRecord() {
    records_.push_back(std::move(record_));
    record_ = CsvRecord();
    state_ = State::kBetweenRecords;
  }

  State state_ = State::kBetweenRecords;
  int line_ = 1;
  int quote_line_ = 0;  // where the quoted cell being read opened
  CsvRecord record_;
  std::string cell_;
  std::vector<CsvRecord> records_;
};

}  // namespace

std::vector<CsvRecord> ReadCsv(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  CsvReader reader;
  for (size_t i = 0; i < text.size();) {
    const auto [symbol, length] = SymbolAt(text, i);
    reader.Step(symbol, text.substr(i, length));
    i += length;
  }
  reader.Step(Symbol::kEnd, {});
  return reader.Records();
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
