#pragma once
// The fixed label and message tables filled at start-up, and the other tables
// the program reads its texts and rates from.
#include <array>
#include <string>

namespace kumro {

class Program;

// Fills the fixed entries of the label table; the others are emptied.
void FillLabelTable(Program& program);
// Fills the message table; entry 23 ends with the group-code count.
void FillMessageTable(Program& program, double group_code_count);

// The entries of the message table. Ranges that the code walks through
// have a first entry of their own name.
enum MessageId : int {
  kMsgOrderFull = 0,
  kMsgAccountNotOnFile = 1,
  kMsgAccountNotActive = 2,
  kMsgStockNotOnFile = 3,
  kMsgStatusNotActive = 4,
  kMsgHeaderKeys = 5,
  kMsgStockKeys = 6,
  kMsgQuantityKeys = 7,
  kMsgGoodsSaleable = 8,
  kMsgVouchers = 9,
  kMsgCompletionKeys = 10,
  kMsgPrintPreviousBalance = 11,
  kMsgPaidInFull = 12,
  kMsgUnexpectedBackorder = 13,
  kMsgCreditKeys = 14,
  kMsgInvoiceMessage = 15,
  kMsgUnknown = 16,
  kMsgHowManyCopies = 17,
  kMsgTaxRatesNotSet = 18,
  kMsgEnterStockNumber = 19,
  kMsgEnterDescription = 20,
  kMsgStockAlreadyOnFile = 21,
  kMsgTaxIndicators = 22,
  kMsgGroupCodeRange = 23,
  kMsgCaseQuantity = 24,
  kMsgEnterPV = 25,
  kMsgEnterBV = 26,
  kMsgEnterCost = 27,
  kMsgEnterSRP = 28,
  kMsgQuantityBackordered = 29,
  kMsgNotEnoughInventory = 30,
  kMsgReleaseBackorders = 31,
  kMsgBackordersReleased = 32,
  kMsgHandlingBasis = 33,
  kMsgHandlingRate = 34,
  kMsgQtyHelpZero = 35,
  kMsgQtyHelpNegative = 36,
  kMsgQtyHelpCase = 37,
  kMsgEnterAccount = 38,
  kMsgDash = 39,
  kMsgEnterName = 40,
  kMsgEnterStreet = 41,
  kMsgEnterCity = 42,
  kMsgEnterPhone = 43,
  kMsgTaxRateGeneral = 44,
  kMsgTaxRateFood = 45,
  kMsgTaxRateVitamins = 46,
  kMsgTaxRateMedicine = 47,
  kMsgOutOfState = 48,
  kMsgDeleteProduct = 49,
  kMsgSavePrices = 50,
  kMsgNoOrderFound = 51,
  kMsgAbortOrder = 52,
  kMsgOnHand = 53,
  kMsgProductHandling = 54,
  kMsgPrinterReady = 55,
  kMsgStockHelpEnter = 56,
  kMsgStockHelpEaches = 57,
  kMsgStockHelpExample = 58,
  kMsgStockHelpEachesExample = 59,
  kMessageCount = 61,                       // the table's size; entry 60 stays empty
  kMsgFirstPriceField = kMsgEnterPV,        // P.V., B.V., wholesale cost, S.R.P.
  kMsgFirstQtyHelp = kMsgQtyHelpZero,       // three, in the info box
  kMsgFirstAddressLine = kMsgEnterName,     // name, street, city, phone
  kMsgFirstTaxRate = kMsgTaxRateGeneral,    // the four categories
  kMsgFirstStockHelp = kMsgStockHelpEnter,  // four, in the info box
};

// Entry `first` + `offset` of a range.
inline MessageId MessageAt(MessageId first, int offset) { return static_cast<MessageId>(first + offset); }

// The entries of the label table; the entries between them stay empty.
enum LabelId : int {
  kLabelCash = 31,  // the terms of sale, in the order of Terms
  kLabelCod = 32,
  kLabelNet10 = 33,
  kLabelNet30 = 34,
  kLabelPV = 41,
  kLabelBV = 42,
  kLabelSRP = 43,
  kLabelCoupon = 44,  // the credits, in the order the credit keys list them
  kLabelSenior = 45,
  kLabelTradeIn = 46,
  kLabelDiscount = 47,
  kLabelNoStatus = 50,  // empty: the product status of no known code
  kLabelImprint = 51,   // the product statuses, by StatusIndex from 1
  kLabelActive = 52,
  kLabelTemp = 53,
  kLabelTna = 54,
  kLabelNla = 55,
  kLabelGeneral = 60,  // the tax categories, by the category's digit
  kLabelFood = 61,
  kLabelVitamins = 62,
  kLabelMedicine = 63,
  kLabelNoTax = 69,
  kLabelCount = 72,  // the table's size
  kLabelFirstTerms = kLabelCash,
  kLabelFirstStatus = kLabelNoStatus,   // + StatusIndex: 0 for none
  kLabelFirstCategory = kLabelGeneral,  // + the category 0-9
};

// Entry `first` + `offset` of a range.
inline LabelId LabelAt(LabelId first, int offset) { return static_cast<LabelId>(first + offset); }

// The program-wide tables, emptied at each start-up and filled from the
// program's own texts and from DSYS.FLE.
struct ProgramTables {
  std::array<std::string, kLabelCount> Labels;
  std::array<std::string, kMessageCount> Messages;  // by MessageId
  std::array<float, 11> TaxRate{};                  // by TaxEntry
  // The distributor's lines at the head of each invoice page (1-4) and the
  // text blocks printed under them (1 wholesale, 2 retail).
  std::array<std::string, 6> HeaderLines;
  std::array<std::array<std::string, 4>, 6> TextBlocks;
};

}  // namespace kumro
