#include "products/product_entry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "frame/startup.h"
#include "platform/program_error.h"
#include "products/price_entry.h"
#include "records/product_index.h"
#include "records/product_index_service.h"
#include "records/product_record.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

// Passes every request on to the program's own index service and keeps a copy;
// can be told to refuse every add as a broken service would.
class RecordingIndex : public IndexService {
 public:
  explicit RecordingIndex(std::unique_ptr<IndexService> service) : service_(std::move(service)) {}

  std::string Request(std::string_view request) override {
    requests.emplace_back(request);
    if (refuse_adds && !request.empty() && request[0] == '4') return "     -99";
    return service_->Request(request);
  }

  std::vector<std::string> Adds() const {
    std::vector<std::string> adds;
    for (const std::string& request : requests)
      if (!request.empty() && request[0] == '4') adds.push_back(request);
    return adds;
  }

  std::vector<std::string> requests;
  bool refuse_adds = false;

 private:
  std::unique_ptr<IndexService> service_;
};

constexpr int kLineRow = 12;

// A started program on the order line row 12 with a recording index service.
class ProductEntryTest : public ::testing::Test {
 protected:
  explicit ProductEntryTest(Edition edition = Edition::kStandalone) : s(edition) {}

  void Start() {
    StartUp(s.program);
    auto recorder = std::make_unique<RecordingIndex>(std::move(s.program.files.index_service));
    index = recorder.get();
    s.program.files.index_service = std::move(recorder);
    s.program.files.index = std::make_unique<ProductIndexClient>(*s.program.files.index_service);
    s.program.order.line.LineRow = kLineRow;
  }

  void WriteDistributor() { testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor); }

  void Add(std::string_view keys) {
    s.console.Type(keys);
    AddProduct(s.program);
    EXPECT_EQ(s.console.PendingKeys(), 0u) << "keys left over";
  }

  std::string Record(long n, size_t length = 68) const {
    return s.dir.Read("PRODUCT.FLE").substr((n - 1) * length, length);
  }

  OrderLine& line() { return s.program.order.line; }

  Scenario s;
  RecordingIndex* index = nullptr;
};

// The keys after the stock number: description "ABC D"; P.V. 2.5, B.V. 1,
// COST 10, S.R.P. 12.5; handling 1.5 (typed over "0.00": "1.50"); tax 2;
// case quantity 12 (typed over "1"); group 7.
constexpr std::string_view kRestOfProduct =
    "ABC D{Enter}2.5{Enter}1{Enter}10{Enter}12.5{Enter}1.5{Enter}2{Enter}12{Enter}7{Enter}";

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

// Bytes 0-63 of that product, worked out by hand; the stock number padded to 8.
std::string CommonBytes(const std::string& stock_no8, int on_hand) {
  std::string b;
  // "ABC D": A=14, B=15, C=16 give 14 + 15*40 + 16*1600 = 26214 = 0x6666;
  // " D " gives 17*40 = 680 = 0x02A8; the blank groups are 0.
  b += Bytes({0x66, 0x66, 0xA8, 0x02}) + std::string(16, '\0');
  b += std::string(4, '\0');             // 20, 22 reserved
  b += "A";                              // 24 status
  b += stock_no8;                        // 25 stock number
  b += Bytes({on_hand, 0});              // 33 on hand
  b += Bytes({0x00, 0x00, 0x20, 0x82});  // 35 P.V. 2.5 = 1.01b x 2^1
  b += Bytes({0x00, 0x00, 0x00, 0x81});  // 39 B.V. 1
  b += Bytes({0x00, 0x00, 0x20, 0x84});  // 43 COST 10 = 1.01b x 2^3
  b += Bytes({0x00, 0x00, 0x48, 0x84});  // 47 S.R.P. 12.5 = 1.1001b x 2^3
  b += std::string(2, '\0');             // 51 reserved
  b += Bytes({7, 0});                    // 53 group
  b += std::string(6, '\0');             // 55, 57 reserved, 59 reduction
  b += Bytes({12, 0});                   // 61 case quantity
  b += "2";                              // 63 tax category
  return b;
}

std::string StandaloneBytes(const std::string& stock_no8) {
  return CommonBytes(stock_no8, 0) + Bytes({0, 0, 150, 0});  // eaches 0, handling 150
}

