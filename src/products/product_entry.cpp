#include "products/product_entry.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/program.h"
#include "app/tables.h"
#include "input/field_editor.h"
#include "platform/program_error.h"
#include "platform/whole_numbers.h"
#include "products/price_entry.h"
#include "records/mbf.h"
#include "records/product_record.h"
#include "text/format_rules.h"
#include "text/number_text.h"
#include "ui/message_line.h"
#include "ui/order_screen.h"

namespace kumro {
namespace {

// The entries' rows of the info box, each entry's label at its left edge and
// the field after it.
constexpr int kProductHandlingRow = InfoBox::Row(0);
constexpr int kTaxIndicatorRow = InfoBox::Row(1);
constexpr int kCaseQuantityRow = InfoBox::Row(2);
constexpr int kGroupRow = InfoBox::Row(3);  // the group, or the suite's on-hand quantity
constexpr int kLabelCol = InfoBox::kLeft;
constexpr int kFieldCol = 16;          // after "TAX INDICATOR", "CASE QUANTITY", "GROUP", "ON HAND"
constexpr int kHandlingFieldCol = 19;  // after "PRODUCT HANDLING"
constexpr int kHandlingShownCol = 18;  // the amount taken, in "###.##"
constexpr int kHandlingWidth = 5;

constexpr const char* kDigits = "0123456789";
constexpr const char* kAmountChars = "0123456789.-";
constexpr const char* kTaxIndicators = "01239";

// The label of an entry at column 2 of its row, in the info box's swapped colours.
void PrintLabel(Program& program, int row, const char* label) {
  const ColorPair normal = program.editor.NormalColors;
  program.SetColors(normal.bg, normal.fg);
  program.screen.Locate(row, kLabelCol);
  program.screen.Print(label);
}

// A numeric field of the info box; returns the text typed.
std::string EditNumber(Program& program, int row, int col, const char* allowed, std::string text, int width) {
  program.screen.Locate(row, col);
  EditField(program.console, program.editor, text, width, FieldFilter::Only(allowed));
  return text;
}

// A whole number typed in a digits-only field.
int WholeNumber(const std::string& text) { return static_cast<int>(std::floor(ValText(text))); }

// A free-text field of the order line (any character).
std::string EditLineText(Program& program, int col, int width) {
  std::string text;
  program.screen.Locate(program.order.line.LineRow, col);
  EditField(program.console, program.editor, text, width, FieldFilter::Any());
  return text;
}

// The handling amount in cents as the old integer conversion makes it
// (halves to even); false when it does not fit the stored 16-bit field.
bool HandlingCents(float amount, int& cents) {
  const float hundredths = amount * 100.0f;
  const double whole = RoundEven(static_cast<double>(hundredths));
  if (whole < std::numeric_limits<int16_t>::min() || whole > std::numeric_limits<int16_t>::max()) return false;
  cents = static_cast<int>(whole);
  return true;
}

// The group entry of an addition; false when the code is out of range.
bool GroupEntry(Program& program) {
  ShowMessage(program, kMsgGroupCodeRange);
  PrintLabel(program, kGroupRow, "GROUP");
  const int group = WholeNumber(EditNumber(program, kGroupRow, kFieldCol, kDigits, "0", 2));
  if (group < 0 || group > program.files.GroupCodeCount) return false;
  program.order.line.product.prod_group = group;
  return true;
}

// Suite edition: the on-hand quantity of a new product.
void OnHandEntry(Program& program) {
  ShowMessage(program, kMsgOnHand);
  PrintLabel(program, kGroupRow, "ON HAND");
  const int on_hand = WholeNumber(EditNumber(program, kGroupRow, kFieldCol, kDigits, "0", 3));
  ProductRecord& product = program.order.line.product;
  product.prod_on_hand = on_hand;
  product.prod_start_on_hand = on_hand;
}

// The stock number of the new product, empty when none was given; asked again
// while it names an active product. Leaves ProductRecord as the index answered.
std::string TakeNewStockNumber(Program& program) {
  OrderLine& line = program.order.line;
  for (;;) {
    ShowMessage(program, kMsgEnterStockNumber);
    // The key that ends the field is not examined: Esc still adds the product.
    std::string stock_no = EditLineText(program, kStockCol, kStockWidth);
    if (TrimAtDoubleBlank(stock_no).empty()) return "";
    line.ProductRecord = program.files.index->Lookup(stock_no);
    if (line.ProductRecord == kNotFound || line.ProductRecord == 0) return stock_no;
    const ProductRecord found = ProductRecord::Read(program.files.products, line.ProductRecord);
    // A record that is not active is taken over by the new product.
    if (found.prod_status != "A") return stock_no;
    ShowMessage(program, kMsgStockAlreadyOnFile);
  }
}

// Writes the new product over the inactive record its stock number found, or
// appends it and registers it with the index service.
void StoreNewProduct(Program& program, const std::string& stock_no) {
  OrderLine& line = program.order.line;
  RandomFile& file = program.files.products;
  if (line.ProductRecord > 0 && line.ProductRecord <= program.files.ProductCount) {
    line.product.Write(file, line.ProductRecord);
    return;
  }
  const long record = file.RecordCount() + 1;
  line.product.Write(file, record);
  if (program.files.index->Add(stock_no, static_cast<int>(record)) == kNotFound)
    throw ProgramError(kErrIndexNotUpdated, kLocProducts);
  program.files.ProductCount = record;
  line.ProductRecord = static_cast<int>(record);
}

}  // namespace

void AddProduct(Program& program) {
  OrderLine& line = program.order.line;
  const std::string stock_no = TakeNewStockNumber(program);
  if (stock_no.empty()) {
    line.StockKey.clear();
    return;
  }

  // Every field of the new record is set, so a taken-over record keeps nothing.
  ProductRecord& product = line.product;
  product = NewProductRecord(ProductLayoutOf(program), stock_no, SingleFromDouble(program.date.WorkingDate),
                             program.sys.sys_product_tag);

  ShowMessage(program, kMsgEnterDescription);
  product.SetDescriptionText(LeftJustify(EditLineText(program, kDescriptionCol, kDescriptionWidth), kDescriptionWidth));

  line.PV = line.BV = line.Cost = line.SRP = 0;
  PriceEntry(program);
  ProductHandlingEntry(program, EntryStart::kNewProduct);
  TaxCategoryEntry(program, EntryStart::kNewProduct);
  // A group code out of range asks for the case quantity again, then the group.
  float case_qty = 1;
  do {
    case_qty = CaseQuantityEntry(program, EntryStart::kNewProduct);
  } while (!GroupEntry(program));
  product.prod_case_qty = static_cast<int>(RoundEven(case_qty));
  product.prod_status = "A";
  if (program.Suite()) OnHandEntry(program);
  RestoreColors(program);

  StoreNewProduct(program, stock_no);
  line.StockKey = stock_no;
  line.KeyedStock = stock_no;
}

void ProductHandlingEntry(Program& program, EntryStart start, UnchangedField unchanged) {
  OrderLine& line = program.order.line;
  ProductRecord& product = line.product;
  const bool single = start == EntryStart::kStoredValue;
  const bool kept = unchanged == UnchangedField::kKept;

  ClearInfoBox(program);
  ShowMessage(program, kMsgProductHandling);
  PrintLabel(program, kProductHandlingRow, "PRODUCT HANDLING");
  // Unchanged text keeps the amount the field started from.
  float amount = single ? static_cast<float>(product.prod_handling) / 100.0f : 0.0f;
  const std::string start_text = single ? StartingText(amount, kHandlingWidth, kept) : "0.00";
  std::string text = start_text;
  int cents = 0;
  bool read_back = false;
  for (;;) {
    text = EditNumber(program, kProductHandlingRow, kHandlingFieldCol, kAmountChars, text, kHandlingWidth);
    read_back = kept ? text != start_text : program.editor.TextChanged != 0;
    float typed = amount;
    if (read_back) typed = SingleFromDouble(ValText(text));
    // An amount the 16-bit field cannot hold is refused and asked again
    // rather than ending the program with an overflow.
    if (HandlingCents(typed, cents)) {
      amount = typed;
      break;
    }
    RefuseKey(program.console, program.editor);
  }
  if (read_back) {
    program.screen.Locate(kProductHandlingRow, kHandlingShownCol);
    program.screen.Print(FormatInColumn("###.##", amount));
  }

  product.prod_pv = line.PV;
  product.prod_bv = line.BV;
  product.prod_wholesale = line.Cost;
  product.prod_srp = line.SRP;
  product.prod_handling = cents;
}

void TaxCategoryEntry(Program& program, EntryStart start) {
  ProductRecord& product = program.order.line.product;
  const bool single = start == EntryStart::kStoredValue;

  ShowMessage(program, kMsgTaxIndicators);
  PrintLabel(program, kTaxIndicatorRow, "TAX INDICATOR");
  const std::string text =
      EditNumber(program, kTaxIndicatorRow, kFieldCol, kTaxIndicators, single ? product.prod_tax_category : "0", 1);
  product.prod_tax_category = text.empty() ? " " : text;
}

float CaseQuantityEntry(Program& program, EntryStart start) {
  ShowMessage(program, kMsgCaseQuantity);
  PrintLabel(program, kCaseQuantityRow, "CASE QUANTITY");
  const std::string text = start == EntryStart::kStoredValue ? TextWithoutSign(program.order.line.CaseQty) : "1";
  const float typed = SingleFromDouble(ValText(EditNumber(program, kCaseQuantityRow, kFieldCol, kDigits, text, 3)));
  return typed < 1 ? 1.0f : typed;
}

}  // namespace kumro
