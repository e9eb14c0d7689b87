#include "product_columns.h"

#include <cmath>
#include <cstdio>

#include "records/mbf.h"
#include "text/format_rules.h"
#include "text_util.h"

namespace kumro::datatool {

namespace {

// The widths of the record's stock-number and description fields.
constexpr size_t kStockWidth = kProdStockNoWidth;
constexpr size_t kDescriptionWidth = kProdDescriptionWidth;
constexpr float kPlausibleLimit = 1000000.0f;

// How a column's cell is read into a record and shown from it.
enum class Kind {
  kStockNo,      // up to 8 printable characters, no lower case
  kDescription,  // up to 25 characters that pack
  kLetter,       // one character (LetterField)
  kWhole,        // a whole number of 16 bits (IntegerField)
  kTag,          // a whole number of 16 bits kept as its two bytes
  kHundredths,   // a number with two decimals kept in hundredths (HundredthsField)
  kSingle,       // a single-precision number (SingleField)
  kRaw,          // the whole record in hexadecimal
};

struct ColumnRule {
  const char* name;
  Column column;
  Kind kind;
  bool suite_only;
};

// Every column, in export order.
constexpr ColumnRule kColumnRules[] = {
    {"stock_no", Column::kStockNo, Kind::kStockNo, false},
    {"description", Column::kDescription, Kind::kDescription, false},
    {"status", Column::kStatus, Kind::kLetter, false},
    {"on_hand", Column::kOnHand, Kind::kWhole, false},
    {"pv", Column::kPv, Kind::kSingle, false},
    {"bv", Column::kBv, Kind::kSingle, false},
    {"wholesale", Column::kWholesale, Kind::kSingle, false},
    {"srp", Column::kSrp, Kind::kSingle, false},
    {"case_qty", Column::kCaseQty, Kind::kWhole, false},
    {"tax_category", Column::kTaxCategory, Kind::kLetter, false},
    {"group", Column::kGroup, Kind::kWhole, false},
    {"handling", Column::kHandling, Kind::kHundredths, false},
    {"eaches_pct", Column::kEachesPct, Kind::kHundredths, false},
    {"reduction_pct", Column::kReductionPct, Kind::kWhole, false},
    {"last_date", Column::kLastDate, Kind::kSingle, true},
    {"tag", Column::kTag, Kind::kTag, true},
    {"start_on_hand", Column::kStartOnHand, Kind::kWhole, true},
    {"backordered", Column::kBackordered, Kind::kWhole, true},
    {"returned_a", Column::kReturnedA, Kind::kWhole, true},
    {"returned_b", Column::kReturnedB, Kind::kWhole, true},
    {"flag", Column::kFlag, Kind::kLetter, true},
    {"second_count", Column::kSecondCount, Kind::kWhole, true},
    {"added_yymm", Column::kAddedYymm, Kind::kWhole, true},
    {"month_1", Column::kMonth1, Kind::kWhole, true},
    {"month_2", static_cast<Column>(static_cast<int>(Column::kMonth1) + 1), Kind::kWhole, true},
    {"month_3", static_cast<Column>(static_cast<int>(Column::kMonth1) + 2), Kind::kWhole, true},
    {"month_4", static_cast<Column>(static_cast<int>(Column::kMonth1) + 3), Kind::kWhole, true},
    {"month_5", static_cast<Column>(static_cast<int>(Column::kMonth1) + 4), Kind::kWhole, true},
    {"month_6", static_cast<Column>(static_cast<int>(Column::kMonth1) + 5), Kind::kWhole, true},
    {"month_7", static_cast<Column>(static_cast<int>(Column::kMonth1) + 6), Kind::kWhole, true},
    {"month_8", static_cast<Column>(static_cast<int>(Column::kMonth1) + 7), Kind::kWhole, true},
    {"month_9", static_cast<Column>(static_cast<int>(Column::kMonth1) + 8), Kind::kWhole, true},
    {"month_10", static_cast<Column>(static_cast<int>(Column::kMonth1) + 9), Kind::kWhole, true},
    {"month_11", static_cast<Column>(static_cast<int>(Column::kMonth1) + 10), Kind::kWhole, true},
    {"month_12", Column::kMonth12, Kind::kWhole, true},
    {"raw", Column::kRaw, Kind::kRaw, false},
};
static_assert(std::size(kColumnRules) == kColumnCount);

std::vector<ColumnInfo> MakeColumns(bool suite) {
  std::vector<ColumnInfo> columns;
  for (const ColumnRule& rule : kColumnRules) {
    if (suite || !rule.suite_only) columns.push_back({rule.name, rule.column, rule.suite_only});
  }
  return columns;
}

constexpr bool InColumnOrder() {
  for (size_t i = 0; i < std::size(kColumnRules); ++i) {
    if (static_cast<size_t>(kColumnRules[i].column) != i) return false;
  }
  return true;
}
static_assert(InColumnOrder(), "the rules are in the order of Column");

const ColumnRule& RuleOf(Column c) { return kColumnRules[static_cast<size_t>(c)]; }

size_t Index(Column c) { return static_cast<size_t>(c); }

std::string Quoted(std::string_view s) { return "\"" + VisibleText(s) + "\""; }

// A cell of blanks and tabs only (Trim would leave nothing).
bool IsBlankCell(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

std::string CountText(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e9) return std::to_string(static_cast<long>(v));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

// The integer fields of a record by column.
int* IntegerField(ProductRecord& r, Column c) {
  switch (c) {
    case Column::kOnHand:
      return &r.prod_on_hand;
    case Column::kCaseQty:
      return &r.prod_case_qty;
    case Column::kGroup:
      return &r.prod_group;
    case Column::kReductionPct:
      return &r.prod_reduction_pct;
    case Column::kStartOnHand:
      return &r.prod_start_on_hand;
    case Column::kBackordered:
      return &r.prod_backordered;
    case Column::kReturnedA:
      return &r.prod_returned_a;
    case Column::kReturnedB:
      return &r.prod_returned_b;
    case Column::kSecondCount:
      return &r.prod_second_count;
    case Column::kAddedYymm:
      return &r.prod_added_yymm;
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
    case Column::kPv:
      return &r.prod_pv;
    case Column::kBv:
      return &r.prod_bv;
    case Column::kWholesale:
      return &r.prod_wholesale;
    case Column::kSrp:
      return &r.prod_srp;
    case Column::kLastDate:
      return &r.prod_last_date;
    default:
      return nullptr;
  }
}

std::string* LetterField(ProductRecord& r, Column c) {
  if (c == Column::kStatus) return &r.prod_status;
  if (c == Column::kTaxCategory) return &r.prod_tax_category;
  if (c == Column::kFlag) return &r.prod_flag;
  return nullptr;
}

std::string ColumnName(Column c) { return RuleOf(c).name; }

// Nothing when `packed` (PackText of the text) reads back as the text in
// capitals, else the reason the text cannot be stored.
std::optional<std::string> DescriptionProblem(const std::string& text, const std::string& packed) {
  if (text.size() > kDescriptionWidth)
    return "description " + Quoted(text) + " is " + std::to_string(text.size()) + " characters; at most 25 fit";
  const std::string stored = UnpackText(packed);
  bool same = true;
  for (size_t i = 0; i < kDescriptionWidth && same; ++i) {
    char wanted = i < text.size() ? text[i] : ' ';
    if (wanted >= 'a' && wanted <= 'z') wanted = static_cast<char>(wanted - 'a' + 'A');
    same = stored[i] == wanted;
  }
  if (same) return std::nullopt;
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
  for (const ColumnInfo& info : Columns(r.layout)) {
    const Column c = info.column;
    std::string& cell = cells[Index(c)];
    switch (RuleOf(c).kind) {
      case Kind::kStockNo:
        cell = StockNoText(r);
        break;
      case Kind::kDescription:
        cell = ShowText(r.DescriptionText());
        break;
      case Kind::kLetter:
        cell = ShowText(*LetterField(m, c));
        break;
      case Kind::kWhole:
        cell = std::to_string(*IntegerField(m, c));
        break;
      case Kind::kTag:
        cell = std::to_string(Int16FromBytes(r.prod_tag.data()));
        break;
      case Kind::kHundredths:
        cell = FormatHundredths(*HundredthsField(m, c));
        break;
      case Kind::kSingle:
        cell = FormatSingle(*SingleField(m, c));
        break;
      case Kind::kRaw:
        break;  // only when the columns cannot give the bytes back
    }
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
  if (HasControlBytes(r.prod_stock_no)) {
    problems.push_back({Column::kStockNo, "stock number " + Quoted(StockNoText(r)) + " holds control characters"});
  } else if (HasLowerCase(r.prod_stock_no)) {
    problems.push_back({Column::kStockNo, "stock number " + Quoted(StockNoText(r)) +
                                              " has lower-case letters (stock numbers are keyed in capitals, so "
                                              "the program cannot find it)"});
  }
  if (r.prod_stock_no == kPriceFileStockNo) return problems;  // not a product
  if (StatusIndex(r.prod_status) == 0)
    problems.push_back({Column::kStatus, "status " + Quoted(ShowText(r.prod_status)) + " is not one of I A Z T Y D"});
  if (r.prod_case_qty < 1)
    problems.push_back({Column::kCaseQty,
                        "case quantity " + value(Column::kCaseQty, std::to_string(r.prod_case_qty)) + " is below 1"});
  if (r.prod_tax_category.size() != 1 ||
      std::string_view("01239").find(r.prod_tax_category[0]) == std::string_view::npos)
    problems.push_back(
        {Column::kTaxCategory, "tax category " + Quoted(ShowText(r.prod_tax_category)) + " is not one of 0 1 2 3 9"});
  if (r.prod_group < 0 || r.prod_group > group_count)
    problems.push_back({Column::kGroup, "group " + value(Column::kGroup, std::to_string(r.prod_group)) +
                                            " is outside 0 to " + CountText(group_count)});
  const struct {
    Column column;
    size_t offset;
    float value;
  } amounts[] = {{Column::kPv, 35, r.prod_pv},
                 {Column::kBv, 39, r.prod_bv},
                 {Column::kWholesale, 43, r.prod_wholesale},
                 {Column::kSrp, 47, r.prod_srp}};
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

namespace {

// Each of these stores a cell in its column of `r`, or gives the reason it
// cannot; `quoted` is the cell as a message names it.
std::optional<std::string> SetStockNo(ProductRecord& r, const std::string& stock, const std::string& cell) {
  if (stock.size() > kStockWidth)
    return "stock number " + Quoted(cell) + " is " + std::to_string(stock.size()) + " characters; at most 8 fit";
  if (!IsPrintableAscii(stock)) return "stock number " + Quoted(cell) + " holds characters other than printable ASCII";
  if (HasLowerCase(stock))
    return "stock number " + Quoted(cell) + " has lower-case letters (stock numbers are keyed in capitals)";
  const bool copy_follows = r.prod_stock_copy == r.prod_stock_no;
  r.prod_stock_no = FixedText(stock, kStockWidth);
  if (r.layout == ProductLayout::kSuite && copy_follows) r.prod_stock_copy = r.prod_stock_no;
  return std::nullopt;
}

std::optional<std::string> SetLetter(std::string& letter, const ColumnRule& rule, const std::string& cell) {
  if (cell.size() > 1 || !IsPrintableAscii(cell))
    return std::string(rule.name) + " " + Quoted(cell) + " is not a single letter or digit";
  letter = FixedText(cell, 1);
  return std::nullopt;
}

std::optional<std::string> SetWhole(ProductRecord& r, const ColumnRule& rule, const std::string& cell) {
  const auto v = IsBlankCell(cell) ? std::optional<long>(0) : ParseWhole(cell);
  if (!v || *v < -32768 || *v > 32767)
    return std::string(rule.name) + " " + Quoted(cell) + " is not a whole number from -32768 to 32767";
  if (rule.kind == Kind::kTag) {
    unsigned char tag[2];
    Int16ToBytes(*v, tag);
    r.prod_tag = {tag[0], tag[1]};
  } else {
    *IntegerField(r, rule.column) = static_cast<int>(*v);
  }
  return std::nullopt;
}

std::optional<std::string> SetHundredths(int& field, const ColumnRule& rule, const std::string& cell) {
  const auto v = IsBlankCell(cell) ? std::optional<long>(0) : ParseHundredths(cell);
  if (!v || *v < -32768 || *v > 32767)
    return std::string(rule.name) + " " + Quoted(cell) +
           " is not a number with at most two decimals from -327.68 to 327.67";
  field = static_cast<int>(*v);
  return std::nullopt;
}

std::optional<std::string> SetSingle(float& field, const ColumnRule& rule, const std::string& cell) {
  const auto v = IsBlankCell(cell) ? std::optional<float>(0.0f) : ParseSingle(cell);
  if (!v || std::fabs(*v) >= std::ldexp(1.0f, 127))
    return std::string(rule.name) + " " + Quoted(cell) + " is not a number";
  field = *v;
  return std::nullopt;
}

// Stores the cell of column `c`; `stock` is the stock number cell without
// its trailing blanks.
std::optional<std::string> SetColumn(ProductRecord& r, Column c, const std::string& cell, const std::string& stock) {
  const ColumnRule& rule = RuleOf(c);
  switch (rule.kind) {
    case Kind::kStockNo:
      return SetStockNo(r, stock, cell);
    case Kind::kDescription: {
      std::string packed = PackText(cell);
      if (auto why = DescriptionProblem(cell, packed)) return why;
      r.prod_description = std::move(packed);
      return std::nullopt;
    }
    case Kind::kLetter:
      return SetLetter(*LetterField(r, c), rule, cell);
    case Kind::kWhole:
    case Kind::kTag:
      return SetWhole(r, rule, cell);
    case Kind::kHundredths:
      return SetHundredths(*HundredthsField(r, c), rule, cell);
    case Kind::kSingle:
      return SetSingle(*SingleField(r, c), rule, cell);
    case Kind::kRaw:
      break;
  }
  return std::nullopt;
}

// The record a row starts from: the bytes of its raw cell when it has one,
// else what the program gives a new product, or a blank record when the row
// has no stock number. A raw cell that is no record is a reason.
struct StartingRecord {
  ProductRecord record;
  bool from_raw = false;
  std::optional<std::string> raw_problem;
};

StartingRecord StartFrom(const PresentCells& cells, const std::string& stock, const RowContext& context) {
  StartingRecord start;
  const auto& raw_cell = cells[Index(Column::kRaw)];
  if (raw_cell && !IsBlankCell(*raw_cell)) {
    const auto raw = BytesFromHex(*raw_cell);
    const size_t length = ProductRecordLength(context.layout);
    if (raw && raw->size() == length) {
      start.record = ProductRecord::FromBytes(*raw, context.layout);
      start.from_raw = true;
      return start;
    }
    start.raw_problem = "raw is not the " + std::to_string(length) + " bytes of a record in hexadecimal";
  }
  start.record = stock.empty() ? ProductRecord::Blank(context.layout)
                               : NewProductRecord(context.layout, stock, context.working_date, context.product_tag);
  return start;
}

// Whether a single's cell reads back as the very value: a normal number
// (or zero) is printed in the shortest form that does, and one below 2^127 is
// taken. Any other (subnormal, too large) is left to the cell's own reading.
bool SingleReadsBack(float v) { return v == 0 || (std::isnormal(v) && std::fabs(v) < std::ldexp(1.0f, 127)); }

}  // namespace

bool ColumnsGiveBack(const ProductRecord& r, const Cells& shown, std::string_view bytes, const RowContext& context) {
  // The record BuildRecord makes of the cells `shown` of `r`. A whole
  // number, a tag and an amount in hundredths read back from their cells as
  // the values printed, and so does a single where SingleReadsBack holds:
  // those are taken as they are; the text columns go through their setters.
  const std::string& stock = shown[Index(Column::kStockNo)];  // with no blank at its end
  ProductRecord b = stock.empty() ? ProductRecord::Blank(context.layout)
                                  : NewProductRecord(context.layout, stock, context.working_date, context.product_tag);
  ProductRecord& m = const_cast<ProductRecord&>(r);  // the field look-ups are shared with writing
  for (const ColumnInfo& info : Columns(context.layout)) {
    const Column c = info.column;
    switch (RuleOf(c).kind) {
      case Kind::kWhole:
        *IntegerField(b, c) = *IntegerField(m, c);
        break;
      case Kind::kTag:
        b.prod_tag = r.prod_tag;
        break;
      case Kind::kHundredths:
        *HundredthsField(b, c) = *HundredthsField(m, c);
        break;
      case Kind::kSingle: {
        const float v = *SingleField(m, c);
        if (SingleReadsBack(v)) {
          *SingleField(b, c) = v == 0 ? 0.0f : v;  // "0" reads back as +0
        } else {
          (void)SetSingle(*SingleField(b, c), RuleOf(c), shown[Index(c)]);
        }
        break;
      }
      case Kind::kDescription: {
        // The cell shows the packed bytes' 25 characters, which read back as
        // themselves once packed again; so the description comes back exactly
        // when packing the cell gives the stored bytes.
        std::string packed = PackText(shown[Index(c)]);
        if (packed != bytes.substr(0, kProdDescriptionBytes)) return false;
        b.prod_description = std::move(packed);
        break;
      }
      case Kind::kStockNo:
      case Kind::kLetter:
        (void)SetColumn(b, c, shown[Index(c)], stock);
        break;
      case Kind::kRaw:
        break;
    }
  }
  return b.ToBytes() == bytes;
}

BuiltRecord BuildRecord(const PresentCells& cells, const RowContext& context) {
  BuiltRecord built;
  std::array<bool, kColumnCount> failed{};
  auto fail = [&](Column c, std::string reason) {
    failed[Index(c)] = true;
    built.problems.push_back(std::move(reason));
  };
  std::string stock;
  if (const auto& cell = cells[Index(Column::kStockNo)]) {
    stock = *cell;
    stock.erase(stock.find_last_not_of(' ') + 1);
  }
  StartingRecord start = StartFrom(cells, stock, context);
  if (start.raw_problem) fail(Column::kRaw, *start.raw_problem);
  ProductRecord& r = built.record = std::move(start.record);

  std::optional<Cells> shown;
  if (start.from_raw) shown = RecordCells(r);
  std::array<bool, kColumnCount> typed_columns{};  // the cells that changed the record
  for (const ColumnInfo& info : Columns(context.layout)) {
    const Column c = info.column;
    if (c == Column::kRaw || !cells[Index(c)]) continue;
    const std::string& cell = *cells[Index(c)];
    // A row from stored bytes changes only what the cells change.
    if (shown && cell == (*shown)[Index(c)]) continue;
    typed_columns[Index(c)] = true;
    if (auto why = SetColumn(r, c, cell, stock)) fail(c, std::move(*why));
  }
  // A suite product added by the program starts with what it has on hand.
  if (!start.from_raw && context.layout == ProductLayout::kSuite && !cells[Index(Column::kStartOnHand)])
    r.prod_start_on_hand = r.prod_on_hand;

  built.bytes = r.ToBytes();
  // The cells are named as typed, which only a record with problems needs.
  if (!ProductProblems(r, built.bytes, context.group_count).empty()) {
    PresentCells typed;
    for (size_t c = 0; c < kColumnCount; ++c) {
      if (typed_columns[c]) typed[c] = Trim(*cells[c]);
    }
    for (const Problem& p : ProductProblems(r, built.bytes, context.group_count, &typed)) {
      if (!failed[Index(p.column)]) built.problems.push_back(p.reason);
    }
  }
  built.stock_no = FixedText(r.prod_stock_no, kStockWidth);
  built.live = !IsBlankStockNo(r) && !IsDeleted(r);
  return built;
}

}  // namespace kumro::datatool
