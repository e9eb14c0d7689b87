#pragma once
// The sales journal's reports: sales by day, month, product or account, and
// sales tax by month or rate, as an aligned table, as CSV, or (sales by day
// or month) as a bar chart in the terminal's width.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "data_set.h"

namespace kumro::datatool {

struct ReportOptions {
  std::string by;                   // sales: day month product account; tax: month rate
  std::optional<std::string> from;  // working dates YYMMDD, both ends included
  std::optional<std::string> to;
  bool csv = false;
  bool chart = false;
  int width = 80;  // the chart's width in columns
};

// The query a report of `kind` (sales, tax) runs for the options, its
// parameters in `params`: also what the benchmark gives the sqlite3 shell.
std::string ReportQuery(const std::string& kind, const ReportOptions& options, std::vector<std::string>& params);

void SalesReport(const DataSet& set, const ReportOptions& options, std::FILE* out);
void TaxReport(const DataSet& set, const ReportOptions& options, std::FILE* out);

// report day: the closing of one working day (default: the latest
// invoice's), written to `out`; with `print` also sent to the printer
// destination (KUMRO_PRINTER, KUMRO_PRINTER_CHARSET) and kept in the journal,
// printed or with its fault (a ToolError).
void DayClosing(const DataSet& set, const std::optional<std::string>& day, bool print, std::FILE* out);

// export-journal DIR: DIR/invoices.csv and DIR/invoice_lines.csv, every
// invoice entry and every line, amounts in currency units. Existing files
// are refused unless `force`. Returns what was written, in one line.
std::string ExportJournal(const DataSet& set, const std::string& dir, bool force);

// The width a chart takes: the terminal's on standard output, else COLUMNS,
// else 80.
int ChartWidth();

}  // namespace kumro::datatool
