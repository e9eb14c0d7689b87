/*
 * Pins the stored bytes of the account, back-order, saved-order, audit and returns records, and
 * checks how the append functions place new ones. The golden tests set fields to values with known
 * encodings and compare the output with images written by hand. The append tests pass a
 * SystemRecord whose counts decide the record number, and look at the file and the raised count
 * afterwards. Saved orders get extra tests because a sponsor entry stores zero in a form of its
 * own.
 */
#include <gtest/gtest.h>

#include "records/account_record.h"
#include "records/os_error.h"
#include "records/record_append.h"
#include "records_test_util.h"

namespace kumro {
namespace {

using test::Bytes;
using test::Hex;
using test::Put;
using testing::TempDir;

TEST(AccountRecord, GoldenBytes) {
  AccountRecord r = AccountRecord::Blank();
  r.acct_status = "9";
  r.acct_tax_code = "Y";
  r.acct_name = "SMITH, JOHN";
  r.acct_street = "1 ELM ST";
  r.acct_city = "SPRINGFIELD";
  r.acct_state = "IL";
  r.acct_zip = 62701;  // 1.(74ED00) x 2^15
  r.acct_area_code = 217;
  r.acct_exchange = 555;
  r.acct_line = 1234;
  r.acct_tax_exempt_no = 0;
  r.acct_sponsor = 3;
  r.acct_handling_rate = 525;
  r.acct_order_count = 4;
  r.acct_last_date = 100;
  r.acct_pv_total = 0.5f;
  r.acct_bv_total = 1;
  r.acct_sales_total = -1;
  r.acct_retail_total = 6.04f;
  r.acct_tax_total = 0.0625f;
  r.acct_mtd_pv = 32767;
  r.acct_mtd_bv = 0.125f;
  r.acct_balance = 1234;

  // Bytes that no Put below touches are expected to be zero, such as 112-115 between
  // acct_tax_total and acct_mtd_pv.
  std::string b(128, '\0');
  Put(b, 0, "9Y       ");  // status, tax code, 7 reserved blanks
  Put(b, 9, "SMITH, JOHN         ");
  Put(b, 29, "1 ELM ST            ");
  Put(b, 49, "SPRINGFIELD  ");
  Put(b, 62, "IL");
  Put(b, 64, Bytes({0x00, 0xED, 0x74, 0x90}));
  Put(b, 68, Bytes({0xD9, 0x00}));  // 217
  Put(b, 70, Bytes({0x2B, 0x02}));  // 555
  Put(b, 72, Bytes({0xD2, 0x04}));  // 1234
  Put(b, 80, Bytes({0x03, 0x00}));
  Put(b, 84, Bytes({0x0D, 0x02}));  // 525
  Put(b, 86, Bytes({0x04, 0x00}));
  Put(b, 88, Bytes({0x00, 0x00, 0x48, 0x87}));
  Put(b, 92, Bytes({0x00, 0x00, 0x00, 0x80}));
  Put(b, 96, Bytes({0x00, 0x00, 0x00, 0x81}));
  // The sign is the top bit of the third byte, where the mantissa's leading 1 is left out: -1
  // differs from the 1 above by 0x80 there.
  Put(b, 100, Bytes({0x00, 0x00, 0x80, 0x81}));
  Put(b, 104, Bytes({0xAE, 0x47, 0x41, 0x83}));
  Put(b, 108, Bytes({0x00, 0x00, 0x00, 0x7D}));
  // 32767 is just under 2 x 2^14, so the exponent is 0x81 + 14 = 0x8F and the mantissa bits are
  // nearly all ones.
  Put(b, 116, Bytes({0x00, 0xFE, 0x7F, 0x8F}));
  Put(b, 120, Bytes({0x00, 0x00, 0x00, 0x7E}));
  Put(b, 124, Bytes({0x00, 0x40, 0x1A, 0x8B}));
  EXPECT_EQ(Hex(r.ToBytes()), Hex(b));

  const AccountRecord back = AccountRecord::FromBytes(b);
  EXPECT_EQ(back.acct_name, "SMITH, JOHN         ");
  // A zip code of five digits fits in the 24 significant bits of a float, so it comes back
  // exactly.
  EXPECT_EQ(back.acct_zip, 62701.0f);
  EXPECT_EQ(back.acct_handling_rate, 525);
  EXPECT_EQ(back.acct_balance, 1234.0f);
}

TEST(BackorderRecord, GoldenBytes) {
  BackorderRecord r = BackorderRecord::Blank();
  r.bo_date = 100;
  r.bo_account = 3;
  r.bo_invoice = 1234;
  r.bo_product = 17;
  r.bo_quantity = 2;
  r.bo_flag = "V";
  // The date takes four bytes and the numbers two each, low byte first. After the V (56) come a
  // blank and two zero bytes, which fill the record to 16.
  EXPECT_EQ(Hex(r.ToBytes()), "00 00 48 87 03 00 D2 04 11 00 02 00 56 20 00 00");
}

TEST(SavedOrderRecord, OrderEntryGoldenBytes) {
  // The invoice is an ordinary number, so the money fields are encoded like the other reals.
  SavedOrderRecord r;
  r.so_account = 3;
  r.so_invoice = 1234;
  r.so_date = 100;
  r.so_pv = 1;
  r.so_bv = 0.5f;
  r.so_cost_and_tax = 6.04f;
  r.so_net_amount = 1234;
  r.so_total = 32767;
  r.so_reference = 5;  // 1.25 x 2^2
  EXPECT_EQ(Hex(r.ToBytes()),
            "03 00 D2 04 00 00 48 87 00 00 00 81 00 00 00 80 "
            "AE 47 41 83 00 40 1A 8B 00 FE 7F 8F 00 00 20 83");
}

TEST(SavedOrderRecord, SponsorEntryStoresItsZeroMoneyAsZeroAndTwoBlanks) {
  SavedOrderRecord r;
  r.so_account = 2;
  // This value, stored as F8 FF, is what makes the record a sponsor entry; the three money fields
  // are left at zero.
  r.so_invoice = kSponsorInvoice;
  r.so_date = 100;
  r.so_pv = 1;
  r.so_bv = 0.5f;
  r.so_reference = 3;  // the ordering account: 1.5 x 2^1
  const std::string bytes = r.ToBytes();
  EXPECT_EQ(Hex(bytes),
            "02 00 F8 FF 00 00 48 87 00 00 00 81 00 00 00 80 "
            "00 00 20 20 00 00 20 20 00 00 20 20 00 00 40 82");
  // Read back, the money fields are zero although their bytes are not.
  const SavedOrderRecord back = SavedOrderRecord::FromBytes(bytes);
  // The entry kind has to be known before the money is decoded, since the same four bytes mean
  // zero here and a number elsewhere.
  EXPECT_TRUE(back.IsSponsorEntry());
  EXPECT_EQ(back.so_cost_and_tax, 0.0f);
  EXPECT_EQ(back.so_net_amount, 0.0f);
  EXPECT_EQ(back.so_total, 0.0f);
  EXPECT_EQ(back.so_reference, 3.0f);
  EXPECT_EQ(back.ToBytes(), bytes);
  // The same bytes in an order entry are the tiny number they encode.
  std::string order = bytes;
  Put(order, 2, Bytes({0x01, 0x00}));
  // Read as a real, 00 00 20 20 has exponent 0x20 and mantissa 0x200000: 1.25 x 2^-97, about
  // 7.9E-30.
  EXPECT_NE(SavedOrderRecord::FromBytes(order).so_total, 0.0f);
}

TEST(SavedOrderRecord, SponsorEntryWithOtherZeroBytesIsKept) {
  // Another program's sponsor entry with plain zero money bytes stays as it is.
  std::string stored = Bytes({0x02, 0x00, 0xF8, 0xFF}) + std::string(28, '\0');
  // Both byte forms decode to zero, so the value alone cannot tell which was stored. Writing the
  // usual form for a sponsor entry would alter bytes 16-27.
  const SavedOrderRecord r = SavedOrderRecord::FromBytes(stored);
  EXPECT_EQ(r.ToBytes(), stored);
}

TEST(AuditRecord, GoldenBytes) {
  AuditRecord r = AuditRecord::Blank();
  r.aud_date = 100;
  r.aud_invoice = 1234;
  r.aud_type = -4;
  r.aud_value_a = 6.04f;
  r.aud_value_b = 6.04f;
  r.aud_account = 3;
  r.aud_stock_no = "E1";
  r.aud_quantity = -2;
  // Negative numbers are two's complement, so -4 is FC FF and -2 is FE FF. The stock number is
  // padded with blanks to 8, giving 28 bytes in total.
  EXPECT_EQ(Hex(r.ToBytes()),
            "00 00 48 87 D2 04 FC FF AE 47 41 83 AE 47 41 83 03 00 "
            "45 31 20 20 20 20 20 20 FE FF");
}

TEST(ReturnsRecord, GoldenBytes) {
  ReturnsRecord r;
  r.ret_date = 100;
  r.ret_product = 17;
  r.ret_quantity = 2;
  // Four bytes of date and two for each number make up the 8 bytes, with no filler.
  EXPECT_EQ(Hex(r.ToBytes()), "00 00 48 87 11 00 02 00");
}

TEST(RecordAppend, FirstBackOrderIsRecord17) {
  TempDir dir;
  RandomFile file(dir.File(kBackorderFileName), BackorderRecord::kLength);
  SystemRecord system = SystemRecord::Blank();
  BackorderRecord entry = BackorderRecord::Blank();
  entry.bo_quantity = 2;
  // The number is 16 + the count + 1, so a count of 0 gives record 17 and the file grows to 272
  // bytes. The count goes up in the caller's SystemRecord.
  EXPECT_EQ(AppendBackorder(file, system, entry), 17);
  EXPECT_EQ(system.sys_backorder_count, 1);
  EXPECT_EQ(file.Length(), 17u * 16u);
  EXPECT_EQ(file.Read(16), std::string(16, '\0'));  // records 1-16 are left alone
  EXPECT_EQ(BackorderRecord::Read(file, 17).bo_quantity, 2);
  EXPECT_EQ(AppendBackorder(file, system, entry), 18);
  EXPECT_EQ(system.sys_backorder_count, 2);
}

TEST(RecordAppend, CountsOfTheOtherFiles) {
  TempDir dir;
  SystemRecord system = SystemRecord::Blank();
  system.sys_saved_order_count = 4;
  system.sys_audit_count = 0;
  system.sys_returns_count = 9;
  RandomFile saved(dir.File(kSavedOrderFileName), SavedOrderRecord::kLength);
  RandomFile audit(dir.File(kAuditFileName), AuditRecord::kLength);
  RandomFile returns(dir.File(kReturnsFileName), ReturnsRecord::kLength);
  // The files are empty, so the place comes from the count and not from the file length: a count
  // of 4 gives record 5. These files have no records set aside at the front.
  EXPECT_EQ(AppendSavedOrder(saved, system, SavedOrderRecord{}), 5);
  EXPECT_EQ(AppendAudit(audit, system, AuditRecord{}), 1);
  EXPECT_EQ(AppendReturn(returns, system, ReturnsRecord{}), 10);
  EXPECT_EQ(system.sys_saved_order_count, 5);
  EXPECT_EQ(system.sys_audit_count, 1);
  EXPECT_EQ(system.sys_returns_count, 10);
  // Record 10 of 8 bytes ends at byte 80, with the nine before it filled with zeros.
  EXPECT_EQ(returns.Length(), 80u);
}

TEST(RecordAppend, CountOutOfRangeWritesNothing) {
  TempDir dir;
  RandomFile file(dir.File(kReturnsFileName), ReturnsRecord::kLength);
  SystemRecord system = SystemRecord::Blank();
  // The highest 16-bit count; one more could not be stored, so the append has to fail before it
  // writes or raises the count.
  system.sys_returns_count = 32767;
  EXPECT_PROGRAM_ERROR(AppendReturn(file, system, ReturnsRecord{}), kErrOverflow);
  // With 16 records set aside, -5 would lead to record 12, a number RandomFile accepts. The append
  // must therefore refuse the count itself, or it would write among records 1-16.
  system.sys_backorder_count = -5;
  RandomFile backorders(dir.File(kBackorderFileName), BackorderRecord::kLength);
  EXPECT_PROGRAM_ERROR(AppendBackorder(backorders, system, BackorderRecord{}), kErrBadRecordNumber);
  EXPECT_EQ(file.Length(), 0u);
  EXPECT_EQ(backorders.Length(), 0u);
  EXPECT_EQ(system.sys_returns_count, 32767);
}

}  // namespace
}  // namespace kumro
