// libFuzzer target for the reader of PRODUCT.IDX: whatever bytes the file
// holds, opening the index service gives an index in step with PRODUCT.FLE
// (a damaged or stale one is rebuilt), every product is found at its record,
// and the index it leaves on disk opens as valid.
//
// Run: scripts/fuzz (libFuzzer, clang); the test build replays fuzz/corpus.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "records/product_index_service.h"
#include "records/product_record.h"
#include "records/random_file.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr const char* kStock[] = {"E1", "A10", "B2", "$&$&$&$&", "C3", "A1"};

std::string& ScratchDir() {
  static std::string dir;
  return dir;
}

void RemoveScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(ScratchDir(), ec);
}

// A small product file, made once; record 5 is deleted.
const std::string& Prefix() {
  static const std::string prefix = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "kumro-fuzz-idx-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) std::abort();
    ScratchDir() = templ;
    std::atexit(RemoveScratchDir);
    kumro::RandomFile products(templ + "/" + kumro::kProductFileName, 68);
    for (int i = 0; i < 6; ++i) {
      kumro::ProductRecord r = kumro::NewProductRecord(kumro::ProductLayout::kStandalone, kStock[i], 920105, 0);
      if (i == 4) r.prod_status = "D";
      r.Write(products, i + 1);
    }
    return templ + "/";
  }();
  return prefix;
}

void WriteIndex(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  Check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

uint64_t Fnv1a(const unsigned char* p, size_t n, uint64_t h = 1469598103934665603ull) {
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  // So that the fuzzer gets past the checksum to the entries: on request the
  // entry count and the checksum are made to fit the bytes given.
  if ((data[0] & 1) && bytes.size() >= 40) {
    auto* h = reinterpret_cast<unsigned char*>(bytes.data());
    const uint64_t count = (bytes.size() - 40) / 12;
    bytes.resize(40 + count * 12);
    for (int i = 0; i < 4; ++i) h[24 + i] = static_cast<unsigned char>(count >> (8 * i));
    uint64_t sum = Fnv1a(h, 32);
    sum = Fnv1a(h + 40, bytes.size() - 40, sum);
    for (int i = 0; i < 8; ++i) h[32 + i] = static_cast<unsigned char>(sum >> (8 * i));
  }
  const std::string index_path = Prefix() + kumro::kProductIndexFileName;
  WriteIndex(index_path, bytes);

  {
    kumro::ProductIndexService service(Prefix(), 68);
    service.Request("1");
    Check(service.is_open());
    Check(service.size() == 5);
    for (int i = 0; i < 6; ++i) {
      std::string request = std::string("3") + kStock[i];
      const std::string reply = service.Request(request);
      Check(reply.size() == 8);
      const long record = std::strtol(reply.c_str(), nullptr, 10);
      Check(i == 4 ? record < 0 : record == i + 1);
    }
  }
  // What it left is valid as it stands (or was valid already).
  kumro::ProductIndexService again(Prefix(), 68);
  again.Request("1");
  Check(again.last_load() == kumro::ProductIndexService::LoadResult::kValid);
  return 0;
}