TEST_F(ProductEntryTest, AddsTheProductKeyedOnTheOrderLine) {
  WriteDistributor();
  Start();
  line().StockKey = "NEW";
  Add(std::string("X100{Enter}") + std::string(kRestOfProduct));

  EXPECT_EQ(s.dir.Read("PRODUCT.FLE"), StandaloneBytes("X100    "));
  EXPECT_EQ(s.program.files.ProductCount, 1);
  EXPECT_EQ(line().ProductRecord, 1);
  EXPECT_EQ(line().StockKey, "X100");
  // "4", the key in 8, the record number " 1" left-justified in 5.
  EXPECT_EQ(index->Adds(), std::vector<std::string>{"4X100     1   "});
  EXPECT_EQ(s.program.files.index->Lookup("X100"), 1);
  ProductIndexService fresh(s.dir.Prefix(), 68);
  EXPECT_EQ(ProductIndexClient(fresh).Lookup("X100"), 1);

  // Stock number and description on the line; the entries in the info box.
  EXPECT_EQ(s.Row(kLineRow).substr(0, 38), "   X100     ABC D" + std::string(21, ' '));
  EXPECT_EQ(s.Line(20), " PRODUCT HANDLING  1.50");
  EXPECT_EQ(s.Line(21), " TAX INDICATOR 2");
  EXPECT_EQ(s.Line(22), " CASE QUANTITY 12");
  EXPECT_EQ(s.Line(23), " GROUP         7");
  EXPECT_EQ(s.Line(25), "ENTER A GROUP CODE BETWEEN 0 AND 40");
  // Labels in the swapped colours; the normal colours back at the end.
  const Cell& label = s.console.screen().At(21, 2);
  EXPECT_EQ(label.fg, 0);
  EXPECT_EQ(label.bg, 7);
  EXPECT_EQ(s.console.screen().Foreground(), 7);
  EXPECT_EQ(s.console.screen().Background(), 0);
}

TEST_F(ProductEntryTest, AStockNumberEndedWithAnyKeyIsStillAdded) {
  Start();
  Add(std::string("X100{Esc}") + std::string(kRestOfProduct));
  EXPECT_EQ(s.dir.Read("PRODUCT.FLE"), StandaloneBytes("X100    "));
  Add(std::string("Y2{F10}") + std::string(kRestOfProduct));
  EXPECT_EQ(Record(2), StandaloneBytes("Y2      "));
  EXPECT_EQ(s.program.files.ProductCount, 2);
  EXPECT_EQ(line().ProductRecord, 2);
  EXPECT_EQ(s.program.files.index->Lookup("Y2"), 2);
}

TEST_F(ProductEntryTest, AnEmptyStockNumberAddsNothing) {
  for (const char* keys : {"{Enter}", "{Esc}", "  {Enter}", " {Enter}"}) {
    Start();
    line().StockKey = "NEW";
    Add(keys);
    EXPECT_EQ(line().StockKey, "") << keys;
    EXPECT_EQ(line().ProductRecord, kNotFound) << keys;
    EXPECT_EQ(s.program.files.ProductCount, 0) << keys;
    EXPECT_EQ(s.dir.Read("PRODUCT.FLE"), "") << keys;
    EXPECT_TRUE(index->requests.empty()) << keys;
    EXPECT_EQ(s.Line(20), "") << keys;
    EXPECT_EQ(s.Line(25), "ENTER STOCK NUMBER") << keys;
  }
}

TEST_F(ProductEntryTest, AnActiveStockNumberIsRefusedAndAskedAgain) {
  testing::AppendProduct(s.dir.path(), ProductLayout::kStandalone, [](ProductRecord& p) {
    p.prod_status = "A";
    p.prod_stock_no = "E1";
  });
  Start();
  const std::string before = s.dir.Read("PRODUCT.FLE");
  // The warning takes one key, then the stock number is asked again.
  Add(std::string("E1{Enter}{Enter}X100{Enter}") + std::string(kRestOfProduct));
  EXPECT_EQ(Record(1), before);
  EXPECT_EQ(Record(2), StandaloneBytes("X100    "));
  EXPECT_EQ(s.program.files.ProductCount, 2);
  EXPECT_EQ(line().ProductRecord, 2);
  EXPECT_EQ(index->Adds(), std::vector<std::string>{"4X100     2   "});
}

