#include "support/order_fixtures.h"

#include <fstream>
#include <iterator>

#include "support/fixtures.h"

namespace kumro::testing {

void AppendProductSpec(const std::string& dir, const ProductSpec& spec) {
  AppendProduct(dir, ProductLayout::kStandalone, [&](ProductRecord& p) {
    p.prod_stock_no = spec.stock_no;
    p.SetDescriptionText(spec.description);
    p.prod_pv = spec.pv;
    p.prod_bv = spec.bv;
    p.prod_wholesale = spec.wholesale;
    p.prod_srp = spec.srp;
    p.prod_case_qty = spec.case_qty;
    p.prod_tax_category = spec.tax_category;
    p.prod_eaches_pct = spec.eaches_pct;
    p.prod_handling = spec.handling;
    p.prod_status = spec.status;
  });
}

void AppendOrderProducts(const std::string& dir) {
  AppendProductSpec(dir, {"E1", "ALL PURPOSE CLEANER", 24, 18, 14.772f, 30, 12, "0", 1000});
  AppendProductSpec(dir, {"B2", "VITAMIN PACK", 3, 2.5f, 1.2301f, 4, 1, "2"});
  AppendProductSpec(dir, {"C3", "OLD SOAP", 1, 1, 1, 2, 1, "0", 0, 0, "T"});
  AppendProductSpec(dir, {"D4", "HAND CREAM", 6, 6, 12, 18, 6, "0", 0, 120});
  AppendProductSpec(dir, {"$&$&$&$&", "SPRING PRICES", 0, 0, 0, 0});
}

std::string StartOrder(std::string_view account, std::string_view city_line) {
  std::string keys = "1{Enter}";
  keys += account;
  keys += "{Enter}JOHN SMITH{Enter}12 OAK ST{Enter}";
  keys += city_line;
  keys += "{Enter}309-555-0199{Enter}";
  return keys;
}

std::string KeyLine(std::string_view stock_no, std::string_view quantity) {
  return std::string(stock_no) + "{Enter}" + std::string(quantity) + "{Enter}";
}

std::string LineRowText(std::string_view number, std::string_view stock, std::string_view description,
                        std::string_view qty, std::string_view ship, std::string_view pv, std::string_view bv,
                        std::string_view cost, std::string_view srp) {
  auto cell = [](std::string_view text, size_t width) {
    std::string s(text);
    s.resize(width, ' ');
    return s;
  };
  return cell(number, 2) + "│" + cell(stock, 8) + "│" + cell(description, 25) + "│" + cell(qty, 4) + "│" +
         cell(ship, 4) + "│" + cell(pv, 7) + "│" + cell(bv, 7) + "│" + cell(cost, 7) + "│" + cell(srp, 7) + "│";
}

std::string EmptyLineRowText() { return LineRowText("", "", "", "", "", "", "", "", ""); }

std::string ReadOrderFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> OrderFileLines(const std::string& path) {
  const std::string bytes = ReadOrderFile(path);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace kumro::testing
