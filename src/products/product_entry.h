#pragma once
// Adding a product from the order screen, and the single-field entries of
// product handling, tax category and case quantity.
//
// The entries work on the line's record buffer (program.order.line.product)
// and ask for their one field; the callers chain them (an addition runs the
// price entry, then handling, tax category, case quantity and group code).
#include "products/price_entry.h"

namespace kumro {

class Program;

// Where an entry's field starts: from the product's stored value when the
// field is changed on its own, or from a new product's default.
enum class EntryStart { kStoredValue, kNewProduct };

// Adds a product (NEW or F3 on the stock number). Leaves the new product as
// the line's ProductRecord and its stock number in StockKey, or an empty
// StockKey when none was given. A refused index add is error 250.
void AddProduct(Program& program);
// Stores the line's four values and the handling typed (in cents) into the
// record buffer; the stored value starts from the buffer's prod_handling. A
// field left as it started is taken as `unchanged` says.
void ProductHandlingEntry(Program& program, EntryStart start,
                          UnchangedField unchanged = UnchangedField::kReadOnceChanged);
// Stores the indicator typed (a blank for an emptied field) in the buffer's
// prod_tax_category.
void TaxCategoryEntry(Program& program, EntryStart start);
// The case quantity typed, at least 1; the caller stores it. The stored
// value starts from the line's CaseQty.
float CaseQuantityEntry(Program& program, EntryStart start);

}  // namespace kumro
