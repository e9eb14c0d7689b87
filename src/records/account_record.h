/*
 * Lays out one customer account as a fixed 128-byte record, pairing each named member with the
 * byte offset it occupies in the file. MapFields is the single list of those pairs, and the Io
 * object handed to it decides what happens to each field. An offset is therefore part of the file
 * format and cannot move without making existing files unreadable.
 */
#pragma once
// ACCOUNTS.FLE (suite edition), record length 128; the record number is the
// account number.
#include <string>

#include "records/record_fields.h"

namespace kumro {

inline constexpr const char* kAccountFileName = "ACCOUNTS.FLE";

struct AccountRecord : FixedRecord<AccountRecord, 128> {
  std::string acct_status;      // 0, 1: a digit; 8 retail, 9 wholesale, below 7 not active
  std::string acct_tax_code;    // 1, 1
  std::string acct_name;        // 9, 20: "LAST, FIRST"
  std::string acct_street;      // 29, 20
  std::string acct_city;        // 49, 13
  std::string acct_state;       // 62, 2
  // A float holds whole numbers exactly only up to 16,777,216, so five digits fit but nine would
  // be rounded.
  float acct_zip = 0;           // 64
  int acct_area_code = 0;       // 68
  int acct_exchange = 0;        // 70
  int acct_line = 0;            // 72
  int acct_tax_exempt_no = 0;   // 74
  int acct_sponsor = 0;         // 80
  int acct_handling_rate = 0;   // 84: percent, or hundredths of a percent above 100
  int acct_order_count = 0;     // 86
  float acct_last_date = 0;     // 88
  float acct_pv_total = 0;      // 92
  float acct_bv_total = 0;      // 96
  float acct_sales_total = 0;   // 100
  float acct_retail_total = 0;  // 104
  float acct_tax_total = 0;     // 108
  float acct_mtd_pv = 0;        // 116
  float acct_mtd_bv = 0;        // 120
  float acct_balance = 0;       // 124

  // Self is deduced, so the same list accepts a const record as well as one being filled.
  template <class Self, class Io>
  static void MapFields(Self& r, Io& io) {
    io.Text(r.acct_status, 0, 1);
    io.Text(r.acct_tax_code, 1, 1);
    // Bytes 2 to 8, between the tax code and the name, have no member.
    io.ReservedText(2, 7);
    io.Text(r.acct_name, 9, 20);
    io.Text(r.acct_street, 29, 20);
    io.Text(r.acct_city, 49, 13);
    io.Text(r.acct_state, 62, 2);
    io.Single(r.acct_zip, 64);
    io.Int16(r.acct_area_code, 68);
    io.Int16(r.acct_exchange, 70);
    io.Int16(r.acct_line, 72);
    io.Int16(r.acct_tax_exempt_no, 74);
    // Offsets 76 to 79 are skipped here, as are 82 to 83 and 112 to 115 further down.
    io.Int16(r.acct_sponsor, 80);
    io.Int16(r.acct_handling_rate, 84);
    io.Int16(r.acct_order_count, 86);
    io.Single(r.acct_last_date, 88);
    io.Single(r.acct_pv_total, 92);
    io.Single(r.acct_bv_total, 96);
    io.Single(r.acct_sales_total, 100);
    io.Single(r.acct_retail_total, 104);
    io.Single(r.acct_tax_total, 108);
    io.Single(r.acct_mtd_pv, 116);
    io.Single(r.acct_mtd_bv, 120);
    io.Single(r.acct_balance, 124);
  }
};

}  // namespace kumro
