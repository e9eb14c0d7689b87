#pragma once
// Keys in the old keyboard form: one character, or character 0 followed by a
// scan code. Each key has a text form ("a", "{Enter}", "{F3}", "{C-PgDn}") so
// tests can write key scripts and read them back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kumro {

namespace scan {
inline constexpr uint8_t kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F, kF6 = 0x40, kF7 = 0x41, kF8 = 0x42,
                         kF9 = 0x43, kF10 = 0x44, kF11 = 0x85, kF12 = 0x86;
inline constexpr uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D, kEnd = 0x4F, kDown = 0x50,
                         kPgDn = 0x51, kIns = 0x52, kDel = 0x53;
inline constexpr uint8_t kCtrlLeft = 0x73, kCtrlRight = 0x74, kCtrlEnd = 0x75, kCtrlPgDn = 0x76, kCtrlPgUp = 0x84;
}  // namespace scan

inline constexpr uint8_t kEnterChar = 13, kEscChar = 27, kBackspaceChar = 8, kTabChar = 9, kCtrlUChar = 21,
                         kCtrlXChar = 24;

struct Key {
  uint8_t ch = 0;    // the character; 0 for an extended key
  uint8_t scan = 0;  // the scan code of an extended key

  static Key Char(uint8_t c) { return Key{c, 0}; }
  static Key Extended(uint8_t s) { return Key{0, s}; }
  bool IsExtended() const { return ch == 0; }
  bool operator==(const Key&) const = default;

  // The key as the old keyboard read delivers it: one byte, or 0 and the scan code.
  std::string Bytes() const;
  // Parses the result of a key read back into a key.
  static std::optional<Key> FromBytes(std::string_view bytes);
  // "a", "{Enter}", "{F1}", "{Up}", "{C-Right}", "{#176}" for other codes.
  std::string Name() const;
};

// Parses a key script: plain characters stand for themselves, named keys go in
// braces ("1{Enter}5{F2}E1{Enter}"); "{{}" is a brace. Throws std::invalid_argument
// on an unknown name.
std::vector<Key> ParseKeys(std::string_view script);
std::string KeysText(const std::vector<Key>& keys);

}  // namespace kumro
