/*
 * Fills the program's two in-memory text tables, labels and messages, from lists of id and text
 * pairs. Both functions work the same way: they empty the whole table, then store each text at the
 * index its id gives, so the order of a list does not matter, but the value of an id does. Other
 * code reaches some entries by adding an offset to the first id of a range. One message is put
 * together at run time from a count the caller passes in, so that count must be settled before the
 * messages are filled.
 */
#include "app/tables.h"

#include <utility>

#include "app/program.h"
#include "text/number_text.h"

namespace kumro {

// Entries with no pair in the list end up empty, and that is a usable result: kLabelNoStatus (50)
// is the label for a product status of no known code.
void FillLabelTable(Program& program) {
  // The ids are positions that callers compute. Terms::kNet10 is 2, so TermsLabelEntry gives 31 +
  // 2 = 33, "NET 10"; tax category 9 gives 60 + 9 = 69, "NO TAX". The trailing blanks pad the
  // terms to six characters and the shorter category names to eight.
  static const std::pair<LabelId, const char*> kLabels[] = {
      {kLabelCash, "CASH  "},       {kLabelCod, "COD   "},        {kLabelNet10, "NET 10"},
      {kLabelNet30, "NET 30"},      {kLabelPV, " P.V."},          {kLabelBV, " B.V."},
      {kLabelSRP, " SRP"},          {kLabelCoupon, "COUPON"},     {kLabelSenior, "SENIOR"},
      {kLabelTradeIn, "TRADE-IN"},  {kLabelDiscount, "DISCOUNT"}, {kLabelImprint, "IMPRINT"},
      {kLabelActive, "ACTIVE"},     {kLabelTemp, "TEMP"},         {kLabelTna, "TNA"},
      {kLabelNla, "NLA"},           {kLabelGeneral, "GENERAL "},  {kLabelFood, "FOOD    "},
      {kLabelVitamins, "VITAMINS"}, {kLabelMedicine, "MEDICINE"}, {kLabelNoTax, "NO TAX"},
  };
  // Clearing first means a repeated fill leaves no earlier text in the gaps between the ids.
  for (auto& label : program.tables.Labels) label.clear();
  // The index is not checked, so a new id has to stay below kLabelCount.
  for (const auto& [entry, text] : kLabels) program.tables.Labels[entry] = text;
}

void FillMessageTable(Program& program, double group_code_count) {
  // Ranges are walked by offset here too: kMsgFirstTaxRate + 2 is 46, the vitamins prompt. The
  // runs of blanks inside the help texts line up the "=>" signs, and put the E1 of "WE1" under the
  // "E1" of the line above.
  static const std::pair<MessageId, const char*> kMessages[] = {
      {kMsgOrderFull, "ORDER IS FULL -"},
      {kMsgAccountNotOnFile, "ACCOUNT NOT ON FILE -"},
      {kMsgAccountNotActive, "ACCOUNT NOT ACTIVE -"},
      {kMsgStockNotOnFile, "STOCK NUMBER IS NOT ON FILE -"},
      {kMsgStatusNotActive, "PRODUCT STATUS IS NOT ACTIVE - PROCEED?"},
      {kMsgHeaderKeys, "Esc=NO ORDER  F2=BEGIN  F3=SHIP TO  F4=TAX RATE  F7=TYPE  F8=HANDLING"},
      {kMsgStockKeys, "Esc=ABORT  Enter=END ORDER  F1=HELP  F3=NEW PRODUCT  F4=PV/BV MTD  PgDn=NEXT"},
      {kMsgQuantityKeys, "F1=HELP F2=PROD-INFO F3=PRICES F4=PV/BV-MTD F7=CASE-QTY F8=TAX F10=DEL PgDn=NEXT"},
      {kMsgGoodsSaleable, "ARE THE GOODS RETURNED STILL SALEABLE?"},
      {kMsgVouchers, "VOUCHERS?"},
      {kMsgCompletionKeys, "F2=VOUCHERS F3=CREDITS F4=TAXES F7=B/Os F8=PAYMENT F9=MESSAGE F10=END & PRINT"},
      {kMsgPrintPreviousBalance, "PRINT PREV BALANCE?"},
      {kMsgPaidInFull, "PAID IN FULL?"},
      {kMsgUnexpectedBackorder, "UNEXPECTED BACKORDER - ENTER STOCK NUMBER"},
      {kMsgCreditKeys, "Esc=NONE  F2=COUPON  F3=SENIOR CITIZEN  F4=TRADE-IN  F7=OTHER"},
      {kMsgInvoiceMessage, "MESSAGE <ENTER WHEN DONE>"},
      {kMsgUnknown, "?"},
      {kMsgHowManyCopies, "HOW MANY COPIES SHOULD BE PRINTED (0-9)? "},
      {kMsgTaxRatesNotSet, "TAX RATES NOT SET <CHANGE DEFAULTS> -"},
      {kMsgEnterStockNumber, "ENTER STOCK NUMBER"},
      {kMsgEnterDescription, "ENTER PRODUCT DESCRIPTION"},
      {kMsgStockAlreadyOnFile, "STOCK NUMBER ALREADY ON FILE -"},
      {kMsgTaxIndicators, "0=GENERAL  1=FOOD  2=VITAMINS  3=MEDICINE  9=NO TAX"},
      {kMsgCaseQuantity, "ENTER CASE QUANTITY"},
      {kMsgEnterPV, "ENTER PV (POINT VALUE)"},
      {kMsgEnterBV, "ENTER BV (BUSINESS VOLUME)"},
      {kMsgEnterCost, "ENTER WHOLESALE COST"},
      {kMsgEnterSRP, "ENTER SRP (SUGGESTED RETAIL COST)"},
      {kMsgQuantityBackordered, "ENTER QUANTITY BACKORDERED"},
      {kMsgNotEnoughInventory, "NOT ENOUGH INVENTORY ON FILE ! ENTER QUANTITY SHIPPED (Esc=CANCEL)"},
      {kMsgReleaseBackorders, "RELEASE BACKORDERS?"},
      {kMsgBackordersReleased, "B/O RELEASED?"},
      {kMsgHandlingBasis, "HANDLING CHARGE BASED ON <R>etail or <W>holesale"},
      {kMsgHandlingRate, "ENTER HANDLING CHARGE RATE"},
      {kMsgQtyHelpZero, "QTY=0         => DON'T ORDER"},
      {kMsgQtyHelpNegative, "NEGATIVE QTY  => CREDIT"},
      {kMsgQtyHelpCase, "QTY=1C        => ORDER 1 CASE"},
      {kMsgEnterAccount, "ENTER A NUMERIC ACCOUNT NUMBER <PRESS ENTER OR 0 FOR ORDER ENTRY MENU>"},
      {kMsgDash, "-"},
      {kMsgEnterName, "ENTER NAME"},
      {kMsgEnterStreet, "ENTER STREET ADDRESS"},
      {kMsgEnterCity, "ENTER CITY, STATE AND POSTAL CODE"},
      {kMsgEnterPhone, "ENTER PHONE NUMBER"},
      {kMsgTaxRateGeneral, "GENERAL SALES TAX RATE <example: enter 6.25%  as .0625>"},
      {kMsgTaxRateFood, "SALES TAX RATE FOR FOOD <example: enter 6.25%  as .0625>"},
      {kMsgTaxRateVitamins, "SALES TAX RATE FOR VITAMINS <example: enter 6.25%  as .0625>"},
      {kMsgTaxRateMedicine, "SALES TAX RATE FOR MEDICINE <example: enter 6.25%  as .0625>"},
      {kMsgOutOfState, "OUT OF STATE CUSTOMER <CHANGE TAX RATES> -"},
      {kMsgDeleteProduct, "ARE YOU SURE YOU WANT TO DELETE THIS PRODUCT?"},
      {kMsgSavePrices, "SAVE NEW CASE QTY PRICES?"},
      {kMsgNoOrderFound, "NO ORDER FOUND -"},
      {kMsgAbortOrder, "ABORT ORDER?"},
      {kMsgOnHand, "ENTER QUANTITY ON HAND"},
      {kMsgProductHandling, "ENTER PRODUCT HANDLING"},
      {kMsgPrinterReady, "IS PRINTER READY?"},
      {kMsgStockHelpEnter, "ENTER A STOCK NUMBER"},
      {kMsgStockHelpEaches, "FOR EACHES PRICING USE A W PREFIX"},
      {kMsgStockHelpExample, "EXAMPLE:  E1 WILL GIVE UNIT PRICES"},
      {kMsgStockHelpEachesExample, "         WE1 WILL GIVE EACHES PRICES"},
  };
  for (auto& message : program.tables.Messages) message.clear();
  // Were an id listed twice, the later text would win.
  for (const auto& [entry, text] : kMessages) program.tables.Messages[entry] = text;
  // This must follow the clearing loop, which would wipe it. The literal ends without a blank, so
  // any space before the number comes from StrText. The text is fixed here: a count changed later
  // shows only after another fill.
  program.tables.Messages[kMsgGroupCodeRange] = "ENTER A GROUP CODE BETWEEN 0 AND" + StrText(group_code_count);
}

}  // namespace kumro
