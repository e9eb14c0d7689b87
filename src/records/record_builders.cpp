/*
 * Copies plain price-list and letterhead values into record fields in memory; nothing reaches a
 * file here.
 */
#include "records/record_builders.h"

namespace kumro {

// Every field below is overwritten, defaults included: a product that leaves group out sets a
// record's group 5 back to 0. The text pointers must not be null. Status and tax category are
// stored uncut here and brought to one character when the record is written.
void SetCatalogueFields(ProductRecord& record, const CatalogueProduct& product) {
  record.SetDescriptionText(product.description);
  record.prod_status = product.status;
  record.prod_tax_category = product.tax_category;
  record.prod_case_qty = product.case_qty;
  record.prod_pv = product.pv;
  record.prod_bv = product.bv;
  record.prod_wholesale = product.wholesale;
  record.prod_srp = product.srp;
  record.prod_group = product.group;
  record.prod_handling = product.handling;
  record.prod_eaches_pct = product.eaches_pct;
  record.prod_reduction_pct = product.reduction_pct;
}

void SetDistributor(SystemRecord& sys, const Distributor& distributor) {
  sys.sys_name = distributor.name;
  sys.sys_street = distributor.street;
  sys.sys_city = distributor.city;
  sys.sys_state = distributor.state;
  sys.sys_zip = distributor.zip;
  sys.sys_area_code = distributor.area_code;
  sys.sys_phone = distributor.phone;
  sys.sys_tax_general = distributor.tax_general;
  sys.sys_tax_food = distributor.tax_food;
  sys.sys_tax_vitamins = distributor.tax_vitamins;
  sys.sys_tax_medicine = distributor.tax_medicine;
}

}  // namespace kumro
