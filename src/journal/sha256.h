#pragma once
// SHA-256, the hash of the journal's chain and of the backups' manifest.
// Our own, so that the program does not load a whole cryptography library
// for one digest at every start; the tests hold it to the standard's test
// messages and to the system library's digest of many others.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kumro {

class Sha256 {
 public:
  Sha256();
  void Update(const void* data, size_t size);
  void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
  // The digest of everything given; the object starts again after it.
  std::array<uint8_t, 32> Finish();
  // The digest as 64 lower-case hex digits.
  std::string FinishHex();

 private:
  void Reset();
  void Block(const uint8_t* block);

  std::array<uint32_t, 8> state_{};
  std::array<uint8_t, 64> pending_{};
  size_t pending_size_ = 0;
  uint64_t total_bytes_ = 0;
};

// The digest of `bytes` as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace kumro
