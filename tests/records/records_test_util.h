#pragma once
// Small helpers for the records tests: byte images written out by hand, and
// the shared scratch directory (support/temp_dir.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/program_error.h"
#include "support/temp_dir.h"

namespace kumro::test {

inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(static_cast<uint8_t>(v)));
  return s;
}

// Overwrites image at offset with the given bytes.
inline void Put(std::string& image, size_t offset, std::string_view bytes) {
  image.replace(offset, bytes.size(), bytes);
}

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Hex text of bytes, for readable failure messages.
inline std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace kumro::test

// A ProgramError with the given code.
#define EXPECT_PROGRAM_ERROR(statement, expected_code)   \
  do {                                                   \
    try {                                                \
      statement;                                         \
      ADD_FAILURE() << "no error raised by " #statement; \
    } catch (const ::kumro::ProgramError& e) {           \
      EXPECT_EQ(e.code(), expected_code) << #statement;  \
    }                                                    \
  } while (0)
