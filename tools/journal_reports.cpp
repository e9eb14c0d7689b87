/*
 * Reads the sales journal and turns it into a day closing, sales and tax reports, and two CSV
 * files. OpenForReports and Run fetch the rows and turn journal errors into ToolError. For the
 * reports, ReportQuery builds the SQL, a Report pairs its rows with column descriptions, and Emit
 * picks CSV, chart or table. The SELECT lists and the column lists are matched by position only,
 * so they must be changed together. Amounts stay whole cents until Money formats them. Only
 * DayClosing writes to the journal, after its text has gone to the printer.
 */
#include "journal_reports.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "csv.h"
#include "journal/sales_journal.h"
#include "platform/printer.h"
#include "platform/program_error.h"
#include "tool_error.h"
#include "tool_printer.h"

namespace kumro::datatool {
namespace {

// kCount is summed in the TOTAL row, kNumber is not (a product's invoices
// overlap).
enum class Kind { kText, kCount, kNumber, kMoney, kRate, kUnits };

// One column of a report. Its place in Report::columns must be the place of the matching
// expression in the query's SELECT list.
struct ReportColumn {
  const char* heading;   // in the table
  const char* csv_name;  // in the CSV's header row
  // Decides the format of the cells, the alignment in the table (text left, the rest right) and
  // whether TotalRow sums the column.
  Kind kind;
};

// A result ready to print. Each row needs one cell per column, in the same order; column 0 is the
// key, which also carries the TOTAL label and the chart's labels.
struct Report {
  std::vector<ReportColumn> columns;
  std::vector<std::vector<ReportCell>> rows;
  bool total_row = true;  // a TOTAL row of the counts and amounts
};

// The sign is written apart from the digits because -5 / 100 is 0 and would lose it: -5 gives
// "-0.05" and -1234 gives "-12.34".
std::string Money(int64_t cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100,
                std::llabs(cents) % 100);
  return text;
}

// Formats one cell by its column's kind, not by the type the query returned. A null shows "-" in a
// text column and nothing in the others, so a missing amount differs from 0.00.
std::string CellText(const ReportCell& cell, Kind kind) {
  if (cell.null) return kind == Kind::kText ? "-" : "";
  switch (kind) {
    case Kind::kText:
      // A text column may hold a number, such as a numeric key; it is shown when there is no text.
      // A zero stays blank here, which TotalRow relies on for its empty text cells and which
      // KeyCell avoids for keys.
      return cell.text.empty() && cell.integer != 0 ? std::to_string(cell.integer) : cell.text;
    case Kind::kCount:
    case Kind::kNumber:
      return std::to_string(cell.integer);
    case Kind::kMoney:
      return Money(cell.integer);
    case Kind::kRate: {
      char text[16];
      std::snprintf(text, sizeof text, "%.4f", cell.real);
      return text;
    }
    case Kind::kUnits: {
      // A sum of units may arrive as a real or as an integer, so the integer is used when the real
      // is zero.
      const double units = cell.real != 0 ? cell.real : static_cast<double>(cell.integer);
      char text[32];
      // Whole quantities print without decimals, others with three: 3 gives "3" and 2.5 gives
      // "2.500".
      if (units == std::floor(units))
        std::snprintf(text, sizeof text, "%.0f", units);
      else
        std::snprintf(text, sizeof text, "%.3f", units);
      return text;
    }
  }
  return cell.text;
}

// A key column's value as text: a number is shown as it is.
ReportCell KeyCell(const ReportCell& cell) {
  // A null stays null and so still prints as "-", and a key that already has text is kept. Only a
  // number is written out, so that a key of 0 prints "0" instead of the blank CellText would give.
  if (cell.null || !cell.text.empty()) return cell;
  ReportCell text = cell;
  text.text = std::to_string(cell.integer);
  return text;
}

// Sums the count and money columns over the rows. Columns of other kinds stay blank, and so does a
// summed column whose cells are all null, because its null flag is cleared only by a real value.
// The report must have at least one column.
std::vector<ReportCell> TotalRow(const Report& report) {
  std::vector<ReportCell> total(report.columns.size());
  total[0].null = false;
  total[0].text = "TOTAL";
  for (size_t c = 1; c < report.columns.size(); ++c) {
    const Kind kind = report.columns[c].kind;
    total[c].null = kind != Kind::kText;  // an empty text, where a missing key shows "-"
    if (kind != Kind::kCount && kind != Kind::kMoney) continue;
    for (const auto& row : report.rows) {
      if (row[c].null) continue;
      total[c].null = false;
      total[c].integer += row[c].integer;
    }
  }
  return total;
}

// Formats all cells first, the headings and the total row included, since a column's width is
// known only once its longest text is. Widths are counted in bytes.
void PrintTable(const Report& report, std::FILE* out) {
  std::vector<std::vector<std::string>> cells;
  std::vector<std::string> heading;
  for (const ReportColumn& c : report.columns) heading.push_back(c.heading);
  cells.push_back(heading);
  for (const auto& row : report.rows) {
    std::vector<std::string> line;
    for (size_t c = 0; c < row.size(); ++c) line.push_back(CellText(row[c], report.columns[c].kind));
    cells.push_back(line);
  }
  // With no rows there is no TOTAL line either.
  if (report.total_row && !report.rows.empty()) {
    std::vector<std::string> line;
    const auto total = TotalRow(report);
    for (size_t c = 0; c < total.size(); ++c) line.push_back(CellText(total[c], report.columns[c].kind));
    cells.push_back(line);
  }
  std::vector<size_t> width(report.columns.size(), 0);
  for (const auto& line : cells)
    for (size_t c = 0; c < line.size(); ++c) width[c] = std::max(width[c], line[c].size());
  for (const auto& line : cells) {
    std::string text;
    for (size_t c = 0; c < line.size(); ++c) {
      const size_t pad = width[c] - line[c].size();
      const bool left = report.columns[c].kind == Kind::kText;
      if (c > 0) text += "  ";
      text += left ? line[c] + std::string(pad, ' ') : std::string(pad, ' ') + line[c];
    }
    // Cuts the padding after the last column. For a blank line find_last_not_of returns npos, and
    // npos + 1 wraps to 0, so the whole line is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    std::fprintf(out, "%s\n", text.c_str());
  }
}

// Writes the header row and the data rows but no TOTAL, so that a program summing a column does
// not count it twice.
void PrintCsv(const Report& report, std::FILE* out) {
  std::vector<std::string> header;
  for (const ReportColumn& c : report.columns) header.push_back(c.csv_name);
  std::fputs(CsvLine(header).c_str(), out);
  for (const auto& row : report.rows) {
    std::vector<std::string> line;
    for (size_t c = 0; c < row.size(); ++c) {
      const Kind kind = report.columns[c].kind;
      // A null becomes an empty field in text columns too, where the table would show "-".
      line.push_back(row[c].null ? "" : CellText(row[c], kind));
    }
    std::fputs(CsvLine(line).c_str(), out);
  }
}

// One bar per row for the amount of column `column`, scaled so that the
// largest fills the width left after the label and the amount.
void PrintChart(const Report& report, size_t column, int width, std::FILE* out) {
  size_t label_width = 0, amount_width = 0;
  int64_t largest = 0;
  for (const auto& row : report.rows) {
    label_width = std::max(label_width, CellText(row[0], Kind::kText).size());
    amount_width = std::max(amount_width, CellText(row[column], Kind::kMoney).size());
    // Starts from 0, so negative amounts never set the scale; if no amount is positive, largest
    // stays 0 and no bar is drawn.
    if (!row[column].null) largest = std::max(largest, row[column].integer);
  }
  // The 3 covers the two separating spaces and one column left free at the right edge. With width
  // 80, labels of 6 and amounts of 9, the bars get 62 and a line takes 79. On a narrow width the
  // bars still get 10 columns, and lines may then run over.
  const int room = std::max(10, width - static_cast<int>(label_width + amount_width) - 3);
  for (const auto& row : report.rows) {
    const int64_t amount = row[column].null ? 0 : row[column].integer;
    // The first test also prevents a division by zero. Example: with room 60 and a largest amount
    // of 20000, an amount of 5000 gives a bar of 15. Since amount never exceeds largest, bar never
    // exceeds room, and room - bar below cannot go negative.
    const int bar =
        largest <= 0 || amount <= 0 ? 0 : static_cast<int>(std::llround(static_cast<double>(amount) * room / largest));
    std::string label = CellText(row[0], Kind::kText);
    label.resize(label_width, ' ');
    const std::string value = CellText(row[column], Kind::kMoney);
    std::string line = label + " " + std::string(static_cast<size_t>(bar), '#') +
                       std::string(static_cast<size_t>(room - bar), ' ') + " " +
                       std::string(amount_width - value.size(), ' ') + value;
    line.erase(line.find_last_not_of(' ') + 1);
    std::fprintf(out, "%s\n", line.c_str());
  }
}

// Opens the journal in read mode for every report and the export. A JournalError becomes a
// ToolError with the same message.
std::unique_ptr<SalesJournal> OpenForReports(const DataSet& set) {
  RequireDataSet(set, false);
  try {
    return SalesJournal::Open(set.Path(kJournalFileName), SalesJournal::Mode::kRead);
  } catch (const JournalError& error) {
    throw ToolError(error.what());
  }
}

// The working-date limits as a condition on invoices `i`, and its parameters.
std::string DateCondition(const ReportOptions& options, std::vector<std::string>& params) {
  // The constant condition lets each limit, and any caller's own condition, be added with a plain
  // AND. Both limits are inclusive. Parameters are appended in the order of their question marks,
  // so a caller adding its own must keep that order.
  std::string where = " WHERE 1";
  if (options.from) {
    where += " AND i.working_date >= ?";
    params.push_back(*options.from);
  }
  if (options.to) {
    where += " AND i.working_date <= ?";
    params.push_back(*options.to);
  }
  return where;
}

// Runs one query. Parameters travel as text, which is why the queries that compare an id cast
// theirs to INTEGER.
std::vector<std::vector<ReportCell>> Run(SalesJournal& journal, const std::string& sql,
                                         const std::vector<std::string>& params) {
  try {
    return journal.Select(sql, params);
  } catch (const JournalError& error) {
    throw ToolError(error.what());
  }
}

// Sends the report out in the form the options ask for; CSV wins over a chart. The chart column is
// an index into the report's columns and matters only when a chart is drawn.
void Emit(const Report& report, const ReportOptions& options, std::FILE* out, size_t chart_column,
          int64_t without_figures) {
  // CSV leaves before the "no invoices" line and the closing note, so the output holds nothing but
  // CSV: an empty result is just the header row.
  if (options.csv) {
    PrintCsv(report, out);
    return;
  }
  if (report.rows.empty()) {
    std::fprintf(out, "no invoices\n");
    return;
  }
  if (options.chart)
    PrintChart(report, chart_column, options.width, out);
  else
    PrintTable(report, out);
  if (without_figures > 0)
    std::fprintf(out, "%lld %s\n", static_cast<long long>(without_figures),
                 without_figures == 1 ? "invoice added from ORDER.FLE carries no figures: it counts as an invoice only"
                                      : "invoices added from ORDER.FLE carry no figures: they count as invoices only");
}

// Counts the invoices in the date range whose source is order-file, for Emit's note. DateCondition
// fills params while the arguments are evaluated; Run takes params by reference and so sees it
// filled whatever the order of evaluation.
int64_t WithoutFigures(SalesJournal& journal, const ReportOptions& options) {
  std::vector<std::string> params;
  const auto rows =
      Run(journal, "SELECT count(*) FROM invoices i" + DateCondition(options, params) + " AND i.source = 'order-file'",
          params);
  return rows.empty() ? 0 : rows[0][0].integer;
}

// Width in columns of a day closing's lines, which the category lines reach by their own field
// widths.
constexpr size_t kClosingWidth = 40;
// Indexed by the tax category 0 to 3, so the order is fixed by the stored numbers. ReportQuery
// spells out the same names in its SQL.
constexpr const char* kCategoryNames[] = {"GENERAL", "FOOD", "VITAMINS", "MEDICINE"};

// The sum of no rows, or of nulls only, is null; the closing shows it as 0.00.
int64_t Amount(const ReportCell& cell) { return cell.null ? 0 : cell.integer; }

// A closing line: the label at the left, the value at the right of 40 columns.
std::string ClosingLine(const std::string& label, const std::string& value) {
  // The column where the value starts. "TAX" with "12.34" starts it at 35 and ends the line at 40.
  // If label, one space and value need more than 40, the value follows after that one space and
  // the line grows; nothing is cut.
  const size_t room = label.size() + 1 + value.size() > kClosingWidth ? label.size() + 1 : kClosingWidth - value.size();
  std::string line = label;
  line.resize(room, ' ');
  return line + value + "\n";
}

// Pads on the left. A text that is already too long is returned whole, so it pushes the line wider
// and no digit is lost.
std::string Right(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

// Builds the closing text of one day and writes it to `out`; with `print` it also prints it and
// records the attempt in the journal. A day without invoices still gives a closing, with zeros and
// dashes.
void DayClosing(const DataSet& set, const std::optional<std::string>& day_given, bool print, std::FILE* out) {
  auto journal = OpenForReports(set);
  std::string day;
  if (day_given) {
    day = *day_given;
  } else {
    // The day of the invoice added last, by id, which need not be the latest date in the journal.
    const auto latest = Run(*journal, "SELECT working_date FROM invoices ORDER BY id DESC LIMIT 1", {});
    if (latest.empty()) throw ToolError("the sales journal holds no invoice: give the day as YYMMDD");
    day = latest[0][0].text;
  }
  // An aggregate without GROUP BY gives one row even when no invoice matches, so at(0) holds for
  // an empty day. The s[...] indexes below follow this SELECT list; s[3] counts only the invoices
  // that have an order total.
  const auto sums = Run(*journal,
                        "SELECT min(id), max(id), count(*), count(order_total), sum(order_total), sum(paid), "
                        "sum(amount_due), sum(voucher_pv), sum(voucher_bv), sum(voucher_cost), "
                        "sum(CASE WHEN tax_exempt = 1 THEN total_srp END), sum(sales_tax) "
                        "FROM invoices WHERE working_date = ?",
                        {day});
  const auto& s = sums.at(0);
  const int64_t count = s[2].integer;
  // These stay unset for a day without invoices: they print as "-" and are recorded as absent.
  std::optional<int> first, last;
  std::optional<Cents> grand;
  if (count > 0) {
    // Looks up the invoice number for an id. First and last therefore mean the order of entry, not
    // the lowest and highest number.
    const auto number = [&](int64_t id) {
      return static_cast<int>(
          Run(*journal, "SELECT number FROM invoices WHERE id = CAST(? AS INTEGER)", {std::to_string(id)})
              .at(0)[0]
              .integer);
    };
    first = number(s[0].integer);
    last = number(s[1].integer);
    // Sums every order total up to the day's last id, not up to the end of the journal. If the
    // day's ids are 11 to 15, ids 1 to 15 count, so closing the same day again later is not
    // changed by invoices entered since.
    grand = Amount(Run(*journal, "SELECT sum(order_total) FROM invoices WHERE id <= CAST(? AS INTEGER)",
                       {std::to_string(s[1].integer)})
                       .at(0)[0]);
  }
  std::string text = ClosingLine("DAY CLOSING", day);
  text += ClosingLine("FIRST INVOICE", first ? std::to_string(*first) : "-");
  text += ClosingLine("LAST INVOICE", last ? std::to_string(*last) : "-");
  text += ClosingLine("INVOICES", std::to_string(count));
  text += "TAXABLE BASE AND TAX BY CATEGORY, RATE\n";
  // The limit to categories 0 to 3 keeps the index into kCategoryNames in range; category 9 is
  // summed separately below.
  const auto taxes = Run(*journal,
                         "SELECT t.category, t.rate, sum(t.retail_base), sum(t.tax) FROM invoice_taxes t JOIN "
                         "invoices i ON i.id = t.invoice_id WHERE i.working_date = ? AND t.category BETWEEN 0 AND 3 "
                         "GROUP BY t.category, t.rate ORDER BY t.category, t.rate",
                         {day});
  for (const auto& t : taxes) {
    std::string name = kCategoryNames[t[0].integer];
    name.resize(10, ' ');
    char rate[16];
    std::snprintf(rate, sizeof rate, "%.4f", t[1].real);
    // Name 10, rate 6 (as in "0.0725") and two amounts of 12 make up the 40 columns.
    text += name + rate + Right(Money(Amount(t[2])), 12) + Right(Money(Amount(t[3])), 12) + "\n";
  }
  text += ClosingLine("TAX", Money(Amount(s[11])));
  const auto untaxed = Run(*journal,
                           "SELECT sum(t.retail_base) FROM invoice_taxes t JOIN invoices i ON i.id = t.invoice_id "
                           "WHERE i.working_date = ? AND t.category = 9",
                           {day});
  text += ClosingLine("NO TAX CATEGORY", Money(Amount(untaxed.at(0)[0])));
  text += ClosingLine("EXEMPT SALES", Money(Amount(s[10])));
  const auto credits = Run(*journal,
                           "SELECT c.kind, sum(c.amount) FROM invoice_credits c JOIN invoices i ON i.id = c.invoice_id "
                           "WHERE i.working_date = ? GROUP BY c.kind ORDER BY c.kind",
                           {day});
  if (credits.empty()) {
    text += ClosingLine("CREDITS", "0.00");
  } else {
    text += "CREDITS\n";
    for (const auto& c : credits) text += ClosingLine("  " + c[0].text, Money(Amount(c[1])));
  }
  text += ClosingLine("VOUCHERS P.V.", Money(Amount(s[7])));
  text += ClosingLine("VOUCHERS B.V.", Money(Amount(s[8])));
  text += ClosingLine("VOUCHERS COST", Money(Amount(s[9])));
  text += ClosingLine("PAYMENTS RECEIVED", Money(Amount(s[5])));
  text += ClosingLine("LEFT DUE", Money(Amount(s[6])));
  text += ClosingLine("DAY TOTAL", Money(Amount(s[4])));
  text += ClosingLine("GRAND TOTAL (NEVER RESET)", grand ? Money(*grand) : "-");
  // Invoices less those with an order total: 5 invoices, 3 of them with a total, leave 2 for this
  // line.
  if (const int64_t bare = count - s[3].integer; bare > 0)
    text += std::to_string(bare) + " FROM ORDER.FLE WITHOUT FIGURES\n";
  std::fputs(text.c_str(), out);
  if (!print) return;

  PrinterDestination printer = ToolPrinterDestination(set);
  const std::string& destination = printer.setting();
  // Printed as the invoices are: CR LF line ends, a form feed at the end.
  std::string job;
  // Converts only the copy for the printer; the text already written to `out` keeps its plain line
  // ends.
  for (const char c : text) job += c == '\n' ? std::string("\r\n") : std::string(1, c);
  job += "\f\r\n";
  std::string fault;
  // A printer fault is held back instead of thrown at once, so that the failed attempt can be
  // recorded first.
  try {
    printer.Print(job);
  } catch (const ProgramError& error) {
    // From here on an empty fault means the job was printed, so a fault without an explanation
    // must get some text.
    fault = error.Explanation().empty() ? std::string(kPrinterDevice) + " not ready" : error.Explanation();
  }
  try {
    // Closes the reading handle before the same journal is opened for writing. No query may use
    // `journal` after this.
    journal.reset();
    auto writer = SalesJournal::Open(set.Path(kJournalFileName), SalesJournal::Mode::kWrite);
    writer->RecordClosing(JournalClosing{day, JournalTimeNow(), destination, first, last, static_cast<int>(count),
                                         count > 0 ? std::optional<Cents>(Amount(s[4])) : std::nullopt, grand, job,
                                         fault.empty(), fault});
  } catch (const JournalError& error) {
    // If the printer failed as well, this error is passed over and the printer fault is thrown
    // below, so the user gets one message.
    if (fault.empty()) throw ToolError(std::string("printed, but the closing was not kept: ") + error.what());
  }
  if (!fault.empty()) throw ToolError("the closing of " + day + " was not printed: " + fault);
}

namespace {

// A query's rows as CSV, the named columns as amounts in currency units.
std::string CsvOf(const std::vector<std::string>& header, const std::vector<std::vector<ReportCell>>& rows,
                  const std::vector<std::string>& money) {
  // The header must name the rows' columns in order, since it labels the fields and also picks out
  // the amounts.
  std::string csv = CsvLine(header);
  for (const auto& row : rows) {
    std::vector<std::string> cells;
    for (size_t c = 0; c < row.size(); ++c) {
      const ReportCell& cell = row[c];
      // Amounts are found by column name because cents arrive as plain integers: without its name
      // in `money`, 12.34 would be written as 1234. Other cells follow the type the query
      // returned.
      const bool amount = std::find(money.begin(), money.end(), header[c]) != money.end();
      if (cell.null)
        cells.push_back("");
      else if (amount)
        cells.push_back(Money(cell.integer));
      else if (cell.type == 'I')
        cells.push_back(std::to_string(cell.integer));
      else if (cell.type == 'R')
        cells.push_back(CellText(cell, Kind::kUnits));
      else
        cells.push_back(cell.text);
    }
    csv += CsvLine(cells);
  }
  return csv;
}

}  // namespace

// Writes invoices.csv and invoice_lines.csv into `dir`, making the directory if needed, and
// returns a one-line summary with the counts.
std::string ExportJournal(const DataSet& set, const std::string& dir, bool force) {
  const auto journal = OpenForReports(set);
  std::error_code error;
  // The error code is not looked at: the check that follows decides, and it also catches a plain
  // file of that name.
  std::filesystem::create_directories(dir, error);
  if (!std::filesystem::is_directory(dir)) throw ToolError(dir + ": not a directory that can be made");
  const std::string invoices_path = (std::filesystem::path(dir) / "invoices.csv").string();
  const std::string lines_path = (std::filesystem::path(dir) / "invoice_lines.csv").string();
  // Both paths are checked before anything is written, so a refusal over the second file does not
  // leave a new first one.
  for (const std::string& path : {invoices_path, lines_path})
    if (!force && FileExists(path)) throw ToolError(path + " exists; --force writes over it");

  const std::vector<std::string> invoice_columns = {"id",         "number",       "working_date",     "finished_at",
                                                    "source",     "edition",      "account",          "customer_name",
                                                    "city_line",  "state",        "price_type",       "terms",
                                                    "total_pv",   "total_bv",     "total_cost",       "total_srp",
                                                    "sales_tax",  "tax_on_cost",  "tax_difference",   "tax_code",
                                                    "tax_exempt", "handling",     "credit_total",     "voucher_pv",
                                                    "voucher_bv", "voucher_cost", "previous_balance", "order_total",
                                                    "paid",       "amount_due"};
  const std::vector<std::string> invoice_money = {"total_pv",         "total_bv",    "total_cost",     "total_srp",
                                                  "sales_tax",        "tax_on_cost", "tax_difference", "handling",
                                                  "credit_total",     "voucher_pv",  "voucher_bv",     "voucher_cost",
                                                  "previous_balance", "order_total", "paid",           "amount_due"};
  std::string list;
  // The SELECT list is built from the same names as the header, so the two cannot drift apart.
  // copies_printed is a subquery and is added last to both.
  for (const std::string& c : invoice_columns) list += (list.empty() ? "" : ", ") + c;
  std::vector<std::string> header = invoice_columns;
  header.push_back("copies_printed");
  const auto invoices = Run(*journal,
                            "SELECT " + list +
                                ", (SELECT count(*) FROM copies c WHERE c.invoice_id = invoices.id AND c.printed = 1) "
                                "FROM invoices ORDER BY id",
                            {});
  const std::vector<std::string> line_header = {
      "invoice_id", "number", "working_date", "line_no", "stock_no", "description",  "qty_text",   "units",
      "unit_price", "pv",     "bv",           "cost",    "srp",      "tax_category", "backordered"};
  // This list is written out by hand and must keep the order of line_header. The join gives one
  // row per line, so an invoice without lines does not appear here.
  const auto lines = Run(*journal,
                         "SELECT l.invoice_id, i.number, i.working_date, l.line_no, l.stock_no, l.description, "
                         "l.qty_text, l.units, l.unit_price, l.pv, l.bv, l.cost, l.srp, l.tax_category, l.backordered "
                         "FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id ORDER BY l.invoice_id, l.line_no",
                         {});
  // Both queries are complete by now, so a failing one leaves the existing files as they were.
  WriteFileAtomically(invoices_path, CsvOf(header, invoices, invoice_money));
  WriteFileAtomically(lines_path, CsvOf(line_header, lines, {"unit_price", "pv", "bv", "cost", "srp"}));
  return "wrote " + std::to_string(invoices.size()) + " invoices to " + invoices_path + " and " +
         std::to_string(lines.size()) + " lines to " + lines_path;
}

// Takes the terminal's width when standard output is one, else COLUMNS, else 80.
int ChartWidth() {
  winsize size{};
  if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  if (const char* columns = std::getenv("COLUMNS")) {
    // atoi gives 0 for text that is not a number, which the range test turns away along with
    // extreme widths.
    const int n = std::atoi(columns);
    if (n >= 20 && n <= 1000) return n;
  }
  return 80;
}

// Builds the SQL for a report and fills `params` to match its question marks. Any kind but "sales"
// gives a tax report. An unlisted `by` falls back to sales by account or tax by month.
std::string ReportQuery(const std::string& kind, const ReportOptions& options, std::vector<std::string>& params) {
  params.clear();
  const std::string where = DateCondition(options, params);
  if (kind == "sales" && options.by == "product") {
    // An invoice with two lines of the same product counts once for it. max() picks a single
    // description where a product was sold under several.
    return "SELECT l.stock_no, max(l.description), count(DISTINCT l.invoice_id), sum(l.units), sum(l.pv), "
           "sum(l.bv), sum(l.cost), sum(l.srp) FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id" +
           where + " GROUP BY l.stock_no ORDER BY l.stock_no";
  }
  if (kind == "sales") {
    // YYMMDD cut to four characters is the month: 261230 becomes 2612.
    const char* key = options.by == "day"     ? "i.working_date"
                      : options.by == "month" ? "substr(i.working_date, 1, 4)"
                                              : "i.account";
    // Ordering by k IS NULL first puts the invoices without a key after the others.
    return std::string("SELECT ") + key +
           " AS k, count(*), sum(i.total_pv), sum(i.total_bv), sum(i.total_cost), sum(i.total_srp), "
           "sum(i.sales_tax), sum(i.handling), sum(i.credit_total), sum(i.paid), sum(i.order_total) "
           "FROM invoices i" +
           where + " GROUP BY k ORDER BY k IS NULL, k";
  }
  if (options.by == "rate") {
    return "SELECT CASE t.category WHEN 0 THEN 'GENERAL' WHEN 1 THEN 'FOOD' WHEN 2 THEN 'VITAMINS' "
           "WHEN 3 THEN 'MEDICINE' ELSE 'NO TAX' END, t.rate, count(DISTINCT t.invoice_id), "
           "sum(t.retail_base), sum(t.tax) FROM invoice_taxes t JOIN invoices i ON i.id = t.invoice_id" +
           where + " GROUP BY t.category, t.rate ORDER BY t.category, t.rate";
  }
  // Sums one category's base for a single invoice in a subquery. Joining invoice_taxes instead
  // would repeat an invoice for each of its tax rows: one with two rows would count as two
  // invoices and add its sales tax twice.
  auto base = [](const char* condition) {
    return std::string("(SELECT sum(t.retail_base) FROM invoice_taxes t WHERE t.invoice_id = i.id AND ") + condition +
           ")";
  };
  return "SELECT substr(i.working_date, 1, 4) AS k, count(*), sum(" + base("t.category = 0") + "), sum(" +
         base("t.category = 1") + "), sum(" + base("t.category = 2") + "), sum(" + base("t.category = 3") +
         "), sum(i.sales_tax), sum(" + base("t.category = 9") +
         "), sum(CASE WHEN i.tax_exempt = 1 THEN i.total_srp END), sum(i.tax_difference) FROM invoices i" + where +
         " GROUP BY k ORDER BY k";
}

void SalesReport(const DataSet& set, const ReportOptions& options, std::FILE* out) {
  // Refused before the journal is opened. The product report below can therefore pass 0 as its
  // chart column, as it is never drawn.
  if (options.chart && options.by != "day" && options.by != "month")
    throw UsageError("--chart draws sales by day or by month only");
  const auto journal = OpenForReports(set);
  std::vector<std::string> params;
  Report report;
  if (options.by == "product") {
    report.columns = {{"STOCK#", "stock_no", Kind::kText},
                      {"DESCRIPTION", "description", Kind::kText},
                      {"INVOICES", "invoices", Kind::kNumber},
                      {"UNITS", "units", Kind::kUnits},
                      {"P.V.", "pv", Kind::kMoney},
                      {"B.V.", "bv", Kind::kMoney},
                      {"COST", "cost", Kind::kMoney},
                      {"S.R.P.", "srp", Kind::kMoney}};
    report.rows = Run(*journal, ReportQuery("sales", options, params), params);
    Emit(report, options, out, 0, WithoutFigures(*journal, options));
    return;
  }
  const char* heading = options.by == "day" ? "YYMMDD" : options.by == "month" ? "YYMM" : "ACCOUNT";
  const char* csv_name = options.by == "day" ? "day" : options.by == "month" ? "month" : "account";
  report.columns = {
      {heading, csv_name, Kind::kText}, {"INVOICES", "invoices", Kind::kCount}, {"P.V.", "pv", Kind::kMoney},
      {"B.V.", "bv", Kind::kMoney},     {"COST", "cost", Kind::kMoney},         {"S.R.P.", "srp", Kind::kMoney},
      {"TAX", "tax", Kind::kMoney},     {"HANDLING", "handling", Kind::kMoney}, {"CREDITS", "credits", Kind::kMoney},
      {"PAID", "paid", Kind::kMoney},   {"TOTAL", "total", Kind::kMoney}};
  report.rows = Run(*journal, ReportQuery("sales", options, params), params);
  // Turns numeric keys into text before any output, so the table, the CSV and the chart label them
  // alike.
  for (auto& row : report.rows) row[0] = KeyCell(row[0]);
  // Column 10 is TOTAL, the amount the chart draws; it must move if columns are added or
  // reordered.
  Emit(report, options, out, 10, WithoutFigures(*journal, options));
}

// Reports tax by category and rate, or else by month. Charts are refused first, so the 0 given to
// Emit as chart column is not used.
void TaxReport(const DataSet& set, const ReportOptions& options, std::FILE* out) {
  if (options.chart) throw UsageError("--chart is an option of report sales only");
  const auto journal = OpenForReports(set);
  std::vector<std::string> params;
  Report report;
  if (options.by == "rate") {
    // INVOICES is kNumber here because an invoice taxed at two rates is counted in both rows. In
    // the monthly report each invoice falls in one row, so its count can be totalled.
    report.columns = {{"CATEGORY", "category", Kind::kText},
                      {"RATE", "rate", Kind::kRate},
                      {"INVOICES", "invoices", Kind::kNumber},
                      {"BASE", "base", Kind::kMoney},
                      {"TAX", "tax", Kind::kMoney}};
    report.rows = Run(*journal, ReportQuery("tax", options, params), params);
    Emit(report, options, out, 0, WithoutFigures(*journal, options));
    return;
  }
  report.columns = {{"YYMM", "month", Kind::kText},
                    {"INVOICES", "invoices", Kind::kCount},
                    {"GENERAL", "base_general", Kind::kMoney},
                    {"FOOD", "base_food", Kind::kMoney},
                    {"VITAMINS", "base_vitamins", Kind::kMoney},
                    {"MEDICINE", "base_medicine", Kind::kMoney},
                    {"TAX", "tax", Kind::kMoney},
                    {"NO TAX", "untaxed", Kind::kMoney},
                    {"EXEMPT", "exempt", Kind::kMoney},
                    {"TAX DIFF", "tax_difference", Kind::kMoney}};
  report.rows = Run(*journal, ReportQuery("tax", options, params), params);
  Emit(report, options, out, 0, WithoutFigures(*journal, options));
}

}  // namespace kumro::datatool
