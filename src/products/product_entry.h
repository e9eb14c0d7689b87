#pragma once
// Adding a product from the order screen, and the single-field entries of
// product handling, tax category and case quantity.
namespace kumro {

class Program;

// Adds a product (NEW or F3 on the stock number). Leaves the new product as
// the line's ProductRecord and StockKey, or an empty StockKey when none was given.
void AddProduct(Program& program);
// The entries of the info box; with their switch set they show the product's
// current value and return after their one field.
void ProductHandlingEntry(Program& program);
void TaxCategoryEntry(Program& program);
void CaseQuantityEntry(Program& program);

}  // namespace kumro
