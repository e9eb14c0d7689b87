#pragma once
// The order being keyed: its header, the line in hand, the totals and the
// invoice file's page state. One instance lives in the program object; the
// order-entry, completion and product-maintenance routines share it.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/order_line_geometry.h"
#include "app/tables.h"
#include "records/account_record.h"
#include "records/print_file.h"
#include "records/product_index.h"
#include "records/product_record.h"

namespace kumro {

// The most lines an order holds: the per-line tables of the suite's
// bookkeeping (Order::LineProduct and the others) have this many.
inline constexpr int kMaxOrderLines = 301;

// The price types of OrderHeader::PriceType that F7 switches between.
inline constexpr int kRetailPriceType = 8;
inline constexpr int kWholesalePriceType = 9;

// The terms of sale (the system record's default bits 0-1); the label table
// holds their names from kLabelFirstTerms on.
enum class Terms { kCash, kCod, kNet10, kNet30 };
inline LabelId TermsLabelEntry(Terms terms) { return LabelAt(kLabelFirstTerms, static_cast<int>(terms)); }

// The amounts the handling charge is figured on: COST or S.R.P.
enum class ChargeBasis { kWholesale, kRetail };
// The letter keyed and shown for the basis.
inline const char* BasisLetter(ChargeBasis basis) { return basis == ChargeBasis::kWholesale ? "W" : "R"; }

// The distributor's defaults taken from the system record at start-up.
struct Defaults {
  Terms terms = Terms::kCash;
  ChargeBasis handling_basis = ChargeBasis::kWholesale;
};

// Order header (reset at the start of each order).
struct OrderHeader {
  int AccountNumber = 0;
  int HighestAccount = 32767;
  std::array<std::string, 5> CustomerLines;  // 1-4: name, street, city/state/zip, phone
  std::array<std::string, 5> ShipToLines;    // 1-4, set only with F3
  bool AddressTarget = false;                // true while the customer lines are keyed
  int PriceType = kWholesalePriceType;       // 8 retail, other values from 7 up wholesale
  int AccountOrderCount = 1;
  ChargeBasis HandlingBasis = ChargeBasis::kWholesale;
  float HandlingRate = 0;  // a fraction: 0.05 = 5 %
  std::string CustomerState;
  std::string AccountTaxCode = "N";
  std::string TaxCode;
  std::string TaxName;
  float TaxTableIndex = 0;
  bool TaxExempt = false;
  bool BalanceShown = false;  // the previous balance is added to the total
  float PreviousBalance = 0;
  float InvoiceNumber = 0;