TEST_F(ProductEntryTest, AnInactiveProductIsTakenOverInPlaceWithoutAnIndexAdd) {
  testing::AppendProduct(s.dir.path(), ProductLayout::kStandalone, [](ProductRecord& p) {
    p.prod_status = "A";
    p.prod_stock_no = "E1";
  });
  testing::AppendProduct(s.dir.path(), ProductLayout::kStandalone, [](ProductRecord& p) {
    p.SetDescriptionText("OLD PRODUCT");
    p.prod_status = "T";
    p.prod_stock_no = "OLD1";
    p.prod_on_hand = 9;
    p.prod_reduction_pct = 10;
    p.prod_eaches_pct = 500;
    p.prod_handling = 75;
    p.raw.replace(20, 2, "\x05\x00", 2);  // a reserved integer in use
  });
  testing::AppendProduct(s.dir.path(), ProductLayout::kStandalone, [](ProductRecord& p) {
    p.prod_status = "A";
    p.prod_stock_no = "Z9";
  });
  Start();
  const std::string first = Record(1);
  const std::string third = Record(3);
  Add(std::string("OLD1{Enter}") + std::string(kRestOfProduct));
  EXPECT_EQ(s.dir.Read("PRODUCT.FLE").size(), 3u * 68);
  EXPECT_EQ(Record(1), first);
  EXPECT_EQ(Record(2), StandaloneBytes("OLD1    "));
  EXPECT_EQ(Record(3), third);
  EXPECT_EQ(s.program.files.ProductCount, 3);
  EXPECT_EQ(line().ProductRecord, 2);
  EXPECT_EQ(line().StockKey, "OLD1");
  EXPECT_TRUE(index->Adds().empty());
  EXPECT_EQ(s.program.files.index->Lookup("OLD1"), 2);
}

TEST_F(ProductEntryTest, ACaseQuantityBelowOneIsStoredAsOne) {
  int n = 0;
  for (const char* case_keys : {"0", "{C-X}", "{C-X}000"}) {
    Start();
    Add("C" + std::to_string(++n) + "{Enter}ABC{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}" + case_keys +
        "{Enter}{Enter}");
    const std::string record = Record(s.program.files.ProductCount);
    EXPECT_EQ(record.substr(61, 2), Bytes({1, 0})) << case_keys;
  }
}

TEST_F(ProductEntryTest, TheGroupCodeMayEqualTheCountButNotExceedIt) {
  s.dir.Write("TBLGCD.FLE", std::string(5 * 32, ' '));  // five group codes
  Start();
  // Group 6 is refused: the case quantity is asked again (3), then group 5.
  Add("X100{Enter}ABC D{Enter}2.5{Enter}1{Enter}10{Enter}12.5{Enter}1.5{Enter}2{Enter}12{Enter}"
      "6{Enter}{C-X}3{Enter}5{Enter}");
  const std::string record = Record(1);
  EXPECT_EQ(record.substr(53, 2), Bytes({5, 0}));
  EXPECT_EQ(record.substr(61, 2), Bytes({3, 0}));
  EXPECT_EQ(s.Line(22), " CASE QUANTITY 3");
  EXPECT_EQ(s.Line(25), "ENTER A GROUP CODE BETWEEN 0 AND 5");
}

TEST_F(ProductEntryTest, TheHandlingAmountIsStoredInCents) {
  struct Case {
    const char* keys;
    int cents;
  };
  // 400 would be 40000 cents, more than the stored field holds: asked again.
  for (const Case& c : {Case{"{C-X}1.5", 150}, Case{"1.5", 150}, Case{"{C-X}.05", 5}, Case{"{C-X}2", 200},
                        Case{"{C-X}-1.25", -125}, Case{"{C-X}400{Enter}{C-X}3", 300}, Case{"", 0}}) {
    Start();
    Add("H" + std::to_string(s.program.files.ProductCount + 1) + "{Enter}ABC{Enter}{Enter}{Enter}{Enter}{Enter}" +
        c.keys + "{Enter}{Enter}{Enter}{Enter}");
    EXPECT_EQ(line().product.prod_handling, c.cents) << c.keys;
    const std::string record = Record(s.program.files.ProductCount);
    const int low = c.cents & 0xFF, high = (c.cents >> 8) & 0xFF;
    EXPECT_EQ(record.substr(66, 2), Bytes({low, high})) << c.keys;
  }
}

TEST_F(ProductEntryTest, ARefusedIndexAddIsError250AfterTheRecordIsAppended) {
  Start();
  index->refuse_adds = true;
  s.console.Type(std::string("X100{Enter}") + std::string(kRestOfProduct));
  try {
    AddProduct(s.program);
    FAIL() << "no error raised";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.code(), 250);
  }
  EXPECT_EQ(s.dir.Read("PRODUCT.FLE"), StandaloneBytes("X100    "));
  EXPECT_EQ(index->Adds().size(), 1u);
}

