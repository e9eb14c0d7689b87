#include "records/product_index_service.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "records/product_index.h"
#include "records/product_record.h"
#include "records_test_util.h"

namespace kumro {
namespace {

using test::ReadWholeFile;
using test::WriteWholeFile;
using testing::TempDir;
using Load = ProductIndexService::LoadResult;

const std::string kNone = "     -99";

std::string R(int record) {
  std::string s = std::to_string(record);
  return std::string(8 - s.size(), ' ') + s;
}

// A small product file, in either layout:
//   1 E1 A, 2 A10 A, 3 B2 A, 4 $&$&$&$& A, 5 C3 deleted, 6 never written
//   (zero bytes), 7 D4 status Z, 8 A1 status I.
// In stock-number order: $&$&$&$& (4), A1 (8), A10 (2), B2 (3), D4 (7), E1 (1).
class ProductIndexServiceTest : public ::testing::TestWithParam<ProductLayout> {
 protected:
  void SetUp() override {
    products_.Open(dir_.File(kProductFileName), ProductRecordLength(GetParam()));
    WriteProduct(1, "E1", "A");
    WriteProduct(2, "A10", "A");
    WriteProduct(3, "B2", "A");
    WriteProduct(4, kPriceFileStockNo, "A");
    WriteProduct(5, "C3", "D");
    WriteProduct(7, "D4", "Z");
    WriteProduct(8, "A1", "I");
  }

  void WriteProduct(long record, std::string_view stock_no, std::string_view status) {
    ProductRecord r = ProductRecord::Blank(GetParam());
    r.prod_stock_no = FixedText(stock_no, 8);
    r.prod_status = std::string(status);
    r.SetDescriptionText("PRODUCT " + std::string(stock_no));
    r.prod_case_qty = 1;
    r.Write(products_, record);
  }

  ProductIndexService MakeService() { return ProductIndexService(dir_.Prefix(), ProductRecordLength(GetParam())); }
  std::string IndexPath() const { return dir_.File(kProductIndexFileName); }

