#pragma once
// AUDTRL.FLE (suite edition, when character 6 of sys_options is "Y"), record
// length 28: one entry per product line and per order total.
#include <string>

#include "records/record_fields.h"

namespace kumro {

inline constexpr const char* kAuditFileName = "AUDTRL.FLE";

struct AuditRecord : FixedRecord<AuditRecord, 28> {
  float aud_date = 0;        // 0
  int aud_invoice = 0;       // 4
  int aud_type = 0;          // 6: group code of a line, or a negative total type
  float aud_value_a = 0;     // 8
  float aud_value_b = 0;     // 12
  int aud_account = 0;       // 16
  std::string aud_stock_no;  // 18, 8
  int aud_quantity = 0;      // 26

  template <class Self, class Io>
  static void MapFields(Self& r, Io& io) {
    io.Single(r.aud_date, 0);
    io.Int16(r.aud_invoice, 4);
    io.Int16(r.aud_type, 6);
    io.Single(r.aud_value_a, 8);
    io.Single(r.aud_value_b, 12);
    io.Int16(r.aud_account, 16);
    io.Text(r.aud_stock_no, 18, 8);
    io.Int16(r.aud_quantity, 26);
  }
};

}  // namespace kumro
