/*
 * Appends one order's figures to the tax log as a single line, opening and closing the file within
 * the call.
 */
#include "invoice/tax_log.h"

#include "order/tax_codes.h"
#include "records/print_file.h"

namespace kumro {

void AppendTaxLog(const Order& order, const std::array<float, 11>& rates) {
  const OrderHeader& header = order.header;
  const auto& sum = order.totals.CategorySum;
  PrintFile log;
  log.Append(kTaxLogFileName);
  log.Number(TaxCodeNumber(header.TaxCode)).Text(" ");
  for (int k = 0; k <= 3; ++k) log.Number(sum[k]);
  log.Number(sum[kNoTax]);
  const bool code_z = header.TaxCode == "Z";
  // Both cases give four numbers, so a line holds ten.
  for (int k = 0; k <= 3; ++k) log.Number(code_z ? sum[kWholesaleBase + k] : rates[k]);
  log.EndLine();
  log.Close();
}

}  // namespace kumro
