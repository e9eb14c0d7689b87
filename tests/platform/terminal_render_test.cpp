/*
 * Checks how a screen cell with PC colours and a code page 437 character is turned into what a
 * terminal can show. LookOf reduces the colours to the terminal's depth, and GlyphOf picks UTF-8
 * text, a line-drawing letter or close ASCII, with AsciiOf as the plain form for terminals that
 * have no line set. The remaining tests cover the cursor escape sequences chosen by terminal type
 * and the minimum size. The functions are called with plain values, so no terminal is needed.
 */
#include "platform/terminal_render.h"

#include <gtest/gtest.h>

namespace kumro {
namespace {

TEST(TerminalRenderTest, PcColoursInTerminalOrder) {
  // PC: 1 blue, 3 cyan, 4 red, 6 brown; terminal: 1 red, 3 yellow, 4 blue, 6 cyan.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // The two orders swap the red and blue bits and keep green and bright: 6 (binary 0110) becomes 3
  // (0011), and 9 (1001) becomes 12 (1100).
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(TerminalColor(pc), expected[pc]) << pc;
}

struct LookCase {
  Cell cell;
  ColorDepth depth;
  CellLook look;
};

TEST(TerminalRenderTest, CellLooks) {
  using D = ColorDepth;
  // Adding 16 to a foreground asks for blink: 16 + 14 on 1 gives colour 14, which is 11 in
  // terminal order, on 4. With eight colours, 9 on 12 loses both bright bits, leaving 1 on 4, or 4
  // on 1 in terminal order, and only the foreground's brightness survives, as bold. In monochrome,
  // equal colours hide the character, and 7 on 7 is reversed as well so that the cell still shows
  // as a lit block.
  const LookCase cases[] = {
      // Sixteen colours: as they are; blink is the attribute.
      {{'A', 15, 1}, D::kSixteen, {15, 4, false, false, false, false}},
      {{'A', 16 + 14, 1}, D::kSixteen, {11, 4, false, true, false, false}},
      {{'A', 0, 7}, D::kSixteen, {0, 7, false, false, false, false}},
      // Eight colours: bright foreground in bold, bright background plain.
      {{'A', 15, 1}, D::kEight, {7, 4, true, false, false, false}},
      {{'A', 9, 12}, D::kEight, {4, 1, true, false, false, false}},
      {{'A', 7, 0}, D::kEight, {7, 0, false, false, false, false}},
      {{'A', 16 + 7, 0}, D::kEight, {7, 0, false, true, false, false}},
      // Monochrome: reverse where the background is the lighter one.
      {{'A', 7, 0}, D::kMono, {7, 0, false, false, false, false}},
      {{'A', 0, 7}, D::kMono, {7, 0, false, false, true, false}},
      {{'A', 1, 7}, D::kMono, {7, 0, false, false, true, false}},
      {{'A', 15, 0}, D::kMono, {7, 0, true, false, false, false}},
      {{'A', 15, 1}, D::kMono, {7, 0, true, false, false, false}},
      {{'A', 14, 7}, D::kMono, {7, 0, true, false, false, false}},
      {{'A', 16 + 7, 0}, D::kMono, {7, 0, false, true, false, false}},
      {{'A', 7, 7}, D::kMono, {7, 0, false, false, true, true}},
      {{'A', 0, 0}, D::kMono, {7, 0, false, false, false, true}},
  };
  for (const LookCase& c : cases) {
    const CellLook got = LookOf(c.cell, c.depth);
    // Monochrome rows are judged by attributes alone, so the 7 and 0 in their expected looks are
    // not compared.
    if (c.depth != ColorDepth::kMono) {
      EXPECT_EQ(got.fg, c.look.fg) << int(c.cell.fg) << " on " << int(c.cell.bg);
      EXPECT_EQ(got.bg, c.look.bg) << int(c.cell.fg) << " on " << int(c.cell.bg);
    }
    EXPECT_EQ(got.bold, c.look.bold) << int(c.cell.fg) << " on " << int(c.cell.bg);
    EXPECT_EQ(got.blink, c.look.blink) << int(c.cell.fg) << " on " << int(c.cell.bg);
    EXPECT_EQ(got.reverse, c.look.reverse) << int(c.cell.fg) << " on " << int(c.cell.bg);
    EXPECT_EQ(got.hidden, c.look.hidden) << int(c.cell.fg) << " on " << int(c.cell.bg);
  }
}

TEST(TerminalRenderTest, UnicodeGlyphsInAUtf8Locale) {
  const std::pair<uint8_t, std::string_view> cases[] = {
      {176, "░"}, {219, "█"}, {201, "╔"}, {205, "═"}, {179, "│"}, {130, "é"}, {65, "A"}, {0, " "},
  };
  for (const auto& [code, text] : cases) {
    const Glyph g = GlyphOf(code, true);
    // Without the cast a uint8_t would be streamed as a character, not as its number.
    EXPECT_EQ(g.kind, Glyph::Kind::kText) << int(code);
    EXPECT_EQ(g.text, text) << int(code);
  }
}

TEST(TerminalRenderTest, LineDrawingSetOutsideUtf8) {
  // Double and single lines alike become the terminal's one set of lines.
  const std::pair<uint8_t, char> cases[] = {
      {201, 'l'}, {218, 'l'}, {187, 'k'}, {191, 'k'}, {200, 'm'}, {192, 'm'}, {188, 'j'}, {217, 'j'},
      {205, 'q'}, {196, 'q'}, {186, 'x'}, {179, 'x'}, {204, 't'}, {195, 't'}, {185, 'u'}, {180, 'u'},
      {202, 'v'}, {193, 'v'}, {203, 'w'}, {194, 'w'}, {206, 'n'}, {197, 'n'}, {216, 'n'}, {215, 'n'},
      {176, 'a'}, {177, 'a'}, {178, 'a'}, {219, '0'}, {248, 'f'}, {241, 'g'}, {156, '}'},
  };
  // The letters are those of the VT100 line-drawing set, where l is the upper left corner: the
  // double corner 201 and the single corner 218 both map to it.
  for (const auto& [code, letter] : cases) {
    const Glyph g = GlyphOf(code, false);
    EXPECT_EQ(g.kind, Glyph::Kind::kLineDrawing) << int(code);
    EXPECT_EQ(g.acs, letter) << int(code);
  }
}

TEST(TerminalRenderTest, CloseAsciiOutsideUtf8) {
  const std::pair<uint8_t, std::string_view> cases[] = {
      {65, "A"}, {130, "e"}, {128, "C"}, {165, "N"}, {225, "B"}, {0, " "}, {255, " "}, {16, ">"},
  };
  for (const auto& [code, text] : cases) {
    const Glyph g = GlyphOf(code, false);
    EXPECT_EQ(g.kind, Glyph::Kind::kText) << int(code);
    EXPECT_EQ(g.text, text) << int(code);
  }
  // Every code outside UTF-8 is one printable ASCII character or a line letter.
  for (int code = 0; code < 256; ++code) {
    // The loop counts in an int because a uint8_t could not reach 256 and the loop would not end.
    const Glyph g = GlyphOf(static_cast<uint8_t>(code), false);
    if (g.kind == Glyph::Kind::kText) {
      // An assertion that stops the test, since the next line reads the first character.
      ASSERT_EQ(g.text.size(), 1u) << code;
      EXPECT_TRUE(g.text[0] >= 32 && g.text[0] < 127) << code;
    }
    // AsciiOf must answer for all 256 codes, including those that GlyphOf draws with a line
    // letter.
    const char ascii = AsciiOf(static_cast<uint8_t>(code));
    EXPECT_TRUE(ascii >= 32 && ascii < 127) << code;
  }
  // Lines where the terminal has no line set.
  EXPECT_EQ(AsciiOf(201), '+');
  EXPECT_EQ(AsciiOf(205), '-');
  EXPECT_EQ(AsciiOf(186), '|');
  EXPECT_EQ(AsciiOf(176), '#');
}

TEST(TerminalRenderTest, CursorSequences) {
  // In the VT sequence 4 is a steady underline and 2 a steady block, so true selects the block; 0
  // restores the terminal's default.
  EXPECT_EQ(CursorShapeSequence(CursorControl::kVt, false), "\033[4 q");
  EXPECT_EQ(CursorShapeSequence(CursorControl::kVt, true), "\033[2 q");
  EXPECT_EQ(CursorResetSequence(CursorControl::kVt), "\033[0 q");
  EXPECT_EQ(CursorShapeSequence(CursorControl::kLinuxConsole, false), "\033[?2c");
  EXPECT_EQ(CursorShapeSequence(CursorControl::kLinuxConsole, true), "\033[?6c");
  EXPECT_EQ(CursorResetSequence(CursorControl::kLinuxConsole), "\033[?0c");
  // With no known cursor control the sequences are empty, so writing them changes nothing.
  EXPECT_EQ(CursorShapeSequence(CursorControl::kNone, true), "");
  EXPECT_EQ(CursorResetSequence(CursorControl::kNone), "");
  EXPECT_EQ(CursorControlFor("xterm-256color"), CursorControl::kVt);
  EXPECT_EQ(CursorControlFor("tmux-256color"), CursorControl::kVt);
  EXPECT_EQ(CursorControlFor("linux"), CursorControl::kLinuxConsole);
  EXPECT_EQ(CursorControlFor("dumb"), CursorControl::kNone);
  EXPECT_EQ(CursorControlFor(""), CursorControl::kNone);
}

TEST(TerminalRenderTest, SizeRule) {
  EXPECT_TRUE(LargeEnough(80, 25));
  EXPECT_TRUE(LargeEnough(200, 60));
  // One column or one row short is enough to fail, whatever the other dimension.
  EXPECT_FALSE(LargeEnough(79, 25));
  EXPECT_FALSE(LargeEnough(80, 24));
  EXPECT_EQ(SizeNotice(70, 20), "Please make the terminal at least 80 x 25 (now 70 x 20)");
}

}  // namespace
}  // namespace kumro
