#pragma once
// SORDER.FLE (suite edition), record length 32: one entry per completed order
// and one more for each account up the sponsor chain (invoice -8).
//
// A sponsor entry stores each of its three money fields as a 16-bit zero
// followed by two blanks; readers take them as zero, and the writer stores a
// zero money field of a sponsor entry in that form.
#include <string>
#include <string_view>

#include "records/record_fields.h"

namespace kumro {

inline constexpr const char* kSavedOrderFileName = "SORDER.FLE";
inline constexpr int kSponsorInvoice = -8;

struct SavedOrderRecord : FixedRecord<SavedOrderRecord, 32> {
  int so_account = 0;         // 0
  int so_invoice = 0;         // 2: -8 for a sponsor entry
  float so_date = 0;          // 4
  float so_pv = 0;            // 8
  float so_bv = 0;            // 12
  float so_cost_and_tax = 0;  // 16: money fields, zero in sponsor entries
  float so_net_amount = 0;    // 20
  float so_total = 0;         // 24
  float so_reference = 0;     // 28: the account's order number, or the ordering account

  bool IsSponsorEntry() const { return so_invoice == kSponsorInvoice; }

  static SavedOrderRecord FromBytes(std::string_view bytes);
  static SavedOrderRecord Blank() { return FromBytes({}); }
  std::string ToBytes() const;
  static SavedOrderRecord Read(const RandomFile& file, long record) { return FromBytes(file.Read(record)); }
  void Write(RandomFile& file, long record) const { file.Write(record, ToBytes()); }

  // The fields stored the ordinary way; the money fields are handled apart.
  template <class Self, class Io>
  static void MapFields(Self& r, Io& io) {
    io.Int16(r.so_account, 0);
    io.Int16(r.so_invoice, 2);
    io.Single(r.so_date, 4);
    io.Single(r.so_pv, 8);
    io.Single(r.so_bv, 12);
    io.Single(r.so_reference, 28);
  }
};

}  // namespace kumro
