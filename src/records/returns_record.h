#pragma once
// RETURNS.FLE (suite edition), record length 8: returned goods that cannot be
// sold again.
#include "records/record_fields.h"

namespace kumro {

inline constexpr const char* kReturnsFileName = "RETURNS.FLE";

struct ReturnsRecord : FixedRecord<ReturnsRecord, 8> {
  float ret_date = 0;    // 0
  int ret_product = 0;   // 4: product record number
  int ret_quantity = 0;  // 6

  template <class Self, class Io>
  static void MapFields(Self& r, Io& io) {
    io.Single(r.ret_date, 0);
    io.Int16(r.ret_product, 4);
    io.Int16(r.ret_quantity, 6);
  }
};

}  // namespace kumro
