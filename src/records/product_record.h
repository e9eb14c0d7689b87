#pragma once
// PRODUCT.FLE, one record per product. The standalone edition's records are 68
// bytes, the suite edition's 128; bytes 0-63 are the same in both, the eaches
// mark-up and the handling charge sit at 64/66 (standalone) or 88/90 (suite).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record_fields.h"
#include "text/format_rules.h"

namespace kumro {

inline constexpr const char* kProductFileName = "PRODUCT.FLE";
// The record whose description names the price file in use; not a product.
inline constexpr const char* kPriceFileStockNo = "$&$&$&$&";

enum class ProductLayout { kStandalone, kSuite };

inline constexpr size_t ProductRecordLength(ProductLayout layout) { return layout == ProductLayout::kSuite ? 128 : 68; }

// The fields that other layouts lean on: the product index keys on the stock
// number and reads the status straight from the record's bytes, the order
// form's stock-number and description fields are as wide as these.
inline constexpr size_t kProdStatusOffset = 24;
inline constexpr size_t kProdStockNoOffset = 25;
inline constexpr size_t kProdStockNoWidth = 8;
// The description: kPackedLength bytes at the record's start, holding
// kDescriptionLength characters.
inline constexpr size_t kProdDescriptionBytes = kPackedLength;
inline constexpr size_t kProdDescriptionWidth = kDescriptionLength;

struct ProductRecord {
  ProductLayout layout = ProductLayout::kStandalone;

  std::string prod_description;   // 0, 20 packed bytes
  std::string prod_status;        // 24, 1
  std::string prod_stock_no;      // 25, 8
  int prod_on_hand = 0;           // 33
  float prod_pv = 0;              // 35
  float prod_bv = 0;              // 39
  float prod_wholesale = 0;       // 43
  float prod_srp = 0;             // 47
  int prod_group = 0;             // 53
  int prod_reduction_pct = 0;     // 59
  int prod_case_qty = 0;          // 61
  std::string prod_tax_category;  // 63, 1
  int prod_eaches_pct = 0;        // 64 standalone, 88 suite
  int prod_handling = 0;          // 66 standalone, 90 suite: cents per case

  // The suite edition's fields (not stored in a standalone record).
  float prod_last_date = 0;              // 64
  std::array<uint8_t, 2> prod_tag{};     // 68
  int prod_backordered = 0;              // 74
  int prod_start_on_hand = 0;            // 78
  int prod_returned_a = 0;               // 80
  int prod_returned_b = 0;               // 82
  std::string prod_flag;                 // 87, 1
  std::string prod_stock_copy;           // 92, 8
  int prod_second_count = 0;             // 100
  int prod_added_yymm = 0;               // 102
  std::array<int, 12> prod_month_qty{};  // 104, 12 x int16

  // The stored bytes the record was read from; empty for a record made in the
  // program, which is written over the blank record.
  std::string raw;

  size_t length() const { return ProductRecordLength(layout); }

  // The description as its 25 characters (UnpackText of the packed bytes).
  std::string DescriptionText() const;
  // Packs a description (padded or cut to 25 characters) into prod_description.
  void SetDescriptionText(std::string_view text);

  static const std::string& BlankImage(ProductLayout layout);
  // A record from the bytes present in the file; missing bytes read as the
  // blank record (blank description and text fields, zero numbers).
  static ProductRecord FromBytes(std::string_view bytes, ProductLayout layout);
  static ProductRecord Blank(ProductLayout layout) { return FromBytes({}, layout); }
  std::string ToBytes() const;
  // The file's record length picks the layout (128 = suite, otherwise standalone).
  static ProductRecord Read(const RandomFile& file, long record);
  void Write(RandomFile& file, long record) const;

  template <class Self, class Io>
  static void MapFields(Self& r, Io& io) {
    io.Text(r.prod_description, 0, kProdDescriptionBytes);  // packed, but kept as its bytes
    io.Text(r.prod_status, kProdStatusOffset, 1);
    io.Text(r.prod_stock_no, kProdStockNoOffset, kProdStockNoWidth);
    io.Int16(r.prod_on_hand, 33);
    io.Single(r.prod_pv, 35);
    io.Single(r.prod_bv, 39);
    io.Single(r.prod_wholesale, 43);
    io.Single(r.prod_srp, 47);
    io.Int16(r.prod_group, 53);
    io.Int16(r.prod_reduction_pct, 59);
    io.Int16(r.prod_case_qty, 61);
    io.Text(r.prod_tax_category, 63, 1);
    if (r.layout == ProductLayout::kStandalone) {
      io.Int16(r.prod_eaches_pct, 64);
      io.Int16(r.prod_handling, 66);
      return;
    }
    io.Single(r.prod_last_date, 64);
    io.Bytes(r.prod_tag, 68);
    io.Int16(r.prod_backordered, 74);
    io.Int16(r.prod_start_on_hand, 78);
    io.Int16(r.prod_returned_a, 80);
    io.Int16(r.prod_returned_b, 82);
    io.ReservedText(84, 3);
    io.Text(r.prod_flag, 87, 1);
    io.Int16(r.prod_eaches_pct, 88);
    io.Int16(r.prod_handling, 90);
    io.Text(r.prod_stock_copy, 92, 8);
    io.Int16(r.prod_second_count, 100);
    io.Int16(r.prod_added_yymm, 102);
    for (size_t i = 0; i < 12; ++i) io.Int16(r.prod_month_qty[i], 104 + 2 * i);
  }
};

// The fields every freshly added product gets whatever the user types: all
// reserved integers and counters 0, status "A", the stock number, a blank
// description, case quantity 1, tax category "0"; in the suite layout also the
// working date (YYMMDD) as the last date, the two bytes of sys_product_tag, the
// stock number again in prod_stock_copy, INT(date / 100) as the year and month
// of the addition, blank flag and reserved text. The entries of the addition
// then fill in the typed values.
ProductRecord NewProductRecord(ProductLayout layout, std::string_view stock_no, float working_date,
                               int sys_product_tag);

}  // namespace kumro
