/*
 * Pins down how a 256-byte system record is converted to and from bytes, and what is read from the
 * records that follow it in the same file. One sample exists twice, as field values and as
 * hand-laid bytes, and the tests encode the first, decode the second and use both for file access.
 * Further tests cover a missing record, edits that must leave other bytes alone, and text of the
 * wrong width. The last ones check the text lines taken from records 2 and 4, and a count worked
 * out from a file's length.
 */
#include "records/system_record.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "records_test_util.h"

namespace kumro {
namespace {

using test::Bytes;
using test::Hex;
using test::Put;
using test::WriteWholeFile;
using testing::TempDir;

// Starts from a blank record, so whatever is not assigned keeps its blank value. The numbers
// exercise the encodings: fractions, negatives, zero, 32767 as the largest signed 16-bit value,
// and 258, whose two bytes differ and so reveal a swapped order.
SystemRecord SampleRecord() {
  SystemRecord r = SystemRecord::Blank();
  r.sys_name = "ACME DISTRIBUTING";
  r.sys_street = "12 MAIN ST";
  r.sys_city = "SPRINGFIELD";
  r.sys_state = "IL";
  r.sys_zip = "62701";
  r.sys_area_code = "217";
  r.sys_phone = "555-1234";
  r.sys_first_month = 1;
  r.sys_tax_general = 0.0625f;
  r.sys_tax_food = 0;
  r.sys_tax_vitamins = 0.5f;
  r.sys_tax_medicine = 1;
  r.sys_sales_tax_total = -1;
  r.sys_taxable_sales = 6.04f;
  r.sys_exempt_sales = 32767;
  r.sys_last_invoice = 1234;
  r.sys_backorder_count = 3;
  r.sys_day_number = 100;
  r.sys_month = 12;
  r.sys_options = "NNNNNY";
  r.sys_option_bits = 1;
  r.sys_date_text = "05JAN92";
  r.sys_date = 920105;
  r.sys_printer_port = "1";
  r.sys_colors = {14, 1};
  r.sys_default_bits = {0, 6};
  r.sys_handling_rate = 0.125f;
  r.sys_audit_count = -1;
  r.sys_returns_count = 258;
  r.sys_product_tag = -2;
  r.sys_saved_order_count = 32767;
  return r;
}

// The bytes of SampleRecord, put together field by field from the layout.
std::string SampleBytes() {
  // Offsets not put below, such as 86-87 and 122-125, stay zero, and the encoder must produce
  // zeros there too.
  std::string b(256, '\0');
  Put(b, 0, "ACME DISTRIBUTING                 ");  // 34
  Put(b, 34, "12 MAIN ST          ");               // 20
  Put(b, 54, "SPRINGFIELD  ");                      // 13
  Put(b, 67, "IL");
  Put(b, 69, "62701 ");
  Put(b, 75, "217");
  Put(b, 78, "555-1234");
  // Integers take two bytes, low byte first, with negatives in two's complement: 258 is 02 01 and
  // -2 is FE FF.
  Put(b, 88, Bytes({0x01, 0x00}));
  // Singles are not in IEEE layout. The last byte is the exponent plus 129, and the three before
  // it hold the mantissa, low byte first, with the leading 1 dropped and the sign in its place.
  // 0.0625 is 1.0 x 2^-4, so the exponent byte is 129 - 4 = 125, or 7D; -1 differs from 1 only by
  // the 80 in the third byte.
  Put(b, 90, Bytes({0x00, 0x00, 0x00, 0x7D}));   // 0.0625
  Put(b, 94, Bytes({0x00, 0x00, 0x00, 0x00}));   // 0
  Put(b, 98, Bytes({0x00, 0x00, 0x00, 0x80}));   // 0.5
  Put(b, 102, Bytes({0x00, 0x00, 0x00, 0x81}));  // 1
  Put(b, 106, Bytes({0x00, 0x00, 0x80, 0x81}));  // -1
  Put(b, 110, Bytes({0xAE, 0x47, 0x41, 0x83}));  // 6.04
  Put(b, 114, Bytes({0x00, 0xFE, 0x7F, 0x8F}));  // 32767
  Put(b, 118, Bytes({0x00, 0x40, 0x1A, 0x8B}));  // 1234
  Put(b, 126, Bytes({0x03, 0x00}));
  Put(b, 128, Bytes({0x00, 0x00, 0x48, 0x87}));  // 100 = 1.5625 x 2^6
  Put(b, 134, Bytes({0x0C, 0x00}));
  Put(b, 148, "NNNNNY    ");
  Put(b, 158, Bytes({0x01}));
  Put(b, 159, "05JAN92");
  Put(b, 166, Bytes({0x90, 0xA2, 0x60, 0x94}));  // 920105
  Put(b, 170, "1");
  Put(b, 172, Bytes({14, 1}));
  Put(b, 174, Bytes({0, 6}));
  Put(b, 188, Bytes({0x00, 0x00, 0x00, 0x7E}));  // 0.125
  Put(b, 196, Bytes({0xFF, 0xFF}));
  Put(b, 200, Bytes({0x02, 0x01}));
  Put(b, 202, Bytes({0xFE, 0xFF}));
  Put(b, 204, Bytes({0xFF, 0x7F}));
  return b;
}

// Comparing hex text rather than raw strings keeps a mismatch readable, since the records contain
// zero bytes.
TEST(SystemRecord, GoldenBytes) { EXPECT_EQ(Hex(SampleRecord().ToBytes()), Hex(SampleBytes())); }

// Decodes the hand-laid bytes, not the encoder's output, so an error made the same way in both
// directions cannot cancel out. Text comes back at full field width: "62701" was assigned, but
// "62701 " is read.
TEST(SystemRecord, ReadsEveryField) {
  const SystemRecord r = SystemRecord::FromBytes(SampleBytes());
  EXPECT_EQ(r.sys_name, "ACME DISTRIBUTING                 ");  // all 34 bytes
  EXPECT_EQ(r.sys_zip, "62701 ");
  EXPECT_EQ(r.sys_phone, "555-1234");
  EXPECT_EQ(r.sys_first_month, 1);
  EXPECT_EQ(r.sys_tax_general, 0.0625f);
  EXPECT_EQ(r.sys_sales_tax_total, -1.0f);
  // Exact comparison works even for 6.04 because both formats carry 24 significant bits, so
  // decoding needs no rounding.
  EXPECT_EQ(r.sys_taxable_sales, 6.04f);
  EXPECT_EQ(r.sys_last_invoice, 1234.0f);
  EXPECT_EQ(r.sys_day_number, 100.0f);
  EXPECT_EQ(r.sys_month, 12);
  EXPECT_EQ(r.sys_options, "NNNNNY    ");
  EXPECT_EQ(r.sys_option_bits, 1);
  EXPECT_EQ(r.sys_date_text, "05JAN92");
  EXPECT_EQ(r.sys_date, 920105.0f);
  EXPECT_EQ(r.sys_printer_port, "1");
  EXPECT_EQ(r.sys_colors[0], 14);
  EXPECT_EQ(r.sys_colors[1], 1);
  EXPECT_EQ(r.sys_default_bits[1], 6);
  EXPECT_EQ(r.sys_handling_rate, 0.125f);
  EXPECT_EQ(r.sys_audit_count, -1);
  EXPECT_EQ(r.sys_returns_count, 258);
  EXPECT_EQ(r.sys_product_tag, -2);
  EXPECT_EQ(r.sys_saved_order_count, 32767);
}

TEST(SystemRecord, MissingRecordReadsAsBlanksAndZeros) {
  TempDir dir;
  RandomFile file(dir.File(kSystemFileName), SystemRecord::kLength);  // created empty
  const SystemRecord r = SystemRecord::Read(file, 1);
  EXPECT_EQ(r.sys_name, std::string(34, ' '));
  EXPECT_EQ(r.sys_printer_port, " ");
  EXPECT_EQ(r.sys_tax_general, 0.0f);
  EXPECT_EQ(r.sys_colors[0], 0);
  EXPECT_EQ(r.sys_colors[1], 0);
  // Written back, it is the blank record: text blank, everything else zero.
  std::string blank(256, '\0');
  // The first range joins the seven adjacent text fields: 34 + 20 + 13 + 2 + 6 + 3 + 8 = 86 bytes.
  // Only the first pair spells out its type, which the loop needs to deduce the list.
  for (auto [offset, width] : {std::pair{0, 86}, {148, 10}, {159, 7}, {170, 1}})
    Put(blank, offset, std::string(width, ' '));
  EXPECT_EQ(Hex(r.ToBytes()), Hex(blank));
}

TEST(SystemRecord, ReadModifyWriteKeepsEveryOtherByte) {
  // The sample with something in every reserved byte, a text field holding
  // unusual bytes and a zero single stored with mantissa bits.
  std::string stored = SampleBytes();
  for (auto [offset, width] : {std::pair{86, 2},
                               {122, 4},
                               {132, 2},
                               {136, 12},
                               {171, 1},
                               {176, 12},
                               {192, 4},
                               {198, 2},
                               {206, 2},
                               {208, 48}}) {
    // The filler runs from A0 to at most CF in the 48-byte range, so it is never zero, and
    // neighbouring bytes differ. Cleared or shifted bytes therefore show up.
    for (int i = 0; i < width; ++i) stored[offset + i] = static_cast<char>(0xA0 + i);
  }
  Put(stored, 148, Bytes({'N', 'N', 0x00, 0xFF, 'Q', 'Y', ' ', ' ', 0x01, 'Z'}));
  // A zero exponent byte makes the value 0 whatever the mantissa holds. Encoding 0.0 afresh would
  // give four zero bytes and lose 12 34 56, so an unchanged field has to keep its stored form.
  Put(stored, 94, Bytes({0x12, 0x34, 0x56, 0x00}));
  SystemRecord r = SystemRecord::FromBytes(stored);
  EXPECT_EQ(r.sys_tax_food, 0.0f);
  r.sys_last_invoice = 1235;  // 1.0011010011b x 2^10
  std::string expected = stored;
  Put(expected, 118, Bytes({0x00, 0x60, 0x1A, 0x8B}));
  EXPECT_EQ(Hex(r.ToBytes()), Hex(expected));
}

TEST(SystemRecord, TextFieldsArePaddedOrCut) {
  SystemRecord r = SystemRecord::Blank();
  // Uncut, the eight letters would fill offsets 67 to 74 and overwrite the whole six-byte zip
  // field, which is why that field is checked below.
  r.sys_state = "ILLINOIS";
  r.sys_city = "X";
  const std::string bytes = r.ToBytes();
  EXPECT_EQ(bytes.substr(67, 2), "IL");
  EXPECT_EQ(bytes.substr(54, 13), "X            ");
  EXPECT_EQ(bytes.substr(69, 6), "      ");  // the next field is untouched
}

TEST(SystemRecord, WritesRecordOneInPlace) {
  TempDir dir;
  RandomFile file(dir.File(kSystemFileName), SystemRecord::kLength);
  // Record 2 goes in first, so the later write of record 1 lands in front of existing data. It
  // must neither truncate the file nor disturb its neighbour, leaving 2 x 256 = 512 bytes.
  file.Write(2, std::string(256, 'B'));
  SampleRecord().Write(file, 1);
  EXPECT_EQ(file.Length(), 512u);
  EXPECT_EQ(Hex(file.Read(1)), Hex(SampleBytes()));
  EXPECT_EQ(file.Read(2), std::string(256, 'B'));
}

// Builds one 256-byte record from four 64-byte quarters, each of which corresponds to one line of
// a text block.
std::string TextRecord(std::string_view q1, std::string_view q2, std::string_view q3, std::string_view q4) {
  std::string r;
  for (std::string_view q : {q1, q2, q3, q4}) r += FixedText(q, 64);
  return r;
}

TEST(SystemTextBlocks, OneRecordHasNoBlocks) {
  TempDir dir;
  WriteWholeFile(dir.File(kSystemFileName), SampleBytes());
  RandomFile file(dir.File(kSystemFileName), 256);
  const SystemTextBlocks blocks = ReadSystemTextBlocks(file);
  for (const auto& line : blocks.block1) EXPECT_EQ(line, "");
  for (const auto& line : blocks.block2) EXPECT_EQ(line, "");
}

// Block one comes from record 2. Record 3 supplies no line to either block, and block two stays
// empty because the file ends before record 4.
TEST(SystemTextBlocks, ThreeRecordsFillBlockOneOnly) {
  TempDir dir;
  WriteWholeFile(dir.File(kSystemFileName),
                 SampleBytes() + TextRecord("THANK YOU  FOR YOUR ORDER", "", std::string(64, 'A'), "LAST LINE") +
                     TextRecord("RECORD 3", "", "", ""));
  RandomFile file(dir.File(kSystemFileName), 256);
  const SystemTextBlocks blocks = ReadSystemTextBlocks(file);
  EXPECT_EQ(blocks.block1[0], "THANK YOU");  // cut at the double blank
  EXPECT_EQ(blocks.block1[1], "");
  EXPECT_EQ(blocks.block1[2], std::string(64, 'A'));  // no double blank: whole
  EXPECT_EQ(blocks.block1[3], "LAST LINE");
  for (const auto& line : blocks.block2) EXPECT_EQ(line, "");
}

// The file is 3 x 256 + 11 = 779 bytes long, so record 4 exists only in part. It still fills block
// two, with the absent bytes read as blanks, and the x's of record 3 appear nowhere. The single
// blank in "HELLO WORLD" does not cut the line.
TEST(SystemTextBlocks, FourRecordsFillBothAndAShortRecordReadsBlank) {
  TempDir dir;
  const std::string four = SampleBytes() + TextRecord("ONE", "TWO", "THREE", "FOUR") + std::string(256, 'x') +
                           "HELLO WORLD";  // record 4 cut short after 11 bytes
  WriteWholeFile(dir.File(kSystemFileName), four);
  RandomFile file(dir.File(kSystemFileName), 256);
  const SystemTextBlocks blocks = ReadSystemTextBlocks(file);
  EXPECT_EQ(blocks.block1[0], "ONE");
  EXPECT_EQ(blocks.block1[3], "FOUR");
  EXPECT_EQ(blocks.block2[0], "HELLO WORLD");
  EXPECT_EQ(blocks.block2[1], "");
  EXPECT_EQ(blocks.block2[3], "");
}

// The count is the file length divided by 32 without rounding, so 80 bytes give 2.5. An empty file
// counts as 0, while a missing one gives 40; the two cases must stay distinct.
TEST(GroupCodeCount, LengthOver32Or40) {
  TempDir dir;
  EXPECT_EQ(GroupCodeCount(dir.Prefix()), 40.0);
  WriteWholeFile(dir.File("TBLGCD.FLE"), std::string(64, 'g'));
  EXPECT_EQ(GroupCodeCount(dir.Prefix()), 2.0);
  WriteWholeFile(dir.File("TBLGCD.FLE"), std::string(80, 'g'));
  EXPECT_EQ(GroupCodeCount(dir.Prefix()), 2.5);
  WriteWholeFile(dir.File("TBLGCD.FLE"), "");
  EXPECT_EQ(GroupCodeCount(dir.Prefix()), 0.0);
  // Nothing is created by counting.
  TempDir other;
  EXPECT_EQ(GroupCodeCount(other.Prefix()), 40.0);
  EXPECT_FALSE(std::filesystem::exists(other.File("TBLGCD.FLE")));
}

}  // namespace
}  // namespace kumro