  bool Retail() const { return PriceType == kRetailPriceType; }
  // Where the charged amounts stand: under S.R.P. on a retail order, under
  // COST otherwise; the column on the screen and the TAB in ORDER.FLE.
  int ChargeColumn() const { return Retail() ? kSRPColumn : kCostColumn; }
  int ChargeTab() const { return Retail() ? 71 : 63; }
  // The account of the order: the dummy account in the standalone edition.
  AccountRecord account;
};

// The line being keyed.
struct OrderLine {
  int LineNumber = 1;
  int LineRow = kFirstLineRow;
  int LastStockEntryLine = 0;
  std::string StockKey;
  std::string KeyedStock;  // the stock number as keyed, an eaches "W" included
  bool EachesRequested = false;
  int ProductRecord = kNotFound;  // record number in PRODUCT.FLE
  kumro::ProductRecord product;   // the record buffer of the line's product
  std::string PrintedStockNumber;
  std::string LineDescription;  // 25 characters
  float CaseQty = 1;
  float EachesFactor = 1;
  float ReductionFactor = 1;
  float UnitHandling = 0;  // dollars per unit
  int OnHand = 0;
  // Unit (or case) values first, then the extended values of the line.
  float PV = 0;
  float BV = 0;
  float Cost = 0;
  float SRP = 0;
  // Quantity values.
  std::string QtyText;
  float Qty = 0;
  int QtyBackordered = 0;
  int QtyShipped = 0;
  float UnitPrice = 0;
  // Suite edition: the product's group (negative taken as 0) and the current
  // month's ordered quantity.
  int Group = 0;
  int MonthQty = 0;
};

// The entries of the order's tax table (OrderTotals::CategorySum) and of the
// tax rates (ProgramTables::TaxRate). A line's tax indicator k (0-3 taxed, 9 no
// tax) indexes the retail bases and the order's rates directly.
enum TaxEntry : int {
  kNoTax = 9,             // the indicator of an untaxed line; its rate is 0
  kTaxCharged = 10,       // the tax charged on the retail bases
  kHomeStateTax = 11,     // what the distributor's own rates would charge
  kTaxDifference = 12,    // charged less home-state
  kWholesaleBase = 13,    // 13 + k: the wholesale bases
  kLastZeroedEntry = 16,  // the entries up to here start each order at 0
  kHomeRates = 4,         // TaxRate 4 + k: the distributor's own rates
};

// Order totals and the tax table (zeroed at the start of each order).
struct OrderTotals {
  float TotalPV = 0;
  float TotalBV = 0;
  float TotalCost = 0;
  float TotalSRP = 0;
  float HandlingAmount = 0;
  float SalesTax = 0;
  float OrderTotal = 0;
  float TaxOnCost = 0;
  float CreditTotal = 0;
  float VoucherPV = 0;
  float VoucherBV = 0;
  float VoucherCost = 0;
  float AmountPaid = 0;
  float PaymentForAudit = 0;
  float SalesAmount = 0;
  // The tax table, by TaxEntry: a line's tax indicator k (0-3, 9) indexes
  // its retail base, kWholesaleBase + k its wholesale base.
  std::array<float, 23> CategorySum{};
};

// The month-to-date display's values.
struct MonthToDate {
  float MonthPV = 0;
  float MonthBV = 0;
  float BonusRate = 0;
  int NextBracket = 0;
  float EstimatedBonus = 0;
  float PointsNeeded = 0;
};

// ORDER.FLE and its page state.
struct InvoiceState {
  PrintFile file;
  int PrintLineCount = 99;  // 99 at the start of each order: the first line starts page 1
  float PageNumber = 0;
  std::array<float, 5> HeaderColumn{};  // 1-4; computed once per run
  // Told of each copy's way to the printer: the copy's number (from 1) and
  // the fault, empty when it printed. The sales journal sets it for the
  // invoice it recorded; it must not throw.
  std::function<void(int copy, const std::string& fault)> CopyOutcome;
  // The sales journal's open connection, kept by completion from one invoice
  // to the next (completion/journal_entry.cpp knows its type).
  std::shared_ptr<void> JournalConnection;
};

// A product line as the invoice printed it, and a credit keyed at completion:
// kept for the sales journal.
struct InvoiceLine {
  int LineNumber = 0;
  std::string StockNumber;  // as keyed
  std::string Description;
  std::string QtyText;
  float Units = 0;      // the quantity in units, cases turned into their units
  float UnitPrice = 0;  // S.R.P. of one unit (or case)
  float PV = 0;         // the extended values
  float BV = 0;
  float Cost = 0;
  float SRP = 0;
  std::string TaxCategory;
  int Backordered = 0;
};
struct InvoiceCredit {
  std::string Kind;  // the credit's label
  float Amount = 0;
};

struct Order {
  OrderHeader header;
  OrderLine line;
  OrderTotals totals;
  MonthToDate month;
  // Emptied as each order begins.
  std::vector<InvoiceLine> lines;
  std::vector<InvoiceCredit> credits;

  // The suite's stock bookkeeping of each finished line, by line number
  // (1-301; entry 0 unused), cleared as each order begins: the product record,
  // the quantity in units (negative for a credit), and the quantity
  // back-ordered or, on a credit line, returned unsaleable. An aborted order
  // is undone from these.
  std::array<int, kMaxOrderLines + 1> LineProduct{};
  std::array<int, kMaxOrderLines + 1> LineQty{};
  std::array<int, kMaxOrderLines + 1> LineSpecial{};
  // sys_backorder_count as the order began: the back orders after it are the
  // order's own.
  int BackorderCountAtStart = 0;
  // Set when the finished order's posting starts; from then on nothing of it
  // is undone.
  bool PostingBegun = false;
};

}  // namespace kumro
