// Records of any bytes read without failing, and written back unchanged.
#include <gtest/gtest.h>

#include <random>

#include "records/account_record.h"
#include "records/audit_record.h"
#include "records/backorder_record.h"
#include "records/product_record.h"
#include "records/returns_record.h"
#include "records/saved_order_record.h"
#include "records/system_record.h"

namespace kumro {
namespace {

// Draws n bytes from the caller's generator, so successive calls differ. The distribution runs
// over int because the standard does not allow one over char.
std::string RandomBytes(std::mt19937& rng, size_t n) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(byte(rng));
  // Now and then a sponsor invoice, so both saved-order forms are covered.
  if (n >= 4 && byte(rng) < 64) {
    // F8 FF is the 16-bit value -8, the invoice that marks a sponsor entry in SavedOrderRecord.
    // Chance alone gives it once in 65536, so 2000 cases would seldom hold one; this way about a
    // quarter do.
    s[2] = static_cast<char>(0xF8);
    s[3] = static_cast<char>(0xFF);
  }
  return s;
}

// An ASSERT_ leaves just this helper, so after a failure the test goes on with the next layout.
template <class Decode>
void CheckRoundTrips(size_t length, Decode decode) {
  // Seeding with the length lets a failing case number be repeated.
  std::mt19937 rng(static_cast<unsigned>(length));
  for (int i = 0; i < 2000; ++i) {
    const std::string bytes = RandomBytes(rng, length);
    ASSERT_EQ(decode(bytes), bytes) << "case " << i;
    // A record cut short keeps the bytes it has.
    const size_t cut = static_cast<size_t>(rng() % length);
    // The cut lies between 0 and length - 1, so an empty record can occur and a whole one cannot.
    const std::string partial = decode(bytes.substr(0, cut));
    ASSERT_EQ(partial.size(), length);
    ASSERT_EQ(partial.substr(0, cut), bytes.substr(0, cut));
  }
}

TEST(RandomRecords, EveryLayoutRoundTrips) {
  CheckRoundTrips(256, [](std::string_view b) { return SystemRecord::FromBytes(b).ToBytes(); });
  CheckRoundTrips(68,
                  [](std::string_view b) { return ProductRecord::FromBytes(b, ProductLayout::kStandalone).ToBytes(); });
  CheckRoundTrips(128, [](std::string_view b) { return ProductRecord::FromBytes(b, ProductLayout::kSuite).ToBytes(); });
  CheckRoundTrips(128, [](std::string_view b) { return AccountRecord::FromBytes(b).ToBytes(); });
  CheckRoundTrips(16, [](std::string_view b) { return BackorderRecord::FromBytes(b).ToBytes(); });
  CheckRoundTrips(32, [](std::string_view b) { return SavedOrderRecord::FromBytes(b).ToBytes(); });
  CheckRoundTrips(28, [](std::string_view b) { return AuditRecord::FromBytes(b).ToBytes(); });
  CheckRoundTrips(8, [](std::string_view b) { return ReturnsRecord::FromBytes(b).ToBytes(); });
}

TEST(RandomRecords, RandomDescriptionsUnpack) {
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    // A random group can reach 65535, but three base-40 digits end at 39 + 39 x 40 + 39 x 1600 =
    // 63999. The text must still come out 25 characters long.
    ProductRecord r = ProductRecord::FromBytes(RandomBytes(rng, 68), ProductLayout::kStandalone);
    ASSERT_EQ(r.DescriptionText().size(), 25u);
  }
}

}  // namespace
}  // namespace kumro
