#include "order_entry/quantity_entry.h"

#include <cmath>

#include "app/program.h"
#include "app/tables.h"
#include "completion/totals_block.h"
#include "input/field_editor.h"
#include "invoice/printing.h"
#include "order/cents.h"
#include "order/pricing.h"
#include "order/totals.h"
#include "order_entry/order_lines.h"
#include "platform/program_error.h"
#include "platform/whole_numbers.h"
#include "products/price_entry.h"
#include "products/product_entry.h"
#include "text/format_rules.h"
#include "text/number_text.h"
#include "ui/message_line.h"
#include "ui/order_screen.h"
#include "ui/popups.h"

namespace kumro {
namespace {

constexpr int kQtyWidth = 4;

// A changed product is written back and read onto the line again.
bool StoreAndReadAgain(Program& program) {
  OrderLine& line = program.order.line;
  line.product.Write(program.files.products, line.ProductRecord);
  return ReadLineProduct(program);
}

// The line's unit values, as keyed, stored as the product's values of a
// whole case before its reduction: the inverse of the product read, so that
// the saved prices read back as the values the user saw. The COST shown holds
// the unit handling and the eaches mark-up, which the record keeps apart or
// not at all. A value that is what the stored one reads as keeps the stored
// one, which the rounded unit value cannot give back exactly; so does every
// value under a 100 % reduction, which shows 0 whatever is stored.
void StoreCaseValues(OrderLine& line, const ProductRecord& stored) {
  ProductRecord& product = line.product;
  product.prod_pv = stored.prod_pv;
  product.prod_bv = stored.prod_bv;
  product.prod_wholesale = stored.prod_wholesale;
  product.prod_srp = stored.prod_srp;
  if (line.ReductionFactor == 0) return;
  const UnitValues read = ProductUnitValues(stored, line);
  const float per_case = line.CaseQty / line.ReductionFactor;
  if (line.PV != read.pv) product.prod_pv = line.PV * per_case;
  if (line.BV != read.bv) product.prod_bv = line.BV * per_case;
  if (line.Cost != read.cost) product.prod_wholesale = (line.Cost - line.UnitHandling) / line.EachesFactor * per_case;
  if (line.SRP != read.srp) product.prod_srp = line.SRP * per_case;
}

// F3: the four values keyed on the line row, then the product handling; on
// "Y" they become the product's case values.
bool EditPrices(Program& program) {
  OrderLine& line = program.order.line;
  ClearInfoBox(program);
  const ProductRecord stored = line.product;
  // Values left as they were stay exactly the product's, unrounded by their
  // text.
  PriceEntry(program, UnchangedField::kKept);
  ProductHandlingEntry(program, EntryStart::kStoredValue, UnchangedField::kKept);
  const bool save = ShowMessage(program, kMsgSavePrices).Yes();
  bool on_file = true;
  if (save) {
    StoreCaseValues(line, stored);
    // prod_handling keeps the cents the handling entry just stored: the
    // line's per-unit handling would put back the old charge, per unit.
    on_file = StoreAndReadAgain(program);
  } else {
    // The handling entry put the keyed values into the record buffer; they
    // were not to be kept, so a later write of this line's product (F7, F8)
    // must not store them. The line keeps them for this order only.
    line.product = ProductRecord::Read(program.files.products, line.ProductRecord);
  }
  RestoreColors(program);
  return on_file;
}

bool EditCaseQuantity(Program& program) {
  ClearInfoBox(program);
  const float case_qty = CaseQuantityEntry(program, EntryStart::kStoredValue);
  program.order.line.product.prod_case_qty = static_cast<int>(RoundEven(case_qty));
  const bool on_file = StoreAndReadAgain(program);
  RestoreColors(program);
  return on_file;
}

bool EditTaxCategory(Program& program) {
  ClearInfoBox(program);
  TaxCategoryEntry(program, EntryStart::kStoredValue);
  const bool on_file = StoreAndReadAgain(program);
  RestoreColors(program);
  return on_file;
}

// F10: the product leaves the index and is marked deleted. True when it was.
bool DeleteProduct(Program& program) {
  if (!ShowMessage(program, kMsgDeleteProduct).Yes()) return false;
  OrderLine& line = program.order.line;
  if (program.files.index->Delete(line.product.prod_stock_no, line.ProductRecord) == kNotFound)
    throw ProgramError(kErrIndexServiceMissing, kLocQuantity);
  line.product.prod_status = "D";
  line.product.Write(program.files.products, line.ProductRecord);
  return true;
}

QuantityOutcome Drop(Program& program) {
  BlankLineRow(program, program.order.line.LineRow);
  return QuantityOutcome::kDropped;
}

// The case values of the product, replacing the unit values; the handling
// per case goes into COST and S.R.P., the eaches factor does not apply.
void UseCaseValues(OrderLine& line) {
  const ProductRecord& product = line.product;
  const float rf = line.ReductionFactor;
  const float handling = static_cast<float>(product.prod_handling) / 100;
  line.PV = UpCents(product.prod_pv * rf);
  line.BV = UpCents(product.prod_bv * rf);
  line.Cost = UpCents(product.prod_wholesale * rf + handling);
  line.SRP = UpCents(product.prod_srp * rf + handling);
}

int TaxIndicatorOf(const ProductRecord& product) { return static_cast<int>(ValText(product.prod_tax_category)); }

enum class RulesOutcome { kFinished, kDropped, kRefused };

// The quantity rules after Enter: from the keyed text to the finished line.
RulesOutcome ApplyQuantityRules(Program& program) {
  OrderLine& line = program.order.line;
  const QuantityText quantity = ParseQuantity(line.QtyText, line.CaseQty);
  if (quantity.refused) return RulesOutcome::kRefused;
  if (quantity.drop) {
    Drop(program);
    return RulesOutcome::kDropped;
  }
  line.QtyText = quantity.text;
  line.Qty = quantity.qty;

  // The stock test: a credit has its own question, any other line the stock
  // step, which looks for short stock (and, in the suite, for room in the
  // files).
  Bookkeeping& books = *program.services.bookkeeping;
  const bool go_on = line.Qty < 0 ? books.CreditStep(program) : books.ShortStockStep(program);
  if (!go_on) {
    Drop(program);
    return RulesOutcome::kDropped;
  }

  // Halves away from zero, as the suite's stock update rounds the same
  // quantity, so the SHIP column agrees with the stock taken.
  line.QtyShipped = static_cast<int>(RoundHalfAway(line.Qty - static_cast<float>(line.QtyBackordered)));
  PrintAt(program, line.LineRow, kShipCol, FormatInColumn("####", line.QtyShipped));

  if (quantity.cases) {
    line.Qty = line.Qty / line.CaseQty;
    UseCaseValues(line);
  }
  PriceEntryIfEmpty(program);

  line.UnitPrice = line.SRP;
  line.PV = UpCents(line.Qty * line.PV);
  line.BV = UpCents(line.Qty * line.BV);
  line.Cost = UpCents(line.Qty * line.Cost);
  line.SRP = UpCents(line.Qty * line.SRP);
  // A quantity of 1 or -1 leaves the values the product read drew.
  if (std::fabs(line.Qty) > 1 || quantity.cases || quantity.fraction) ShowLineValues(program);

  WriteProductLine(InvoiceFormOf(program));  // runs the page check before each line it writes
  program.order.lines.push_back(InvoiceLine{line.LineNumber, line.KeyedStock, TrimAtDoubleBlank(line.LineDescription),
                                            line.QtyText, quantity.cases ? line.Qty * line.CaseQty : line.Qty,
                                            line.UnitPrice, line.PV, line.BV, line.Cost, line.SRP,
                                            line.product.prod_tax_category, line.QtyBackordered});
  const TaxContext tax = MakeTaxContext(program.order.header, program.tables.TaxRate, program.sys.sys_state);
  AddLineToTotals(program.order.totals, tax, line.PV, line.BV, line.Cost, line.SRP, TaxIndicatorOf(line.product));
  RecomputeTotals(program);
  // The suite's bookkeeping refers to the line just finished as LineNumber.
  program.services.bookkeeping->UpdateStockAndHistory(program);
  ++line.LineNumber;
  return RulesOutcome::kFinished;
}

}  // namespace

QuantityOutcome EnterQuantity(Program& program) {
  OrderLine& line = program.order.line;
  EditorSettings& editor = program.editor;
  line.QtyBackordered = 0;
  for (;;) {
    ShowMessage(program, kMsgQuantityKeys);
    line.QtyText = "0";
    program.screen.Locate(line.LineRow, kQtyCol);
    EditField(program.console, editor, line.QtyText, kQtyWidth, FieldFilter::Only("0123456789C-/"));

    switch (editor.ExitKey) {
      case kExitEnter:
        switch (ApplyQuantityRules(program)) {
          case RulesOutcome::kFinished:
            return QuantityOutcome::kFinished;
          case RulesOutcome::kDropped:
            return QuantityOutcome::kDropped;
          case RulesOutcome::kRefused:
            // No quantity (a text outside the language, a fraction over 0):
            // refused, and asked again.
            program.console.Beep();
            break;
        }
        break;
      case kExitF1:
        ShowInfoMessages(program, kMsgFirstQtyHelp, 3);
        break;
      case kExitF2:
        ShowProductInfo(program);
        break;
      case kExitF3:
        if (!EditPrices(program)) return Drop(program);
        break;
      case kExitF4:
        ShowMonthToDate(program);
        break;
      case kExitF7:
        if (!EditCaseQuantity(program)) return Drop(program);
        break;
      case kExitF8:
        if (!EditTaxCategory(program)) return Drop(program);
        break;
      case kExitF10:
        if (DeleteProduct(program)) return Drop(program);
        break;
      case kExitPgUp:
      case kExitPgDn: {
        ClearInfoBox(program);
        RestoreColors(program);
        const int record = BrowseProduct(program, editor.ExitKey);
        if (!TakeProduct(program, record)) return QuantityOutcome::kDropped;
        line.QtyBackordered = 0;
        break;
      }
      case kExitEsc:
        if (AskAbortOrder(program)) return QuantityOutcome::kAbort;
        break;
      default:
        program.console.Beep();
        break;
    }
  }
}

}  // namespace kumro
