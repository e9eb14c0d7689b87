#include "suite/posting.h"

#include <algorithm>
#include <cmath>

#include "app/program.h"
#include "invoice/invoice_number.h"
#include "order/bonus.h"
#include "order/month_column.h"
#include "platform/whole_numbers.h"
#include "records/account_record.h"
#include "records/record_append.h"
#include "records/saved_order_record.h"
#include "suite/stock_records.h"
#include "ui/message_line.h"

namespace kumro {
namespace {

enum AuditTotalType : int {
  kAuditNetAmount = -1,
  kAuditPaid = -2,
  kAuditSalesTax = -4,
  kAuditDiscount = -5,
  kAuditHandling = -6,
};

int InvoiceOf(const Order& order) { return static_cast<int>(RecordInvoiceNumber(order.header.InvoiceNumber)); }

// Room for `more` records after `count`; empty when there is.
std::string CounterFault(int count, size_t more, const char* file_name) {
  if (count < 0) return std::string(file_name) + " COUNT IS DAMAGED (" + std::to_string(count) + ")";
  if (!CountHasRoom(count, static_cast<long>(more)))
    return std::string(file_name) + " IS FULL (" + std::to_string(count) + " ENTRIES)";
  return "";
}

// The next entry of SORDER.FLE, read first when the file already holds a
// record of that number, so that what it holds beyond the fields stays.
SavedOrderRecord NextSavedOrder(const RandomFile& file, const SystemRecord& sys) {
  return SavedOrderRecord::Read(file, static_cast<long>(sys.sys_saved_order_count) + 1);
}

}  // namespace

std::vector<int> SponsorChain(const RandomFile& accounts, long account_count, int ordering_account, int first_sponsor) {
  std::vector<int> chain;
  int sponsor = first_sponsor;
  while (sponsor >= 1 && sponsor <= account_count && sponsor != ordering_account &&
         std::find(chain.begin(), chain.end(), sponsor) == chain.end()) {
    chain.push_back(sponsor);
    sponsor = AccountRecord::Read(accounts, sponsor).acct_sponsor;
  }
  return chain;
}

std::vector<AuditRecord> OrderTotalAuditEntries(const Order& order, float date) {
  const OrderTotals& totals = order.totals;
  const float handling = totals.HandlingAmount;
  const std::pair<int, float> amounts[] = {
      {kAuditSalesTax, totals.SalesTax},
      {kAuditHandling, handling > 0 ? handling : 0.0f},
      {kAuditDiscount, handling < 0 ? handling : 0.0f},
      {kAuditNetAmount, totals.SalesAmount},
      {kAuditPaid, totals.PaymentForAudit},
  };
  std::vector<AuditRecord> entries;
  for (const auto& [type, amount] : amounts) {
    if (amount == 0) continue;
    AuditRecord entry = NewAuditEntry(date, InvoiceOf(order), type, amount, amount, order.header.AccountNumber);
    entry.aud_stock_no = order.line.StockKey;
    // Kept one past the 16-bit range at most, so the room check sees a
    // quantity the record cannot hold.
    entry.aud_quantity = static_cast<int>(std::clamp(RoundHalfAwayToLong(order.line.Qty), -32769L, 32768L));
    entries.push_back(entry);
  }
  return entries;
}

std::string PostingRoomFault(const SystemRecord& sys, const Order& order, long account_count, size_t sponsors,
                             const std::vector<AuditRecord>& audit_entries) {
  const OrderHeader& header = order.header;
  if (header.AccountNumber < 1 || header.AccountNumber > account_count)
    return "ACCOUNT " + std::to_string(header.AccountNumber) + " IS NOT ON FILE";
  if (!FitsInt16(header.AccountOrderCount))
    return "ACCOUNT " + std::to_string(header.AccountNumber) + " HAS " + std::to_string(kHighestRecordCount) +
           " ORDERS";
  if (std::string fault = CounterFault(sys.sys_saved_order_count, sponsors + 1, kSavedOrderFileName); !fault.empty())
    return fault;
  if (audit_entries.empty()) return "";
  if (std::string fault = CounterFault(sys.sys_audit_count, audit_entries.size(), kAuditFileName); !fault.empty())
    return fault;
  for (const AuditRecord& entry : audit_entries)
    if (!FitsInt16(entry.aud_quantity))
      return std::string(kAuditFileName) + " CANNOT HOLD THE QUANTITY OF THE LAST LINE";
  return "";
}

void WritePosting(FileSet& files, SystemRecord& sys, const Order& order, bool month_includes_order,
                  const std::vector<int>& sponsors, const std::vector<AuditRecord>& audit_entries) {
  const OrderHeader& header = order.header;
  const OrderTotals& totals = order.totals;
  const float date = sys.sys_date;

  // The ordering account, from the record read at the order header.
  AccountRecord account = header.account;
  account.acct_balance += totals.OrderTotal;
  account.acct_tax_total += totals.SalesTax;
  account.acct_sales_total += totals.SalesAmount;
  account.acct_order_count = header.AccountOrderCount;
  account.acct_last_date = date;
  account.acct_retail_total += totals.TotalSRP;
  if (month_includes_order) {
    account.acct_mtd_pv = order.month.MonthPV;
    account.acct_mtd_bv = order.month.MonthBV;
  }
  account.acct_pv_total += totals.TotalPV;
  account.acct_bv_total += totals.TotalBV;
  account.Write(files.accounts, header.AccountNumber);

  SavedOrderRecord entry = NextSavedOrder(files.saved_orders, sys);
  entry.so_account = header.AccountNumber;
  entry.so_invoice = InvoiceOf(order);
  entry.so_date = date;
  entry.so_pv = totals.TotalPV;
  entry.so_bv = totals.TotalBV;
  entry.so_cost_and_tax = totals.TotalCost + totals.SalesTax;
  entry.so_net_amount = totals.SalesAmount;
  entry.so_total = totals.OrderTotal;
  entry.so_reference = static_cast<float>(header.AccountOrderCount);
  AppendSavedOrder(files.saved_orders, sys, entry);

  // Each sponsor in a record of its own: the order's header keeps the
  // ordering account.
  for (const int number : sponsors) {
    AccountRecord sponsor = AccountRecord::Read(files.accounts, number);
    sponsor.acct_mtd_pv += totals.TotalPV;
    sponsor.acct_mtd_bv += totals.TotalBV;
    sponsor.acct_pv_total += totals.TotalPV;
    sponsor.acct_bv_total += totals.TotalBV;
    sponsor.Write(files.accounts, number);

    SavedOrderRecord credit = NextSavedOrder(files.saved_orders, sys);
    credit.so_account = number;
    credit.so_invoice = kSponsorInvoice;
    credit.so_date = date;
    credit.so_pv = totals.TotalPV;
    credit.so_bv = totals.TotalBV;
    credit.so_cost_and_tax = 0;
    credit.so_net_amount = 0;
    credit.so_total = 0;
    credit.so_reference = static_cast<float>(header.AccountNumber);
    AppendSavedOrder(files.saved_orders, sys, credit);
  }

  for (const AuditRecord& total : audit_entries) AppendAudit(files.audit_trail, sys, total);

  const float sales = totals.TotalSRP + totals.HandlingAmount;
  if (header.TaxExempt) {
    sys.sys_exempt_sales += sales;
  } else {
    sys.sys_taxable_sales += sales;
  }
  sys.sys_sales_tax_total += totals.SalesTax;
}

void PostFinishedOrder(Program& program, CompletionBackorders& pending) {
  Order& order = program.order;
  FileSet& files = program.files;
  order.PostingBegun = true;
  // The invoice stands whatever becomes of the posting, and so do its back
  // orders and releases.
  WriteCompletionBackorders(files.backorders, program.sys, pending);

  const OrderHeader& header = order.header;
  const std::vector<int> sponsors =
      SponsorChain(files.accounts, files.AccountCount, header.AccountNumber, header.account.acct_sponsor);
  std::vector<AuditRecord> audit_entries;
  if (AuditKept(program.sys, files.audit_trail)) audit_entries = OrderTotalAuditEntries(order, program.sys.sys_date);

  const std::string fault = PostingRoomFault(program.sys, order, files.AccountCount, sponsors.size(), audit_entries);
  if (!fault.empty()) {
    // The invoice stands and is printed; the user posts it by hand once
    // the file is seen to.
    ShowWarningUntilKey(program, fault + " - ORDER NOT POSTED");
    return;
  }
  WritePosting(files, program.sys, order,
               MonthToDateIncludesOrder(true, MonthColumnFor(program.date.StoredMonth, program.sys.sys_first_month),
                                        program.date.MonthColumn),
               sponsors, audit_entries);
  // The counters, the accumulators and the invoice's number together, at
  // once: whatever ends the run from here, the records just written are
  // counted and the number is not given again.
  program.sys.sys_last_invoice = StoredLastInvoice(InvoiceOf(order));
  WriteSystemRecord(files, program.sys);
}

}  // namespace kumro