  TempDir dir_;
  RandomFile products_;
};

INSTANTIATE_TEST_SUITE_P(BothLayouts, ProductIndexServiceTest,
                         ::testing::Values(ProductLayout::kStandalone, ProductLayout::kSuite));

TEST_P(ProductIndexServiceTest, LooksUpStockNumbers) {
  ProductIndexService service = MakeService();
  EXPECT_EQ(service.Request("1"), "       0");
  EXPECT_EQ(service.last_load(), Load::kMissing);
  EXPECT_EQ(service.size(), 6u);
  EXPECT_EQ(service.Request("3E1      "), R(1));
  EXPECT_EQ(service.Request("3A10     "), R(2));
  EXPECT_EQ(service.Request("3A1      "), R(8));  // not A10
  EXPECT_EQ(service.Request("3$&$&$&$&"), R(4));
  EXPECT_EQ(service.Request("3D4      "), R(7));   // indexed whatever its status but D
  EXPECT_EQ(service.Request("3C3      "), kNone);  // deleted
  EXPECT_EQ(service.Request("3E2      "), kNone);
  EXPECT_EQ(service.Request("3        "), kNone);
  EXPECT_EQ(service.Request("3E1"), R(1));  // a short request is blank-padded
  EXPECT_TRUE(std::filesystem::exists(IndexPath()));
}

TEST_P(ProductIndexServiceTest, BrowsesInStockNumberOrder) {
  ProductIndexService service = MakeService();
  service.Request("1");
  EXPECT_EQ(service.Request("7        "), kNone);  // nothing before the start
  for (int record : {4, 8, 2, 3, 7, 1}) EXPECT_EQ(service.Request("6        "), R(record));
  EXPECT_EQ(service.Request("6        "), kNone);  // past the end, the position stays
  EXPECT_EQ(service.Request("7        "), R(7));

  EXPECT_EQ(service.Request("3B2      "), R(3));  // browsing from a look-up
  EXPECT_EQ(service.Request("6        "), R(7));
  EXPECT_EQ(service.Request("3B2      "), R(3));
  for (int record : {2, 8, 4}) EXPECT_EQ(service.Request("7        "), R(record));
  EXPECT_EQ(service.Request("7        "), kNone);
  EXPECT_EQ(service.Request("6        "), R(8));

  EXPECT_EQ(service.Request("3B       "), kNone);  // a look-up that fails still sets the place
  EXPECT_EQ(service.Request("6        "), R(3));
  EXPECT_EQ(service.Request("3B       "), kNone);
  EXPECT_EQ(service.Request("7        "), R(2));
}

TEST_P(ProductIndexServiceTest, AddsAndDeletes) {
  ProductIndexService service = MakeService();
  service.Request("1");
  WriteProduct(9, "F5", "A");
  EXPECT_EQ(service.Request("4F5       9    "), R(9));
  EXPECT_EQ(service.Request("3F5      "), R(9));
  EXPECT_EQ(service.Request("4F5       9    "), R(9));   // already there at that record
  EXPECT_EQ(service.Request("4F5       1    "), kNone);  // there at another record
  EXPECT_EQ(service.Request("4ZZ       9    "), kNone);  // record 9 holds F5
  EXPECT_EQ(service.Request("4C3       5    "), kNone);  // record 5 is deleted
  EXPECT_EQ(service.Request("4ZZ       99   "), kNone);  // beyond the file
  EXPECT_EQ(service.Request("4ZZ       0    "), kNone);
  EXPECT_EQ(service.Request("4ZZ       X    "), kNone);
  EXPECT_EQ(service.Request("4        6    "), kNone);  // no stock number

  EXPECT_EQ(service.Request("5B2       3    "), R(3));
  EXPECT_EQ(service.Request("3B2      "), kNone);
  EXPECT_EQ(service.Request("5B2       3    "), kNone);  // not there any more
  EXPECT_EQ(service.Request("5E1       2    "), kNone);  // E1 is record 1
  EXPECT_EQ(service.Request("3E1      "), R(1));

  // The changes are on disk: a new service finds them without rebuilding.
  WriteProduct(3, "B2", "D");  // what the program does after its delete
  ProductIndexService again = MakeService();
  again.Request("1");
  EXPECT_EQ(again.last_load(), Load::kValid);
  EXPECT_EQ(again.Request("3F5      "), R(9));
  EXPECT_EQ(again.Request("3B2      "), kNone);
}

TEST_P(ProductIndexServiceTest, ClientAgainstTheService) {
  ProductIndexService service = MakeService();
  ProductIndexClient client(service);
  client.Open();
  EXPECT_EQ(client.Lookup("A10"), 2);
  EXPECT_EQ(client.Lookup("NOPE"), kNotFound);
  // A record number of five digits reaches the service whole.
  WriteProduct(12345, "Z9", "A");
  EXPECT_EQ(client.Add("Z9", 12345), 12345);
  EXPECT_EQ(client.Lookup("Z9"), 12345);
  EXPECT_EQ(client.Next(), kNotFound);
  EXPECT_EQ(client.Delete("Z9", 12345), 12345);
  EXPECT_EQ(client.Delete("Z9", 12345), kNotFound);
  client.Close();
}

TEST_P(ProductIndexServiceTest, RequestsToAClosedServiceOpenIt) {
  ProductIndexService service = MakeService();
  EXPECT_EQ(service.Request("3E1      "), R(1));
  EXPECT_TRUE(service.is_open());
  EXPECT_EQ(service.Request("2"), "       0");
  EXPECT_FALSE(service.is_open());
  // The add sequence that closes the service, appends, then adds.
  WriteProduct(9, "F5", "A");
  EXPECT_EQ(service.Request("4F5       9    "), R(9));
  EXPECT_EQ(service.Request("1"), "       0");
  EXPECT_EQ(service.last_load(), Load::kValid);
  EXPECT_EQ(service.Request("3F5      "), R(9));
}

TEST_P(ProductIndexServiceTest, UnknownRequestsFail) {
  ProductIndexService service = MakeService();
  EXPECT_EQ(service.Request(""), kNone);
  EXPECT_EQ(service.Request("9"), kNone);
  EXPECT_EQ(service.Request("4"), kNone);
}

TEST_P(ProductIndexServiceTest, ValidIndexIsTrusted) {
  MakeService().Request("1");
  const std::string written = ReadWholeFile(IndexPath());
  ProductIndexService service = MakeService();
  service.Request("1");
  EXPECT_EQ(service.last_load(), Load::kValid);
  EXPECT_EQ(ReadWholeFile(IndexPath()), written);
}

TEST_P(ProductIndexServiceTest, RebuildsAMissingIndex) {
  MakeService().Request("1");
  std::filesystem::remove(IndexPath());
  ProductIndexService service = MakeService();
  service.Request("1");
  EXPECT_EQ(service.last_load(), Load::kMissing);
  EXPECT_TRUE(service.rebuilt_saved());
  EXPECT_EQ(service.Request("3B2      "), R(3));
  EXPECT_TRUE(std::filesystem::exists(IndexPath()));
}

TEST_P(ProductIndexServiceTest, RebuildsADamagedIndex) {
  MakeService().Request("1");
  const std::string good = ReadWholeFile(IndexPath());
  std::string flipped = good;
  flipped[flipped.size() - 3] ^= 0x01;  // a bit of the last entry
  const std::string damaged[] = {flipped, good.substr(0, good.size() - 5), "", "NOT AN INDEX", std::string(4096, 'x')};
  for (const std::string& bytes : damaged) {
    WriteWholeFile(IndexPath(), bytes);
    ProductIndexService service = MakeService();
    service.Request("1");
    EXPECT_EQ(service.last_load(), Load::kDamaged) << bytes.size();
    EXPECT_EQ(service.Request("3E1      "), R(1));
    EXPECT_EQ(service.size(), 6u);
    EXPECT_EQ(ReadWholeFile(IndexPath()), good);  // rewritten as it should be
  }
}

TEST_P(ProductIndexServiceTest, RebuildsAfterAnInterruptedAppend) {
  MakeService().Request("1");
  WriteProduct(9, "F5", "A");  // appended, but the add never came
  ProductIndexService service = MakeService();
  service.Request("1");
  EXPECT_EQ(service.last_load(), Load::kOutOfStep);
  EXPECT_EQ(service.Request("3F5      "), R(9));
}

TEST_P(ProductIndexServiceTest, RebuildsAfterAnInterruptedDelete) {
  {
    ProductIndexService service = MakeService();
    service.Request("1");
    EXPECT_EQ(service.Request("5B2       3    "), R(3));
  }  // the record never got its "D"
  ProductIndexService service = MakeService();
  service.Request("1");
  EXPECT_EQ(service.last_load(), Load::kOutOfStep);
  EXPECT_EQ(service.Request("3B2      "), R(3));
}

TEST_P(ProductIndexServiceTest, RebuildsWhenAStockNumberChangedInPlace) {
  MakeService().Request("1");
  WriteProduct(1, "E9", "A");  // same length, other key
  ProductIndexService service = MakeService();
  service.Request("1");
  EXPECT_EQ(service.last_load(), Load::kOutOfStep);
  EXPECT_EQ(service.Request("3E9      "), R(1));
  EXPECT_EQ(service.Request("3E1      "), kNone);
}

TEST_P(ProductIndexServiceTest, RebuildsForTheOtherRecordLength) {
  MakeService().Request("1");
  const size_t other = GetParam() == ProductLayout::kSuite ? 68 : 128;
  ProductIndexService service(dir_.Prefix(), other);
  service.Request("1");
  EXPECT_NE(service.last_load(), Load::kValid);
}

TEST_P(ProductIndexServiceTest, RepeatedStockNumberIndexesTheLowerRecord) {
  WriteProduct(9, "E1", "A");
  ProductIndexService first = MakeService();
  first.Request("1");
  EXPECT_EQ(first.Request("3E1      "), R(1));
  const std::string written = ReadWholeFile(IndexPath());
  // The file never counts out even, yet the index is right and kept.
  ProductIndexService second = MakeService();
  second.Request("1");
  EXPECT_EQ(second.last_load(), Load::kValid);
  EXPECT_EQ(ReadWholeFile(IndexPath()), written);
}

// A stored index naming the higher of two records with one stock number is
// out of step: the lower is the one indexed.
TEST_P(ProductIndexServiceTest, AnIndexOfTheHigherRepeatIsRebuilt) {
  MakeService().Request("1");
  WriteProduct(9, "A10", "A");  // A10 is at 2 as well
  ProductIndexService with_nine = MakeService();
  with_nine.Request("1");
  EXPECT_EQ(with_nine.Request("3A10     "), R(2));
  // The index as if A10 were at 9 only, written by the service itself.
  WriteProduct(2, "X", "D");
  ProductIndexService moved = MakeService();
  moved.Request("1");
  EXPECT_EQ(moved.Request("3A10     "), R(9));
  WriteProduct(2, "A10", "A");
  ProductIndexService again = MakeService();
  again.Request("1");
  EXPECT_EQ(again.last_load(), Load::kOutOfStep);
  EXPECT_EQ(again.Request("3A10     "), R(2));
}

// The entries of products added in no order come out in stock-number order:
// a few out of place, and a file in reverse order.
TEST_P(ProductIndexServiceTest, BuildsInStockNumberOrderFromAnyOrder) {
  // After the fixture's 8: 9 B1, 10 A2, 11 A10 again (indexed at 2), 12 Z9.
  WriteProduct(9, "B1", "A");
  WriteProduct(10, "A2", "A");
  WriteProduct(11, "A10", "A");
  WriteProduct(12, "Z9", "A");
  ProductIndexService service = MakeService();
  service.Request("1");
  EXPECT_EQ(service.size(), 9u);
  // $&$&$&$& 4, A1 8, A10 2, A2 10, B1 9, B2 3, D4 7, E1 1, Z9 12.
  std::string order;
  for (std::string reply = service.Request("6        "); reply != kNone; reply = service.Request("6        "))
    order += reply;
  EXPECT_EQ(order, R(4) + R(8) + R(2) + R(10) + R(9) + R(3) + R(7) + R(1) + R(12));

  // 5000 products S4999 down to S0000 at records 1 to 5000: S0000 at 5000.
  TempDir dir;
  RandomFile file(dir.File(kProductFileName), ProductRecordLength(GetParam()));
  for (int record = 1; record <= 5000; ++record) {
    ProductRecord r = ProductRecord::Blank(GetParam());
    char stock[8];
    std::snprintf(stock, sizeof stock, "S%04d", 5000 - record);
    r.prod_stock_no = FixedText(stock, 8);
    r.prod_status = "A";
    r.Write(file, record);
  }
  file.Close();
  ProductIndexService reverse(dir.Prefix(), ProductRecordLength(GetParam()));
  reverse.Request("1");
  EXPECT_EQ(reverse.size(), 5000u);
  EXPECT_EQ(reverse.Request("6        "), R(5000));
  EXPECT_EQ(reverse.Request("6        "), R(4999));
  EXPECT_EQ(reverse.Request("3S4999   "), R(1));
  EXPECT_EQ(reverse.Request("7        "), R(2));
}

TEST_P(ProductIndexServiceTest, AnAddThatCannotBeWrittenFailsAndIsUndone) {
  ProductIndexService service = MakeService();
  service.Request("1");
  // The new index file cannot be created where a directory stands.
  std::filesystem::create_directory(IndexPath() + ".new");
  WriteProduct(9, "F5", "A");
  EXPECT_EQ(service.Request("4F5       9    "), kNone);
  EXPECT_EQ(service.Request("3F5      "), kNone);
  EXPECT_EQ(service.Request("5E1       1    "), kNone);
  EXPECT_EQ(service.Request("3E1      "), R(1));
}

TEST(ProductIndexServiceEmpty, NoProductFileIsAnEmptyIndex) {
  TempDir dir;
  ProductIndexService service(dir.Prefix(), 68);
  EXPECT_EQ(service.Request("1"), "       0");
  EXPECT_EQ(service.size(), 0u);
  EXPECT_EQ(service.Request("3E1      "), kNone);
  EXPECT_EQ(service.Request("6        "), kNone);
  EXPECT_FALSE(std::filesystem::exists(dir.File(kProductFileName)));  // not created by the service
}

TEST(ProductIndexServiceEmpty, PartialLastRecordIsIndexedAsItReads) {
  TempDir dir;
  // One whole record and 30 bytes of a second: its stock number "G7..." is cut
  // after five characters and reads blank-padded.
  std::string bytes = ProductRecord::Blank(ProductLayout::kStandalone).ToBytes();
  bytes.replace(24, 9, "AE1      ");
  std::string second = bytes.substr(0, 30);
  second.replace(25, 5, "G7XYZ");
  WriteWholeFile(dir.File(kProductFileName), bytes + second);
  ProductIndexService service(dir.Prefix(), 68);
  EXPECT_EQ(service.Request("3G7XYZ   "), R(2));
  EXPECT_EQ(service.Request("3E1      "), R(1));
}

// Two products, E1 at record 1 and F2 at record 2, in the 68-byte layout.
void WriteTwoProducts(const std::string& path) {
  std::string first = ProductRecord::Blank(ProductLayout::kStandalone).ToBytes();
  std::string second = first;
  first.replace(24, 9, "AE1      ");
  second.replace(24, 9, "AF2      ");
  WriteWholeFile(path, first + second);
}

TEST(ProductIndexServiceStamp, AChangeInPlaceWithItsTimesPutBackIsStillCaught) {
  TempDir dir;
  const std::string product = dir.File(kProductFileName);
  const std::string index = dir.File(kProductIndexFileName);
  WriteTwoProducts(product);
  // A clock 2.1 s ahead: past any file system's timestamp tick, so the index
  // gets a stamp it may trust instead of reading PRODUCT.FLE.
  const auto later = [] { return ProductIndexService::SystemClock() + 2'100'000'000; };
  {
    ProductIndexService service(dir.Prefix(), 68, later);
    service.Request("1");
    EXPECT_EQ(service.last_load(), Load::kMissing);
  }
  const std::string stamped = ReadWholeFile(index);
  {
    ProductIndexService service(dir.Prefix(), 68);
    service.Request("1");
    EXPECT_EQ(service.last_load(), Load::kValid);
    EXPECT_EQ(ReadWholeFile(index), stamped);
  }
  // Another program changes a stock number in place and puts the file's
  // times back as they were.
  struct stat before {};
  ASSERT_EQ(stat(product.c_str(), &before), 0);
  {
    std::fstream file(product, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(25);
    file.write("E9", 2);
  }
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, product.c_str(), times, 0), 0);
  ProductIndexService service(dir.Prefix(), 68);
  service.Request("1");
  EXPECT_EQ(service.last_load(), Load::kOutOfStep);
  EXPECT_EQ(service.Request("3E9      "), R(1));
  EXPECT_EQ(service.Request("3E1      "), kNone);
}

TEST(ProductIndexServiceStamp, AnIndexOfTheFirstFormatIsStillRead) {
  TempDir dir;
  const std::string index = dir.File(kProductIndexFileName);
  WriteTwoProducts(dir.File(kProductFileName));
  ProductIndexService(dir.Prefix(), 68).Request("1");
  // The same entries behind the first format's 40-byte header: no stamp, the
  // checksum (FNV-1a 64 of the header's first 32 bytes and the entries) at 32.
  const std::string current = ReadWholeFile(index);
  const std::string entries = current.substr(72);
  std::string old = current.substr(0, 32);
  old.replace(8, 4, std::string("\x01\0\0\0", 4));
  old.replace(28, 4, std::string(4, '\0'));
  uint64_t sum = 1469598103934665603ull;
  for (unsigned char c : old + entries) sum = (sum ^ c) * 1099511628211ull;
  for (int i = 0; i < 8; ++i) old.push_back(static_cast<char>(sum >> (8 * i)));
  WriteWholeFile(index, old + entries);
  ProductIndexService service(dir.Prefix(), 68);
  service.Request("1");
  EXPECT_EQ(service.last_load(), Load::kValid);
  EXPECT_EQ(service.Request("3F2      "), R(2));
}

// The header as the service writes it, field by field, and the entries after
// it. PRODUCT.FLE's modification time is set in the future, so the file has
// not settled and the stamp is not trusted: flags 0.
TEST(ProductIndexServiceFile, TheHeaderWrittenHoldsItsFields) {
  TempDir dir;
  const std::string product = dir.File(kProductFileName);
  WriteTwoProducts(product);
  const timespec times[2] = {{4102444800, 0}, {4102444800, 123456789}};  // 2100-01-01
  ASSERT_EQ(utimensat(AT_FDCWD, product.c_str(), times, 0), 0);
  struct stat st {};
  ASSERT_EQ(stat(product.c_str(), &st), 0);
  ProductIndexService(dir.Prefix(), 68).Request("1");

  const std::string bytes = ReadWholeFile(dir.File(kProductIndexFileName));
  ASSERT_EQ(bytes.size(), 72u + 2 * 12);
  auto little = [&](size_t at, size_t width) {
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
  };
  EXPECT_EQ(bytes.substr(0, 8), "KMRPIDX1");
  EXPECT_EQ(little(8, 4), 2u);     // version
  EXPECT_EQ(little(12, 4), 68u);   // record length
  EXPECT_EQ(little(16, 8), 136u);  // PRODUCT.FLE's length
  EXPECT_EQ(little(24, 4), 2u);    // entries
  EXPECT_EQ(little(28, 4), 0u);    // flags
  EXPECT_EQ(little(32, 8), static_cast<uint64_t>(st.st_dev));
  EXPECT_EQ(little(40, 8), static_cast<uint64_t>(st.st_ino));
  EXPECT_EQ(little(48, 8), 4102444800123456789u);
  EXPECT_EQ(little(56, 8), static_cast<uint64_t>(st.st_ctim.tv_sec) * 1000000000u + st.st_ctim.tv_nsec);
  EXPECT_EQ(bytes.substr(72, 12), std::string("E1      \x01\0\0\0", 12));
  EXPECT_EQ(bytes.substr(84, 12), std::string("F2      \x02\0\0\0", 12));
}

}  // namespace
}  // namespace kumro
