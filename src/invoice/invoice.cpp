#include "invoice/invoice.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "order/totals.h"
#include "app/file_set.h"
#include "app/program.h"
#include "app/tables.h"
#include "text/format_rules.h"
#include "input/field_editor.h"
#include "platform/file_copy.h"
#include "text/number_text.h"
#include "invoice/finished_invoice.h"
#include "invoice/unprinted_invoice.h"
#include "order/bonus.h"
#include "order/cents.h"
#include "ui/message_line.h"
#include "platform/cp437.h"
#include "platform/printer.h"
#include "platform/program_error.h"

namespace kumro {
namespace {

constexpr int kPageFull = 59;      // a page takes lines until the counter reaches this
constexpr int kNoPageBegun = 99;   // the counter at the start of an order
constexpr char kFormFeed[] = "\f";
constexpr const char* kMoney = "#####.##";
constexpr const char* kCharge = "######.##";
constexpr const char* kDollars = "$$####.##";

bool IsRetail(const Program& program) { return program.order.header.Retail(); }

// The distributor's text blocks print only when DSYS.FLE holds more than the
// system record.
bool HasTextBlocks(const Program& program) {
  const RandomFile& system = program.files.system;
  return system.IsOpen() && system.ExactCount() > 1;
}

void CountLines(Program& program, int lines) { program.invoice.PrintLineCount += lines; }

// A closing-block line: the label at TAB(36), the amount at TAB(ChargeTab).
void ChargeLine(Program& program, const char* label, const char* picture, double amount) {
  program.invoice.file.Tab(36)
      .Text(label)
      .Tab(program.order.header.ChargeTab())
      .Using(picture, amount)
      .EndLine();
  CountLines(program, 1);
}

void ComputeHeaderColumns(Program& program) {
  auto& column = program.invoice.HeaderColumn;
  for (int i = 1; i <= 4; ++i)
    column[i] = static_cast<float>(CenterOffset(80, program.tables.HeaderLines[i]));
}

void WriteDistributorLines(Program& program) {
  PrintFile& file = program.invoice.file;
  const auto& column = program.invoice.HeaderColumn;
  file.Tab(static_cast<int>(column[1]))
      .Text(program.tables.HeaderLines[1])
      .Tab(70)
      .Text("PAGE ")
      .Number(program.invoice.PageNumber)
      .EndLine();
  for (int i = 2; i <= 4; ++i) file.Tab(static_cast<int>(column[i])).Text(program.tables.HeaderLines[i]).EndLine();
}

void WriteAddressLines(Program& program) {
  PrintFile& file = program.invoice.file;
  const OrderHeader& header = program.order.header;
  const bool ship_to = !header.AddressTarget;

  file.Text("SOLD TO: ACCOUNT ").Number(header.AccountNumber);
  if (!IsRetail(program)) file.Text("   ORDER # ").Number(header.AccountOrderCount);
  if (ship_to) file.Tab(40).Text("SHIP TO:");
  else file.Text(" ");
  file.EndLine();

  for (int i = 1; i <= 4; ++i) {
    file.Tab(10).Text(header.CustomerLines[i]);
    if (ship_to) file.Tab(40).Text(header.ShipToLines[i]);
    else file.Text(" ");
    file.EndLine();
  }
}

void WriteTextBlock(Program& program) {
  if (!HasTextBlocks(program)) return;
  PrintFile& file = program.invoice.file;
  file.Text(" ").EndLine();
  CountLines(program, 1);
  const auto& block = program.tables.TextBlocks[IsRetail(program) ? 2 : 1];
  for (const std::string& line : block) {
    if (line.empty()) continue;
    file.Tab(15).Text(line).EndLine();
    CountLines(program, 1);
  }
}

void WriteColumnHeadings(Program& program) {
  PrintFile& file = program.invoice.file;
  if (IsRetail(program)) {
    file.Text("  QTY    STOCK# DESCRIPTION").Tab(67).Text("UNIT").Tab(75).Text("TOTAL").EndLine();
    file.Tab(66).Text("PRICE").Tab(75).Text("PRICE").EndLine();
    CountLines(program, 15);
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
    CountLines(program, 14);
  }
}

bool IsPrinterNotReady(const ProgramError& error) {
  const int code = error.code();
  const bool printer_code = code == kErrDeviceTimeout || code == kErrDeviceFault || code == kErrOutOfPaper;
  return printer_code && error.device().rfind("LPT", 0) == 0;
}

// The whole order form as it stands on disk; nothing when it cannot be read
// (the old copy routine's result was not looked at either).
std::optional<std::string> ReadOrderForm(const Program& program) {
  std::ifstream in(OrderFilePath(program), std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Every copy ends with a form feed, so that copies never run together on the
// paper; a finished invoice already ends with its own.
std::string CopyOf(std::string form) {
  const bool ends_with_form_feed = form.ends_with("\f\r\n") || form.ends_with("\f");
  if (!ends_with_form_feed) form += "\f\r\n";
  return form;
}

// What went wrong with the printer, in the info box: the destination and the
// system's reason, broken into the box's rows.
void ShowPrinterFault(Program& program, const ProgramError& error) {
  constexpr size_t kBoxWidth = 36;
  constexpr int kBoxRows = 4;
  ClearInfoBox(program);
  const std::string text = Cp437(error.reason().empty() ? std::string(kPrinterDevice) : error.Explanation());
  for (int row = 0; row < kBoxRows && row * kBoxWidth < text.size(); ++row) {
    program.screen.Locate(20 + row, 2);
    program.screen.Print(text.substr(row * kBoxWidth, kBoxWidth));
  }
  RestoreColors(program);
}

int AskCopies(Program& program) {
  ShowMessage(program, kMsgHowManyCopies);
  program.screen.Locate(25, 42);  // right behind the question
  EditorSettings& editor = program.editor;
  std::string text = "1";
  const ColorPair normal = editor.NormalColors;
  program.SetColors(normal.bg, normal.fg);
  EditField(program.console, editor, text, 1, FieldFilter::Only("0123456789"));
  program.SetColors(editor.NormalColors);
  return static_cast<int>(ValText(text));
}

void TellCopyOutcome(Program& program, int copy, const std::string& fault) {
  if (program.invoice.CopyOutcome) program.invoice.CopyOutcome(copy, fault);
}

}  // namespace

void PageCheck(Program& program) {
  InvoiceState& invoice = program.invoice;
  if (invoice.PrintLineCount < kPageFull) return;
  if (invoice.PrintLineCount < kNoPageBegun) invoice.file.Text(kFormFeed).EndLine();
  invoice.PrintLineCount = 0;
  invoice.PageNumber += 1;
  WritePageHeader(program);
}

void WritePageHeader(Program& program) {
  InvoiceState& invoice = program.invoice;
  PrintFile& file = invoice.file;
  const OrderHeader& header = program.order.header;

  if (invoice.HeaderColumn[1] == 0) ComputeHeaderColumns(program);
  WriteDistributorLines(program);
  file.Text(" ").EndLine();
  file.Text(program.sys.sys_date_text).Text(" INVOICE ").Using("#####", header.InvoiceNumber).EndLine();
  file.Text(" ").EndLine();
  WriteAddressLines(program);
  file.Text(" ").EndLine();
  file.Text("TERMS").Tab(10).Text(program.tables.Labels.at(TermsLabelEntry(program.defaults.terms))).EndLine();
  CountLines(program, 2);
  WriteTextBlock(program);
  file.Text(" ").EndLine();
  WriteColumnHeadings(program);
}

void WriteProductLine(Program& program) {
  PrintFile& file = program.invoice.file;
  const OrderLine& line = program.order.line;

  PageCheck(program);
  // Right-justified always, so a plain quantity lines up under QTY as a case
  // or fraction quantity does.
  file.Text(RightJustify(line.QtyText, 5))
      .Text(" ")
      .Text(LeftJustify(line.PrintedStockNumber, 8))
      .Text(" ")
      .Text(LeftJustify(TrimAtDoubleBlank(line.LineDescription), 32));
  if (IsRetail(program)) {
    file.Tab(64).Using(kMoney, line.UnitPrice).Using(kMoney, line.SRP);
  } else {
    file.Tab(48).Using(kMoney, line.PV).Using(kMoney, line.BV).Using(kMoney, line.Cost).Using(kMoney, line.SRP);
  }
  file.EndLine();
  CountLines(program, 1);

  if (line.QtyBackordered > 0) {
    PageCheck(program);
    file.Tab(9).Text("***").Number(line.QtyBackordered).Text(" BACKORDERED ***").EndLine();
    CountLines(program, 1);
  }
}

void WriteSubTotal(Program& program) {
  PrintFile& file = program.invoice.file;
  const OrderTotals& totals = program.order.totals;

  PageCheck(program);
  file.Tab(36).Text("SUB-TOTAL").Tab(48);
  if (IsRetail(program)) {
    file.Text(std::string(24, ' ')).Using(kMoney, totals.TotalSRP - totals.CreditTotal);
  } else {
    file.Using(kMoney, totals.TotalPV)
        .Using(kMoney, totals.TotalBV)
        .Using(kMoney, totals.TotalCost - totals.CreditTotal + totals.VoucherCost)
        .Using(kMoney, totals.TotalSRP);
  }
  file.EndLine();
  CountLines(program, 1);
}

void WriteClosingBlock(Program& program) {
  const OrderTotals& totals = program.order.totals;
  const OrderHeader& header = program.order.header;

  if (totals.SalesTax != 0) {
    PageCheck(program);
    ChargeLine(program, "SALES TAX", kCharge, totals.SalesTax);
  }
  // Written whenever there is an amount, also a discount that NET terms kept
  // out of the order total.
  if (totals.HandlingAmount != 0) {
    PageCheck(program);
    ChargeLine(program, totals.HandlingAmount < 0 ? "DISCOUNT" : "HANDLING CHARGE", kCharge, totals.HandlingAmount);
  }
  ChargeLine(program, "*ORDER TOTAL", kDollars, totals.OrderTotal);
  if (header.BalanceShown) {
    PageCheck(program);
    ChargeLine(program, "PREVIOUS BALANCE", kCharge, header.PreviousBalance);
  }
  if (totals.AmountPaid != 0) {
    PageCheck(program);
    ChargeLine(program, "AMOUNT TENDERED", kCharge, -totals.AmountPaid);
  }

  SettleOrder(program.order.totals);

  PageCheck(program);
  const float due = header.PreviousBalance + program.order.totals.OrderTotal;
  ChargeLine(program, due < 0 ? "APPLIED TO ACCOUNT" : "TOTAL AMOUNT DUE", kDollars, due);
}

void WriteMonthToDateBlock(Program& program) {
  program.order.month = OrderMonthToDate(
      program.order, MonthToDateIncludesOrder(program.Suite(), program.date.StoredMonth, program.date.MonthColumn));
  if (IsRetail(program)) return;

  PrintFile& file = program.invoice.file;
  const MonthToDate& month = program.order.month;
  OrderTotals& totals = program.order.totals;
  const OrderHeader& header = program.order.header;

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
  CountLines(program, 5);

  // The tax difference: what the order's rates charged against what the home
  // rates would have.
  auto& sum = totals.CategorySum;
  sum[kTaxDifference] = UpCents(sum[kTaxCharged] - sum[kHomeStateTax]);
  const bool out_of_state = header.CustomerState != program.sys.sys_state;
  const bool from_tax_table = static_cast<int>(header.TaxTableIndex) != 0 && header.TaxCode != "Z";
  if (sum[kTaxDifference] == 0 || !(out_of_state || from_tax_table)) return;
  file.Text("TAX DIFFERENCE - ");
  if (header.TaxTableIndex != 0) file.Text(TrimAtDoubleBlank(header.TaxName) + " ");
  else file.Text("STATE=" + header.CustomerState + " ");
  file.Using(kCharge, sum[kTaxDifference]).EndLine();
  CountLines(program, 1);
}

void WriteCreditLine(Program& program, const std::string& label, float amount) {
  PageCheck(program);
  ChargeLine(program, label.c_str(), kCharge, -amount);
}

void WriteVoucherLine(Program& program, float pv, float bv, float cost) {
  program.invoice.file.Tab(36).Text("VOUCHERS").Tab(48).Using(kMoney, pv).Using(kMoney, bv).Using(kMoney, cost)
      .EndLine();
  CountLines(program, 1);
}

void WriteMessageBreak(Program& program) {
  program.invoice.file.Text(" ").EndLine();
  CountLines(program, 1);
}

void WriteMessageLine(Program& program, const std::string& text) {
  PageCheck(program);
  program.invoice.file.Tab(5).Text(text).EndLine();
  CountLines(program, 1);
}

void EndInvoice(Program& program) { program.invoice.file.Text(kFormFeed).EndLine(); }

bool PrintCopies(Program& program) {
  program.invoice.file.Close();
  int copies = AskCopies(program);
  if (copies <= 0) {
    // The file stays for a later reprint; no copy was the user's choice.
    ClearUnprintedMark(program);
    return true;
  }
  const std::optional<std::string> form = ReadOrderForm(program);
  if (!form) return true;
  const std::string copy = CopyOf(*form);
  // Copies go to the one printer destination. A printer that is not ready is
  // asked about here: on "Y" the copy in progress is printed again from its
  // beginning; any other answer stops printing. ORDER.FLE is never touched,
  // so a finished invoice stays whole for a reprint.
  const int asked = copies;
  while (copies > 0) {
    try {
      program.services.printer.Print(copy, program.console);
    } catch (const ProgramError& error) {
      TellCopyOutcome(program, asked - copies + 1, error.Explanation().empty() ? kPrinterDevice : error.Explanation());
      if (!IsPrinterNotReady(error)) throw;
      ShowPrinterFault(program, error);
      const bool ready = ShowMessage(program, kMsgPrinterReady).Yes();
      ClearInfoBox(program);
      RestoreColors(program);
      if (!ready) return false;
      continue;
    }
    TellCopyOutcome(program, asked - copies + 1, "");
    --copies;
    ClearUnprintedMark(program);  // a copy has reached the printer
  }
  return true;
}

void ReprintLastOrder(Program& program) {
  // An aborted order leaves ORDER.FLE empty, and one the program was killed
  // or hung up in leaves it without the closing form feed: neither is an
  // order to print.
  if (!HoldsFinishedInvoice(OrderFilePath(program))) {
    ShowMessage(program, kMsgNoOrderFound);
    return;
  }
  PrintCopies(program);
  if (const auto unprinted = UnprintedInvoice(program)) program.message.MenuNotices.push_back(NotPrintedText(*unprinted));
}

}  // namespace kumro
