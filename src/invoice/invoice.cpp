/*
 * Writes an order's invoice as text, in a retail or a wholesale layout, page by page. Lines go out
 * through form.invoice.file and are counted by hand in PrintLineCount; PageCheck reads that
 * counter and turns the page when it is full, so a line left uncounted makes the page longer. The
 * form is passed const, but its invoice and order are references, through which the writers change
 * page state, totals and month figures. An order starts with the counter at kNoPageBegun, and
 * EndInvoice must write last, because its form feed marks the file as finished.
 */
#include "invoice/invoice.h"

#include <string>

#include "order/bonus.h"
#include "order/cents.h"
#include "order/totals.h"
#include "text/format_rules.h"
#include "text/number_text.h"

namespace kumro {
namespace {

constexpr int kPageFull = 59;     // a page takes lines until the counter reaches this
constexpr int kNoPageBegun = 99;  // the counter at the start of an order
constexpr char kFormFeed[] = "\f";
// Eight cells wide: the four wholesale amounts set from column 48 fill 48-55, 56-63, 64-71 and
// 72-79.
constexpr const char* kMoney = "#####.##";
constexpr const char* kCharge = "######.##";
// Nine cells like kCharge, so dollar totals and plain charges line up at the decimal point.
constexpr const char* kDollars = "$$####.##";

bool IsRetail(const InvoiceForm& form) { return form.order.header.Retail(); }

// The distributor's text blocks print only when DSYS.FLE holds more than the
// system record.
bool HasTextBlocks(const InvoiceForm& form) {
  const RandomFile& system = form.system_file;
  return system.IsOpen() && system.ExactCount() > 1;
}

void CountLines(const InvoiceForm& form, int lines) { form.invoice.PrintLineCount += lines; }

// A closing-block line: the label at TAB(36), the amount at TAB(ChargeTab).
void ChargeLine(const InvoiceForm& form, const char* label, const char* picture, double amount) {
  // Makes no page check of its own; a caller that wants one calls PageCheck first.
  form.invoice.file.Tab(36).Text(label).Tab(form.order.header.ChargeTab()).Using(picture, amount).EndLine();
  CountLines(form, 1);
}

void ComputeHeaderColumns(const InvoiceForm& form) {
  auto& column = form.invoice.HeaderColumn;
  for (int i = 1; i <= 4; ++i) column[i] = static_cast<float>(CenterOffset(80, form.tables.HeaderLines[i]));
}

void WriteDistributorLines(const InvoiceForm& form) {
  PrintFile& file = form.invoice.file;
  const auto& column = form.invoice.HeaderColumn;
  file.Tab(static_cast<int>(column[1]))
      .Text(form.tables.HeaderLines[1])
      .Tab(70)
      .Text("PAGE ")
      .Number(form.invoice.PageNumber)
      .EndLine();
  for (int i = 2; i <= 4; ++i) file.Tab(static_cast<int>(column[i])).Text(form.tables.HeaderLines[i]).EndLine();
}

void WriteAddressLines(const InvoiceForm& form) {
  PrintFile& file = form.invoice.file;
  const OrderHeader& header = form.order.header;
  // The ship-to address prints beside the customer's only while AddressTarget is zero.
  const bool ship_to = !header.AddressTarget;

  file.Text("SOLD TO: ACCOUNT ").Number(header.AccountNumber);
  if (!IsRetail(form)) file.Text("   ORDER # ").Number(header.AccountOrderCount);
  if (ship_to)
    file.Tab(40).Text("SHIP TO:");
  else
    file.Text(" ");
  file.EndLine();

  for (int i = 1; i <= 4; ++i) {
    file.Tab(10).Text(header.CustomerLines[i]);
    if (ship_to)
      file.Tab(40).Text(header.ShipToLines[i]);
    else
      file.Text(" ");
    file.EndLine();
  }
}

void WriteTextBlock(const InvoiceForm& form) {
  if (!HasTextBlocks(form)) return;
  PrintFile& file = form.invoice.file;
  file.Text(" ").EndLine();
  CountLines(form, 1);
  const auto& block = form.tables.TextBlocks[IsRetail(form) ? 2 : 1];
  for (const std::string& line : block) {
    // An empty entry is neither printed nor counted: a block with three filled lines adds 4 to the
    // counter, the blank line above it included.
    if (line.empty()) continue;
    file.Tab(15).Text(line).EndLine();
    CountLines(form, 1);
  }
}

void WriteColumnHeadings(const InvoiceForm& form) {
  PrintFile& file = form.invoice.file;
  if (IsRetail(form)) {
    file.Text("  QTY    STOCK# DESCRIPTION").Tab(67).Text("UNIT").Tab(75).Text("TOTAL").EndLine();
    file.Tab(66).Text("PRICE").Tab(75).Text("PRICE").EndLine();
    CountLines(form, 15);
  } else {
    file.Tab(3)
        .Text("QTY STOCK #  DESCRIPTION")
        .Tab(52)
        .Text("P.V.")
        .Tab(60)
        .Text("B.V.")
        .Tab(68)
        .Text("COST")
        .Tab(77)
        .Text("SRP")
        .EndLine();
    CountLines(form, 14);
  }
}

}  // namespace

// Lines count up to kPageFull: at 58 one more line still fits, at 59 the next check turns the
// page. At 99 no page exists yet, so the header is written without a form feed before it. The
// counter must be reset and the page number raised before WritePageHeader, which adds its own
// lines to the one and prints the other.
void PageCheck(const InvoiceForm& form) {
  InvoiceState& invoice = form.invoice;
  if (invoice.PrintLineCount < kPageFull) return;
  if (invoice.PrintLineCount < kNoPageBegun) invoice.file.Text(kFormFeed).EndLine();
  invoice.PrintLineCount = 0;
  invoice.PageNumber += 1;
  WritePageHeader(form);
}

void WritePageHeader(const InvoiceForm& form) {
  InvoiceState& invoice = form.invoice;
  PrintFile& file = invoice.file;
  const OrderHeader& header = form.order.header;

  // A zero in entry 1 means the columns are not figured yet. Later pages reuse them, so changed
  // header lines are centred anew only after that entry is zero again.
  if (invoice.HeaderColumn[1] == 0) ComputeHeaderColumns(form);
  // The heading is written at one moment: one write for all its lines.
  PrintFile::HeldLines heading(file);
  WriteDistributorLines(form);
  file.Text(" ").EndLine();
  // InvoiceNumberInText finds the number again by this exact layout: 7 characters of date, 9 of "
  // INVOICE " and 5 of number, 21 in all, within the first eight lines. A change here must be made
  // there too.
  file.Text(form.sys.sys_date_text).Text(" INVOICE ").Using("#####", header.InvoiceNumber).EndLine();
  file.Text(" ").EndLine();
  WriteAddressLines(form);
  file.Text(" ").EndLine();
  file.Text("TERMS").Tab(10).Text(form.tables.Labels.at(TermsLabelEntry(form.terms))).EndLine();
  // Together with the 15 or 14 added by WriteColumnHeadings this covers the fixed header lines: 17
  // on a retail page, 16 on a wholesale one. The text block counts itself. A line added to the
  // header has to be added to one of these numbers.
  CountLines(form, 2);
  WriteTextBlock(form);
  file.Text(" ").EndLine();
  WriteColumnHeadings(form);
  heading.End();
}

void WriteProductLine(const InvoiceForm& form) {
  PrintFile& file = form.invoice.file;
  const OrderLine& line = form.order.line;

  PageCheck(form);
  // Right-justified always, so a plain quantity lines up under QTY as a case
  // or fraction quantity does.
  file.Text(RightJustify(line.QtyText, 5))
      .Text(" ")
      .Text(LeftJustify(line.PrintedStockNumber, 8))
      .Text(" ")
      .Text(LeftJustify(TrimAtDoubleBlank(line.LineDescription), 32));
  // The text before this takes 5+1+8+1+32 = 47 cells, so the wholesale amounts start right behind
  // it at column 48. Retail has two amounts and starts at 64, which puts the last one in cells
  // 72-79 in both layouts.
  if (IsRetail(form)) {
    file.Tab(64).Using(kMoney, line.UnitPrice).Using(kMoney, line.SRP);
  } else {
    file.Tab(48).Using(kMoney, line.PV).Using(kMoney, line.BV).Using(kMoney, line.Cost).Using(kMoney, line.SRP);
  }
  file.EndLine();
  CountLines(form, 1);

  // The back-order line has its own page check, so it can open a new page while its product line
  // closes the old one.
  if (line.QtyBackordered > 0) {
    PageCheck(form);
    file.Tab(9).Text("***").Number(line.QtyBackordered).Text(" BACKORDERED ***").EndLine();
    CountLines(form, 1);
  }
}

void WriteSubTotal(const InvoiceForm& form) {
  PrintFile& file = form.invoice.file;
  const OrderTotals& totals = form.order.totals;

  PageCheck(form);
  file.Tab(36).Text("SUB-TOTAL").Tab(48);
  if (IsRetail(form)) {
    // The 24 blanks stand for the three amount columns retail does not have, which brings the
    // total under the line totals at column 72. Credits come off the retail price here, but off
    // the cost on a wholesale order.
    file.Text(std::string(24, ' ')).Using(kMoney, totals.TotalSRP - totals.CreditTotal);
  } else {
    file.Using(kMoney, totals.TotalPV)
        .Using(kMoney, totals.TotalBV)
        .Using(kMoney, totals.TotalCost - totals.CreditTotal + totals.VoucherCost)
        .Using(kMoney, totals.TotalSRP);
  }
  file.EndLine();
  CountLines(form, 1);
}

void WriteClosingBlock(const InvoiceForm& form) {
  const OrderTotals& totals = form.order.totals;
  const OrderHeader& header = form.order.header;

  if (totals.SalesTax != 0) {
    PageCheck(form);
    ChargeLine(form, "SALES TAX", kCharge, totals.SalesTax);
  }
  // Written whenever there is an amount, also a discount that NET terms kept
  // out of the order total.
  if (totals.HandlingAmount != 0) {
    PageCheck(form);
    ChargeLine(form, totals.HandlingAmount < 0 ? "DISCOUNT" : "HANDLING CHARGE", kCharge, totals.HandlingAmount);
  }
  // Without a page check the total stays on the page of the line above it, even when the counter
  // has already reached 59.
  ChargeLine(form, "*ORDER TOTAL", kDollars, totals.OrderTotal);
  if (header.BalanceShown) {
    PageCheck(form);
    ChargeLine(form, "PREVIOUS BALANCE", kCharge, header.PreviousBalance);
  }
  if (totals.AmountPaid != 0) {
    PageCheck(form);
    ChargeLine(form, "AMOUNT TENDERED", kCharge, -totals.AmountPaid);
  }

  // The lines above print the totals as they stood before settling, and the amount due below reads
  // them afterwards. The local totals refers to the same object, so a line moved across this call
  // may print a different figure.
  SettleOrder(form.order.totals);

  PageCheck(form);
  const float due = header.PreviousBalance + form.order.totals.OrderTotal;
  // With a previous balance of -30.00 and a settled total of 10.00, due is -20.00 and goes out as
  // applied to the account; exactly zero still prints as the amount due.
  ChargeLine(form, due < 0 ? "APPLIED TO ACCOUNT" : "TOTAL AMOUNT DUE", kDollars, due);
}

void WriteMonthToDateBlock(const InvoiceForm& form) {
  // Done before the retail return, so the order's month figures are set for retail orders as well.
  form.order.month = OrderMonthToDate(form.order, form.month_includes_order);
  if (IsRetail(form)) return;

  PrintFile& file = form.invoice.file;
  const MonthToDate& month = form.order.month;
  OrderTotals& totals = form.order.totals;
  const OrderHeader& header = form.order.header;

  file.Text("P.V. MONTH TO DATE").Tab(22).Using(kCharge, month.MonthPV).EndLine();
  file.Text("B.V. MONTH TO DATE").Tab(22).Using(kCharge, month.MonthBV).EndLine();
  file.Text("ESTIMATED BONUS").Tab(22).Using(kCharge, month.EstimatedBonus).EndLine();
  file.Text("NEXT BRACKET")
      .Tab(22)
      .Using(kCharge, month.NextBracket)
      .Tab(35)
      .Text("POINTS NEEDED")
      .Using(kCharge, month.PointsNeeded)
      .EndLine();
  file.Text("TAX ON WHOLESALE").Tab(22).Using(kCharge, totals.TaxOnCost).EndLine();
  // The block makes no page check and so stays in one piece: begun at 59, it leaves the counter at
  // 64, or 65 with the tax difference, and the next PageCheck turns the page.
  CountLines(form, 5);

  // The tax difference: what the order's rates charged against what the home
  // rates would have.
  auto& sum = totals.CategorySum;
  // Stored before the test, so a wholesale order keeps the difference in its totals even when no
  // line is printed for it.
  sum[kTaxDifference] = UpCents(sum[kTaxCharged] - sum[kHomeStateTax]);
  if (sum[kTaxDifference] == 0 || !ShowsTaxDifference(header, form.sys.sys_state)) return;
  file.Text("TAX DIFFERENCE - ");
  if (header.TaxTableIndex != 0)
    file.Text(TrimAtDoubleBlank(header.TaxName) + " ");
  else
    file.Text("STATE=" + header.CustomerState + " ");
  file.Using(kCharge, sum[kTaxDifference]).EndLine();
  CountLines(form, 1);
}

bool ShowsTaxDifference(const OrderHeader& header, const std::string& home_state) {
  if (header.Retail()) return false;
  const bool out_of_state = header.CustomerState != home_state;
  // For a customer in the home state, table index 3 with code "A" shows the line, while index 3
  // with code "Z" or index 0 does not. A customer from another state gets it whatever the code.
  const bool from_tax_table = static_cast<int>(header.TaxTableIndex) != 0 && header.TaxCode != "Z";
  return out_of_state || from_tax_table;
}

void WriteCreditLine(const InvoiceForm& form, const std::string& label, float amount) {
  PageCheck(form);
  ChargeLine(form, label.c_str(), kCharge, -amount);
}

void WriteVoucherLine(const InvoiceForm& form, float pv, float bv, float cost) {
  // The amounts fall under the P.V., B.V. and cost columns of the product lines; the SRP column
  // stays empty.
  form.invoice.file.Tab(36).Text("VOUCHERS").Tab(48).Using(kMoney, pv).Using(kMoney, bv).Using(kMoney, cost).EndLine();
  CountLines(form, 1);
}

void WriteMessageBreak(const InvoiceForm& form) {
  form.invoice.file.Text(" ").EndLine();
  CountLines(form, 1);
}

void WriteMessageLine(const InvoiceForm& form, const std::string& text) {
  PageCheck(form);
  form.invoice.file.Tab(5).Text(text).EndLine();
  CountLines(form, 1);
}

// HoldsFinishedInvoice accepts the file only when this form feed is alone on the last line, so
// anything written after it would make the order count as unfinished. CopyOf also relies on it and
// adds no second one.
void EndInvoice(const InvoiceForm& form) { form.invoice.file.Text(kFormFeed).EndLine(); }

}  // namespace kumro