class SuiteProductEntryTest : public ProductEntryTest {
 protected:
  SuiteProductEntryTest() : ProductEntryTest(Edition::kSuite) {}
};

TEST_F(SuiteProductEntryTest, AddsTheLongRecordWithItsOnHandQuantity) {
  testing::WriteSystemFile(s.dir.path(), [](SystemRecord& sys) {
    testing::TypicalDistributor(sys);
    sys.sys_date = 261230;
    sys.sys_product_tag = 0x1234;
  });
  Start();
  Add(std::string("X100{Enter}") + std::string(kRestOfProduct) + "25{Enter}");

  std::string expected = CommonBytes("X100    ", 25);
  // 261230 = 2^17 x (1 + 130158/131072): exponent 129 + 17 = 0x92, mantissa
  // 130158 x 64 = 0x7F1B80.
  expected += Bytes({0x80, 0x1B, 0x7F, 0x92});  // 64 last date
  expected += Bytes({0x34, 0x12});              // 68 tag
  expected += std::string(8, '\0');             // 70, 72, 74 back orders, 76
  expected += Bytes({25, 0});                   // 78 start on hand
  expected += std::string(4, '\0');             // 80, 82 returns
  expected += "    ";                           // 84 reserved text, 87 flag
  expected += Bytes({0, 0, 150, 0});            // 88 eaches, 90 handling
  expected += "X100    ";                       // 92 stock copy
  expected += Bytes({0, 0});                    // 100 second count
  expected += Bytes({0x34, 0x0A});              // 102 added 2612
  expected += std::string(24, '\0');            // 104 monthly quantities
  ASSERT_EQ(expected.size(), 128u);
  EXPECT_EQ(s.dir.Read("PRODUCT.FLE"), expected);
  EXPECT_EQ(s.Line(23), " ON HAND       25");
  EXPECT_EQ(s.Line(25), "ENTER QUANTITY ON HAND");
  ProductIndexService fresh(s.dir.Prefix(), 128);
  EXPECT_EQ(ProductIndexClient(fresh).Lookup("X100"), 1);
}

TEST_F(ProductEntryTest, TheStandaloneEditionAsksNoOnHandQuantity) {
  Start();
  // The group is the last field: no key is left for an on-hand prompt.
  Add(std::string("X100{Enter}") + std::string(kRestOfProduct));
  EXPECT_EQ(Record(1).substr(33, 2), Bytes({0, 0}));
  EXPECT_EQ(s.Line(25), "ENTER A GROUP CODE BETWEEN 0 AND 40");
}

// The single-field runs of the quantity entry's keys: the current value is
// shown, and the entry returns after its one field (a further field would
// wait for keys the script does not hold).
TEST_F(ProductEntryTest, TaxCategoryAlone) {
  struct Case {
    const char* keys;
    const char* stored;
    const char* shown;
  };
  for (const Case& c : {Case{"{Enter}", "3", " TAX INDICATOR 3"}, Case{"9{Enter}", "9", " TAX INDICATOR 9"},
                        Case{"{C-X}{Enter}", " ", " TAX INDICATOR"}}) {
    Start();
    line().product.prod_tax_category = "3";
    s.console.Type(c.keys);
    TaxCategoryEntry(s.program, EntryStart::kStoredValue);
    EXPECT_EQ(line().product.prod_tax_category, c.stored) << c.keys;
    EXPECT_EQ(s.Line(21), c.shown) << c.keys;
    EXPECT_EQ(s.Line(22), "") << c.keys;
    EXPECT_EQ(s.Line(25), "0=GENERAL  1=FOOD  2=VITAMINS  3=MEDICINE  9=NO TAX") << c.keys;
  }
}

TEST_F(ProductEntryTest, CaseQuantityAlone) {
  struct Case {
    const char* keys;
    float value;
    const char* shown;
  };
  for (const Case& c : {Case{"{Enter}", 12, " CASE QUANTITY 12"}, Case{"{C-X}24{Enter}", 24, " CASE QUANTITY 24"},
                        Case{"{C-X}0{Enter}", 1, " CASE QUANTITY 0"}, Case{"{C-X}{Enter}", 1, " CASE QUANTITY"}}) {
    Start();
    line().CaseQty = 12;
    s.console.Type(c.keys);
    EXPECT_EQ(CaseQuantityEntry(s.program, EntryStart::kStoredValue), c.value) << c.keys;
    EXPECT_EQ(s.Line(22), c.shown) << c.keys;
    EXPECT_EQ(s.Line(23), "") << c.keys;
    EXPECT_EQ(s.Line(25), "ENTER CASE QUANTITY") << c.keys;
  }
}

