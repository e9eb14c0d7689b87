#pragma once
// The CSV form of a product record: one column per field a user may want to
// see or change, and the shared rules about which records the program would
// refuse or misread (used by the import and by the check).
//
// Columns (in export order):
//   stock_no description status on_hand pv bv wholesale srp case_qty
//   tax_category group handling eaches_pct reduction_pct
// and in the suite layout also
//   last_date tag start_on_hand backordered returned_a returned_b flag
//   second_count added_yymm month_1 ... month_12
// and last `raw`: the whole stored record in hexadecimal, written by the
// export only for a record whose bytes the other columns cannot give back
// (reserved bytes set by another program, odd number forms, ...). An import
// starts such a row from those bytes and changes only the columns whose cells
// differ from what the bytes show, so export then import gives the file back
// byte for byte.
//
// Units: handling in currency units with two decimals (1.50 is 150 cents),
// eaches_pct in percent with two decimals (2.5 is 250 hundredths), the
// reduction in whole percent, pv/bv/wholesale/srp/last_date as decimal
// numbers read as the nearest single.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/product_record.h"

namespace kumro::datatool {

enum class Column {
  kStockNo,
  kDescription,
  kStatus,
  kOnHand,
  kPv,
  kBv,
  kWholesale,
  kSrp,
  kCaseQty,
  kTaxCategory,
  kGroup,
  kHandling,
  kEachesPct,
  kReductionPct,
  // suite layout only
  kLastDate,
  kTag,
  kStartOnHand,
  kBackordered,
  kReturnedA,
  kReturnedB,
  kFlag,
  kSecondCount,
  kAddedYymm,
  kMonth1,
  kMonth12 = kMonth1 + 11,
  kRaw,
  kCount
};
inline constexpr size_t kColumnCount = static_cast<size_t>(Column::kCount);

struct ColumnInfo {
  std::string name;
  Column column;
  bool suite_only;
};

// The columns of the layout in export order (raw last).
const std::vector<ColumnInfo>& Columns(ProductLayout layout);
// The column of a header name (case and surrounding blanks ignored).
std::optional<ColumnInfo> FindColumn(std::string_view name);

using Cells = std::array<std::string, kColumnCount>;
using PresentCells = std::array<std::optional<std::string>, kColumnCount>;

// The cells a record shows (raw left empty).
Cells RecordCells(const ProductRecord& r);

// What the records of one data set share when a row becomes a record.
struct RowContext {
  ProductLayout layout = ProductLayout::kStandalone;
  float working_date = 0;  // sys_date: a new suite record's last date and YYMM
  int product_tag = 0;     // sys_product_tag
  double group_count = 40;
};

struct BuiltRecord {
  ProductRecord record;
  std::string bytes;
  std::vector<std::string> problems;  // empty when the row is good
  std::string stock_no;               // the 8-character key
  bool live = false;                  // a stock number and not deleted: indexed
};

// The record a row gives. Columns left out take what the program gives a new
// product (status "A", case quantity 1, tax category "0", zeros and blanks;
// in the suite layout the working date, the product tag, the stock number
// again and start_on_hand = on_hand). A row with no stock number is a blank
// record that keeps its place and may hold nothing else.
BuiltRecord BuildRecord(const PresentCells& cells, const RowContext& context);

// Whether the cells `shown` (RecordCells of `r`, read from `bytes`), raw
// left out, give `bytes` back: BuildRecord of them makes those bytes. The
// export's test for the raw column, without reading every cell again.
bool ColumnsGiveBack(const ProductRecord& r, const Cells& shown, std::string_view bytes, const RowContext& context);

struct Problem {
  Column column;
  std::string reason;
};
// Why the program would refuse or misread a stored record: a blank stock
// number with data; a stock number with lower-case letters or control
// characters; and for a product that is not deleted (status "D") and is not
// the price-file record: a status outside "IAZTY", a case quantity below 1, a
// tax category outside 0 1 2 3 9, a group outside 0 to the group-code count,
// and P.V., B.V., wholesale or S.R.P. not a plausible amount (below 0, from
// 1000000 on, or a stored form below the number range).
// `typed`, when given, holds the cells a row set: their values are named as
// typed rather than as stored.
std::vector<Problem> ProductProblems(const ProductRecord& r, std::string_view bytes, double group_count,
                                     const PresentCells* typed = nullptr);

// The stock number as a cell shows it; empty for a blank one.
std::string StockNoText(const ProductRecord& r);
bool IsBlankStockNo(const ProductRecord& r);
bool IsDeleted(const ProductRecord& r);

}  // namespace kumro::datatool
