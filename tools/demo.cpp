// The demo data set: a distributor in Illinois with a small household,
// health and beauty catalogue. Stock numbers and names are made up.
#include <cmath>

#include "create.h"
#include "text/format_rules.h"
#include "records/account_record.h"
#include "records/system_record.h"
#include "tool_error.h"

namespace kumro::datatool {

namespace {

constexpr float kWorkingDate = 270104;  // 04JAN27

struct DemoProduct {
  const char* stock_no;
  const char* description;
  char status;
  char tax_category;
  int case_qty;
  float pv, bv, wholesale, srp;
  int group;
  int handling_cents;
  int eaches_hundredths;  // 1000 = 10 %
  int reduction_pct;
};

// Groups: 1 household, 2 laundry, 3 personal care, 4 cosmetics, 5 nutrition,
// 6 vitamins, 7 health care, 8 business supplies.
//
// The catalogue lets every rule of order entry be tried: each tax category,
// each status (I imprint, A active, Z temporary, T not available, Y no longer
// available, D deleted), cases with a handling charge, reductions, and stock
// numbers beginning with E, A, X or Z, the only ones the eaches prefix W
// reaches (WE1 finds E1 at eaches prices, WEA20 finds EAD20, WA4010 finds
// A4010; W1001 finds nothing).
constexpr DemoProduct kProducts[] = {
    {"1001", "ALL-PURPOSE CLEANER 1 L", 'A', '0', 6, 15.00f, 18.50f, 21.90f, 32.70f, 1, 0, 1000, 0},
    {"1002", "DISH LIQUID LEMON 750 ML", 'A', '0', 12, 20.40f, 24.00f, 28.80f, 43.20f, 1, 0, 1000, 0},
    {"1005", "LAUNDRY POWDER 5 KG", 'A', '0', 4, 30.00f, 36.00f, 47.60f, 71.40f, 2, 150, 0, 0},
    {"1010", "GLASS CLEANER SPRAY", 'A', '0', 12, 14.40f, 17.40f, 23.40f, 35.40f, 1, 0, 1000, 0},
    {"1015", "CARPET SHAMPOO 1 L", 'D', '0', 6, 12.00f, 14.40f, 19.50f, 29.70f, 1, 0, 0, 0},
    {"1020", "OVEN CLEANER GEL", 'A', '0', 6, 10.80f, 12.60f, 17.70f, 26.70f, 1, 0, 1000, 10},
    {"1030", "FABRIC SOFTENER 2 L", 'A', '0', 4, 13.20f, 15.60f, 22.00f, 33.00f, 2, 100, 500, 0},
    {"E1", "SHAMPOO HERBAL 400 ML", 'A', '0', 6, 16.20f, 19.20f, 27.00f, 40.50f, 3, 0, 1000, 0},
    {"E2", "CONDITIONER HERBAL 400 ML", 'A', '0', 6, 16.20f, 19.20f, 27.00f, 40.50f, 3, 0, 1000, 0},
    {"2010", "HAND CREAM 100 ML", 'A', '0', 12, 24.00f, 28.80f, 41.40f, 62.40f, 3, 0, 1250, 0},
    {"EAD20", "TOOTHPASTE MINT 125 ML", 'A', '0', 12, 13.20f, 15.60f, 22.80f, 34.80f, 3, 0, 1000, 0},
    {"2030", "BODY LOTION ALOE 250 ML", 'Y', '0', 6, 18.00f, 21.60f, 30.90f, 46.50f, 3, 0, 1000, 0},
    {"2040", "LIPSTICK CORAL", 'T', '0', 1, 4.50f, 5.40f, 7.25f, 10.95f, 4, 0, 0, 0},
    {"2050", "NAIL POLISH REMOVER", 'I', '0', 12, 9.60f, 11.40f, 16.20f, 24.60f, 4, 0, 1000, 0},
    {"3001", "SOAP BARS 6-PACK", 'A', '0', 8, 12.00f, 14.40f, 20.00f, 30.00f, 3, 0, 800, 5},
    {"4001", "PROTEIN SHAKE VANILLA", 'A', '1', 4, 36.00f, 42.00f, 59.80f, 89.80f, 5, 200, 0, 0},
    {"4002", "PROTEIN SHAKE CHOCOLATE", 'A', '1', 4, 36.00f, 42.00f, 59.80f, 89.80f, 5, 200, 0, 0},
    {"A4010", "HERBAL TEA 20 BAGS", 'A', '1', 12, 14.40f, 16.80f, 24.00f, 36.00f, 5, 0, 1000, 0},
    {"4020", "FRUIT & NUT BARS 12-PACK", 'A', '1', 6, 21.00f, 24.60f, 35.40f, 53.40f, 5, 0, 1000, 0},
    {"4030", "MEAL BAR PEANUT 24-PACK", 'Z', '1', 2, 18.00f, 21.00f, 30.00f, 45.00f, 5, 0, 0, 0},
    {"5001", "MULTIVITAMIN 90 TABLETS", 'A', '2', 6, 45.00f, 52.20f, 74.70f, 111.90f, 6, 0, 1000, 0},
    {"5002", "VITAMIN C 500 MG 100 CT", 'A', '2', 6, 27.00f, 31.20f, 44.70f, 67.20f, 6, 0, 1000, 0},
    {"Z5003", "VITAMIN D3 1000 IU 60 CT", 'A', '2', 6, 21.60f, 25.20f, 35.70f, 53.70f, 6, 0, 1000, 0},
    {"5010", "CALCIUM MAGNESIUM 120 CT", 'A', '2', 6, 30.60f, 35.40f, 50.70f, 75.90f, 6, 0, 1000, 0},
    {"5020", "FISH OIL 1000 MG 90 CT", 'A', '2', 6, 36.00f, 42.00f, 59.70f, 89.70f, 6, 0, 1000, 15},
    {"5030", "CHILDREN'S CHEWABLE 60 CT", 'A', '2', 6, 24.00f, 27.60f, 39.90f, 59.70f, 6, 0, 1000, 0},
    {"6001", "PAIN RELIEVER 100 TABLETS", 'A', '3', 12, 26.40f, 30.00f, 43.80f, 65.40f, 7, 0, 1000, 0},
    {"X6002", "ANTACID TABLETS 150 CT", 'A', '3', 12, 19.20f, 22.80f, 31.80f, 47.40f, 7, 0, 1000, 0},
    {"6010", "COUGH SYRUP 200 ML", 'A', '3', 6, 15.60f, 18.00f, 26.10f, 39.00f, 7, 0, 1000, 0},
    {"6020", "FIRST AID KIT", 'A', '3', 1, 8.00f, 9.50f, 13.25f, 19.95f, 7, 0, 0, 0},
    {"7001", "BUSINESS STARTER KIT", 'A', '9', 1, 0, 0, 25.00f, 25.00f, 8, 350, 0, 0},
    {"7002", "ORDER FORMS PAD OF 50", 'A', '9', 10, 0, 0, 12.50f, 12.50f, 8, 0, 0, 0},
    {"7010", "SAMPLE BOTTLES 10-PACK", 'A', '9', 5, 0, 0, 7.50f, 11.25f, 8, 0, 2000, 0},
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

void SetDescription(ProductRecord& r, const std::string& text) {
  // The catalogue above must survive packing as written.
  if (UnpackText(PackText(text)) != LeftJustify(text, 25)) throw ToolError("demo description cannot be packed: " + text);
  r.SetDescriptionText(text);
}

SystemRecord DemoSystemRecord(bool suite) {
  SystemRecord sys = NewSystemRecord(false);
  sys.sys_name = "SUNRISE HOME & HEALTH SUPPLY";
  sys.sys_street = "1420 PRAIRIE VIEW RD";
  sys.sys_city = "SPRINGFIELD";
  sys.sys_state = "IL";
  sys.sys_zip = "62704";
  sys.sys_area_code = "217";
  sys.sys_phone = "555-0142";
  sys.sys_tax_general = 0.0625f;
  sys.sys_tax_food = 0.01f;
  sys.sys_tax_vitamins = 0.0625f;
  sys.sys_tax_medicine = 0.01f;
  sys.sys_handling_rate = 0.05f;
  sys.sys_default_bits = {0, kDefaultRetailBit | 2};  // handling on retail, terms NET 10 (2)
  sys.sys_last_invoice = 1000;
  // The date forms as the program stores a date keyed as 270104: its day
  // number counts from the year 1900 + 27.
  SetDateFields(sys, kWorkingDate, 27, 1, 4);
  if (suite) sys.sys_first_month = 1;
  return sys;
}

std::vector<ProductRecord> DemoProducts(ProductLayout layout) {
  std::vector<ProductRecord> products;
  ProductRecord price_file = NewProductRecord(layout, kPriceFileStockNo, kWorkingDate, 0);
  SetDescription(price_file, "JAN 2027");
  products.push_back(price_file);
  int on_hand = 12;
  for (const DemoProduct& p : kProducts) {
    ProductRecord r = NewProductRecord(layout, p.stock_no, kWorkingDate, 0);
    SetDescription(r, p.description);
    r.prod_status = std::string(1, p.status);
    r.prod_tax_category = std::string(1, p.tax_category);
    r.prod_case_qty = p.case_qty;
    r.prod_pv = p.pv;
    r.prod_bv = p.bv;
    r.prod_wholesale = p.wholesale;
    r.prod_srp = p.srp;
    r.prod_group = p.group;
    r.prod_handling = p.handling_cents;
    r.prod_eaches_pct = p.eaches_hundredths;
    r.prod_reduction_pct = p.reduction_pct;
    if (layout == ProductLayout::kSuite) {
      // Stock is kept only in the suite edition.
      r.prod_on_hand = on_hand;
      r.prod_start_on_hand = on_hand;
      on_hand = on_hand % 40 + 7;
    }
    products.push_back(r);
  }
  return products;
}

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
  if (set.suite()) contents.accounts_file = DemoAccounts();
  CreateDataSet(set, contents, force);
}

}  // namespace kumro::datatool
