#include "products/price_entry.h"

#include <string>

#include "app/program.h"
#include "app/tables.h"
#include "input/field_editor.h"
#include "text/number_text.h"
#include "ui/message_line.h"
#include "ui/order_screen.h"

namespace kumro {
namespace {

struct PriceField {
  float OrderLine::*value;
  MessageId message;
  int column;
};

constexpr PriceField kPriceFields[] = {
    {&OrderLine::PV, kMsgEnterPV, kPVColumn},
    {&OrderLine::BV, kMsgEnterBV, kBVColumn},
    {&OrderLine::Cost, kMsgEnterCost, kCostColumn},
    {&OrderLine::SRP, kMsgEnterSRP, kSRPColumn},
};

void EnterValue(Program& program, const PriceField& field, bool reversed, UnchangedField unchanged) {
  OrderLine& line = program.order.line;
  EditorSettings& editor = program.editor;
  float& value = line.*field.value;
  ShowMessage(program, field.message);
  const bool kept = unchanged == UnchangedField::kKept;
  const std::string start = StartingText(value, kAmountWidth, kept);
  std::string text = start;
  program.screen.Locate(line.LineRow, field.column);
  // Every exit key, Esc included, moves on to the next value.
  EditField(program.console, editor, text, kAmountWidth, FieldFilter::Only("0123456789.-"));
  // TextChanged is the run's latch: once any field has changed, the text is taken.
  const bool read_back = kept ? text != start : editor.TextChanged != 0;
  if (read_back) value = static_cast<float>(ValText(text));
  // 0 - value, so that a reversed 0 stays 0 rather than becoming -0.
  if (reversed) value = 0.0f - value;
  ShowAmountAt(program, line.LineRow, field.column, value);
}

}  // namespace

void PriceEntryIfEmpty(Program& program) {
  const OrderLine& line = program.order.line;
  if (line.PV == 0 && line.BV == 0 && line.Cost == 0 && line.SRP == 0) PriceEntry(program);
}

void PriceEntry(Program& program, UnchangedField unchanged) {
  // Rows below the product lines belong to the vouchers: three values, signs reversed.
  const bool voucher_row = program.order.line.LineRow > kLastLineRow;
  for (const PriceField& field : kPriceFields) {
    // After COST a voucher row ends: S.R.P. is neither asked nor changed.
    if (voucher_row && field.value == &OrderLine::SRP) return;
    EnterValue(program, field, voucher_row, unchanged);
  }
}

}  // namespace kumro
