// The shape of the help text shipped in docs/KUMRO.HLP: choice 5 pages it
// 22 lines to a screen up to the line that begins with "/*", so a careless
// edit shows as a topic starting in the middle of a screen, a line wrapped
// on the 80-column screen, a character the terminal draws as something
// else, or the notes after the end shown as help.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kumro {
namespace {

constexpr size_t kPageLines = 22;
constexpr size_t kWidest = 79;

std::vector<std::string> HelpFileLines() {
  std::ifstream in(std::string(KUMRO_SOURCE_DIR) + "/docs/KUMRO.HLP", std::ios::binary);
  EXPECT_TRUE(in) << "docs/KUMRO.HLP cannot be read";
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(HelpFileTest, LinesAreAsciiAndFitTheScreen) {
  const auto lines = HelpFileLines();
  ASSERT_FALSE(lines.empty());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), kWidest) << "line " << i + 1 << ": " << lines[i];
    for (const char c : lines[i]) {
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << "line " << i + 1 << " holds byte " << static_cast<int>(byte);
    }
  }
}

// Every page but the last is full, each topic begins a screen with its
// "PAGE k OF n" heading, and the last page is short, so that the closing
// prompt does not come on an empty screen.
TEST(HelpFileTest, EndsWithTheEndLineAndKeepsItsPages) {
  const auto lines = HelpFileLines();
  size_t shown = 0;
  while (shown < lines.size() && !lines[shown].starts_with("/*")) ++shown;
  ASSERT_LT(shown, lines.size()) << "no line beginning with /* ends the help text";
  EXPECT_EQ(lines[shown], "/*");
  EXPECT_NE(shown % kPageLines, 0u) << shown << " lines: an empty screen would follow the last page";
  const size_t pages = (shown + kPageLines - 1) / kPageLines;
  for (size_t page = 1; page <= pages; ++page) {
    const std::string heading = lines[(page - 1) * kPageLines];
    const std::string tail = "PAGE " + std::to_string(page) + " OF " + std::to_string(pages);
    EXPECT_TRUE(heading.ends_with(tail)) << "screen " << page << " begins with: " << heading;
  }
}

}  // namespace
}  // namespace kumro
