#include "invoice/tax_log.h"

#include "app/program.h"
#include "order/tax_codes.h"
#include "records/print_file.h"

namespace kumro {

void AppendTaxLog(Program& program) {
  const OrderHeader& header = program.order.header;
  const auto& sum = program.order.totals.CategorySum;
  PrintFile log;
  log.Append(kTaxLogFileName);
  log.Number(TaxCodeNumber(header.TaxCode)).Text(" ");
  for (int k = 0; k <= 3; ++k) log.Number(sum[k]);
  log.Number(sum[kNoTax]);
  const bool code_z = header.TaxCode == "Z";
  for (int k = 0; k <= 3; ++k) log.Number(code_z ? sum[kWholesaleBase + k] : program.tables.TaxRate[k]);
  log.EndLine();
  log.Close();
}

}  // namespace kumro
