#include "journal/sha256.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>

namespace kumro {
namespace {

std::string SystemLibrarySha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

// The standard's own test messages: one block, none, two blocks, and a
// million bytes given in pieces of an odd size.
TEST(Sha256, TheStandardsTestMessages) {
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  Sha256 hash;
  const std::string piece(997, 'a');
  size_t given = 0;
  for (; given + piece.size() <= 1000000; given += piece.size()) hash.Update(piece);
  hash.Update(std::string(1000000 - given, 'a'));
  EXPECT_EQ(hash.FinishHex(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// Every length around the padding's edges (55, 56, 63, 64 bytes...) and
// random contents, whole and in random pieces, as the system library
// figures them; the object starts again after each digest.
TEST(Sha256, AgreesWithTheSystemLibrary) {
  std::mt19937 random(20261230);
  Sha256 pieces;
  for (size_t length = 0; length <= 300; ++length) {
    std::string bytes(length, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    const std::string expected = SystemLibrarySha256Hex(bytes);
    EXPECT_EQ(Sha256Hex(bytes), expected) << length;
    size_t at = 0;
    while (at < length) {
      const size_t take = std::min<size_t>(length - at, random() % 70);
      pieces.Update(bytes.data() + at, take);
      at += take;
    }
    EXPECT_EQ(pieces.FinishHex(), expected) << length;
  }
}

}  // namespace
}  // namespace kumro
