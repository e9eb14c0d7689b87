#pragma once
// Records made from the few fields a price list gives for a product and a
// letterhead gives for a distributor. The data tool's demo data set and the
// tests' data sets are built with these, so that both fill a record the same
// way.
#include "records/product_record.h"
#include "records/system_record.h"

namespace kumro {

// A product as a price list gives it; what is left out stays as the record
// had it.
struct CatalogueProduct {
  const char* stock_no;
  const char* description;
  float pv;
  float bv;
  float wholesale;
  float srp;
  int case_qty = 1;
  const char* tax_category = "0";
  int eaches_pct = 0;  // hundredths of a per cent: 1000 = 10 %
  int handling = 0;    // cents per case
  const char* status = "A";
  int group = 0;
  int reduction_pct = 0;
};

// Sets the record's description, status, tax category, prices, case
// quantity, group, handling charge and eaches and reduction percentages
// from the price list (the stock number is the caller's: a new record is
// made with it).
void SetCatalogueFields(ProductRecord& record, const CatalogueProduct& product);

// A distributor as a letterhead and the state's sales tax rates give it.
struct Distributor {
  const char* name;
  const char* street;
  const char* city;
  const char* state;
  const char* zip;
  const char* area_code;
  const char* phone;
  // Fractions: .0625 is 6.25 %.
  float tax_general;
  float tax_food;
  float tax_vitamins;
  float tax_medicine;
};

// Sets the system record's name, address, telephone and tax rates.
void SetDistributor(SystemRecord& sys, const Distributor& distributor);

}  // namespace kumro
