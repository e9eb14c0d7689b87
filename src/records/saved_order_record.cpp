#include "records/saved_order_record.h"

namespace kumro {

namespace {

constexpr size_t kMoneyOffsets[3] = {16, 20, 24};
// A zero money field of a sponsor entry: a 16-bit zero and two blanks.
constexpr std::string_view kSponsorZero("\0\0  ", 4);

float& MoneyField(SavedOrderRecord& r, int i) {
  return i == 0 ? r.so_cost_and_tax : i == 1 ? r.so_net_amount : r.so_total;
}

float MoneyValue(const SavedOrderRecord& r, int i) {
  return i == 0 ? r.so_cost_and_tax : i == 1 ? r.so_net_amount : r.so_total;
}

bool StoredAsSponsor(const std::string& image) {
  return Int16FromBytes(reinterpret_cast<const unsigned char*>(image.data()) + 2) == kSponsorInvoice;
}

}  // namespace

SavedOrderRecord SavedOrderRecord::FromBytes(std::string_view bytes) {
  SavedOrderRecord r = FixedRecord::FromBytes(bytes);
  FieldReader reader(r.raw);
  for (int i = 0; i < 3; ++i) {
    float& field = MoneyField(r, i);
    if (r.IsSponsorEntry()) {
      field = 0;
    } else {
      reader.Single(field, kMoneyOffsets[i]);
    }
  }
  return r;
}

std::string SavedOrderRecord::ToBytes() const {
  std::string image = FixedRecord::ToBytes();
  const bool stored_as_sponsor = raw.size() == kLength && StoredAsSponsor(raw);
  FieldWriter writer(image);
  for (int i = 0; i < 3; ++i) {
    const float value = MoneyValue(*this, i);
    const size_t offset = kMoneyOffsets[i];
    if (IsSponsorEntry() && value == 0) {
      // Kept as read when the stored entry was already a sponsor entry.
      if (!stored_as_sponsor) image.replace(offset, 4, kSponsorZero);
      continue;
    }
    if (stored_as_sponsor) {
      // The stored bytes read as zero here; write the value whatever they hold.
      unsigned char mbf[4];
      FloatToMbf(value, mbf);
      image.replace(offset, 4, reinterpret_cast<const char*>(mbf), 4);
      continue;
    }
    writer.Single(value, offset);
  }
  return image;
}

}  // namespace kumro
