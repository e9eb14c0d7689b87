/*
 * Carries out the commands on a data set's sales journal: listing, showing and reprinting
 * invoices, verifying the entries, checking them against the last invoice number in DSYS.FLE, and
 * adding an invoice from an order file. Reading goes through OpenJournal, which turns a
 * JournalError into a ToolError. FindOrFail resolves a number and optional date to an entry, whose
 * id then fetches the text. CheckJournal goes a step further and turns a ToolError into a finding.
 */
#include "journal_commands.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string_view>

#include "invoice/finished_invoice.h"
#include "platform/printer.h"
#include "platform/program_error.h"
#include "records/system_record.h"
#include "tool_error.h"
#include "tool_printer.h"

namespace kumro::datatool {
namespace {

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string JournalPath(const DataSet& set) { return set.Path(kJournalFileName); }

std::unique_ptr<SalesJournal> OpenJournal(const DataSet& set, SalesJournal::Mode mode) {
  try {
    return SalesJournal::Open(JournalPath(set), mode);
  } catch (const JournalError& error) {
    throw ToolError(error.what());
  }
}

// The sign is handled apart because the division would lose it: -5 cents gives 0 whole units, and
// is still printed as "-0.05".
std::string Money(Cents cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100,
                std::llabs(cents) % 100);
  return text;
}

JournalEntry FindOrFail(SalesJournal& journal, int number, const std::optional<std::string>& date) {
  const auto entry = journal.Find(number, date);
  if (!entry)
    throw ToolError("no invoice " + std::to_string(number) + (date ? " of " + *date : "") + " in " +
                    std::string(kJournalFileName));
  return *entry;
}

// Only the first record of DSYS.FLE is decoded; a missing or short file gives no number.
std::optional<int> StoredLastInvoice(const DataSet& set) {
  const auto bytes = ReadFileIfExists(set.Path(kSystemFileName));
  if (!bytes || bytes->size() < SystemRecord::kLength) return std::nullopt;
  const float last =
      SystemRecord::FromBytes(std::string_view(*bytes).substr(0, SystemRecord::kLength)).sys_last_invoice;
  // Written as a negated range so that a NaN fails it too; fractions are refused before the cast
  // to int.
  if (!(last >= 0 && last <= 32767) || last != std::floor(last)) return std::nullopt;
  return static_cast<int>(last);
}

}  // namespace

// Lines that fail a test are passed over, not reported, and the scan goes on to the next one.
// "04JAN27 INVOICE  1001" yields number 1001, date text "04JAN27" and working date "270104".
std::optional<OrderFileInvoice> ParseOrderFile(const std::string& text) {
  // The first line of the form "DDMMMYY INVOICE #####".
  constexpr std::string_view kInvoiceWord = " INVOICE ";
  // An empty string is no number; together with the five-digit limit below, this keeps std::stoi
  // from throwing.
  auto digits = [](std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + begin, end - begin);
    begin = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The length test comes first: at least 17 characters (7 for the date, 9 for the word, 1 for
    // the number) keep the substr calls below in range.
    if (line.size() < 7 + kInvoiceWord.size() + 1 || line.substr(7, kInvoiceWord.size()) != kInvoiceWord) continue;
    std::string_view number = line.substr(7 + kInvoiceWord.size());
    // When only blanks follow, find_first_not_of gives npos; the min turns that into removing
    // everything, and digits then refuses the empty rest.
    number.remove_prefix(std::min(number.size(), number.find_first_not_of(' ')));
    const std::string_view day = line.substr(0, 2), month_name = line.substr(2, 3), year = line.substr(5, 2);
    int month = 0;
    for (int i = 0; i < 12; ++i)
      if (month_name == kMonths[i]) month = i + 1;
    if (!digits(day) || !digits(year) || month == 0 || !digits(number) || number.size() > 5) continue;
    const int n = std::stoi(std::string(number));
    if (n < 1 || n > 32767) continue;
    OrderFileInvoice invoice;
    invoice.number = n;
    invoice.date_text = std::string(line.substr(0, 7));
    char yymmdd[8];
    std::snprintf(yymmdd, sizeof yymmdd, "%s%02d%s", std::string(year).c_str(), month, std::string(day).c_str());
    invoice.working_date = yymmdd;
    return invoice;
  }
  return std::nullopt;
}

void ListInvoices(const DataSet& set, const JournalFilter& filter, std::FILE* out) {
  // The product records are not read here, so the check for a suite data set is left out.
  RequireDataSet(set, false);
  const auto journal = OpenJournal(set, SalesJournal::Mode::kRead);
  const auto entries = journal->List(filter);
  if (entries.empty()) {
    std::fprintf(out, "no invoices\n");
    return;
  }
  std::fprintf(out, "%-7s %-7s %-6s %7s  %-30s %10s %6s\n", "INVOICE", "DATE", "YYMMDD", "ACCOUNT", "CUSTOMER", "TOTAL",
               "COPIES");
  for (const JournalEntry& e : entries) {
    // Account, customer and total are optional: an entry taken from an order file has only its
    // text, number and date.
    const std::string account = e.account ? std::to_string(*e.account) : "-";
    const std::string customer = e.customer_name ? *e.customer_name : "(from ORDER.FLE)";
    const std::string total = e.order_total ? Money(*e.order_total) : "-";
    std::fprintf(out, "%7d %-7s %-6s %7s  %-30s %10s %6d\n", e.number, e.date_text.c_str(), e.working_date.c_str(),
                 account.c_str(), customer.substr(0, 30).c_str(), total.c_str(), e.copies_printed);
  }
}

