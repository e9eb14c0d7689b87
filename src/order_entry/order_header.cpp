/*
 * Runs the header part of an order. ResetOrder clears the former order and draws the form, then
 * EnterOrderHeader takes an account and answers function keys until F2 begins the order or an
 * account number below 1 leaves. What is keyed gathers in program.order.header and in the first
 * four entries of program.tables.TaxRate, from which the order's totals are figured. ResetOrder
 * must run first, because it sets the highest account that numbers are checked against and the
 * invoice number that BeginOrder marks as unprinted.
 */
#include "order_entry/order_header.h"

#include <cmath>

#include "app/file_set.h"
#include "app/program.h"
#include "app/tables.h"
#include "completion/totals_block.h"
#include "input/field_editor.h"
#include "input/screen_routines.h"
#include "invoice/invoice_number.h"
#include "invoice/unprinted_invoice.h"
#include "order/tax_codes.h"
#include "order/totals.h"
#include "platform/whole_numbers.h"
#include "text/format_rules.h"
#include "text/number_text.h"
#include "ui/message_line.h"
#include "ui/order_screen.h"

namespace kumro {
namespace {

// The largest signed 16-bit number. EnterAccount uses it in both editions as the limit above which
// a keyed value is not converted directly.
constexpr int kStandaloneHighestAccount = 32767;
// Compared with the number in acct_status; the "9" of the dummy account passes.
constexpr int kLowestActiveStatus = 7;

// The header's fields; their rows are the form's (ui/order_form_geometry.h).
constexpr int kAccountCol = 11;
constexpr int kAccountWidth = 5;
constexpr int kCustomerCol = 11;
constexpr int kCustomerLastCol = 34;
constexpr int kShipToCol = 35;
constexpr int kShipToLastCol = 54;
// The ship-to area, columns 35 to 54, is exactly this wide, so a larger width also needs a new
// layout.
constexpr int kAddressWidth = 20;
constexpr int kTaxRateCol = 62;
constexpr int kTaxRateLastCol = 66;
// Goes with the columns above: 62 + 5 - 1 = 66. The editor uses the width and ClearHeaderAreas the
// last column, so change them together.
constexpr int kTaxRateWidth = 5;
constexpr int kHeaderValueLastCol = 79;
constexpr int kHandlingRateCol = 75;
constexpr int kHandlingRateWidth = 5;

// The row of customer or ship-to line k (1-4), and of tax rate i (0-3).
constexpr int AddressRow(int k) { return kFirstCustomerRow + k - 1; }
constexpr int TaxRateRow(int i) { return kFirstCustomerRow + i; }

// Entries 0 to 3 are the order's working rates and may be overwritten by hand or from the tax-code
// table; the home rates are the copy they are put back from.
void RestoreDefaultTaxRates(Program& program) {
  for (int i = 0; i < 4; ++i) program.tables.TaxRate[i] = program.tables.TaxRate[kHomeRates + i];
}

// Account number, customer lines, ship-to, tax rates, type and handling;
// the date and the invoice number stay.
void ClearHeaderAreas(Program& program) {
  ScrollWindow(program.screen, kAccountCol, kAccountRow, kCustomerLastCol, kLastHeaderRow, 0);
  ScrollWindow(program.screen, kShipToCol, kFirstCustomerRow, kShipToLastCol, kLastHeaderRow, 0);
  ScrollWindow(program.screen, kTaxRateCol, TaxRateRow(0), kTaxRateLastCol, kLastHeaderRow, 0);
  ScrollWindow(program.screen, kHeaderValueCol, kPriceTypeRow, kHeaderValueLastCol, kLastHeaderRow, 0);
}

// The standalone edition has no account file: every number gets an account
// whose customer is keyed for the order.
void UseDummyAccount(Program& program) {
  OrderHeader& header = program.order.header;
  header.account = AccountRecord::Blank();
  // The leading "?" is what makes EnterAccount open the address editor for the customer.
  header.account.acct_name = "?";
  header.account.acct_status = "9";
  header.HandlingRate = program.sys.sys_handling_rate;
  header.PreviousBalance = 0;
}

void ShowTaxRates(Program& program) {
  for (int i = 0; i < 4; ++i)
    PrintAt(program, TaxRateRow(i), kTaxRateCol, FormatInColumn(".####", program.tables.TaxRate[i]));
}

void ShowHandling(Program& program) {
  const OrderHeader& header = program.order.header;
  PrintAt(program, kHeaderHandlingRow, kHeaderValueCol, header.HandlingBasis == ChargeBasis::kWholesale ? "W " : "R ");
  program.screen.Print(FormatInColumn("+.###", header.HandlingRate));
}

void ChooseTaxRates(Program& program) {
  OrderHeader& header = program.order.header;
  // Cleared first, because an index left from before would make MakeTaxContext figure home-state
  // tax for an in-state customer too.
  header.TaxTableIndex = 0;
  if (!program.Suite()) {
    // "N" keeps the standalone edition in the first branch below, so the tax-code table is not
    // consulted there.
    header.AccountTaxCode = "N";
    header.CustomerState = CustomerStateOf(header.CustomerLines[3], program.sys.sys_state);
  }
  const std::string& code = header.AccountTaxCode;
  if (code == "Y" || code == "N" || code == "L" || code == "Z") {
    if (code == "Z") {
      header.TaxCode = "Z";
      // Not a table position here: any index but 0 makes MakeTaxContext count the order as away
      // from home, even when the state matches.
      header.TaxTableIndex = 1;
    }
    if (header.CustomerState == program.sys.sys_state) {
      RestoreDefaultTaxRates(program);
    } else {
      program.console.Beep();
      ShowMessage(program, kMsgOutOfState);
      TaxRateEntry(program);
    }
  } else {
    // Any other code comes only from the suite's account file and takes its
    // rates from the built-in tax-code table.
    LookUpTaxCode(program.order.header, program.tables.TaxRate, code);
  }
  ShowTaxRates(program);
}

void ShowHeader(Program& program) {
  OrderHeader& header = program.order.header;
  for (int k = 1; k <= 4; ++k) PrintAt(program, AddressRow(k), kCustomerCol, header.CustomerLines[k]);
  // Counts the order being keyed as well: an account with 4 orders shows 5.
  header.AccountOrderCount = header.account.acct_order_count + 1;
  ShowPriceType(program);
  ShowHandling(program);
  // Comes last because it may stop to ask for rates, and by then the rest of the header is on the
  // screen. It also needs the customer lines, from which the standalone edition takes the state.
  ChooseTaxRates(program);
}

// Account entry: asks until an account is taken (true) or the number is
// below 1 (false, the default rates put back).
bool EnterAccount(Program& program) {
  OrderHeader& header = program.order.header;
  EditorSettings& editor = program.editor;
  for (;;) {
    ClearHeaderAreas(program);
    ClearInfoBox(program);
    ClearMessageLine(program);
    for (int k = 1; k <= 4; ++k) {
      header.CustomerLines[k].clear();
      header.ShipToLines[k].clear();
    }

    ShowMessage(program, kMsgEnterAccount);
    std::string text = "?";
    program.screen.Locate(kAccountRow, kAccountCol);
    EditField(program.console, editor, text, kAccountWidth, FieldFilter::Only("0123456789"));
    const double value = ValText(text);
    // A value above the limit is replaced by HighestAccount. In the standalone edition 99999
    // therefore becomes account 32767 and is taken, while the suite refuses it through
    // beyond_accounts.
    const int number = value <= kStandaloneHighestAccount ? static_cast<int>(RoundEven(value)) : header.HighestAccount;
    // The suite's accounts are those of its account file: a larger number is
    // not on file, never taken for the last account.
    const bool beyond_accounts = program.Suite() && value > kStandaloneHighestAccount;
    // Without the second test, a suite with no accounts (HighestAccount 0) would take 40000 for a
    // wish to leave.
    if (number < 1 && !beyond_accounts) {
      RestoreDefaultTaxRates(program);
      return false;
    }
    if (number > header.HighestAccount || beyond_accounts) {
      ShowMessage(program, kMsgAccountNotOnFile);
      continue;
    }
    header.AccountNumber = number;
    if (program.Suite())
      program.services.bookkeeping->ReadAccount(program, number);
    else
      UseDummyAccount(program);

    // The account's status doubles as the order's price type, which F7 can switch later.
    header.PriceType = static_cast<int>(ValText(header.account.acct_status));
    if (header.PriceType < kLowestActiveStatus) {
      ShowMessage(program, kMsgAccountNotActive);
      continue;
    }
    // Tells AddressEditor which lines to edit: true for the customer's, false for the ship-to
    // lines. It must be set before the call.
    header.AddressTarget = true;
    ClearMessageLine(program);
    if (header.account.acct_name.starts_with("?")) {
      AddressEditor(program);
      header.AddressTarget = false;
    }
    ShowHeader(program);
    return true;
  }
}

void BeginOrder(Program& program) {
  OrderHeader& header = program.order.header;
  // Decided at F2, once the price type can no longer be switched with F7.
  if (header.Retail() && header.account.acct_tax_exempt_no > 0) header.TaxExempt = true;
  // This empties the file of the order before, so EnterOrders asks about an unprinted invoice
  // before the header is entered.
  program.invoice.file.Create(OrderFilePath(program));
  // Until a copy is printed, the invoice begun here has reached no printer.
  MarkInvoiceUnprinted(OrderFilePath(program), static_cast<int>(RoundEvenToLong(header.InvoiceNumber)));
  program.order.line.LineNumber = 1;
  program.order.line.LineRow = kFirstLineRow;
}

}  // namespace

void ResetOrder(Program& program) {
  ResetTotals(program.order.totals);
  program.invoice.PrintLineCount = 99;
  program.invoice.PageNumber = 0;

  program.order.lines.clear();
  program.order.credits.clear();
  program.order.LineProduct.fill(0);
  program.order.LineQty.fill(0);
  program.order.LineSpecial.fill(0);
  program.order.BackorderCountAtStart = program.sys.sys_backorder_count;
  program.order.PostingBegun = false;

  OrderHeader& header = program.order.header;
  // Drops everything the former order left in the header, so the assignments below must come after
  // it.
  header = OrderHeader{};
  header.HighestAccount = program.Suite() ? static_cast<int>(program.files.AccountCount) : kStandaloneHighestAccount;
  // Kept as a single, which holds whole numbers exactly up to 16777216.
  header.InvoiceNumber = static_cast<float>(NextInvoiceNumber(program.sys.sys_last_invoice));
  header.HandlingBasis = program.defaults.handling_basis;

  DrawOrderForm(program);
}

HeaderOutcome EnterOrderHeader(Program& program) {
  OrderHeader& header = program.order.header;
  for (;;) {
    if (!EnterAccount(program)) return HeaderOutcome::kLeave;
    bool back_to_account = false;
    while (!back_to_account) {
      switch (WaitForKey(program, kMsgHeaderKeys).exit_key) {
        case kExitEsc:
          // Ends only the inner loop, so the user is back at the account number; leaving for the
          // menu takes a number below 1 there.
          back_to_account = true;
          break;
        case kExitF2:
          BeginOrder(program);
          return HeaderOutcome::kBegin;
        case kExitF3:
          header.AddressTarget = false;
          AddressEditor(program);
          break;
        case kExitF4:
          TaxRateEntry(program);
          break;
        case kExitF7:
          // Any type other than wholesale turns into wholesale, so for an account with some third
          // status, pressing F7 twice ends at retail and not at the account's own type.
          header.PriceType = header.PriceType == kWholesalePriceType ? kRetailPriceType : kWholesalePriceType;
          ShowPriceType(program);
          break;
        case kExitF8:
          HandlingEntry(program);
          break;
        default:
          program.console.Beep();
          break;
      }
    }
  }
}

void AddressEditor(Program& program) {
  OrderHeader& header = program.order.header;
  const bool customer = header.AddressTarget;
  // A reference, so the editor changes the header's own lines and nothing needs copying back.
  auto& lines = customer ? header.CustomerLines : header.ShipToLines;
  const int col = customer ? kCustomerCol : kShipToCol;
  // Every exit key goes on to the next line; there is no way back.
  for (int k = 1; k <= 4; ++k) {
    // The lines count from 1 and the messages from 0, hence k - 1.
    ShowMessage(program, MessageAt(kMsgFirstAddressLine, k - 1));
    program.screen.Locate(AddressRow(k), col);
    EditField(program.console, program.editor, lines[k], kAddressWidth, FieldFilter::Any());
  }
}

void TaxRateEntry(Program& program) {
  EditorSettings& editor = program.editor;
  for (int i = 0; i < 4; ++i) {
    float value = 0;
    do {
      // Rebuilt from the stored rate on each pass, so an entry above kHighestTaxRate is thrown
      // away and the field starts again from the old rate.
      std::string text = TaxRateStartText(program.tables.TaxRate[i]);
      ShowMessage(program, MessageAt(kMsgFirstTaxRate, i));
      program.screen.Locate(TaxRateRow(i), kTaxRateCol);
      EditField(program.console, editor, text, kTaxRateWidth, FieldFilter::Only("0123456789."));
      value = static_cast<float>(ValText(text));
    } while (value > kHighestTaxRate);
    program.tables.TaxRate[i] = value;
  }
  ClearMessageLine(program);
  // Rates keyed by hand belong to no table entry. With the index at 0, MakeTaxContext goes by the
  // customer's state alone.
  program.order.header.TaxTableIndex = 0;
}

void HandlingEntry(Program& program) {
  OrderHeader& header = program.order.header;
  EditorSettings& editor = program.editor;

  ShowMessage(program, kMsgHandlingBasis);
  std::string basis = BasisLetter(header.HandlingBasis);
  program.screen.Locate(kHeaderHandlingRow, kHeaderValueCol);
  EditField(program.console, editor, basis, 1, FieldFilter::Only("RW"));
  // Whatever is not "W", an emptied field included, counts as retail.
  header.HandlingBasis = basis == "W" ? ChargeBasis::kWholesale : ChargeBasis::kRetail;

  ShowMessage(program, kMsgHandlingRate);
  std::string rate = HandlingRateStartText(header.HandlingRate);
  program.screen.Locate(kHeaderHandlingRow, kHandlingRateCol);
  // The "-" is let in because a negative rate is a cash discount, which FigureOrderTotal applies
  // to CASH and COD orders only.
  EditField(program.console, editor, rate, kHandlingRateWidth, FieldFilter::Only("0123456789.-"));
  header.HandlingRate = HandlingRateOf(rate);
  PrintAt(program, kHeaderHandlingRow, kHandlingRateCol, FormatInColumn("#.###", header.HandlingRate));
}

void ShowPriceType(Program& program) {
  // Both texts are seven characters long, so either one fully covers the other when F7 switches
  // them.
  PrintAt(program, kPriceTypeRow, kHeaderValueCol,
          program.order.header.PriceType == kRetailPriceType ? "RETAIL " : "WHLSALE");
}

std::string CustomerStateOf(std::string_view city_line, std::string_view home_state) {
  // The state is the two characters after the first comma and blank: "SALEM, OR 97301" gives "OR".
  // A comma without a blank does not count, and the customer is then taken to be in the home
  // state.
  const size_t comma = city_line.find(", ");
  if (comma == std::string_view::npos) return std::string(home_state);
  return std::string(city_line.substr(comma + 2, 2));
}

namespace {

// The rate as text without its sign position, zero-filled to `width`; zero,
// which prints as a bare "0", starts from the point.
std::string RateDigits(float rate, size_t width) {
  std::string digits = TextWithoutSign(std::fabs(rate));
  if (digits == "0") digits = ".";
  // Pads without cutting; the cut to `width` follows. A zero rate at width 5 goes from "." to
  // ".0000".
  digits.resize(std::max(digits.size(), width), '0');
  return digits.substr(0, width);
}

}  // namespace

std::string TaxRateStartText(float rate) { return RateDigits(rate, kTaxRateWidth); }

// The handling rate's first place holds its sign.
std::string HandlingRateStartText(float rate) {
  // The sign takes one of the five places, so the digits get four: a zero rate gives " .000".
  return (rate < 0 ? "-" : " ") + RateDigits(rate, kHandlingRateWidth - 1);
}

float HandlingRateOf(std::string_view text) { return HandlingRateOfKeyed(static_cast<float>(ValText(text))); }

}  // namespace kumro
