/*
 * Takes an order line from the stock-number prompt to a priced product drawn on its row.
 * EnterStockNumber turns each exit key into a record number, by look-up, browsing or a new
 * product, and hands it to TakeProduct, which has ReadLineProduct fill and draw the line. These
 * steps share program.order.line: EachesRequested and KeyedStock have to be settled before the
 * read, which prices and prints from them. A refused product blanks the row and leads back to the
 * prompt.
 */
#include "order_entry/order_lines.h"

#include <algorithm>

#include "app/file_set.h"
#include "app/program.h"
#include "app/tables.h"
#include "input/field_editor.h"
#include "input/line_input.h"
#include "input/screen_routines.h"
#include "invoice/unprinted_invoice.h"
#include "order/cents.h"
#include "order/pricing.h"
#include "products/product_entry.h"
#include "text/format_rules.h"
#include "text/number_text.h"
#include "ui/message_line.h"
#include "ui/order_screen.h"
#include "ui/popups.h"

namespace kumro {
namespace {

void NotOnFile(Program& program) {
  ShowMessage(program, kMsgStockNotOnFile);
  BlankLineRow(program, program.order.line.LineRow);
}

// A stock number stored as "?..." is keyed for the line with a plain line
// input, prompted on the line's row at the stock-number column whatever key
// brought the product (a browse key leaves the cursor in the info box or on
// the message line). The input takes no more than the 8 characters kept, so
// its echo stays on the row, which is drawn empty again before the line is.
void KeyStockNumber(Program& program) {
  const int row = program.order.line.LineRow;
  RestoreColors(program);
  PrintAt(program, row, kStockCol, "STOCK NUMBER");
  const std::string text = ReadLine(program.console, kStockWidth);
  program.order.line.PrintedStockNumber = LeftJustify(text, kStockWidth);
  BlankLineRow(program, row);
}

// The field starts empty instead of offering the stored "?" text; what is keyed goes onto the line
// only, not into the product record.
void KeyDescription(Program& program) {
  OrderLine& line = program.order.line;
  ShowMessage(program, kMsgEnterDescription);
  std::string text;
  program.screen.Locate(line.LineRow, kDescriptionCol);
  EditField(program.console, program.editor, text, kDescriptionWidth, FieldFilter::Any());
  line.LineDescription = LeftJustify(text, kDescriptionWidth);
}

void DrawLine(Program& program) {
  const OrderLine& line = program.order.line;
  RestoreColors(program);
  PrintAt(program, line.LineRow, kLineNumberCol, FormatInColumn("##", line.LineNumber));
  PrintAt(program, line.LineRow, kStockCol, line.PrintedStockNumber);
  PrintAt(program, line.LineRow, kDescriptionCol, line.LineDescription);
  ShowLineValues(program);
}

// The look-up of the keyed stock number, once more with the eaches
// translation when it is not found.
int LookUpStockKey(Program& program) {
  OrderLine& line = program.order.line;
  int record = program.files.index->Lookup(line.StockKey);
  if (record == kNotFound) {
    // StockKey becomes the translated key, while KeyedStock still holds the typed text that
    // ReadLineProduct prints for an eaches line.
    EachesKey translated = EachesTranslation(line.StockKey);
    line.StockKey = std::move(translated.key);
    line.EachesRequested = translated.eaches;
    record = program.files.index->Lookup(line.StockKey);
  }
  return record;
}

}  // namespace

int BrowseProduct(Program& program, int exit_key) {
  OrderLine& line = program.order.line;
  // A browsed product is never an eaches line: it stands at the index's
  // stock number, not at the one keyed with "W".
  line.EachesRequested = false;
  const bool current = line.ProductRecord != 0 && line.ProductRecord != kNotFound;
  const std::string remembered = current ? line.product.prod_stock_no : "A";
  int record;
  if (exit_key == kExitPgUp) {
    record = program.files.index->Previous();
    // Going backwards, record 1 is not stopped at: one step forward leaves it again.
    if (record == 1) record = program.files.index->Next();
  } else {
    record = program.files.index->Next();
  }
  // When the index has nothing further, the product already on the line is looked up again, or "A"
  // when the line has none; this too can end in kNotFound.
  if (record == kNotFound) record = program.files.index->Lookup(remembered);
  return record;
}

// A false return comes before anything is drawn, so blanking the row is left to the caller.
bool ReadLineProduct(Program& program) {
  OrderLine& line = program.order.line;
  line.product = ProductRecord::Read(program.files.products, line.ProductRecord);
  const ProductRecord& product = line.product;
  line.LineDescription = product.DescriptionText();
  if (StatusIndex(product.prod_status) == 0 || product.prod_stock_no == kPriceFileStockNo ||
      (line.EachesRequested && product.prod_eaches_pct <= 0))
    return false;

  // A case quantity below 1 counts as 1, which also keeps the UnitHandling division below from
  // dividing by zero.
  line.CaseQty = product.prod_case_qty < 1 ? 1.0f : static_cast<float>(product.prod_case_qty);
  line.EachesFactor = 1;
  if (product.prod_stock_no.starts_with("?")) {
    KeyStockNumber(program);
  } else if (line.EachesRequested) {
    // The percentage is stored in hundredths: 250 gives a factor of 1.025.
    line.EachesFactor = 1 + static_cast<float>(product.prod_eaches_pct) / 10000;
    line.PrintedStockNumber = LeftJustify(line.KeyedStock, kStockWidth);
  } else {
    line.PrintedStockNumber = LeftJustify(product.prod_stock_no, kStockWidth);
  }
  if (line.LineDescription.starts_with("?")) KeyDescription(program);

  // Both factors and UnitHandling must be set before ProductUnitValues, which takes the line. A
  // reduction of 20 gives 0.8; a handling of 120 cents on a case of 12 gives 120 / 1200 = 0.10 per
  // unit.
  line.ReductionFactor = 1 - static_cast<float>(product.prod_reduction_pct) / 100;
  line.UnitHandling = static_cast<float>(product.prod_handling) / (line.CaseQty * 100);
  const UnitValues unit = ProductUnitValues(product, line);
  line.PV = unit.pv;
  line.BV = unit.bv;
  line.Cost = unit.cost;
  line.SRP = unit.srp;

  line.OnHand = product.prod_on_hand;
  if (program.Suite()) {
    line.Group = std::max(product.prod_group, 0);
    // Clamping keeps the index into prod_month_qty within 0 to 11.
    const int column = std::clamp(program.date.MonthColumn, 1, 12);
    line.MonthQty = product.prod_month_qty[column - 1];
  }
  DrawLine(program);
  return true;
}

bool TakeProduct(Program& program, int record) {
  OrderLine& line = program.order.line;
  for (;;) {
    if (record < 1 || record > program.files.ProductCount) {
      // With kNotFound here, a later browse falls back on "A" and not on the product last read.
      line.ProductRecord = kNotFound;
      NotOnFile(program);
      return false;
    }
    line.ProductRecord = record;
    if (!ReadLineProduct(program)) {
      NotOnFile(program);
      return false;
    }
    if (line.product.prod_status == "A") return true;
    // A browse key answers the question by trying the neighbouring product in the same loop, so
    // that one gets the same range, read and status tests.
    const MessageAnswer answer = ShowMessage(program, kMsgStatusNotActive);
    const int key = answer.exit_key;
    if (key == kExitPgUp || key == kExitPgDn) {
      record = BrowseProduct(program, key);
      continue;
    }
    if (answer.Yes()) return true;
    BlankLineRow(program, line.LineRow);
    return false;
  }
}

bool AskAbortOrder(Program& program) {
  if (!ShowMessage(program, kMsgAbortOrder).Yes()) return false;
  PrintFile& file = program.invoice.file;
  // The file is closed before it is created again under its own path, which is what empties it.
  file.Close();
  file.Create(OrderFilePath(program));
  file.Close();
  ClearUnprintedMark(OrderFilePath(program));
  program.services.bookkeeping->UndoOrderStock(program);
  return true;
}

StockOutcome EnterStockNumber(Program& program) {
  OrderLine& line = program.order.line;
  EditorSettings& editor = program.editor;
  for (;;) {
    // The per-line tables hold 301 lines; a full order goes on to completion.
    if (line.LineNumber > kMaxOrderLines) {
      ShowMessage(program, kMsgOrderFull);
      return StockOutcome::kEndOrder;
    }
    ClearInfoBox(program);
    ShowMessage(program, kMsgStockKeys);

    // The inner loop asks again without clearing the info box, so help or month-to-date figures
    // stay visible while keying. Each continue in the switch only re-tests this flag; setting it
    // goes back to the outer loop, which clears the box and shows the key message.
    bool back_to_prompt = false;
    while (!back_to_prompt) {
      line.EachesRequested = false;
      ChooseLineRow(program);
      line.StockKey.clear();
      do {
        program.screen.Locate(line.LineRow, kStockCol);
        EditField(program.console, editor, line.StockKey, kStockWidth, FieldFilter::Any());
      } while (!EndsStockNumberEntry(editor.ExitKey));
      line.LastStockEntryLine = line.LineNumber;
      line.KeyedStock = line.StockKey;

      int record = kNotFound;
      switch (editor.ExitKey) {
        case kExitF4:
          ShowMonthToDate(program);
          continue;
        case kExitF1:
          ShowInfoMessages(program, kMsgFirstStockHelp, 4);
          continue;
        case kExitEsc:
          if (AskAbortOrder(program)) return StockOutcome::kAbort;
          back_to_prompt = true;
          continue;
        case kExitPgUp:
        case kExitPgDn:
          // The text NEW asks for a new product before a browse key browses.
          if (line.StockKey != "NEW") {
            record = BrowseProduct(program, editor.ExitKey);
            break;
          }
          [[fallthrough]];
        default:
          if (editor.ExitKey == kExitF3 || line.StockKey == "NEW") {
            AddProduct(program);
            // An empty StockKey after AddProduct means there is nothing to take. Otherwise
            // ProductRecord is used without a look-up, and KeyedStock is renewed because it still
            // holds what was typed, such as "NEW".
            if (TrimAtDoubleBlank(line.StockKey).empty()) {
              back_to_prompt = true;
              continue;
            }
            line.KeyedStock = line.StockKey;
            record = line.ProductRecord;
          } else if (line.StockKey.empty() || line.StockKey == "0") {
            // Tested after F3 and "NEW", so F3 on an empty field adds a product and does not end
            // the order.
            return StockOutcome::kEndOrder;
          } else {
            record = LookUpStockKey(program);
          }
          break;
      }
      if (TakeProduct(program, record)) return StockOutcome::kProduct;
      back_to_prompt = true;
    }
  }
}

}  // namespace kumro
