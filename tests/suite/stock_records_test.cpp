/*
 * Exercises the stock side of an order line: refusing it, booking it, writing its back-order and
 * returns records, and undoing it. The file tests let a counter in the system record choose the
 * record number, then read raw bytes back from a temporary directory to pin the on-disk layout.
 * The refusal and booking tests need no files and work on a product record in memory. Booking and
 * undoing run as a pair on one buffer, so the undo is judged by whether it brings back the
 * starting figures.
 */
#include "suite/stock_records.h"

#include <gtest/gtest.h>

#include <string>

#include "records/mbf.h"
#include "records/random_file.h"
#include "support/temp_dir.h"

namespace kumro {
namespace {

using testing::TempDir;

// The length is explicit because the expected records hold zero bytes; building a string from the
// bare literal would stop at the first one.
std::string Bytes(const char* text, size_t n) { return std::string(text, n); }

// The case tables below are worked out from these figures, so changing one here means recomputing
// their sums. Index 8 is month column 9.
ProductRecord Product() {
  ProductRecord p = ProductRecord::Blank(ProductLayout::kSuite);
  p.prod_on_hand = 10;
  p.prod_month_qty[8] = 4;
  p.prod_backordered = 2;
  p.prod_returned_a = 1;
  p.prod_returned_b = 1;
  p.prod_second_count = 7;
  return p;
}

TEST(StockRecordsTest, TheFirstBackOrderIsRecord17) {
  TempDir dir;
  RandomFile file(dir.File("BACKORDR.FLE"), BackorderRecord::kLength);
  SystemRecord sys = SystemRecord::Blank();
  // The counter starts at 0 and the record number comes out 16 higher, so two appends give 17 and
  // 18 while the counter reads 2.
  EXPECT_EQ(AppendLineBackorder(file, sys, 261230, 3, 101, 2, 8), 17);
  EXPECT_EQ(AppendLineBackorder(file, sys, 261230, 3, 101, 1, 0), 18);
  EXPECT_EQ(sys.sys_backorder_count, 2);
  const std::string bytes = dir.Read("BACKORDR.FLE");
  // The size covers the 16 record slots ahead of the first back order as well as the two written.
  ASSERT_EQ(bytes.size(), 18u * 16);
  // Account 3, invoice 101 (0x65), product 2, quantity 8, two blanks, the
  // reserved bytes as a blank record has them.
  EXPECT_EQ(bytes.substr(16 * 16 + 4), Bytes("\x03\x00\x65\x00\x02\x00\x08\x00  \x00\x00", 12) +
                                           bytes.substr(17 * 16, 4) +
                                           Bytes("\x03\x00\x65\x00\x01\x00\x00\x00  \x00\x00", 12));
  // The date is the record's first four bytes, a Microsoft Binary Format float, which is why the
  // comparison above starts 4 bytes in.
  EXPECT_EQ(MbfToFloat(reinterpret_cast<const unsigned char*>(bytes.data()) + 16 * 16), 261230.0f);
}

// Returns have no reserved leading records: a counter of 4 makes this record 5, at byte 32 of a
// file of 8-byte records.
TEST(StockRecordsTest, AReturnsRecordHoldsDateProductAndQuantity) {
  TempDir dir;
  RandomFile file(dir.File("RETURNS.FLE"), ReturnsRecord::kLength);
  SystemRecord sys = SystemRecord::Blank();
  sys.sys_returns_count = 4;
  EXPECT_EQ(AppendLineReturn(file, sys, 261230, 2, 3), 5);
  EXPECT_EQ(sys.sys_returns_count, 5);
  const std::string bytes = dir.Read("RETURNS.FLE");
  ASSERT_EQ(bytes.size(), 5u * 8);
  EXPECT_EQ(bytes.substr(4 * 8 + 4), Bytes("\x02\x00\x03\x00", 4));
}

TEST(StockRecordsTest, RefusalsBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    long units;
    long backordered;  // -1: no back-order record
    long returned;
    bool audit;
    // Goes into the counter of whichever record kinds the case writes; the others stay blank.
    // 32766 is the last value accepted, since the new record then takes the counter to 32767.
    int counter;  // the counter of the record the case writes
    long invoice;
    const char* refusal;
  } cases[] = {
      {"fits", 8, 3, 0, true, 0, 101, ""},
      {"units", 32768, -1, 0, false, 0, 101, "QUANTITY TOO LARGE FOR THE FILES - LINE REFUSED -"},
      // on hand 10 - (-32760) = 32770
      {"on hand", -32760, -1, 0, false, 0, 101, "QUANTITY TOO LARGE FOR THE FILES - LINE REFUSED -"},
      // month 4 + 32764 = 32768
      {"month", 32764, -1, 0, false, 0, 101, "QUANTITY TOO LARGE FOR THE FILES - LINE REFUSED -"},
      // an unsaleable credit leaves on hand and month alone: only the returns
      {"returned", -32767, -1, 32767, false, 0, 101, "QUANTITY TOO LARGE FOR THE FILES - LINE REFUSED -"},
      {"returned fits", -32766, -1, 32766, false, 0, 101, ""},
      // back-ordered 2 + 32766 = 32768
      {"back-ordered", 5, 32766, 0, false, 0, 101, "QUANTITY TOO LARGE FOR THE FILES - LINE REFUSED -"},
      {"back orders full", 5, 1, 0, false, 32767, 101, "BACKORDR.FLE IS FULL - LINE REFUSED -"},
      {"back orders negative", 5, 1, 0, false, -1, 101, "BACKORDR.FLE IS FULL - LINE REFUSED -"},
      {"back orders last", 5, 1, 0, false, 32766, 101, ""},
      {"returns full", -5, -1, 5, false, 32767, 101, "RETURNS.FLE IS FULL - LINE REFUSED -"},
      {"audit full", 5, -1, 0, true, 32767, 101, "AUDTRL.FLE IS FULL - LINE REFUSED -"},
      {"invoice", 5, -1, 0, true, 0, 32768, "INVOICE NUMBER TOO LARGE - LINE REFUSED -"},
      {"invoice unused", 5, -1, 0, false, 0, 32768, ""},
  };
  for (const Case& c : cases) {
    SystemRecord sys = SystemRecord::Blank();
    LineStockPlan plan;
    plan.units = c.units;
    plan.backorder = c.backordered >= 0;
    // The -1 marker must not reach the plan as a quantity, so it becomes 0 here.
    plan.backordered = plan.backorder ? c.backordered : 0;
    plan.returned = c.returned;
    plan.audit = c.audit;
    plan.invoice = c.invoice;
    plan.month_column = 9;
    if (plan.backorder) sys.sys_backorder_count = c.counter;
    if (c.returned > 0) sys.sys_returns_count = c.counter;
    if (c.audit) sys.sys_audit_count = c.counter;
    EXPECT_EQ(LineRefusal(Product(), sys, plan), c.refusal) << c.what;
  }
  // The second count is checked only when it is kept: 7 + 32761 = 32768.
  LineStockPlan plan;
  // With nothing on hand, 0 - 32761 still fits 16 bits, and column 1 has no quantity from
  // Product(), so the second count alone can tip this plan over.
  plan.units = 32761;
  plan.month_column = 1;
  ProductRecord p = Product();
  p.prod_on_hand = 0;
  EXPECT_EQ(LineRefusal(p, SystemRecord::Blank(), plan), "");
  plan.second_count = true;
  EXPECT_EQ(LineRefusal(p, SystemRecord::Blank(), plan), "QUANTITY TOO LARGE FOR THE FILES - LINE REFUSED -");
}

TEST(StockRecordsTest, BookingAndUndoing) {
  struct Case {
    const char* what;
    int units;
    int special;
    bool unsaleable;
    int on_hand;  // after the booking
    int month;
    int returned;
    int backordered;
  } cases[] = {
      {"a sale", 6, 0, false, 4, 10, 1, 2},             // 10 - 6, 4 + 6
      {"short", 12, 3, false, -2, 16, 1, 5},            // back-ordered 2 + 3 raised by the short-stock step
      {"saleable credit", -3, 0, false, 13, 1, 1, 2},   // back into stock
      {"unsaleable credit", -3, 3, true, 10, 4, 4, 2},  // returned 1 + 3 raised by the credit question
  };
  for (const Case& c : cases) {
    ProductRecord p = Product();
    // What the short-stock step and the credit question put in the buffer.
    if (c.unsaleable) {
      // The caller raises both returned fields before booking, and BookLineStock must leave them
      // alone: 1 + 3 stays 4.
      p.prod_returned_a += c.special;
      p.prod_returned_b += c.special;
    } else {
      p.prod_backordered += c.special;
    }
    StockBooking booking;
    booking.units = c.units;
    // These equal the figures already in the buffer, so the test does not show which of the two
    // the booking starts from.
    booking.on_hand_read = 10;
    booking.month_qty_read = 4;
    booking.unsaleable_credit = c.unsaleable;
    booking.month_column = 9;
    booking.second_count = true;
    booking.date = 261230;
    BookLineStock(p, booking);
    EXPECT_EQ(p.prod_on_hand, c.on_hand) << c.what;
    EXPECT_EQ(p.prod_month_qty[8], c.month) << c.what;
    EXPECT_EQ(p.prod_returned_a, c.returned) << c.what;
    EXPECT_EQ(p.prod_returned_b, c.returned) << c.what;
    EXPECT_EQ(p.prod_backordered, c.backordered) << c.what;
    // The second count moves by the signed units even for an unsaleable credit: 7 - 3 = 4, though
    // on hand stays 10.
    EXPECT_EQ(p.prod_second_count, 7 + c.units) << c.what;
    EXPECT_EQ(p.prod_last_date, 261230.0f) << c.what;

    // No unsaleable flag is passed. Units -3 with special 3 must leave on hand at 10, while -3
    // with special 0 must take it from 13 back to 10.
    UndoLineStock(p, c.units, c.special, 9, true);
    const ProductRecord before = Product();
    EXPECT_EQ(p.prod_on_hand, before.prod_on_hand) << c.what;
    EXPECT_EQ(p.prod_month_qty, before.prod_month_qty) << c.what;
    EXPECT_EQ(p.prod_returned_a, before.prod_returned_a) << c.what;
    EXPECT_EQ(p.prod_returned_b, before.prod_returned_b) << c.what;
    EXPECT_EQ(p.prod_backordered, before.prod_backordered) << c.what;
    EXPECT_EQ(p.prod_second_count, before.prod_second_count) << c.what;
  }
}

// Only the order's own back orders owe nothing after it is given up: those
// written before it began, and those of another account or invoice, stay.
TEST(StockRecordsTest, CancellingTheOrdersBackOrders) {
  TempDir dir;
  RandomFile file(dir.File("BACKORDR.FLE"), BackorderRecord::kLength);
  SystemRecord sys = SystemRecord::Blank();
  // Same account and invoice as the order, so only the starting count passed to the cancel, 1,
  // keeps this record out.
  AppendLineBackorder(file, sys, 261229, 3, 101, 1, 4);  // before the order
  AppendLineBackorder(file, sys, 261230, 3, 101, 1, 5);
  AppendLineBackorder(file, sys, 261230, 2, 101, 1, 6);
  AppendLineBackorder(file, sys, 261230, 3, 101, 2, 7);
  EXPECT_EQ(CancelOrderBackorders(file, sys, 1, 3, 101), 2);
  EXPECT_EQ(sys.sys_backorder_count, 4);
  const std::string bytes = dir.Read("BACKORDR.FLE");
  for (const auto& [record, quantity] :
       {std::pair{17, "\x04\x00"}, std::pair{18, "\x00\x00"}, std::pair{19, "\x06\x00"}, std::pair{20, "\x00\x00"}}) {
    // The quantity sits at byte 10, after a 4-byte date and three 2-byte numbers. Cancelled
    // records stay in the file with a zero quantity, and the counter stays at 4.
    EXPECT_EQ(bytes.substr((record - 1) * 16 + 10, 2), Bytes(quantity, 2)) << record;
  }
}

}  // namespace
}  // namespace kumro
