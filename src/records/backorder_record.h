#pragma once
// BACKORDR.FLE (suite edition), record length 16. Records 1 to 16 belong to
// other programs of the data set; back order n is record n + 16.
#include <string>

#include "records/record_fields.h"

namespace kumro {

inline constexpr const char* kBackorderFileName = "BACKORDR.FLE";
inline constexpr long kBackorderRecordOffset = 16;

inline constexpr long BackorderRecordNumber(long backorder) { return backorder + kBackorderRecordOffset; }

struct BackorderRecord : FixedRecord<BackorderRecord, 16> {
  float bo_date = 0;    // 0: YYMMDD
  int bo_account = 0;   // 4
  int bo_invoice = 0;   // 6
  int bo_product = 0;   // 8: product record number
  int bo_quantity = 0;  // 10: still owed
  std::string bo_flag;  // 12, 2: "V..." is not offered for release

  template <class Self, class Io>
  static void MapFields(Self& r, Io& io) {
    io.Single(r.bo_date, 0);
    io.Int16(r.bo_account, 4);
    io.Int16(r.bo_invoice, 6);
    io.Int16(r.bo_product, 8);
    io.Int16(r.bo_quantity, 10);
    io.Text(r.bo_flag, 12, 2);
  }
};

}  // namespace kumro
