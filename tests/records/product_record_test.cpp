/*
 * Pins the stored bytes of a product record in its two layouts, 68 bytes standalone and 128 bytes
 * suite. CommonBytes spells out the shared first 64 bytes by hand and FillCommon sets the matching
 * fields, so a value changed in one must be changed in the other. The golden tests compare writing
 * and reading with that image. The other tests use RandomFile, cut images and altered images to
 * check missing records, short records and bytes that must survive a read and write back.
 */
#include "records/product_record.h"

#include <gtest/gtest.h>

#include "records_test_util.h"

namespace kumro {
namespace {

using test::Bytes;
using test::Hex;
using test::Put;
using test::WriteWholeFile;
using testing::TempDir;

// Two of these fields lie outside bytes 0-63: prod_eaches_pct and prod_handling are at 64 and 66
// in the standalone layout, at 88 and 90 in the suite layout. The golden tests therefore add those
// four bytes themselves.
void FillCommon(ProductRecord& r) {
  r.SetDescriptionText("ABC");
  r.prod_status = "A";
  r.prod_stock_no = "E1";
  r.prod_on_hand = 5;
  r.prod_pv = 1;
  r.prod_bv = 0.5f;
  r.prod_wholesale = 6.04f;
  r.prod_srp = 1234;
  r.prod_group = 7;
  r.prod_reduction_pct = 10;
  r.prod_case_qty = 12;
  r.prod_tax_category = "1";
  r.prod_eaches_pct = 1500;
  r.prod_handling = 150;
}

// Bytes 0-63, the same in both layouts.
std::string CommonBytes() {
  // Offsets not put below, such as 20 and 51, are expected to be written as zero.
  std::string b(64, '\0');
  // "ABC" + 22 blanks: A, B, C are base-40 digits 14, 15, 16 of the packing
  // alphabet: 14 + 15 x 40 + 16 x 1600 = 26214 = 0x6666; the other groups
  // are blanks, 0.
  Put(b, 0, Bytes({0x66, 0x66}));
  Put(b, 24, "A");
  Put(b, 25, "E1      ");
  Put(b, 33, Bytes({0x05, 0x00}));
  Put(b, 35, Bytes({0x00, 0x00, 0x00, 0x81}));  // 1
  Put(b, 39, Bytes({0x00, 0x00, 0x00, 0x80}));  // 0.5
  // Reals are stored low byte first with the exponent last, biased so that 0x81 means 2^0. 6.04 is
  // 1.51 x 2^2, hence exponent 0x83; 0.51 x 2^23 rounds to 0x4147AE, stored as AE 47 41.
  Put(b, 43, Bytes({0xAE, 0x47, 0x41, 0x83}));  // 6.04
  Put(b, 47, Bytes({0x00, 0x40, 0x1A, 0x8B}));  // 1234
  Put(b, 53, Bytes({0x07, 0x00}));
  Put(b, 59, Bytes({0x0A, 0x00}));
  Put(b, 61, Bytes({0x0C, 0x00}));
  Put(b, 63, "1");
  return b;
}

TEST(ProductRecord, StandaloneGoldenBytes) {
  ProductRecord r = ProductRecord::Blank(ProductLayout::kStandalone);
  FillCommon(r);
  std::string expected = CommonBytes() + Bytes({0xDC, 0x05, 0x96, 0x00});  // 1500, 150
  ASSERT_EQ(expected.size(), 68u);
  EXPECT_EQ(Hex(r.ToBytes()), Hex(expected));

  const ProductRecord back = ProductRecord::FromBytes(expected, ProductLayout::kStandalone);
  EXPECT_EQ(back.DescriptionText(), "ABC" + std::string(22, ' '));
  EXPECT_EQ(back.prod_stock_no, "E1      ");
  // Exact comparison works because float and the stored form both carry 24 significant bits.
  EXPECT_EQ(back.prod_wholesale, 6.04f);
  EXPECT_EQ(back.prod_eaches_pct, 1500);
  EXPECT_EQ(back.prod_handling, 150);
}

TEST(ProductRecord, SuiteGoldenBytesShareBytesZeroTo63) {
  ProductRecord r = ProductRecord::Blank(ProductLayout::kSuite);
  FillCommon(r);
  r.prod_last_date = 100;
  r.prod_tag = {0x34, 0x12};
  r.prod_backordered = 2;
  r.prod_start_on_hand = 5;
  r.prod_returned_a = 1;
  r.prod_returned_b = -1;
  r.prod_flag = "X";
  r.prod_stock_copy = "E1";
  r.prod_second_count = 300;
  r.prod_added_yymm = 9201;
  for (int i = 0; i < 12; ++i) r.prod_month_qty[i] = i + 1;

  std::string expected = CommonBytes() + std::string(64, '\0');
  Put(expected, 64, Bytes({0x00, 0x00, 0x48, 0x87}));  // 100
  Put(expected, 68, Bytes({0x34, 0x12}));
  Put(expected, 74, Bytes({0x02, 0x00}));
  Put(expected, 78, Bytes({0x05, 0x00}));
  Put(expected, 80, Bytes({0x01, 0x00}));
  Put(expected, 82, Bytes({0xFF, 0xFF}));
  Put(expected, 84, "   X");  // reserved blanks, then the flag
  Put(expected, 88, Bytes({0xDC, 0x05, 0x96, 0x00}));
  Put(expected, 92, "E1      ");
  Put(expected, 100, Bytes({0x2C, 0x01}));  // 300
  Put(expected, 102, Bytes({0xF1, 0x23}));  // 9201
  for (int i = 0; i < 12; ++i) Put(expected, 104 + 2 * i, Bytes({i + 1, 0}));
  const std::string bytes = r.ToBytes();
  EXPECT_EQ(Hex(bytes), Hex(expected));
  EXPECT_EQ(bytes.substr(0, 64), CommonBytes());

  const ProductRecord back = ProductRecord::FromBytes(expected, ProductLayout::kSuite);
  EXPECT_EQ(back.prod_eaches_pct, 1500);
  EXPECT_EQ(back.prod_handling, 150);
  EXPECT_EQ(back.prod_returned_b, -1);
  EXPECT_EQ(back.prod_month_qty[11], 12);
  EXPECT_EQ(back.prod_stock_copy, "E1      ");
}

TEST(ProductRecord, ReadPicksTheLayoutByRecordLength) {
  TempDir dir;
  // The same product in both files: the standalone record's bytes 64-67 are
  // the eaches percent and handling, the suite record's the last date.
  const std::string standalone = CommonBytes() + Bytes({0xDC, 0x05, 0x96, 0x00});
  std::string suite = CommonBytes() + std::string(64, '\0');
  Put(suite, 88, Bytes({0xDC, 0x05, 0x96, 0x00}));
  // With two records in a file, finding record 2 depends on the record length too: it starts at
  // byte 68 in one file and at byte 128 in the other.
  WriteWholeFile(dir.File("S.FLE"), standalone + standalone);
  WriteWholeFile(dir.File("U.FLE"), suite + suite);
  RandomFile s(dir.File("S.FLE"), 68);
  RandomFile u(dir.File("U.FLE"), 128);
  EXPECT_EQ(s.RecordCount(), 2);
  EXPECT_EQ(u.RecordCount(), 2);
  const ProductRecord a = ProductRecord::Read(s, 2);
  const ProductRecord b = ProductRecord::Read(u, 2);
  EXPECT_EQ(a.layout, ProductLayout::kStandalone);
  EXPECT_EQ(b.layout, ProductLayout::kSuite);
  EXPECT_EQ(a.prod_handling, 150);
  // Read with the standalone layout this would be 0, as bytes 66-67 of the suite record belong to
  // its zero last date.
  EXPECT_EQ(b.prod_handling, 150);
  EXPECT_EQ(a.prod_stock_no, b.prod_stock_no);
}

TEST(ProductRecord, PastTheEndIsABlankProduct) {
  TempDir dir;
  RandomFile file(dir.File(kProductFileName), 68);
  // The file was just created empty, so there are no bytes for record 5 and the fields take their
  // blank values: text as blanks, numbers as 0.
  const ProductRecord r = ProductRecord::Read(file, 5);
  EXPECT_EQ(r.DescriptionText(), std::string(25, ' '));
  EXPECT_EQ(r.prod_stock_no, std::string(8, ' '));
  EXPECT_EQ(r.prod_status, " ");
  EXPECT_EQ(r.prod_case_qty, 0);
  EXPECT_EQ(r.prod_srp, 0.0f);
}

TEST(ProductRecord, ShortLastRecordKeepsItsBytesAndReadsTheRestBlank) {
  const std::string partial = CommonBytes().substr(0, 30);  // cut inside the stock number
  const ProductRecord r = ProductRecord::FromBytes(partial, ProductLayout::kStandalone);
  // Bytes 25-29 hold five characters of the stock number; the three that were cut off read as
  // blanks, not as zero bytes.
  EXPECT_EQ(r.prod_stock_no,
            "E1   "
            "   ");
  EXPECT_EQ(r.prod_status, "A");
  EXPECT_EQ(r.prod_on_hand, 0);
  EXPECT_EQ(r.prod_tax_category, " ");
  EXPECT_EQ(r.ToBytes().substr(0, 30), partial);
}

TEST(ProductRecord, ReadModifyWriteKeepsReservedBytes) {
  std::string stored = CommonBytes() + std::string(64, '\0');
  // These words belong to no named field, so a record rebuilt from its fields alone would lose
  // them.
  for (int offset : {20, 22, 51, 55, 57, 70, 72, 76}) Put(stored, offset, Bytes({0x5A, 0xA5}));
  Put(stored, 84, Bytes({'Q', 0x00, 0xFE}));
  Put(stored, 64, Bytes({0x01, 0x02, 0x03, 0x00}));  // a zero date with mantissa bits
  // An exponent byte of 0 means zero whatever the mantissa holds. Encoding the decoded 0 afresh
  // would write four zero bytes, so an untouched field has to go back as it was stored.
  ProductRecord r = ProductRecord::FromBytes(stored, ProductLayout::kSuite);
  r.prod_on_hand = 4;
  std::string expected = stored;
  Put(expected, 33, Bytes({0x04, 0x00}));
  EXPECT_EQ(Hex(r.ToBytes()), Hex(expected));
}

TEST(ProductRecord, NewProductValues) {
  const ProductRecord s = NewProductRecord(ProductLayout::kStandalone, "E1", 920105, 0x1234);
  std::string standalone(68, '\0');
  // One Put covers two fields, the status at 24 and the stock number from 25. The date and the tag
  // passed in have no place in this layout and leave no trace.
  Put(standalone, 24, "AE1      ");
  Put(standalone, 61, Bytes({0x01, 0x00}));
  Put(standalone, 63, "0");
  EXPECT_EQ(Hex(s.ToBytes()), Hex(standalone));

  const ProductRecord u = NewProductRecord(ProductLayout::kSuite, "E1", 920105, 0x1234);
  std::string suite = standalone.substr(0, 64) + std::string(64, '\0');
  Put(suite, 64, Bytes({0x90, 0xA2, 0x60, 0x94}));  // 920105
  Put(suite, 68, Bytes({0x34, 0x12}));
  Put(suite, 84, "    ");
  Put(suite, 92, "E1      ");
  // prod_added_yymm is the date without its last two digits: 920105 / 100 = 9201, which is 0x23F1.
  Put(suite, 102, Bytes({0xF1, 0x23}));  // 9201
  EXPECT_EQ(Hex(u.ToBytes()), Hex(suite));
}

}  // namespace
}  // namespace kumro