TEST_F(ProductEntryTest, ProductHandlingAlone) {
  struct Case {
    int text_changed;
    int handling;
    const char* keys;
    int stored;
    const char* shown;
  };
  for (const Case& c :
       {Case{0, 250, "{Enter}", 250, " PRODUCT HANDLING 2.5"}, Case{1, 250, "{Enter}", 250, " PRODUCT HANDLING  2.50"},
        Case{0, 5, "{Enter}", 5, " PRODUCT HANDLING .05"},
        Case{1, 250, "{C-X}1.5{Enter}", 150, " PRODUCT HANDLING  1.50"},
        // The sign position is dropped from the starting text.
        Case{1, -150, "{Enter}", 150, " PRODUCT HANDLING  1.50"}}) {
    Start();
    s.program.editor.TextChanged = c.text_changed;
    line().product.prod_handling = c.handling;
    line().PV = 1;
    line().BV = 2;
    line().Cost = 3;
    line().SRP = 4;
    s.console.Type(c.keys);
    ProductHandlingEntry(s.program, EntryStart::kStoredValue);
    const ProductRecord& p = line().product;
    EXPECT_EQ(p.prod_handling, c.stored) << c.keys << " " << c.handling;
    EXPECT_EQ(p.prod_pv, 1);
    EXPECT_EQ(p.prod_bv, 2);
    EXPECT_EQ(p.prod_wholesale, 3);
    EXPECT_EQ(p.prod_srp, 4);
    EXPECT_EQ(s.Line(20), c.shown) << c.keys << " " << c.handling;
    EXPECT_EQ(s.Line(21), "");
    EXPECT_EQ(s.Line(25), "ENTER PRODUCT HANDLING");
  }
}

TEST_F(ProductEntryTest, ThePriceEntryOfThePricesKeyEndsWithTheHandling) {
  Start();
  line().product.prod_handling = 100;
  s.console.Type("5{Enter}6{Enter}7{Enter}8{Enter}{C-X}.75{Enter}");
  PriceEntry(s.program);
  ProductHandlingEntry(s.program, EntryStart::kStoredValue);
  const ProductRecord& p = line().product;
  EXPECT_EQ(p.prod_pv, 5);
  EXPECT_EQ(p.prod_bv, 6);
  EXPECT_EQ(p.prod_wholesale, 7);
  EXPECT_EQ(p.prod_srp, 8);
  EXPECT_EQ(p.prod_handling, 75);
  EXPECT_EQ(s.Line(21), "");
}

// The whole program: a product added on the first order line with NEW or F3
// stands on that line priced per unit, and the next line finds it by its
// stock number. Case quantity 12: P.V. 2.5/12 = 0.2083 and B.V. 1/12 = 0.0833
// round up to 0.21 and 0.09; COST 10/12 = 0.8333 rounds up to 0.84 and gets
// the unit handling 150/1200 = 0.125, shown 0.97; S.R.P. 12.5/12 = 1.0417
// rounds up to 1.05.
TEST(ProductEntryScenarioTest, AProductAddedOnTheOrderLineIsOrderedAndFoundAgain) {
  for (const char* add_key : {"NEW{Enter}", "{F3}"}) {
    Scenario s;
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    s.Run(std::string("1{Enter}1{Enter}JOHN SMITH{Enter}1 ELM ST{Enter}SPRINGFIELD, IL 62701{Enter}"
                      "555-1234{Enter}{F2}") +
          add_key + "X100{Enter}" + std::string(kRestOfProduct) + "1{Enter}X100{Enter}");
    ASSERT_TRUE(s.waiting()) << add_key;
    EXPECT_EQ(s.dir.Read("PRODUCT.FLE"), StandaloneBytes("X100    ")) << add_key;
    const std::string values = "   0.21\u2502   0.09\u2502   0.97\u2502   1.05\u2502";
    for (int row : {10, 11}) {
      const std::string line = s.Line(row);
      const std::string start = " " + std::to_string(row - 9) + "\u2502X100    \u2502ABC D ";
      EXPECT_EQ(line.substr(0, start.size()), start) << add_key << " row " << row;
      ASSERT_GE(line.size(), values.size()) << add_key;
      EXPECT_EQ(line.substr(line.size() - values.size()), values) << add_key << " row " << row;
    }
  }
}

}  // namespace
}  // namespace kumro
