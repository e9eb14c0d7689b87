/*
 * Feeds the byte sequences that terminals send into a key decoder and checks the keys that come
 * out. Bytes go in through Feed in pieces of any size, finished keys queue up until Next takes
 * them, and unfinished input is held while Waiting is true. Timeout stands for the delay after
 * which held input is settled, so the tests need no clock. One table of cases is run in three
 * ways: whole, byte by byte, and to see that nothing is left waiting.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kumro {
namespace {

// Next gives an empty optional once the queue is empty, which ends the loop. Input still held as
// unfinished is not included.
std::vector<Key> DrainKeys(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (auto key = decoder.Next()) keys.push_back(*key);
  return keys;
}

// Timeout is never called here, so only keys that are settled by the bytes themselves come out.
std::vector<Key> Decode(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  return DrainKeys(decoder);
}

// The decoder has to carry a started sequence from one call to the next, as each call brings a
// single byte.
std::vector<Key> DecodeBytewise(std::string_view bytes) {
  KeyDecoder decoder;
  for (char c : bytes) decoder.Feed(std::string_view(&c, 1));
  return DrainKeys(decoder);
}

Key Ext(uint8_t scan) { return Key::Extended(scan); }
Key Ch(uint8_t c) { return Key::Char(c); }

struct Case {
  const char* what;
  // A std::string, because one case is a NUL byte, which would end a C string at once.
  std::string bytes;
  std::vector<Key> keys;
};

// Old-keyboard codes for keys outside the program's table, but which the old
// keyboard did deliver: Shift-F1 0x54, Ctrl-F1 0x5E, Alt-F1 0x68, Ctrl-Home 0x77,
// Shift-F12 0x88.
const std::vector<Case>& Cases() {
  // Built on the first call and then shared. Every case must end with complete input, or the test
  // for waiting input fails. A literal is split where the next letter could be read as part of the
  // hex escape: "\x1b" followed by "ax" would otherwise take in the a. In the xterm forms the
  // number after the semicolon is the modifier: 2 Shift, 3 Alt, 5 Ctrl. Modified function keys run
  // on from F1, so Alt-F10 is 0x68 + 9 = 0x71. An Esc directly after an Esc makes the first one a
  // key, while an Esc inside a started sequence discards that sequence.
  static const std::vector<Case> cases = {
      // Plain characters.
      {"Enter", "\r", {Ch(13)}},
      {"DEL as Backspace", "\x7f", {Ch(8)}},
      {"Ctrl-H as Backspace", "\b", {Ch(8)}},
      {"Tab", "\t", {Ch(9)}},
      {"Ctrl-U", "\x15", {Ch(21)}},
      {"Ctrl-X", "\x18", {Ch(24)}},
      {"Ctrl-C is a character", "\x03", {Ch(3)}},
      {"letters and digits", "a7Z", {Ch('a'), Ch('7'), Ch('Z')}},
      {"Ctrl-@ has no key", std::string("\0", 1), {}},
      // Function keys, xterm and VT forms.
      {"F1 SS3", "\x1bOP", {Ext(0x3B)}},
      {"F2 SS3", "\x1bOQ", {Ext(0x3C)}},
      {"F3 SS3", "\x1bOR", {Ext(0x3D)}},
      {"F4 SS3", "\x1bOS", {Ext(0x3E)}},
      {"F5", "\x1b[15~", {Ext(0x3F)}},
      {"F6", "\x1b[17~", {Ext(0x40)}},
      {"F7", "\x1b[18~", {Ext(0x41)}},
      {"F8", "\x1b[19~", {Ext(0x42)}},
      {"F9", "\x1b[20~", {Ext(0x43)}},
      {"F10", "\x1b[21~", {Ext(0x44)}},
      {"F11", "\x1b[23~", {Ext(0x85)}},
      {"F12", "\x1b[24~", {Ext(0x86)}},
      // rxvt and Linux console forms.
      {"F1 rxvt", "\x1b[11~", {Ext(0x3B)}},
      {"F4 rxvt", "\x1b[14~", {Ext(0x3E)}},
      {"F1 linux", "\x1b[[A", {Ext(0x3B)}},
      {"F5 linux", "\x1b[[E", {Ext(0x3F)}},
      // Cursor keys in both modes.
      {"Up CSI", "\x1b[A", {Ext(0x48)}},
      {"Down CSI", "\x1b[B", {Ext(0x50)}},
      {"Right CSI", "\x1b[C", {Ext(0x4D)}},
      {"Left CSI", "\x1b[D", {Ext(0x4B)}},
      {"Up SS3", "\x1bOA", {Ext(0x48)}},
      {"Down SS3", "\x1bOB", {Ext(0x50)}},
      {"Right SS3", "\x1bOC", {Ext(0x4D)}},
      {"Left SS3", "\x1bOD", {Ext(0x4B)}},
      {"Home CSI", "\x1b[H", {Ext(0x47)}},
      {"Home SS3", "\x1bOH", {Ext(0x47)}},
      {"Home 1~", "\x1b[1~", {Ext(0x47)}},
      {"Home 7~", "\x1b[7~", {Ext(0x47)}},
      {"End CSI", "\x1b[F", {Ext(0x4F)}},
      {"End SS3", "\x1bOF", {Ext(0x4F)}},
      {"End 4~", "\x1b[4~", {Ext(0x4F)}},
      {"End 8~", "\x1b[8~", {Ext(0x4F)}},
      {"PgUp", "\x1b[5~", {Ext(0x49)}},
      {"PgDn", "\x1b[6~", {Ext(0x51)}},
      {"Ins", "\x1b[2~", {Ext(0x52)}},
      {"Del", "\x1b[3~", {Ext(0x53)}},
      // Ctrl keys of the table, xterm forms.
      {"Ctrl-Left", "\x1b[1;5D", {Ext(0x73)}},
      {"Ctrl-Right", "\x1b[1;5C", {Ext(0x74)}},
      {"Ctrl-End", "\x1b[1;5F", {Ext(0x75)}},
      {"Ctrl-PgDn", "\x1b[6;5~", {Ext(0x76)}},
      {"Ctrl-PgUp", "\x1b[5;5~", {Ext(0x84)}},
      {"Ctrl-Left old xterm", "\x1bO5D", {Ext(0x73)}},
      // rxvt Ctrl forms.
      {"Ctrl-Left rxvt", "\x1bOd", {Ext(0x73)}},
      {"Ctrl-Right rxvt", "\x1bOc", {Ext(0x74)}},
      {"Ctrl-End rxvt", "\x1b[8^", {Ext(0x75)}},
      {"Ctrl-PgDn rxvt", "\x1b[6^", {Ext(0x76)}},
      {"Ctrl-PgUp rxvt", "\x1b[5^", {Ext(0x84)}},
      {"Shift-PgUp rxvt is PgUp", "\x1b[5$", {Ext(0x49)}},
      // Other modifiers, as the old keyboard gave them.
      {"Shift-Left is Left", "\x1b[1;2D", {Ext(0x4B)}},
      {"Shift-F1", "\x1b[1;2P", {Ext(0x54)}},
      {"Ctrl-F1", "\x1b[1;5P", {Ext(0x5E)}},
      {"Alt-F10", "\x1b[21;3~", {Ext(0x71)}},
      {"Shift-F12", "\x1b[24;2~", {Ext(0x88)}},
      {"Ctrl-Home", "\x1b[1;5H", {Ext(0x77)}},
      // Numeric keypad in application mode.
      {"keypad Enter", "\x1bOM", {Ch(13)}},
      {"keypad 0 and 9", "\x1bOp\x1bOy", {Ch('0'), Ch('9')}},
      {"keypad minus and point", "\x1bOm\x1bOn", {Ch('-'), Ch('.')}},
      // Sequences with no key are swallowed whole; the x after each shows nothing leaks.
      {"back-tab", "\x1b[Zx", {Ch('x')}},
      {"paste bracket", "\x1b[200~x", {Ch('x')}},
      {"device attributes reply", "\x1b[?1;2cx", {Ch('x')}},
      {"Ctrl-Up", "\x1b[1;5Ax", {Ch('x')}},
      {"Ctrl-Ins", "\x1b[2;5~x", {Ch('x')}},
      {"Alt-Left", "\x1b[1;3Dx", {Ch('x')}},
      {"unknown number", "\x1b[99~x", {Ch('x')}},
      {"three parameters", "\x1b[27;5;13~x", {Ch('x')}},
      {"cursor position report", "\x1b[12;40Rx", {Ch('x')}},
      {"sub-parameters", "\x1b[1:5Dx", {Ch('x')}},
      {"keypad centre", "\x1bOEx", {Ch('x')}},
      {"Alt-a",
       "\x1b"
       "ax",
       {Ch('x')}},
      {"Alt-Enter", "\x1b\rx", {Ch('x')}},
      {"Alt-Backspace", "\x1b\x7fx", {Ch('x')}},
      {"very long sequence", "\x1b[" + std::string(200, '1') + "~x", {Ch('x')}},
      {"linux form with no key", "\x1b[[Zx", {Ch('x')}},
      // A sequence cut short by another key.
      {"control inside a sequence", "\x1b[1;\r", {Ch(13)}},
      {"Esc inside a sequence", "\x1b[1\x1b[B", {Ext(0x50)}},
      {"two Escs then a key", "\x1b\x1b[A", {Ch(27), Ext(0x48)}},
      // A pasted burst.
      {"burst", "12\x1b[A3\x1bOP\x1b[6;5~9", {Ch('1'), Ch('2'), Ext(0x48), Ch('3'), Ext(0x3B), Ext(0x76), Ch('9')}},
      // Typed UTF-8 characters arrive in code page 437.
      {"e acute", "\xc3\xa9", {Ch(130)}},
      {"one half", "\xc2\xbd", {Ch(171)}},
      {"light shade", "\xe2\x96\x91", {Ch(176)}},
      {"pound sign", "\xc2\xa3", {Ch(156)}},
      {"euro has no code",
       "\xe2\x82\xac"
       "a",
       {Ch('a')}},
      {"music note is not Enter",
       "\xe2\x99\xaa"
       "a",
       {Ch('a')}},
      {"emoji has no code",
       "\xf0\x9f\x98\x80"
       "a",
       {Ch('a')}},
      {"Alt-e acute",
       "\x1b\xc3\xa9"
       "a",
       {Ch('a')}},
      // Invalid UTF-8 is dropped.
      {"byte FF",
       "\xff"
       "a",
       {Ch('a')}},
      {"lone continuation",
       "\xa9"
       "a",
       {Ch('a')}},
      {"cut character",
       "\xc3"
       "a",
       {Ch('a')}},
      {"cut before Esc", "\xe2\x96\x1b[A", {Ext(0x48)}},
      {"overlong two bytes",
       "\xc0\xaf"
       "a",
       {Ch('a')}},
      {"overlong three bytes",
       "\xe0\x80\xaf"
       "a",
       {Ch('a')}},
      {"surrogate",
       "\xed\xa0\x80"
       "a",
       {Ch('a')}},
      {"beyond Unicode",
       "\xf4\x90\x80\x80"
       "a",
       {Ch('a')}},
  };
  return cases;
}

// Keys are compared as text, so a failure shows their names.
TEST(KeyDecoderTest, DecodesEachSequence) {
  for (const Case& c : Cases()) EXPECT_EQ(KeysText(Decode(c.bytes)), KeysText(c.keys)) << c.what;
}

// The keys must not depend on how the terminal's bytes are divided among reads.
TEST(KeyDecoderTest, SameKeysWhenBytesArriveOneAtATime) {
  for (const Case& c : Cases()) EXPECT_EQ(KeysText(DecodeBytewise(c.bytes)), KeysText(c.keys)) << c.what;
}

// The decoded keys are still queued here, so Waiting speaks of unfinished input only and not of
// keys ready to be taken.
TEST(KeyDecoderTest, NothingIsLeftWaitingAfterACompleteSequence) {
  for (const Case& c : Cases()) {
    KeyDecoder decoder;
    decoder.Feed(c.bytes);
    EXPECT_FALSE(decoder.Waiting()) << c.what;
  }
}

// A started escape sequence and a started UTF-8 character are both held without giving a key, and
// the next bytes complete them. The three bytes of the light shade arrive as two and one and give
// code 176.
TEST(KeyDecoderTest, SequenceSplitAcrossReads) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[1;");
  EXPECT_TRUE(decoder.Waiting());
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("5D");
  EXPECT_EQ(KeysText(DrainKeys(decoder)), "{C-Left}");
  decoder.Feed("\xe2\x96");
  EXPECT_TRUE(decoder.Waiting());
  decoder.Feed("\x91");
  EXPECT_EQ(KeysText(DrainKeys(decoder)), "{#176}");
}

// A single Esc may be the key or the start of a sequence, so it is held until Timeout decides for
// the key. The "[A" that follows is then two plain characters and not the Up key.
TEST(KeyDecoderTest, LoneEscIsEscAfterTheDelay) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_TRUE(decoder.Waiting());
  EXPECT_FALSE(decoder.HasKey());
  decoder.Timeout();
  EXPECT_FALSE(decoder.Waiting());
  EXPECT_EQ(KeysText(DrainKeys(decoder)), "{Esc}");
  // What comes after the delay is read afresh.
  decoder.Feed("[A");
  EXPECT_EQ(KeysText(DrainKeys(decoder)), "[A");
}

// The second Esc settles the first as a key and is then held itself, so it takes Timeout to bring
// it out.
TEST(KeyDecoderTest, TwoEscsAreTwoKeys) {
  KeyDecoder decoder;
  decoder.Feed("\x1b\x1b");
  EXPECT_EQ(KeysText(DrainKeys(decoder)), "{Esc}");
  decoder.Timeout();
  EXPECT_EQ(KeysText(DrainKeys(decoder)), "{Esc}");
}

// Unlike a lone Esc, a sequence that has gone further gives no key at all at the delay, not even
// Esc. The "a" fed afterwards shows that the decoder is back in its starting state.
TEST(KeyDecoderTest, UnfinishedInputIsDroppedAtTheDelay) {
  for (const char* bytes : {"\x1b[", "\x1bO", "\x1b[1;5", "\x1b[[", "\xe2\x96"}) {
    KeyDecoder decoder;
    decoder.Feed(bytes);
    EXPECT_TRUE(decoder.Waiting()) << bytes;
    decoder.Timeout();
    EXPECT_FALSE(decoder.Waiting()) << bytes;
    EXPECT_FALSE(decoder.HasKey()) << bytes;
    decoder.Feed("a");
    EXPECT_EQ(KeysText(DrainKeys(decoder)), "a") << bytes;
  }
}

// Sequences added from a terminal's description win over the built-in ones. The first F2 comes
// from the added string, the last from the built-in meaning of the third sequence, which was not
// bound.
TEST(KeyDecoderTest, TerminalDescriptionComesFirst) {
  KeyDecoder decoder;
  decoder.AddSequence("\x1bOP", Key::Extended(scan::kF2));  // a terminal whose F1 string means F2 here
  decoder.AddSequence(
      "\x1b"
      "A",
      Key::Extended(scan::kUp));  // VT52 form, otherwise Alt-A
  decoder.Feed(
      "\x1bOP\x1b"
      "A\x1bOQ");
  EXPECT_EQ(KeysText(DrainKeys(decoder)), "{F2}{Up}{F2}");
}

// When one bound sequence begins another, the shorter cannot be settled at once. Fed whole, the
// longer gives F10 alone, with no F9 before it; the shorter alone is held until Timeout gives F9.
TEST(KeyDecoderTest, BoundSequenceThatALongerOneExtends) {
  KeyDecoder decoder;
  decoder.AddSequence("\x1bX", Key::Extended(scan::kF9));
  decoder.AddSequence("\x1bXY", Key::Extended(scan::kF10));
  decoder.Feed("\x1bXY");
  EXPECT_EQ(KeysText(DrainKeys(decoder)), "{F10}");
  decoder.Feed("\x1bX");
  EXPECT_TRUE(decoder.Waiting());
  decoder.Timeout();
  EXPECT_EQ(KeysText(DrainKeys(decoder)), "{F9}");
}

// A string that does not begin with Esc is not taken as a binding, so DEL still comes out as
// Backspace.
TEST(KeyDecoderTest, OnlyEscapeSequencesCanBeBound) {
  KeyDecoder decoder;
  decoder.AddSequence("\x7f", Key::Extended(scan::kF1));
  decoder.AddSequence("\x1b", Key::Extended(scan::kF1));
  decoder.Feed("\x7f");
  EXPECT_EQ(KeysText(DrainKeys(decoder)), "{BS}");
}

// Keys are not taken while the paste is fed, so the queue fills to its limit and the 100
// characters beyond it are lost.
TEST(KeyDecoderTest, LargePasteIsCutAtTheQueueLimit) {
  KeyDecoder decoder;
  decoder.Feed(std::string(KeyDecoder::kMaxQueuedKeys + 100, '5'));
  EXPECT_EQ(DrainKeys(decoder).size(), KeyDecoder::kMaxQueuedKeys);
}

// At the time of Clear two keys are queued and a sequence is half read. If that sequence survived,
// the "A" would complete it and not come out as a letter.
TEST(KeyDecoderTest, ClearForgetsKeysAndUnfinishedInput) {
  KeyDecoder decoder;
  decoder.Feed("12\x1b[1");
  decoder.Clear();
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_FALSE(decoder.Waiting());
  decoder.Feed("A");
  EXPECT_EQ(KeysText(DrainKeys(decoder)), "A");
}

// Takes one whole sequence and gives no key unless Esc is followed by a known introducer such as
// "[". An X in that place is not one, and a lone Esc has nothing to interpret.
TEST(KeyDecoderTest, InterpretSequenceNeedsAnEscapeIntroducer) {
  EXPECT_EQ(InterpretSequence("[A"), std::nullopt);
  EXPECT_EQ(InterpretSequence("\x1b"), std::nullopt);
  EXPECT_EQ(InterpretSequence("\x1bXA"), std::nullopt);
  EXPECT_EQ(InterpretSequence("\x1b[A"), Key::Extended(scan::kUp));
}

}  // namespace
}  // namespace kumro
