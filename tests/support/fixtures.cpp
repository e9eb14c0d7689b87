#include "support/fixtures.h"

#include "records/random_file.h"

namespace kumro::testing {

void WriteSystemFile(const std::string& dir, const std::function<void(SystemRecord&)>& edit) {
  RandomFile file(dir + "/DSYS.FLE", SystemRecord::kLength);
  SystemRecord sys = SystemRecord::Blank();
  edit(sys);
  sys.Write(file, 1);
}

void TypicalDistributor(SystemRecord& sys) {
  sys.sys_name = "JANE DOE DISTRIBUTING";
  sys.sys_street = "12 MAIN ST";
  sys.sys_city = "SPRINGFIELD";
  sys.sys_state = "IL";
  sys.sys_zip = "62701";
  sys.sys_area_code = "217";
  sys.sys_phone = "555-0100";
  sys.sys_tax_general = 0.0625f;
  sys.sys_tax_food = 0.01f;
  sys.sys_tax_vitamins = 0.0625f;
  sys.sys_tax_medicine = 0.01f;
  sys.sys_printer_port = "1";
  sys.sys_last_invoice = 100;
}

void AppendProduct(const std::string& dir, ProductLayout layout, const std::function<void(ProductRecord&)>& edit) {
  RandomFile file(dir + "/PRODUCT.FLE", ProductRecordLength(layout));
  ProductRecord product = ProductRecord::Blank(layout);
  edit(product);
  product.Write(file, file.RecordCount() + 1);
}

}  // namespace kumro::testing
