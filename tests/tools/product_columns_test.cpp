// The export's test for the raw column: whether a stored record's cells give
// its bytes back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "product_columns.h"

namespace kumro::datatool {
namespace {

// Bytes 35-38 of a record: P.V.
constexpr size_t kPvAt = 35;

// Returns the bytes of a 68-byte record. fill runs last, so it can override the values set here;
// nullptr makes an empty function, which is skipped.
std::string Standalone(const std::function<void(ProductRecord&)>& fill) {
  ProductRecord r = NewProductRecord(ProductLayout::kStandalone, "A1", 0, 0);
  r.SetDescriptionText("SOAP");
  r.prod_pv = 1.5f;
  r.prod_case_qty = 6;
  if (fill) fill(r);
  return r.ToBytes();
}

// The same for the suite layout, with working date 261230 and tag 7. The counts on hand and for
// one month are set after the record is made, as for a product in use.
std::string Suite(const std::function<void(ProductRecord&)>& fill) {
  ProductRecord r = NewProductRecord(ProductLayout::kSuite, "B2", 261230, 7);
  r.prod_on_hand = 12;
  r.prod_month_qty[3] = 4;
  if (fill) fill(r);
  return r.ToBytes();
}

// Writes over as many bytes as it puts in, so the offsets of the later fields hold. The text must
// fit inside the record, or the string would grow.
void Put(std::string& bytes, size_t at, std::string_view what) { bytes.replace(at, what.size(), what); }

TEST(ProductColumns, TheCellsGiveBackTheBytesOnlyWhenTheColumnsHoldThemAll) {
  std::string reserved = Standalone(nullptr);
  reserved[20] = 0x12;  // a reserved integer another program set
  std::string zero_pv = Standalone([](ProductRecord& r) { r.prod_pv = 0; });
  // The length 4 is needed: without it the string would end at the first zero byte.
  Put(zero_pv, kPvAt, std::string("\x05\x00\x00\x00", 4));  // exponent 0: zero, with mantissa bits
  std::string odd_status = Standalone(nullptr);
  odd_status[24] = '\x01';  // shown as "?"
  const struct {
    const char* what;
    ProductLayout layout;
    std::string bytes;
    bool gives_back;
  } cases[] = {
      {"a product as the program adds it", ProductLayout::kStandalone, Standalone(nullptr), true},
      {"a negative on hand and an amount", ProductLayout::kStandalone, Standalone([](ProductRecord& r) {
         // The lowest value of a 16-bit integer, to show that the sign and the full range survive
         // the cell.
         r.prod_on_hand = -32768;
         r.prod_handling = -150;
         // A single cannot hold 1234.56 exactly, so the cell must be written in a way that reads
         // back to the same four bytes.
         r.prod_srp = 1234.56f;
       }),
       true},
      {"the blank record", ProductLayout::kStandalone, ProductRecord::BlankImage(ProductLayout::kStandalone), true},
      {"a reserved integer set", ProductLayout::kStandalone, reserved, false},
      {"a zero P.V. with mantissa bits", ProductLayout::kStandalone, zero_pv, false},
      {"a status that is no letter", ProductLayout::kStandalone, odd_status, false},
      {"a zero-filled record (blank text fields are blanks)", ProductLayout::kStandalone, std::string(68, '\0'), false},
      {"a suite product as added, counted since", ProductLayout::kSuite, Suite(nullptr), true},
      {"a suite product whose stock-number copy differs", ProductLayout::kSuite,
       Suite([](ProductRecord& r) { r.prod_stock_copy = "XX      "; }), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RowContext context;  // working date 0 and tag 0: the suite's columns carry their own
    context.layout = c.layout;
    const ProductRecord r = ProductRecord::FromBytes(c.bytes, c.layout);
    const Cells shown = RecordCells(r);
    // The quick answer, worked out from the record and its cells.
    EXPECT_EQ(ColumnsGiveBack(r, shown, c.bytes, context), c.gives_back);
    // As building the record from those cells says.
    PresentCells cells;
    // Raw is left out on purpose: the record below has to come from the plain columns alone.
    for (const ColumnInfo& info : Columns(c.layout)) {
      if (info.column != Column::kRaw)
        cells[static_cast<size_t>(info.column)] = shown[static_cast<size_t>(info.column)];
    }
    // The slow answer, by building the record and comparing bytes. Both must agree with the table,
    // so a column added to one side and not the other shows up here.
    EXPECT_EQ(BuildRecord(cells, context).bytes == c.bytes, c.gives_back);
  }
}

}  // namespace
}  // namespace kumro::datatool
