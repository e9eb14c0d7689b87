#pragma once
// DSYS.FLE, the distributor's system file (record length 256): record 1 is the
// system record, records 2 and 4 hold two blocks of four text lines. The file is
// shared with other programs of the data set, so every byte this program does
// not change is written back as it was read.
#include <array>
#include <cstdint>
#include <string>

#include "records/record_fields.h"

namespace kumro {

inline constexpr const char* kSystemFileName = "DSYS.FLE";

// The bits of sys_default_bits[1]: the terms in bits 0-1 (0 CASH, 1 COD,
// 2 NET 10, 3 NET 30), and bit 2 set when handling is figured on retail.
inline constexpr uint8_t kDefaultTermsMask = 0x03;
inline constexpr uint8_t kDefaultRetailBit = 0x04;

// The highest sales tax rate the rate entry takes (a fraction: .0625 is 6.25 %).
inline constexpr float kHighestTaxRate = 0.0999f;

// The largest handling charge rate, charge or discount: 100 %.
inline constexpr float kHighestHandlingRate = 1.0f;

// A handling charge rate as keyed: 1 or more (either sign) is a percentage,
// less a fraction (1.5 and .015 are both 1.5 %, .5 is 50 %, 100 is 100 %).
float HandlingRateOfKeyed(float keyed);
// Whether a handling rate (a fraction) is one the program takes: a charge or
// a discount of at most 100 %.
bool HandlingRateInRange(float rate);

struct SystemRecord : FixedRecord<SystemRecord, 256> {
  std::string sys_name;                       // 0, 34
  std::string sys_street;                     // 34, 20
  std::string sys_city;                       // 54, 13
  std::string sys_state;                      // 67, 2
  std::string sys_zip;                        // 69, 6
  std::string sys_area_code;                  // 75, 3
  std::string sys_phone;                      // 78, 8
  int sys_first_month = 0;                    // 88
  float sys_tax_general = 0;                  // 90
  float sys_tax_food = 0;                     // 94
  float sys_tax_vitamins = 0;                 // 98
  float sys_tax_medicine = 0;                 // 102
  float sys_sales_tax_total = 0;              // 106
  float sys_taxable_sales = 0;                // 110
  float sys_exempt_sales = 0;                 // 114
  float sys_last_invoice = 0;                 // 118
  int sys_backorder_count = 0;                // 126
  float sys_day_number = 0;                   // 128
  int sys_month = 0;                          // 134
  std::string sys_options;                    // 148, 10
  uint8_t sys_option_bits = 0;                // 158
  std::string sys_date_text;                  // 159, 7
  float sys_date = 0;                         // 166
  std::string sys_printer_port;               // 170, 1
  std::array<uint8_t, 2> sys_colors{};        // 172: normal foreground, background
  std::array<uint8_t, 2> sys_default_bits{};  // 174: the second byte holds the bits below
  float sys_handling_rate = 0;                // 188
  int sys_audit_count = 0;                    // 196
  int sys_returns_count = 0;                  // 200
  int sys_product_tag = 0;                    // 202
  int sys_saved_order_count = 0;              // 204

  template <class Self, class Io>
  static void MapFields(Self& r, Io& io) {
    io.Text(r.sys_name, 0, 34);
    io.Text(r.sys_street, 34, 20);
    io.Text(r.sys_city, 54, 13);
    io.Text(r.sys_state, 67, 2);
    io.Text(r.sys_zip, 69, 6);
    io.Text(r.sys_area_code, 75, 3);
    io.Text(r.sys_phone, 78, 8);
    io.Int16(r.sys_first_month, 88);
    io.Single(r.sys_tax_general, 90);
    io.Single(r.sys_tax_food, 94);
    io.Single(r.sys_tax_vitamins, 98);
    io.Single(r.sys_tax_medicine, 102);
    io.Single(r.sys_sales_tax_total, 106);
    io.Single(r.sys_taxable_sales, 110);
    io.Single(r.sys_exempt_sales, 114);
    io.Single(r.sys_last_invoice, 118);
    io.Int16(r.sys_backorder_count, 126);
    io.Single(r.sys_day_number, 128);
    io.Int16(r.sys_month, 134);
    io.Text(r.sys_options, 148, 10);
    io.Byte(r.sys_option_bits, 158);
    io.Text(r.sys_date_text, 159, 7);
    io.Single(r.sys_date, 166);
    io.Text(r.sys_printer_port, 170, 1);
    io.Bytes(r.sys_colors, 172);
    io.Bytes(r.sys_default_bits, 174);
    io.Single(r.sys_handling_rate, 188);
    io.Int16(r.sys_audit_count, 196);
    io.Int16(r.sys_returns_count, 200);
    io.Int16(r.sys_product_tag, 202);
    io.Int16(r.sys_saved_order_count, 204);
  }
};

// Puts a working date in the four date fields of the system record:
// sys_date (the number YYMMDD), sys_date_text, sys_month, and sys_day_number,
// which counts the days of the year 1900 + YY. `year` is the two-digit year.
// Returns the day number.
double SetDateFields(SystemRecord& sys, double number, int year, int month, int day);

// The two distributor text blocks of DSYS.FLE: block 1 from record 2, block 2
// from record 4, each four 64-byte quarters cut with TrimAtDoubleBlank.
struct SystemTextBlocks {
  std::array<std::string, 4> block1;
  std::array<std::string, 4> block2;
};

// Loads the blocks when the file holds more than one record; a block whose
// record starts beyond the end of the file stays empty. A record cut short
// reads its missing bytes as blanks.
SystemTextBlocks ReadSystemTextBlocks(const RandomFile& system_file);

// The number of group codes: the length of prefix + "TBLGCD.FLE" divided by 32
// (a plain quotient, fractional when the length is not a multiple), or 40 when
// the file does not exist or cannot be opened for reading.
double GroupCodeCount(const std::string& prefix);

}  // namespace kumro
