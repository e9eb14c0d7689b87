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
  kMsgAccountNotOnFile = 1,
  kMsgAccountNotActive = 2,
  kMsgStockNotOnFile = 3,
  kMsgStatusNotActive = 4,
  kMsgHeaderKeys = 5,
  kMsgStockKeys = 6,
  kMsgQuantityKeys = 7,
  kMsgTaxRatesNotSet = 18,
  kMsgGroupCodeRange = 23,
  kMsgOrderFull = 0,
  kMsgAbortOrder = 52,
  kMsgPrinterReady = 55,
};

}  // namespace kumro
