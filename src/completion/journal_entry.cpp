#include "completion/journal_entry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <optional>

#include "app/file_set.h"
#include "app/program.h"
#include "invoice/invoice.h"
#include "platform/whole_numbers.h"
#include "text/format_rules.h"
#include "ui/message_line.h"

namespace kumro {
namespace {

constexpr int kTaxCategories[] = {0, 1, 2, 3, kNoTax};

Cents ToCents(double amount) { return RoundHalfAwayToLongLong(amount * 100.0); }

std::string TrimRight(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string TrimBoth(std::string s) {
  s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
  return TrimRight(std::move(s));
}

std::string ClockText(const DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

const char* TermsName(Terms terms) {
  switch (terms) {
    case Terms::kCash:
      return "cash";
    case Terms::kCod:
      return "cod";
    case Terms::kNet10:
      return "net10";
    case Terms::kNet30:
      return "net30";
  }
  return "cash";
}

// Where copies go, as the program's printer destination is set.
std::string PrinterDestinationName(const Program& program) {
  return program.services.environment.Get("KUMRO_PRINTER").value_or("LPT1.PRN");
}

std::string JournalPath(const Program& program) { return DataPath(program.files, kJournalFileName); }

// ORDER.FLE's bytes; nothing when it cannot be read.
std::optional<std::string> ReadOrderFile(const Program& program) {
  std::ifstream file(OrderFilePath(program), std::ios::binary);
  if (!file) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return std::nullopt;
  return text;
}

// The journal's connection as completion keeps it from one invoice to the
// next (opening and closing SALES.DB, with the checkpoint a close makes,
// would cost more than the record itself), with the file it was opened on.
struct KeptJournal {
  std::shared_ptr<SalesJournal> journal;
  dev_t device = 0;
  ino_t inode = 0;
};

// The kept connection while the name still leads to its file, else a new one.
std::shared_ptr<SalesJournal> KeptConnection(Program& program) {
  const std::string path = JournalPath(program);
  struct stat st;
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (auto kept = std::static_pointer_cast<KeptJournal>(program.invoice.JournalConnection);
      kept && exists && kept->device == st.st_dev && kept->inode == st.st_ino)
    return kept->journal;
  program.invoice.JournalConnection.reset();
  auto kept = std::make_shared<KeptJournal>();
  kept->journal = SalesJournal::Open(path, SalesJournal::Mode::kWrite);
  if (::stat(path.c_str(), &st) == 0) {
    kept->device = st.st_dev;
    kept->inode = st.st_ino;
  }
  program.invoice.JournalConnection = kept;
  return kept->journal;
}

}  // namespace

JournalInvoice GatherInvoice(const Program& program, const std::string& text) {
  const OrderHeader& header = program.order.header;
  const OrderTotals& totals = program.order.totals;
  JournalInvoice in;
  in.number = static_cast<int>(RoundEvenToLong(header.InvoiceNumber));
  char yymmdd[16];
  std::snprintf(yymmdd, sizeof yymmdd, "%06ld", RoundEvenToLong(program.date.WorkingDate));
  in.working_date = yymmdd;
  in.date_text = program.sys.sys_date_text;
  in.finished_at = ClockText(program.services.clock.Now());
  in.edition = program.Suite() ? "suite" : "standalone";
  in.account = header.AccountNumber;
  in.account_order = header.AccountOrderCount;
  in.customer_name = TrimRight(header.CustomerLines[1]);
  in.city_line = TrimRight(header.CustomerLines[3]);
  in.state = header.CustomerState;
  in.price_type = header.PriceType;
  in.terms = TermsName(program.defaults.terms);
  in.total_pv = ToCents(totals.TotalPV);
  in.total_bv = ToCents(totals.TotalBV);
  in.total_cost = ToCents(totals.TotalCost);
  in.total_srp = ToCents(totals.TotalSRP);
  in.sales_tax = ToCents(totals.SalesTax);
  in.tax_on_cost = ToCents(totals.TaxOnCost);
  // The difference belongs to the invoice only where the invoice shows it;
  // elsewhere the home-state tax is not figured and the sum means nothing.
  in.tax_difference =
      ShowsTaxDifference(header, program.sys.sys_state) ? ToCents(totals.CategorySum[kTaxDifference]) : 0;
  in.tax_code = header.TaxCode;
  in.tax_name = TrimAtDoubleBlank(header.TaxName);
  in.tax_table = static_cast<int>(RoundEvenToLong(header.TaxTableIndex));
  in.tax_exempt = header.TaxExempt;
  in.handling = ToCents(totals.HandlingAmount);
  in.credit_total = ToCents(totals.CreditTotal);
  in.voucher_pv = ToCents(totals.VoucherPV);
  in.voucher_bv = ToCents(totals.VoucherBV);
  in.voucher_cost = ToCents(totals.VoucherCost);
  // The previous balance counts only when it was put on the invoice (it is
  // zeroed otherwise). The closing block has settled the total by now: what
  // is left of it after the payment.
  in.previous_balance = ToCents(header.PreviousBalance);
  in.paid = ToCents(totals.AmountPaid);
  in.order_total = ToCents(totals.OrderTotal) + in.paid;
  in.amount_due = ToCents(static_cast<float>(header.PreviousBalance + totals.OrderTotal));
  for (const int k : kTaxCategories) {
    const float retail = totals.CategorySum[k];
    const float wholesale = totals.CategorySum[kWholesaleBase + k];
    if (retail == 0 && wholesale == 0) continue;
    // The tax of a category as the totals figure it: the category's whole
    // retail base times its rate, rounded once.
    const float rate = k == kNoTax ? 0.0f : program.tables.TaxRate[k];
    const Cents tax = ToCents(RoundUpCents(retail * rate));
    in.taxes.push_back(JournalTax{k, static_cast<double>(rate), ToCents(retail), ToCents(wholesale), tax});
  }
  for (const InvoiceCredit& c : program.order.credits) in.credits.push_back({c.Kind, ToCents(c.Amount)});
  for (const InvoiceLine& l : program.order.lines) {
    in.lines.push_back(JournalLine{l.LineNumber, TrimRight(l.StockNumber), TrimRight(l.Description),
                                   TrimBoth(l.QtyText), l.Units, ToCents(l.UnitPrice), ToCents(l.PV), ToCents(l.BV),
                                   ToCents(l.Cost), ToCents(l.SRP), l.TaxCategory, l.Backordered});
  }
  in.text = text;
  return in;
}

void RecordInJournal(Program& program) {
  InvoiceState& invoice = program.invoice;
  invoice.CopyOutcome = nullptr;
  // A failure to finish ORDER.FLE is the invoice file's error, raised as
  // without a journal; only the journal's own faults are caught below.
  invoice.file.Close();
  std::string reason;
  try {
    const std::optional<std::string> text = ReadOrderFile(program);
    if (!text) throw JournalError(10, "ORDER.FLE could not be read");
    std::shared_ptr<SalesJournal> journal = KeptConnection(program);
    int64_t id;
    try {
      id = journal->RecordInvoice(GatherInvoice(program, *text));
    } catch (const JournalError&) {
      invoice.JournalConnection.reset();  // the next invoice opens the file anew
      throw;
    }
    Program* p = &program;
    invoice.CopyOutcome = [journal, id, p](int copy, const std::string& fault) {
      try {
        journal->RecordCopy(id, JournalCopy{copy, ClockText(p->services.clock.Now()), PrinterDestinationName(*p),
                                            "program", fault.empty(), fault});
      } catch (const std::exception&) {
        // The copy is on its way all the same; the invoice then counts as
        // not printed in the journal, which is the safe side.
      }
    };
    return;
  } catch (const JournalError& error) {
    reason = error.ShortReason();
  } catch (const std::bad_alloc&) {
    reason = "OUT OF MEMORY";
  } catch (const std::exception&) {
    reason = "UNKNOWN ERROR";
  }
  ShowWarning(program, kJournalNotWritten + reason);
}

void ReportJournalGap(Program& program) {
  const std::string path = JournalPath(program);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return;  // no journal begun yet
  std::string text;
  try {
    const auto journal = SalesJournal::Open(path, SalesJournal::Mode::kRead);
    const auto latest = journal->Latest();
    if (!latest) return;
    // Copies that menu choice 2 prints of the invoice ORDER.FLE holds count
    // for its entry, also in a run after the one that finished it.
    if (!program.invoice.CopyOutcome && ReadOrderFile(program) == journal->Text(latest->id)) {
      const int64_t id = latest->id;
      Program* p = &program;
      program.invoice.CopyOutcome = [path, id, p](int copy, const std::string& fault) {
        try {
          SalesJournal::Open(path, SalesJournal::Mode::kWrite)
              ->RecordCopy(id, JournalCopy{copy, ClockText(p->services.clock.Now()), PrinterDestinationName(*p),
                                           "program", fault.empty(), fault});
        } catch (const std::exception&) {
        }
      };
    }
    const int missing =
        InvoicesMissing(latest->number, static_cast<int>(RoundEvenToLong(program.sys.sys_last_invoice)));
    if (missing == 0) return;
    text = "SALES JOURNAL LACKS " + std::to_string(missing) + (missing == 1 ? " INVOICE" : " INVOICES") +
           " - RUN KUMRO-DATA JOURNAL-REPAIR";
  } catch (const JournalError& error) {
    text = kJournalNotRead + error.ShortReason();
  }
  ShowWarning(program, text);
}

}  // namespace kumro
