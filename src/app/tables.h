#pragma once
// The fixed label and message tables filled at start-up.
namespace kumro {

class Program;

// Fills the fixed entries of the label table; the others are emptied.
void FillLabelTable(Program& program);
// Fills the message table; entry 23 ends with the group-code count.
void FillMessageTable(Program& program, double group_code_count);

// Message numbers used by name in the code.
enum MessageId : int {
  kMsgOrderFull = 0,
  kMsgAccountNotOnFile = 1,
  kMsgAccountNotActive = 2,
  kMsgStockNotOnFile = 3,
  kMsgStatusNotActive = 4,
  kMsgHeaderKeys = 5,
  kMsgStockKeys = 6,
  kMsgQuantityKeys = 7,
  kMsgHowManyCopies = 17,
  kMsgTaxRatesNotSet = 18,
  kMsgEnterStockNumber = 19,
  kMsgEnterDescription = 20,
  kMsgStockAlreadyOnFile = 21,
  kMsgTaxIndicators = 22,
  kMsgGroupCodeRange = 23,
  kMsgCaseQuantity = 24,
  kMsgFirstPriceField = 25,  // 25-28: P.V., B.V., wholesale cost, S.R.P.
  kMsgHandlingBasis = 33,
  kMsgHandlingRate = 34,
  kMsgFirstQtyHelp = 35,  // 35-37 in the info box
  kMsgEnterAccount = 38,
  kMsgFirstAddressLine = 40,  // 40-43: name, street, city, phone
  kMsgFirstTaxRate = 44,  // 44-47: the four categories
  kMsgOutOfState = 48,
  kMsgDeleteProduct = 49,
  kMsgSavePrices = 50,
  kMsgNoOrderFound = 51,
  kMsgAbortOrder = 52,
  kMsgOnHand = 53,
  kMsgProductHandling = 54,
  kMsgPrinterReady = 55,
  kMsgFirstStockHelp = 56,  // 56-59 in the info box
};

}  // namespace kumro
