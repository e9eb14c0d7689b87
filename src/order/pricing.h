#pragma once
// A product's pricing on an order line, with no screen: the eaches prefix of
// a keyed stock number and the unit values of a product read.
#include <string>
#include <string_view>

#include "app/order_state.h"
#include "records/product_record.h"

namespace kumro {

// The key to look up for a stock number keyed with the eaches prefix "W",
// and whether eaches were asked for.
struct EachesKey {
  std::string key;
  bool eaches = false;
};
EachesKey EachesTranslation(std::string_view keyed);

// The four unit values the product read gives `product` with the line's
// CaseQty, ReductionFactor, EachesFactor and UnitHandling.
struct UnitValues {
  float pv = 0;
  float bv = 0;
  float cost = 0;
  float srp = 0;
};
UnitValues ProductUnitValues(const ProductRecord& product, const OrderLine& line);

}  // namespace kumro
