/*
 * Turns stored product bytes into a ProductRecord and back, for two record lengths. Reading
 * completes the bytes from the layout's blank image, keeps the result in raw and fills the fields
 * through MapFields. Writing runs the same MapFields over a copy of raw, so bytes that no field
 * covers survive. The packed description gets extra steps because its filler is the zero byte, not
 * the blank.
 */
#include "records/product_record.h"

#include <cmath>

#include "text/format_rules.h"

namespace kumro {

namespace {

std::string MakeBlankImage(ProductLayout layout) {
  ProductRecord none;
  none.layout = layout;
  std::string bytes(ProductRecordLength(layout), '\0');
  BlankLayout blank(bytes);
  // Blanks the description like other text, so the zero bytes must go in after this call.
  ProductRecord::MapFields(static_cast<const ProductRecord&>(none), blank);
  // The packed blank description is twenty zero bytes, not blanks.
  bytes.replace(0, kProdDescriptionBytes, kProdDescriptionBytes, '\0');
  return bytes;
}

}  // namespace

const std::string& ProductRecord::BlankImage(ProductLayout layout) {
  static const std::string standalone = MakeBlankImage(ProductLayout::kStandalone);
  static const std::string suite = MakeBlankImage(ProductLayout::kSuite);
  return layout == ProductLayout::kSuite ? suite : standalone;
}

std::string ProductRecord::DescriptionText() const {
  std::string packed = prod_description;
  packed.resize(kProdDescriptionBytes, '\0');
  return UnpackText(packed);
}

void ProductRecord::SetDescriptionText(std::string_view text) { prod_description = PackText(text); }

ProductRecord ProductRecord::FromBytes(std::string_view bytes, ProductLayout layout) {
  ProductRecord r;
  r.layout = layout;
  r.raw = CompleteImage(bytes, BlankImage(layout));
  // The reader only views r.raw, so raw has to be complete before this and stay unchanged until
  // the fields are read.
  FieldReader reader(r.raw);
  MapFields(r, reader);
  return r;
}

std::string ProductRecord::ToBytes() const {
  // A raw of another length, empty or read under the other layout, is passed over for the blank
  // image.
  std::string image = raw.size() == length() ? raw : BlankImage(layout);
  // A description set in the program that is not 20 bytes is packed bytes cut
  // or padded with zero bytes (the packed blank), never with blanks.
  std::string description = prod_description;
  description.resize(kProdDescriptionBytes, '\0');
  FieldWriter writer(image);
  MapFields(*this, writer);
  // Must follow MapFields, which pads a short description with blanks.
  image.replace(0, kProdDescriptionBytes, description);
  return image;
}

ProductRecord ProductRecord::Read(const RandomFile& file, long record) {
  const ProductLayout layout = file.record_length() == ProductRecordLength(ProductLayout::kSuite)
                                   ? ProductLayout::kSuite
                                   : ProductLayout::kStandalone;
  return FromBytes(file.Read(record), layout);
}

void ProductRecord::Write(RandomFile& file, long record) const { file.Write(record, ToBytes()); }

ProductRecord NewProductRecord(ProductLayout layout, std::string_view stock_no, float working_date,
                               int sys_product_tag) {
  ProductRecord r = ProductRecord::Blank(layout);
  r.prod_status = std::string(1, 'A');  // (not = "A": GCC 12 warns falsely)
  r.prod_stock_no = FixedText(stock_no, 8);
  r.prod_case_qty = 1;
  r.prod_tax_category = std::string(1, '0');
  if (layout == ProductLayout::kSuite) {
    r.prod_last_date = working_date;
    unsigned char tag[2];
    Int16ToBytes(sys_product_tag, tag);
    r.prod_tag = {tag[0], tag[1]};
    r.prod_stock_copy = r.prod_stock_no;
    // For example, 870315 / 100 is 8703.15, which floors to 8703.
    r.prod_added_yymm = static_cast<int>(std::floor(working_date / 100.0));
  }
  return r;
}

}  // namespace kumro
