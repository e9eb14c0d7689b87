// libFuzzer target for the record layouts and the index request contract:
// any bytes read as any record without failing and write back unchanged; any
// reply text parses; any look-up or browse request gets an 8-character reply.
//
// Run: scripts/fuzz (libFuzzer, clang); the test build replays fuzz/corpus.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/program_error.h"
#include "records/account_record.h"
#include "records/audit_record.h"
#include "records/backorder_record.h"
#include "records/product_index.h"
#include "records/product_index_service.h"
#include "records/product_record.h"
#include "records/returns_record.h"
#include "records/saved_order_record.h"
#include "records/system_record.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Whole records come back byte for byte; short ones keep the bytes they have.
template <class Decode>
void CheckRecord(std::string_view bytes, size_t length, Decode decode) {
  const std::string whole = decode(bytes.substr(0, length));
  Check(whole.size() == length);
  const size_t kept = std::min(bytes.size(), length);
  Check(whole.compare(0, kept, bytes.substr(0, kept)) == 0);
}

std::string& ScratchDir() {
  static std::string dir;
  return dir;
}

void RemoveScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(ScratchDir(), ec);
}

// A small product file to send requests against, made once.
kumro::ProductIndexService& Service() {
  static kumro::ProductIndexService* service = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "kumro-fuzz-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) std::abort();
    ScratchDir() = templ;
    std::atexit(RemoveScratchDir);
    const std::string prefix = templ + "/";
    kumro::RandomFile products(prefix + kumro::kProductFileName, 68);
    const char* stock[] = {"E1", "A10", "B2", "$&$&$&$&", "C3", "A1"};
    for (int i = 0; i < 6; ++i) {
      kumro::ProductRecord r = kumro::NewProductRecord(kumro::ProductLayout::kStandalone, stock[i], 920105, 0);
      if (i == 4) r.prod_status = "D";
      r.Write(products, i + 1);
    }
    auto* s = new kumro::ProductIndexService(prefix, 68);
    s->Request("1");
    return s;
  }();
  return *service;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  using namespace kumro;
  switch (data[0] % 4) {
    case 0:
      CheckRecord(bytes, 256, [](std::string_view b) { return SystemRecord::FromBytes(b).ToBytes(); });
      CheckRecord(bytes, 128, [](std::string_view b) { return AccountRecord::FromBytes(b).ToBytes(); });
      CheckRecord(bytes, 32, [](std::string_view b) { return SavedOrderRecord::FromBytes(b).ToBytes(); });
      break;
    case 1:
      CheckRecord(bytes, 68, [](std::string_view b) {
        const ProductRecord r = ProductRecord::FromBytes(b, ProductLayout::kStandalone);
        Check(r.DescriptionText().size() == 25);
        return r.ToBytes();
      });
      CheckRecord(bytes, 128,
                  [](std::string_view b) { return ProductRecord::FromBytes(b, ProductLayout::kSuite).ToBytes(); });
      CheckRecord(bytes, 16, [](std::string_view b) { return BackorderRecord::FromBytes(b).ToBytes(); });
      CheckRecord(bytes, 28, [](std::string_view b) { return AuditRecord::FromBytes(b).ToBytes(); });
      CheckRecord(bytes, 8, [](std::string_view b) { return ReturnsRecord::FromBytes(b).ToBytes(); });
      break;
    case 2:
      try {
        const int value = ProductIndexClient::ParseReply(bytes);
        Check(value >= 0 || value == kNotFound);
      } catch (const ProgramError& e) {
        Check(e.code() == kErrOverflow);
      }
      break;
    case 3: {
      // Look-ups, browsing, opening and closing; adds and deletes would write
      // the index on every run, so they are sent as look-ups.
      std::string request(bytes);
      if (!request.empty() && (request[0] == '4' || request[0] == '5')) request[0] = '3';
      const std::string reply = Service().Request(request);
      Check(reply.size() == 8);
      break;
    }
  }
  return 0;
}