void ShowInvoice(const DataSet& set, int number, const std::optional<std::string>& date, bool raw, std::FILE* out) {
  RequireDataSet(set, false);
  const auto journal = OpenJournal(set, SalesJournal::Mode::kRead);
  const std::string text = journal->Text(FindOrFail(*journal, number, date).id);
  const std::string bytes = raw ? text : PrinterBytes(PrinterCharset::kUtf8, text);
  // Without the flush, a full disk could go unnoticed until the buffer is written at exit.
  if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fflush(out) != 0)
    throw ToolError(std::string("writing the invoice: ") + std::strerror(errno));
}

// Prints first and records afterwards, so the journal row can say how the printing went. An
// unknown invoice ends the command before its text is sent to the printer.
void ReprintInvoice(const DataSet& set, int number, const std::optional<std::string>& date) {
  RequireDataSet(set, false);
  PrinterDestination printer = ToolPrinterDestination(set);
  const std::string& destination = printer.setting();
  // Found through a reading connection: a journal that cannot be written
  // still gives its invoices back; only the copy's row then goes missing.
  JournalEntry entry;
  std::string text;
  {
    // The block ends the reading connection before the one for writing is opened.
    const auto journal = OpenJournal(set, SalesJournal::Mode::kRead);
    entry = FindOrFail(*journal, number, date);
    text = journal->Text(entry.id);
  }
  std::string fault;
  try {
    printer.Print(text);
  } catch (const ProgramError& error) {
    // An empty fault means success from here on, so an error without an explanation must be given
    // a text.
    fault = error.Explanation().empty() ? std::string(kPrinterDevice) + " not ready" : error.Explanation();
  }
  try {
    SalesJournal::Open(JournalPath(set), SalesJournal::Mode::kWrite)
        ->RecordCopy(entry.id, JournalCopy{1, JournalTimeNow(), destination, "kumro-data", fault.empty(), fault});
  } catch (const JournalError& error) {
    // When printing and recording both fail, only the printing fault is reported, below.
    if (fault.empty()) throw ToolError(std::string("printed, but the copy was not recorded: ") + error.what());
  }
  if (!fault.empty()) throw ToolError("invoice " + std::to_string(number) + " not printed: " + fault);
}

// Damage to an entry comes back as a finding, at most one per run, while a journal that cannot be
// read at all throws.
std::vector<std::string> VerifyJournal(const DataSet& set, int64_t* entries) {
  std::vector<std::string> findings;
  const auto journal = OpenJournal(set, SalesJournal::Mode::kRead);
  JournalVerdict verdict;
  try {
    verdict = journal->Verify();
  } catch (const JournalError& error) {
    throw ToolError(error.what());
  }
  if (entries) *entries = verdict.entries;
  if (verdict.bad_id) {
    findings.push_back(std::string(kJournalFileName) + ": invoice " + std::to_string(verdict.bad_number) + " (entry " +
                       std::to_string(*verdict.bad_id) + ") " + verdict.problem);
  }
  return findings;
}

std::vector<std::string> CheckJournal(const DataSet& set) {
  if (!FileExists(JournalPath(set))) return {};
  std::vector<std::string> findings;
  try {
    findings = VerifyJournal(set);
    const auto latest = OpenJournal(set, SalesJournal::Mode::kRead)->Latest();
    const auto stored = StoredLastInvoice(set);
    if (latest && stored) {
      const int missing = InvoicesMissing(latest->number, *stored);
      if (missing > 0) {
        findings.push_back(std::string(kJournalFileName) + ": " + std::to_string(missing) + " invoice" +
                           (missing == 1 ? "" : "s") + " up to the last invoice number " + std::to_string(*stored) +
                           " missing (the journal's last is " + std::to_string(latest->number) +
                           "); kumro-data journal-repair adds the one ORDER.FLE holds");
      }
    }
  } catch (const ToolError& error) {
    // Findings already gathered from VerifyJournal stay in the list, and the error joins them.
    findings.push_back(error.what());
  }
  return findings;
}

std::string RepairJournal(const DataSet& set, const std::string& order_file) {
  RequireDataSet(set, false);
  // The order file is judged completely before the journal is opened for writing, so a refused
  // file leaves the journal untouched.
  const auto bytes = ReadFileIfExists(order_file);
  if (!bytes || bytes->empty()) throw ToolError(order_file + " holds no invoice");
  if (!EndsWithClosingFormFeed(*bytes))
    throw ToolError(order_file + " holds an order that was never finished; it is not an invoice");
  const auto invoice = ParseOrderFile(*bytes);
  if (!invoice) throw ToolError(order_file + ": no invoice number found in its page header");
  const auto journal = OpenJournal(set, SalesJournal::Mode::kWrite);
  const std::string name = "invoice " + std::to_string(invoice->number) + " of " + invoice->date_text;
  // The lookup goes by the invoice's text, so repeating the command does not add the same invoice
  // twice.
  if (journal->FindByText(*bytes)) return name + " is in " + kJournalFileName + " already: nothing to add";
  try {
    journal->RecordFromOrderFile(invoice->number, invoice->working_date, invoice->date_text, *bytes);
  } catch (const JournalError& error) {
    throw ToolError(error.what());
  }
  return "added " + name + " from " + order_file + " to " + kJournalFileName +
         " (its text, number and date; the figures are not known)";
}

}  // namespace kumro::datatool
