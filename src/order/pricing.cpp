/*
 * Strips the eaches prefix from a keyed stock number and turns a product's case values into
 * rounded values for one unit.
 */
#include "order/pricing.h"

#include "order/cents.h"

namespace kumro {

EachesKey EachesTranslation(std::string_view keyed) {
  const std::string text(keyed);
  // Has to be tried before the general "WE" below, which would turn "WEA12" into "EA12 " instead
  // of "EAD12".
  if (text.starts_with("WEA")) return {"EAD" + text.substr(3), true};
  if (text.starts_with("WAD")) return {"AD" + text.substr(3) + " ", true};
  for (const char* prefix : {"WE", "WA", "WX", "WZ"})
    if (text.starts_with(prefix)) return {text.substr(1) + " ", true};
  return {text, false};
}

UnitValues ProductUnitValues(const ProductRecord& product, const OrderLine& line) {
  const float rf = line.ReductionFactor;
  const float cases = line.CaseQty;
  UnitValues values;
  // ReductionFactor is applied before the division, so each value is rounded up once.
  values.pv = UpCents(product.prod_pv * rf / cases);
  values.bv = UpCents(product.prod_bv * rf / cases);
  // The handling is added after the rounding and is not rounded itself.
  values.cost = UpCents(UpCents(product.prod_wholesale * rf / cases) * line.EachesFactor) + line.UnitHandling;
  values.srp = UpCents(product.prod_srp * rf / cases);
  return values;
}

}  // namespace kumro
