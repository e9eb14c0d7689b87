/*
 * Converts keys between their raw bytes, their Key value and their script text. ParseKeys and Name
 * share one table, so text from KeysText parses back to the same keys, provided none has both a
 * character and a scan code set. Nothing is kept between calls.
 */
#include "platform/keys.h"

#include <array>
#include <stdexcept>

namespace kumro {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// With fewer than 34 rows the spare ones would have an empty name, and "{}" would parse as a key
// instead of throwing.
constexpr std::array<NamedKey, 34> kNamed = {{
    {"Enter", {kEnterChar, 0}},       {"Esc", {kEscChar, 0}},
    {"BS", {kBackspaceChar, 0}},      {"Tab", {kTabChar, 0}},
    {"C-U", {kCtrlUChar, 0}},         {"C-X", {kCtrlXChar, 0}},
    {"F1", {0, scan::kF1}},           {"F2", {0, scan::kF2}},
    {"F3", {0, scan::kF3}},           {"F4", {0, scan::kF4}},
    {"F5", {0, scan::kF5}},           {"F6", {0, scan::kF6}},
    {"F7", {0, scan::kF7}},           {"F8", {0, scan::kF8}},
    {"F9", {0, scan::kF9}},           {"F10", {0, scan::kF10}},
    {"F11", {0, scan::kF11}},         {"F12", {0, scan::kF12}},
    {"Home", {0, scan::kHome}},       {"End", {0, scan::kEnd}},
    {"Up", {0, scan::kUp}},           {"Down", {0, scan::kDown}},
    {"Left", {0, scan::kLeft}},       {"Right", {0, scan::kRight}},
    {"PgUp", {0, scan::kPgUp}},       {"PgDn", {0, scan::kPgDn}},
    {"Ins", {0, scan::kIns}},         {"Del", {0, scan::kDel}},
    {"C-Left", {0, scan::kCtrlLeft}}, {"C-Right", {0, scan::kCtrlRight}},
    {"C-End", {0, scan::kCtrlEnd}},   {"C-PgUp", {0, scan::kCtrlPgUp}},
    {"C-PgDn", {0, scan::kCtrlPgDn}}, {"Space", {' ', 0}},
}};

int ParseNumber(std::string_view digits) {
  // At most three digits keeps the value within 999, so it cannot overflow; the caller still has
  // to reject 256 to 999.
  if (digits.empty() || digits.size() > 3) return -1;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string Key::Bytes() const {
  if (ch != 0) return std::string(1, static_cast<char>(ch));
  // The initializer list keeps the zero as a real character: F1 gives the two bytes 0 and 0x3B.
  return std::string{'\0', static_cast<char>(scan)};
}

std::optional<Key> Key::FromBytes(std::string_view bytes) {
  // An empty read or a lone zero byte fits neither form and gives nullopt.
  if (bytes.size() == 1 && bytes[0] != '\0') return Key::Char(static_cast<uint8_t>(bytes[0]));
  if (bytes.size() == 2 && bytes[0] == '\0') return Key::Extended(static_cast<uint8_t>(bytes[1]));
  return std::nullopt;
}

std::string Key::Name() const {
  for (const auto& named : kNamed) {
    // Space is skipped so that it comes out as a plain ' ' below.
    if (named.key == *this && named.name != "Space") return "{" + std::string(named.name) + "}";
  }
  // Tested before the printable range, which includes both braces; a bare "{" would open a name
  // when parsed.
  if (ch == '{' || ch == '}') return ch == '{' ? "{{}" : "{}}";
  if (ch >= 32 && ch < 127) return std::string(1, static_cast<char>(ch));
  if (ch != 0) return "{#" + std::to_string(ch) + "}";
  return "{S" + std::to_string(scan) + "}";
}

std::vector<Key> ParseKeys(std::string_view script) {
  std::vector<Key> keys;
  size_t i = 0;
  while (i < script.size()) {
    const char c = script[i];
    if (c != '{') {
      keys.push_back(Key::Char(static_cast<uint8_t>(c)));
      ++i;
      continue;
    }
    // "{{}" and "{}}" are the braces themselves.
    if (script.substr(i, 3) == "{{}" || script.substr(i, 3) == "{}}") {
      // Taken before the search for '}', which would end "{}}" at its first '}' with an empty
      // name.
      keys.push_back(Key::Char(static_cast<uint8_t>(script[i + 1])));
      i += 3;
      continue;
    }
    const size_t close = script.find('}', i);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name in script");
    const std::string_view name = script.substr(i + 1, close - i - 1);
    i = close + 1;
    bool found = false;
    for (const auto& named : kNamed) {
      if (named.name == name) {
        keys.push_back(named.key);
        found = true;
        break;
      }
    }
    if (found) continue;
    // Numeric forms reach codes without a name, but "{S59}" equals F1 and is written back as
    // "{F1}".
    if (name.size() > 1 && (name[0] == '#' || name[0] == 'S')) {
      const int value = ParseNumber(name.substr(1));
      if (value >= 0 && value <= 255) {
        keys.push_back(name[0] == '#' ? Key::Char(static_cast<uint8_t>(value))
                                      : Key::Extended(static_cast<uint8_t>(value)));
        continue;
      }
    }
    throw std::invalid_argument("unknown key name {" + std::string(name) + "}");
  }
  return keys;
}

std::string KeysText(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& key : keys) out += key.Name();
  return out;
}

}  // namespace kumro
