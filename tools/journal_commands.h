#pragma once
// The sales journal's commands: list the kept invoices, give one back, print
// it again, walk the hash chain, and add the invoice ORDER.FLE still holds.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "data_set.h"
#include "journal/sales_journal.h"

namespace kumro::datatool {

// invoices: one line per kept invoice (number, date, account, customer,
// total, copies printed) under a heading; "no invoices" when none match.
void ListInvoices(const DataSet& set, const JournalFilter& filter, std::FILE* out);

// invoice N: the latest invoice of that number (and working date) as
// ORDER.FLE held it: code page 437 with `raw`, else UTF-8.
void ShowInvoice(const DataSet& set, int number, const std::optional<std::string>& date, bool raw, std::FILE* out);

// reprint N: the invoice to the printer destination as the program prints
// it (KUMRO_PRINTER, KUMRO_PRINTER_CHARSET); the copy is recorded. A printer
// fault is a ToolError naming the destination and the reason.
void ReprintInvoice(const DataSet& set, int number, const std::optional<std::string>& date);

// verify-journal: the chain walked; one finding per problem (none when the
// chain is whole or there is no journal). `entries` gets the count walked.
std::vector<std::string> VerifyJournal(const DataSet& set, int64_t* entries = nullptr);

// What check reports of the journal: the chain's problems, a journal that
// cannot be read, and invoices missing from it.
std::vector<std::string> CheckJournal(const DataSet& set);

// journal-repair: adds the finished invoice of `order_file` when the journal
// lacks it. Returns what was done, in one line.
std::string RepairJournal(const DataSet& set, const std::string& order_file);

// The number and working date (YYMMDD) of a finished invoice's text, from
// its page header ("30DEC26 INVOICE   101"); nothing for a text without one.
struct OrderFileInvoice {
  int number = 0;
  std::string date_text;
  std::string working_date;
};
std::optional<OrderFileInvoice> ParseOrderFile(const std::string& text);

}  // namespace kumro::datatool
