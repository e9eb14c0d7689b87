#pragma once
// Adding a product from the order screen, and the single-field entries of
// product handling, tax category and case quantity.
//
// The entries work on the line's record buffer (program.order.line.product).
// With their switch in program.order.switches set they show the product's
// current value and return after their one field; with it clear (during an
// addition) each goes on to the next: handling, tax category, case quantity,
// group code.
namespace kumro {

class Program;

// Adds a product (NEW or F3 on the stock number). Leaves the new product as
// the line's ProductRecord and its stock number in StockKey, or an empty
// StockKey when none was given. A refused index add is error 250.
void AddProduct(Program& program);
// Stores the line's four values and the handling typed (in cents) into the
// record buffer. A starting value comes from the buffer's prod_handling.
void ProductHandlingEntry(Program& program);
// Stores the indicator typed (a blank for an emptied field) in the buffer's
// prod_tax_category.
void TaxCategoryEntry(Program& program);
// Leaves the case quantity typed (at least 1) in switches.CaseQtyValue; the
// caller stores it. A starting value comes from the line's CaseQty.
void CaseQuantityEntry(Program& program);

}  // namespace kumro
