/*
 * Draws a chart of the colours, asks for a foreground and then a background number, and shows the
 * pair both ways round before storing it in the system record. ColorNumberOf turns typed text into
 * a number or nothing, AskColor repeats its question until that number is in range, and
 * ChooseScreenColors starts again from the chart when the pair is turned down.
 */
#include "settings/screen_colors.h"

#include <string>

#include "app/file_set.h"
#include "app/program.h"
#include "input/line_input.h"
#include "text/number_text.h"

namespace kumro {
namespace {

constexpr int kQuestionRow = 21;
constexpr int kConfirmCol = 24;
const std::string kSample(5, static_cast<char>(219));  // five full blocks

void Line(Screen& screen, std::string_view text = "") { screen.PrintLine(text); }

void EmptyLines(Screen& screen, int count) {
  for (int i = 0; i < count; ++i) Line(screen);
}

// One foreground sample: "    [ 1 ] " and the blocks in colour n on black.
void ForegroundSample(Program& program, int n, const char* indent) {
  program.SetColors(n, 0);
  Line(program.screen, indent + ("[" + NumberText(n) + "] " + kSample));
}

// The chart is longer than the screen: its first lines scroll out of sight.
void DrawChart(Program& program) {
  Screen& screen = program.screen;
  program.SetColors(2, 0);
  screen.Clear();
  EmptyLines(screen, 2);
  Line(screen, "                            Screen COLORS Choices");
  EmptyLines(screen, 2);
  Line(screen, "                              Foreground Colors");
  EmptyLines(screen, 1);
  for (int n = 1; n <= 5; ++n) ForegroundSample(program, n, "    ");
  EmptyLines(screen, 2);
  for (int n = 6; n <= 9; ++n) ForegroundSample(program, n, "    ");
  program.SetColors(10, 0);
  Line(screen, "    [10 ] " + kSample);
  EmptyLines(screen, 1);
  for (int n = 11; n <= 15; ++n) ForegroundSample(program, n, "   ");
  EmptyLines(screen, 3);
  // The samples leave colour 15 in force, so the heading needs its own colour set again.
  program.SetColors(2, 0);
  Line(screen, "                              Background Colors");
  EmptyLines(screen, 1);
  for (int n = 1; n <= 7; ++n) {
    program.SetColors(n, 0);
    Line(screen, " [" + NumberText(n) + "]" + kSample);
  }
  EmptyLines(screen, 2);
  Line(screen, "           NOTE:  Choose 0 for Black in background OR foreground.");
}

// Asks on row 21 until the answer is a number from 0 to `highest`. A number
// the display cannot show is refused with a sound, other text silently.
int AskColor(Program& program, std::string_view question, int highest) {
  Screen& screen = program.screen;
  for (;;) {
    screen.Locate(kQuestionRow, 1);
    screen.Print(std::string(79, ' '));
    screen.Locate(kQuestionRow, 1);
    screen.Print(question);
    const auto number = ColorNumberOf(ReadLine(program.console));
    if (!number) continue;
    if (*number < 0 || *number > highest) {
      program.console.Beep();
      continue;
    }
    return static_cast<int>(*number);
  }
}

}  // namespace

std::optional<long> ColorNumberOf(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  // A nonblank character is known to exist here, so the search cannot fail. For "7 " the size is 2
  // and the last nonblank is at 0, so 2 - 1 = 1 character is cut.
  text.remove_suffix(text.size() - (text.find_last_not_of(' ') + 1));
  // The index of the first digit: 1 after a sign, else 0. A sign alone is refused next.
  size_t digits = text.front() == '-' || text.front() == '+' ? 1 : 0;
  if (digits == text.size()) return std::nullopt;
  for (size_t i = digits; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  // Far too many digits for any colour still read as a number out of range.
  if (text.size() - digits > 6) return text.front() == '-' ? -1000000 : 1000000;
  // At most six digits get this far: "+12" gives 12, and "-5" gives -5, which AskColor refuses
  // with a sound.
  return static_cast<long>(ValText(text));
}

void ChooseScreenColors(Program& program) {
  EditorSettings& editor = program.editor;
  Screen& screen = program.screen;
  for (;;) {
    DrawChart(program);
    // Both answers go straight into NormalColors before they are confirmed; a refused pair stays
    // there until the next round overwrites it.
    editor.NormalColors.fg = AskColor(program, "Enter the number for the foreground color (0-15):", kHighestForeground);
    editor.NormalColors.bg = AskColor(program, "Enter the number for the background color (0-15):", kHighestBackground);
    const ColorPair chosen = editor.NormalColors;
    program.SetColors(chosen);
    screen.Locate(23, kConfirmCol);
    screen.Print("YOUR CHOICE FOR THE NORMAL SCREEN");
    program.SetColors(chosen.bg, chosen.fg);
    screen.Locate(24, kConfirmCol);
    screen.Print("YOUR CHOICE FOR REVERSE VIDEO.  OK? (Y/N): ");
    const std::string answer = ReadLine(program.console);
    // Only N or n on its own asks again; any other answer, an empty line included, accepts the
    // pair.
    if (answer == "N" || answer == "n") continue;
    // AskColor has held the numbers to 0-31 and 0-15, so both fit a byte.
    program.sys.sys_colors = {static_cast<uint8_t>(chosen.fg), static_cast<uint8_t>(chosen.bg)};
    WriteSystemRecord(program.files, program.sys);
    return;
  }
}

}  // namespace kumro
