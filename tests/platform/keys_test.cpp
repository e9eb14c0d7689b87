/*
 * Checks the script notation for keystrokes, where text such as {F2} stands for one key, in both
 * directions, together with the byte form of a key. Parsing yields Key values that are compared
 * with ones built from a character code or an extended code.
 */
#include "platform/keys.h"

#include <gtest/gtest.h>

namespace kumro {
namespace {

TEST(KeysTest, ScriptParsesCharactersAndNamedKeys) {
  const auto keys = ParseKeys("1{Enter}5{F2}E{C-PgDn}{{}{#176}");
  ASSERT_EQ(keys.size(), 8u);
  EXPECT_EQ(keys[0], Key::Char('1'));
  EXPECT_EQ(keys[1], Key::Char(13));
  EXPECT_EQ(keys[3], Key::Extended(0x3C));
  EXPECT_EQ(keys[5], Key::Extended(0x76));
  EXPECT_EQ(keys[6], Key::Char('{'));
  EXPECT_EQ(keys[7], Key::Char(176));
}

TEST(KeysTest, TextFormRoundTrips) {
  const std::string script =
      "ab{Esc}{BS}{Tab}{C-U}{C-X}{F1}{F10}{F12}{Home}{End}{Up}{Down}{Left}{Right}"
      "{PgUp}{PgDn}{Ins}{Del}{C-Left}{C-Right}{C-End}{C-PgUp}{C-PgDn}{{}{}}{#200}{S99}";
  EXPECT_EQ(KeysText(ParseKeys(script)), script);
}

TEST(KeysTest, BytesAreTheOldKeyboardForm) {
  // The length 2 is needed: a std::string built from the literal alone would stop at the leading
  // NUL and come out empty.
  EXPECT_EQ(Key::Extended(0x3B).Bytes(), std::string("\0\x3B", 2));
  EXPECT_EQ(Key::Char('a').Bytes(), "a");
  EXPECT_EQ(Key::FromBytes(std::string("\0\x48", 2)), Key::Extended(0x48));
  EXPECT_EQ(Key::FromBytes(""), std::nullopt);
}

TEST(KeysTest, UnknownNamesAreRefused) {
  EXPECT_THROW(ParseKeys("{Nope}"), std::invalid_argument);
  EXPECT_THROW(ParseKeys("{F1"), std::invalid_argument);
  EXPECT_THROW(ParseKeys("{#300}"), std::invalid_argument);
}

}  // namespace
}  // namespace kumro
