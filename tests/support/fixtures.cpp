/*
 * Writes the data files of a test through the program's own record classes: each writer starts
 * from a blank record, lets the caller's function change it, and only then stores it.
 */
#include "support/fixtures.h"

#include "records/random_file.h"
#include "records/record_builders.h"

namespace kumro::testing {

void WriteSystemFile(const std::string& dir, const std::function<void(SystemRecord&)>& edit) {
  RandomFile file(dir + "/DSYS.FLE", SystemRecord::kLength);
  SystemRecord sys = SystemRecord::Blank();
  edit(sys);
  sys.Write(file, 1);
}

void TypicalDistributor(SystemRecord& sys) {
  SetDistributor(sys, {"JANE DOE DISTRIBUTING", "12 MAIN ST", "SPRINGFIELD", "IL", "62701", "217", "555-0100", 0.0625f,
                       0.01f, 0.0625f, 0.01f});
  sys.sys_printer_port = "1";
  sys.sys_last_invoice = 100;
}

void AppendProduct(const std::string& dir, ProductLayout layout, const std::function<void(ProductRecord&)>& edit) {
  RandomFile file(dir + "/PRODUCT.FLE", ProductRecordLength(layout));
  ProductRecord product = ProductRecord::Blank(layout);
  edit(product);
  // Records count from 1, so the next free number is the count plus one; an empty file gets record
  // 1.
  product.Write(file, file.RecordCount() + 1);
}

}  // namespace kumro::testing
