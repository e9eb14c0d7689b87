/*
 * Prints the back orders still owed, joining each with its account and product by record number.
 * The files are read whole and records are cut out by position, so a reference beyond a file's end
 * shows as not on file and the listing goes on. The headings are printed with the first order
 * shown, which leaves an empty result as a single sentence.
 */
#include "backorder_list.h"

#include <cmath>

#include "records/account_record.h"
#include "records/backorder_record.h"
#include "records/product_record.h"
#include "records/system_record.h"
#include "suite_system.h"
#include "text_util.h"
#include "tool_error.h"

namespace kumro::datatool {

namespace {

// Record `number` (from 1) of a file's bytes; nothing past its end.
std::optional<std::string> RecordOf(const std::string& file, size_t length, long number) {
  // Number 0 or less yields nothing, and so does a record that is only partly there: with 128-byte
  // records, record 3 needs 384 bytes. Testing below 1 first keeps the cast to size_t from turning
  // a negative number into a huge one.
  if (number < 1 || static_cast<size_t>(number) * length > file.size()) return std::nullopt;
  return file.substr(static_cast<size_t>(number - 1) * length, length);
}

std::string DateNumber(float yymmdd) {
  // Puts back leading zeros that a number cannot hold: 50101 prints as 050101. A negative or
  // fractional value, or one of more than six digits, is shown as a plain number.
  if (yymmdd >= 0 && yymmdd < 1000000 && yymmdd == std::floor(yymmdd)) {
    char text[8];
    std::snprintf(text, sizeof text, "%06ld", static_cast<long>(yymmdd));
    return text;
  }
  return FormatSingle(yymmdd);
}

}  // namespace

void ListBackorders(const DataSet& set, std::optional<int> account, std::FILE* out) {
  RequireSuite(set, "backorders");
  RequireDataSet(set);
  const auto system_bytes = ReadFileIfExists(set.Path(kSystemFileName));
  const SystemRecord sys = SystemRecord::FromBytes(std::string_view(*system_bytes).substr(0, SystemRecord::kLength));
  const std::string backorders = ReadFileIfExists(set.Path(kBackorderFileName)).value_or("");
  const std::string accounts = ReadFileIfExists(set.Path(kAccountFileName)).value_or("");
  const std::string products = ReadProductFile(set);

  int shown = 0;
  for (long n = 1; n <= sys.sys_backorder_count; ++n) {
    // n counts back orders, while the file is addressed by record number, so n has to be converted
    // before the lookup.
    const auto bytes = RecordOf(backorders, BackorderRecord::kLength, BackorderRecordNumber(n));
    if (!bytes) break;  // check reports a count beyond the file
    const BackorderRecord bo = BackorderRecord::FromBytes(*bytes);
    if (bo.bo_quantity <= 0 || (account && bo.bo_account != *account)) continue;
    std::string name = "(not on file)";
    if (const auto a = RecordOf(accounts, AccountRecord::kLength, bo.bo_account))
      name = ShowText(AccountRecord::FromBytes(*a).acct_name);
    std::string stock = "?", description = "(not on file)";
    if (const auto p = RecordOf(products, set.product_length(), bo.bo_product)) {
      const ProductRecord r = ProductRecord::FromBytes(*p, set.layout);
      stock = ShowText(r.prod_stock_no);
      description = ShowText(r.DescriptionText());
    }
    if (shown++ == 0)
      std::fprintf(out, "%6s  %-6s %7s  %-20s %7s %7s  %-8s  %-25s %5s\n", "RECORD", "DATE", "ACCOUNT", "NAME",
                   "INVOICE", "PRODUCT", "STOCK NO", "DESCRIPTION", "QTY");
    const bool held = !bo.bo_flag.empty() && bo.bo_flag[0] == 'V';
    std::fprintf(out, "%6ld  %-6s %7d  %-20s %7d %7d  %-8s  %-25s %5d%s\n", BackorderRecordNumber(n),
                 DateNumber(bo.bo_date).c_str(), bo.bo_account, name.c_str(), bo.bo_invoice, bo.bo_product,
                 stock.c_str(), description.c_str(), bo.bo_quantity, held ? "  (V: not offered for release)" : "");
  }
  if (shown == 0) {
    std::fprintf(out, "no open back orders%s\n", account ? (" for account " + std::to_string(*account)).c_str() : "");
    return;
  }
  std::fprintf(out, "%d open back order%s\n", shown, shown == 1 ? "" : "s");
}

}  // namespace kumro::datatool
