// The demo data set: a distributor in Illinois with a small household,
// health and beauty catalogue. Stock numbers and names are made up.
#include <cmath>
#include <string_view>

#include "create.h"
#include "records/account_record.h"
#include "records/backorder_record.h"
#include "records/record_builders.h"
#include "records/system_record.h"
#include "suite_system.h"
#include "text/format_rules.h"
#include "tool_error.h"

namespace kumro::datatool {

namespace {

constexpr float kWorkingDate = 270104;  // 04JAN27

// Suite only: a product low enough on hand to go short, and the back orders
// of account 3's two earlier orders (invoices below the next, 1001).
constexpr const char* kLowStockNo = "2010";
constexpr int kLowStock = 2;
struct DemoBackorder {
  float date;
  int account;
  int invoice;
  const char* stock_no;
  int quantity;
};
constexpr DemoBackorder kBackorders[] = {
    {261221, 3, 995, "5001", 2},
    {261230, 3, 999, "4001", 1},
};

// Each row: stock number, description, P.V., B.V., wholesale, S.R.P., case
// quantity, tax category, eaches percentage (hundredths: 1000 = 10 %),
// handling per case (cents), status, group, reduction percentage.
//
// Groups: 1 household, 2 laundry, 3 personal care, 4 cosmetics, 5 nutrition,
// 6 vitamins, 7 health care, 8 business supplies.
//
// The catalogue lets every rule of order entry be tried: each tax category,
// each status (I imprint, A active, Z temporary, T not available, Y no longer
// available, D deleted), cases with a handling charge, reductions, and stock
// numbers beginning with E, A, X or Z, the only ones the eaches prefix W
// reaches (WE1 finds E1 at eaches prices, WEA20 finds EAD20, WA4010 finds
// A4010; W1001 finds nothing).
constexpr CatalogueProduct kProducts[] = {
    {"1001", "ALL-PURPOSE CLEANER 1 L", 15.00f, 18.50f, 21.90f, 32.70f, 6, "0", 1000, 0, "A", 1, 0},
    {"1002", "DISH LIQUID LEMON 750 ML", 20.40f, 24.00f, 28.80f, 43.20f, 12, "0", 1000, 0, "A", 1, 0},
    {"1005", "LAUNDRY POWDER 5 KG", 30.00f, 36.00f, 47.60f, 71.40f, 4, "0", 0, 150, "A", 2, 0},
    {"1010", "GLASS CLEANER SPRAY", 14.40f, 17.40f, 23.40f, 35.40f, 12, "0", 1000, 0, "A", 1, 0},
    {"1015", "CARPET SHAMPOO 1 L", 12.00f, 14.40f, 19.50f, 29.70f, 6, "0", 0, 0, "D", 1, 0},
    {"1020", "OVEN CLEANER GEL", 10.80f, 12.60f, 17.70f, 26.70f, 6, "0", 1000, 0, "A", 1, 10},
    {"1030", "FABRIC SOFTENER 2 L", 13.20f, 15.60f, 22.00f, 33.00f, 4, "0", 500, 100, "A", 2, 0},
    {"E1", "SHAMPOO HERBAL 400 ML", 16.20f, 19.20f, 27.00f, 40.50f, 6, "0", 1000, 0, "A", 3, 0},
    {"E2", "CONDITIONER HERBAL 400 ML", 16.20f, 19.20f, 27.00f, 40.50f, 6, "0", 1000, 0, "A", 3, 0},
    {"2010", "HAND CREAM 100 ML", 24.00f, 28.80f, 41.40f, 62.40f, 12, "0", 1250, 0, "A", 3, 0},
    {"EAD20", "TOOTHPASTE MINT 125 ML", 13.20f, 15.60f, 22.80f, 34.80f, 12, "0", 1000, 0, "A", 3, 0},
    {"2030", "BODY LOTION ALOE 250 ML", 18.00f, 21.60f, 30.90f, 46.50f, 6, "0", 1000, 0, "Y", 3, 0},
    {"2040", "LIPSTICK CORAL", 4.50f, 5.40f, 7.25f, 10.95f, 1, "0", 0, 0, "T", 4, 0},
    {"2050", "NAIL POLISH REMOVER", 9.60f, 11.40f, 16.20f, 24.60f, 12, "0", 1000, 0, "I", 4, 0},
    {"3001", "SOAP BARS 6-PACK", 12.00f, 14.40f, 20.00f, 30.00f, 8, "0", 800, 0, "A", 3, 5},
    {"4001", "PROTEIN SHAKE VANILLA", 36.00f, 42.00f, 59.80f, 89.80f, 4, "1", 0, 200, "A", 5, 0},
    {"4002", "PROTEIN SHAKE CHOCOLATE", 36.00f, 42.00f, 59.80f, 89.80f, 4, "1", 0, 200, "A", 5, 0},
    {"A4010", "HERBAL TEA 20 BAGS", 14.40f, 16.80f, 24.00f, 36.00f, 12, "1", 1000, 0, "A", 5, 0},
    {"4020", "FRUIT & NUT BARS 12-PACK", 21.00f, 24.60f, 35.40f, 53.40f, 6, "1", 1000, 0, "A", 5, 0},
    {"4030", "MEAL BAR PEANUT 24-PACK", 18.00f, 21.00f, 30.00f, 45.00f, 2, "1", 0, 0, "Z", 5, 0},
    {"5001", "MULTIVITAMIN 90 TABLETS", 45.00f, 52.20f, 74.70f, 111.90f, 6, "2", 1000, 0, "A", 6, 0},
    {"5002", "VITAMIN C 500 MG 100 CT", 27.00f, 31.20f, 44.70f, 67.20f, 6, "2", 1000, 0, "A", 6, 0},
    {"Z5003", "VITAMIN D3 1000 IU 60 CT", 21.60f, 25.20f, 35.70f, 53.70f, 6, "2", 1000, 0, "A", 6, 0},
    {"5010", "CALCIUM MAGNESIUM 120 CT", 30.60f, 35.40f, 50.70f, 75.90f, 6, "2", 1000, 0, "A", 6, 0},
    {"5020", "FISH OIL 1000 MG 90 CT", 36.00f, 42.00f, 59.70f, 89.70f, 6, "2", 1000, 0, "A", 6, 15},
    {"5030", "CHILDREN'S CHEWABLE 60 CT", 24.00f, 27.60f, 39.90f, 59.70f, 6, "2", 1000, 0, "A", 6, 0},
    {"6001", "PAIN RELIEVER 100 TABLETS", 26.40f, 30.00f, 43.80f, 65.40f, 12, "3", 1000, 0, "A", 7, 0},
    {"X6002", "ANTACID TABLETS 150 CT", 19.20f, 22.80f, 31.80f, 47.40f, 12, "3", 1000, 0, "A", 7, 0},
    {"6010", "COUGH SYRUP 200 ML", 15.60f, 18.00f, 26.10f, 39.00f, 6, "3", 1000, 0, "A", 7, 0},
    {"6020", "FIRST AID KIT", 8.00f, 9.50f, 13.25f, 19.95f, 1, "3", 0, 0, "A", 7, 0},
    {"7001", "BUSINESS STARTER KIT", 0, 0, 25.00f, 25.00f, 1, "9", 0, 350, "A", 8, 0},
    {"7002", "ORDER FORMS PAD OF 50", 0, 0, 12.50f, 12.50f, 10, "9", 0, 0, "A", 8, 0},
    {"7010", "SAMPLE BOTTLES 10-PACK", 0, 0, 7.50f, 11.25f, 5, "9", 2000, 0, "A", 8, 0},
};

// Printed under the totals: block 1 on wholesale invoices, block 2 on retail.
constexpr const char* kWholesaleBlock[4] = {"THANK YOU FOR YOUR ORDER.",
                                            "PLEASE CHECK YOUR GOODS ON DELIVERY; CLAIMS WITHIN 10 DAYS.", "", ""};
constexpr const char* kRetailBlock[4] = {"THANK YOU FOR YOUR ORDER.", "SATISFACTION GUARANTEED OR YOUR MONEY BACK.",
                                         "ASK ABOUT OUR MONTHLY SPECIALS.", ""};

std::string TextBlockRecord(const char* const (&lines)[4]) {
  std::string record;
  for (const char* line : lines) record += FixedText(line, 64);
  return record;
}

// The catalogue above must survive packing as written.
void CheckPacking(const std::string& text) {
  if (UnpackText(PackText(text)) != LeftJustify(text, 25))
    throw ToolError("demo description cannot be packed: " + text);
}

void SetDescription(ProductRecord& r, const std::string& text) {
  CheckPacking(text);
  r.SetDescriptionText(text);
}

SystemRecord DemoSystemRecord(bool suite) {
  SystemRecord sys = NewSystemRecord(false);
  SetDistributor(sys, {"SUNRISE HOME & HEALTH SUPPLY", "1420 PRAIRIE VIEW RD", "SPRINGFIELD", "IL", "62704", "217",
                       "555-0142", 0.0625f, 0.01f, 0.0625f, 0.01f});
  sys.sys_handling_rate = 0.05f;
  sys.sys_default_bits = {0, kDefaultRetailBit | 2};  // handling on retail, terms NET 10 (2)
  sys.sys_last_invoice = 1000;
  // The date forms as the program stores a date keyed as 270104: its day
  // number counts from the year 1900 + 27.
  SetDateFields(sys, kWorkingDate, 27, 1, 4);
  if (suite) {
    sys.sys_first_month = 1;  // the month column of 04JAN27 is 1
    SetAuditTrail(sys, true);
    sys.sys_backorder_count = static_cast<int>(std::size(kBackorders));
  }
  return sys;
}

std::vector<ProductRecord> DemoProducts(ProductLayout layout) {
  std::vector<ProductRecord> products;
  ProductRecord price_file = NewProductRecord(layout, kPriceFileStockNo, kWorkingDate, 0);
  SetDescription(price_file, "JAN 2027");
  products.push_back(price_file);
  int on_hand = 12;
  for (const CatalogueProduct& p : kProducts) {
    ProductRecord r = NewProductRecord(layout, p.stock_no, kWorkingDate, 0);
    CheckPacking(p.description);
    SetCatalogueFields(r, p);
    if (layout == ProductLayout::kSuite) {
      // Stock is kept only in the suite edition.
      const int stock = std::string_view(p.stock_no) == kLowStockNo ? kLowStock : on_hand;
      r.prod_on_hand = stock;
      r.prod_start_on_hand = stock;
      on_hand = on_hand % 40 + 7;
      for (const DemoBackorder& b : kBackorders) {
        if (std::string_view(p.stock_no) == b.stock_no) r.prod_backordered += b.quantity;
      }
    }
    products.push_back(r);
  }
  return products;
}

// The record number of a stock number among the demo's products.
int DemoRecordOf(const std::vector<ProductRecord>& products, const char* stock_no) {
  for (size_t i = 0; i < products.size(); ++i) {
    if (products[i].prod_stock_no == FixedText(stock_no, kProdStockNoWidth)) return static_cast<int>(i + 1);
  }
  throw ToolError(std::string("demo back order of a product not in the catalogue: ") + stock_no);
}

// Records 1 to 16 belong to other programs of the data set and are left
// blank; back order n is record n + 16.
std::string DemoBackorderFile(const std::vector<ProductRecord>& products) {
  std::string file;
  for (long n = 1; n <= kBackorderRecordOffset; ++n) file += BackorderRecord::Blank().ToBytes();
  for (const DemoBackorder& b : kBackorders) {
    BackorderRecord r = BackorderRecord::Blank();
    r.bo_date = b.date;
    r.bo_account = b.account;
    r.bo_invoice = b.invoice;
    r.bo_product = DemoRecordOf(products, b.stock_no);
    r.bo_quantity = b.quantity;
    file += r.ToBytes();
  }
  return file;
}

// The suite's menu program, run by the program in its place when it ends
// (choice 0 of its menu, or after an error report).
constexpr const char* kMenuProgram =
    "#!/bin/sh\n"
    "# ZE000010, the suite's menu program of the demo data set. kumro-suite runs\n"
    "# it in its own place when it ends: after choice 0 of its main menu, or\n"
    "# after an error report.\n"
    "echo\n"
    "echo \"ZE000010 - the suite's menu program of the demo data set\"\n"
    "echo \"kumro-suite has ended: choice 0 of its main menu was taken, or an error\"\n"
    "echo \"report was shown. Its data set is in ${KUMRO:-the directory KUMRO names}.\"\n"
    "echo \"You are back at the shell: there is nothing more to leave.\"\n"
    "echo \"To start it again: bash scripts/demo --suite in the source tree, or\"\n"
    "echo \"KUMRO=${KUMRO:-DIR/} kumro-suite in the directory it was run in.\"\n"
    "exit 0\n";

std::string DemoAccounts() {
  struct DemoAccount {
    const char* status;
    const char* name;
    const char* street;
    const char* city;
    float zip;
    int exchange, line, sponsor, handling_rate;
  };
  const DemoAccount accounts[] = {
      {"9", "MORGAN, ELLEN", "88 ORCHARD LANE", "SPRINGFIELD", 62704, 555, 123, 0, 5},
      {"8", "PATEL, RAVI", "17 BIRCH CT", "CHATHAM", 62629, 555, 188, 1, 5},
      {"8", "OKAFOR, GRACE", "402 W MONROE ST", "SPRINGFIELD", 62701, 555, 1964, 2, 525},
      {"8", "NGUYEN, LINDA", "9 LAKE SHORE DR", "SPRINGFIELD", 62712, 555, 2210, 1, 5},
      {"5", "BROOKS, HAROLD", "310 ELM ST", "PETERSBURG", 62675, 555, 3471, 0, 5},
  };
  std::string file;
  for (const DemoAccount& a : accounts) {
    AccountRecord r = AccountRecord::Blank();
    r.acct_status = a.status;
    r.acct_tax_code = "Y";
    r.acct_name = a.name;
    r.acct_street = a.street;
    r.acct_city = a.city;
    r.acct_state = "IL";
    r.acct_zip = a.zip;
    r.acct_area_code = 217;
    r.acct_exchange = a.exchange;
    r.acct_line = a.line;
    r.acct_sponsor = a.sponsor;
    r.acct_handling_rate = a.handling_rate;
    r.acct_last_date = 0;
    if (r.acct_name == "NGUYEN, LINDA") r.acct_tax_exempt_no = 4471;
    if (r.acct_name == "OKAFOR, GRACE") {
      // Two earlier orders, each leaving a back order, and a balance carried.
      r.acct_order_count = 2;
      r.acct_last_date = kBackorders[1].date;
      r.acct_balance = 25.00f;
    }
    file += r.ToBytes();
  }
  return file;
}

}  // namespace

void DemoDataSet(const DataSet& set, bool force) {
  NewDataSet contents;
  contents.system_file = DemoSystemRecord(set.suite()).ToBytes();
  contents.system_file += TextBlockRecord(kWholesaleBlock);
  contents.system_file += std::string(SystemRecord::kLength, ' ');  // record 3: not used here
  contents.system_file += TextBlockRecord(kRetailBlock);
  contents.products = DemoProducts(set.layout);
  if (set.suite()) {
    contents.accounts_file = DemoAccounts();
    contents.backorder_file = DemoBackorderFile(contents.products);
    contents.audit_trail = true;
    contents.programs.emplace_back("ZE000010", kMenuProgram);
  }
  CreateDataSet(set, contents, force);
}

}  // namespace kumro::datatool
