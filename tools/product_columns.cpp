#include "product_columns.h"

#include <cmath>
#include <cstdio>

#include "text/format_rules.h"
#include "records/mbf.h"
#include "text_util.h"

namespace kumro::datatool {

namespace {

// The widths of the record's stock-number and description fields.
constexpr size_t kStockWidth = kProdStockNoWidth;
constexpr size_t kDescriptionWidth = kProdDescriptionWidth;
constexpr float kPlausibleLimit = 1000000.0f;

std::vector<ColumnInfo> MakeColumns(bool suite) {
  std::vector<ColumnInfo> columns = {
      {"stock_no", Column::kStockNo, false},       {"description", Column::kDescription, false},
      {"status", Column::kStatus, false},          {"on_hand", Column::kOnHand, false},
      {"pv", Column::kPv, false},                  {"bv", Column::kBv, false},
      {"wholesale", Column::kWholesale, false},    {"srp", Column::kSrp, false},
      {"case_qty", Column::kCaseQty, false},       {"tax_category", Column::kTaxCategory, false},
      {"group", Column::kGroup, false},            {"handling", Column::kHandling, false},
      {"eaches_pct", Column::kEachesPct, false},   {"reduction_pct", Column::kReductionPct, false},
  };
  if (suite) {
    const std::vector<ColumnInfo> more = {
        {"last_date", Column::kLastDate, true},         {"tag", Column::kTag, true},
        {"start_on_hand", Column::kStartOnHand, true},  {"backordered", Column::kBackordered, true},
        {"returned_a", Column::kReturnedA, true},       {"returned_b", Column::kReturnedB, true},
        {"flag", Column::kFlag, true},                  {"second_count", Column::kSecondCount, true},
        {"added_yymm", Column::kAddedYymm, true},
    };
    columns.insert(columns.end(), more.begin(), more.end());
    for (int m = 0; m < 12; ++m) {
      columns.push_back({"month_" + std::to_string(m + 1),
                         static_cast<Column>(static_cast<int>(Column::kMonth1) + m), true});
    }
  }
  columns.push_back({"raw", Column::kRaw, false});
  return columns;
}

size_t Index(Column c) { return static_cast<size_t>(c); }

std::string Quoted(std::string_view s) { return "\"" + VisibleText(s) + "\""; }

std::string CountText(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e9) return std::to_string(static_cast<long>(v));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

// The integer fields of a record by column.
int* IntegerField(ProductRecord& r, Column c) {
  switch (c) {
    case Column::kOnHand: return &r.prod_on_hand;
    case Column::kCaseQty: return &r.prod_case_qty;
    case Column::kGroup: return &r.prod_group;
    case Column::kReductionPct: return &r.prod_reduction_pct;
    case Column::kStartOnHand: return &r.prod_start_on_hand;
    case Column::kBackordered: return &r.prod_backordered;
    case Column::kReturnedA: return &r.prod_returned_a;
    case Column::kReturnedB: return &r.prod_returned_b;
    case Column::kSecondCount: return &r.prod_second_count;
    case Column::kAddedYymm: return &r.prod_added_yymm;
    default:
      if (c >= Column::kMonth1 && c <= Column::kMonth12) return &r.prod_month_qty[Index(c) - Index(Column::kMonth1)];
      return nullptr;
  }
}

int* HundredthsField(ProductRecord& r, Column c) {
  if (c == Column::kHandling) return &r.prod_handling;
  if (c == Column::kEachesPct) return &r.prod_eaches_pct;
  return nullptr;
}

float* SingleField(ProductRecord& r, Column c) {
  switch (c) {
    case Column::kPv: return &r.prod_pv;
    case Column::kBv: return &r.prod_bv;
    case Column::kWholesale: return &r.prod_wholesale;
    case Column::kSrp: return &r.prod_srp;
    case Column::kLastDate: return &r.prod_last_date;
    default: return nullptr;
  }
}

std::string* LetterField(ProductRecord& r, Column c) {
  if (c == Column::kStatus) return &r.prod_status;
  if (c == Column::kTaxCategory) return &r.prod_tax_category;
  if (c == Column::kFlag) return &r.prod_flag;
  return nullptr;
}

const std::string& ColumnName(Column c) {
  for (const ColumnInfo& info : Columns(ProductLayout::kSuite)) {
    if (info.column == c) return info.name;
  }
  static const std::string none;
  return none;
}

// The description as it would read back once packed, or the reason it cannot
// be stored.
std::optional<std::string> DescriptionProblem(const std::string& text) {
  if (text.size() > kDescriptionWidth)
    return "description " + Quoted(text) + " is " + std::to_string(text.size()) + " characters; at most 25 fit";
  const std::string wanted = UpperCase(LeftJustify(text, static_cast<int>(kDescriptionWidth)));
  const std::string stored = UnpackText(PackText(text));
  if (stored == wanted) return std::nullopt;
  std::string shown = stored;
  shown.erase(shown.find_last_not_of(' ') + 1);
  return "description " + Quoted(text) + " cannot be stored as it is: it would read back as " + Quoted(shown) +
         " (a description holds letters, digits, blanks, * - . and at most two of !@#$%^&()+=:;,<>/?')";
}

}  // namespace

const std::vector<ColumnInfo>& Columns(ProductLayout layout) {
  static const std::vector<ColumnInfo> standalone = MakeColumns(false);
  static const std::vector<ColumnInfo> suite = MakeColumns(true);
  return layout == ProductLayout::kSuite ? suite : standalone;
}

std::optional<ColumnInfo> FindColumn(std::string_view name) {
  const std::string key = LowerCase(Trim(name));
  for (const ColumnInfo& info : Columns(ProductLayout::kSuite)) {
    if (info.name == key) return info;
  }
  return std::nullopt;
}

std::string StockNoText(const ProductRecord& r) { return ShowText(r.prod_stock_no); }
bool IsBlankStockNo(const ProductRecord& r) { return IsBlankField(r.prod_stock_no); }
bool IsDeleted(const ProductRecord& r) { return r.prod_status == "D"; }

Cells RecordCells(const ProductRecord& r) {
  Cells cells;
  ProductRecord& m = const_cast<ProductRecord&>(r);  // the field look-ups are shared with writing
  cells[Index(Column::kStockNo)] = StockNoText(r);
  cells[Index(Column::kDescription)] = ShowText(r.DescriptionText());
  for (const ColumnInfo& info : Columns(r.layout)) {
    const Column c = info.column;
    if (int* v = IntegerField(m, c)) cells[Index(c)] = std::to_string(*v);
    if (int* v = HundredthsField(m, c)) cells[Index(c)] = FormatHundredths(*v);
    if (float* v = SingleField(m, c)) cells[Index(c)] = FormatSingle(*v);
    if (std::string* v = LetterField(m, c)) cells[Index(c)] = ShowText(*v);
  }
  if (r.layout == ProductLayout::kSuite) {
    cells[Index(Column::kTag)] = std::to_string(Int16FromBytes(r.prod_tag.data()));
  }
  return cells;
}

std::vector<Problem> ProductProblems(const ProductRecord& r, std::string_view bytes, double group_count,
                                     const PresentCells* typed) {
  std::vector<Problem> problems;
  // A value is named as the user typed it where it came from a cell: the
  // stored form may differ (a single holds about seven digits).
  auto value = [typed](Column c, std::string stored) {
    if (typed && (*typed)[Index(c)] && !(*typed)[Index(c)]->empty()) return *(*typed)[Index(c)];
    return stored;
  };
  if (IsBlankStockNo(r)) {
    if (!IsBlankField(bytes)) {
      problems.push_back({Column::kStockNo, "a blank stock number with data (the index cannot hold the record)"});
    }
    return problems;
  }
  if (IsDeleted(r)) return problems;  // no longer on file: never used
  const std::string stock = StockNoText(r);
  if (HasControlBytes(r.prod_stock_no)) {
    problems.push_back({Column::kStockNo, "stock number " + Quoted(stock) + " holds control characters"});
  } else if (HasLowerCase(r.prod_stock_no)) {
    problems.push_back({Column::kStockNo, "stock number " + Quoted(stock) +
                                              " has lower-case letters (stock numbers are keyed in capitals, so "
                                              "the program cannot find it)"});
  }
  if (r.prod_stock_no == kPriceFileStockNo) return problems;  // not a product
  if (StatusIndex(r.prod_status) == 0)
    problems.push_back({Column::kStatus, "status " + Quoted(ShowText(r.prod_status)) + " is not one of I A Z T Y D"});
  if (r.prod_case_qty < 1)
    problems.push_back({Column::kCaseQty, "case quantity " + value(Column::kCaseQty, std::to_string(r.prod_case_qty)) + " is below 1"});
  if (r.prod_tax_category.size() != 1 || std::string_view("01239").find(r.prod_tax_category[0]) == std::string_view::npos)
    problems.push_back({Column::kTaxCategory, "tax category " + Quoted(ShowText(r.prod_tax_category)) +
                                                  " is not one of 0 1 2 3 9"});
  if (r.prod_group < 0 || r.prod_group > group_count)
    problems.push_back({Column::kGroup, "group " + value(Column::kGroup, std::to_string(r.prod_group)) + " is outside 0 to " +
                                            CountText(group_count)});
  const struct {
    Column column;
    size_t offset;
    float value;
  } amounts[] = {{Column::kPv, 35, r.prod_pv}, {Column::kBv, 39, r.prod_bv},
                 {Column::kWholesale, 43, r.prod_wholesale}, {Column::kSrp, 47, r.prod_srp}};
  for (const auto& a : amounts) {
    const auto exponent = bytes.size() > a.offset + 3 ? static_cast<unsigned char>(bytes[a.offset + 3]) : 0;
    if (exponent == 1 || exponent == 2) {
      problems.push_back({a.column, ColumnName(a.column) + " is stored in a form below the number range"});
    } else if (!(a.value >= 0 && a.value < kPlausibleLimit)) {
      problems.push_back({a.column, ColumnName(a.column) + " " + value(a.column, FormatSingle(a.value)) +
                                        " is not a plausible amount (0 to 999999.99)"});
    }
  }
  return problems;
}

BuiltRecord BuildRecord(const PresentCells& cells, const RowContext& context) {
  BuiltRecord built;
  std::vector<std::string>& problems = built.problems;
  std::array<bool, kColumnCount> failed{};
  auto fail = [&](Column c, std::string reason) {
    failed[Index(c)] = true;
    problems.push_back(std::move(reason));
  };

  // The record the row starts from.
  bool from_raw = false;
  ProductRecord& r = built.record;
  const auto& raw_cell = cells[Index(Column::kRaw)];
  if (raw_cell && !Trim(*raw_cell).empty()) {
    const auto raw = BytesFromHex(*raw_cell);
    const size_t length = ProductRecordLength(context.layout);
    if (!raw || raw->size() != length) {
      fail(Column::kRaw, "raw is not the " + std::to_string(length) + " bytes of a record in hexadecimal");
    } else {
      r = ProductRecord::FromBytes(*raw, context.layout);
      from_raw = true;
    }
  }
  std::string stock;
  if (const auto& cell = cells[Index(Column::kStockNo)]) {
    stock = *cell;
    stock.erase(stock.find_last_not_of(' ') + 1);
  }
  if (!from_raw) {
    r = stock.empty() ? ProductRecord::Blank(context.layout)
                      : NewProductRecord(context.layout, stock, context.working_date, context.product_tag);
  }
  const Cells shown = RecordCells(r);
  PresentCells typed;  // the cells that changed the record, as typed

  for (const ColumnInfo& info : Columns(context.layout)) {
    const Column c = info.column;
    if (c == Column::kRaw || !cells[Index(c)]) continue;
    const std::string& cell = *cells[Index(c)];
    // A row from stored bytes changes only what the cells change.
    if (from_raw && cell == shown[Index(c)]) continue;
    const std::string quoted = Quoted(cell);
    typed[Index(c)] = Trim(cell);
    if (c == Column::kStockNo) {
      if (stock.size() > kStockWidth) {
        fail(c, "stock number " + quoted + " is " + std::to_string(stock.size()) + " characters; at most 8 fit");
      } else if (!IsPrintableAscii(stock)) {
        fail(c, "stock number " + quoted + " holds characters other than printable ASCII");
      } else if (HasLowerCase(stock)) {
        fail(c, "stock number " + quoted + " has lower-case letters (stock numbers are keyed in capitals)");
      } else {
        const bool copy_follows = r.prod_stock_copy == r.prod_stock_no;
        r.prod_stock_no = FixedText(stock, kStockWidth);
        if (context.layout == ProductLayout::kSuite && copy_follows) r.prod_stock_copy = r.prod_stock_no;
      }
    } else if (c == Column::kDescription) {
      if (auto why = DescriptionProblem(cell)) {
        fail(c, *why);
      } else {
        r.SetDescriptionText(cell);
      }
    } else if (std::string* letter = LetterField(r, c)) {
      if (cell.size() > 1 || !IsPrintableAscii(cell)) {
        fail(c, info.name + " " + quoted + " is not a single letter or digit");
      } else {
        *letter = FixedText(cell, 1);
      }
    } else if (c == Column::kTag || IntegerField(r, c)) {
      const auto v = Trim(cell).empty() ? std::optional<long>(0) : ParseWhole(cell);
      if (!v || *v < -32768 || *v > 32767) {
        fail(c, info.name + " " + quoted + " is not a whole number from -32768 to 32767");
      } else if (c == Column::kTag) {
        unsigned char tag[2];
        Int16ToBytes(*v, tag);
        r.prod_tag = {tag[0], tag[1]};
      } else {
        *IntegerField(r, c) = static_cast<int>(*v);
      }
    } else if (int* hundredths = HundredthsField(r, c)) {
      const auto v = Trim(cell).empty() ? std::optional<long>(0) : ParseHundredths(cell);
      if (!v || *v < -32768 || *v > 32767) {
        fail(c, info.name + " " + quoted + " is not a number with at most two decimals from -327.68 to 327.67");
      } else {
        *hundredths = static_cast<int>(*v);
      }
    } else if (float* single = SingleField(r, c)) {
      const auto v = Trim(cell).empty() ? std::optional<float>(0.0f) : ParseSingle(cell);
      if (!v || std::fabs(*v) >= std::ldexp(1.0f, 127)) {
        fail(c, info.name + " " + quoted + " is not a number");
      } else {
        *single = *v;
      }
    }
  }
  // A suite product added by the program starts with what it has on hand.
  if (!from_raw && context.layout == ProductLayout::kSuite && !cells[Index(Column::kStartOnHand)])
    r.prod_start_on_hand = r.prod_on_hand;

  built.bytes = r.ToBytes();
  for (const Problem& p : ProductProblems(r, built.bytes, context.group_count, &typed)) {
    if (!failed[Index(p.column)]) problems.push_back(p.reason);
  }
  built.stock_no = FixedText(r.prod_stock_no, kStockWidth);
  built.live = !IsBlankStockNo(r) && !IsDeleted(r);
  return built;
}

}  // namespace kumro::datatool
