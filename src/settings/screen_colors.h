#pragma once
// The screen-colour chooser: a chart of the colours, the foreground and the
// background asked for on a line, the pair shown for confirmation and stored
// in sys_colors.
#include <optional>
#include <string_view>

namespace kumro {

class Program;

// The highest colour numbers the display takes: foregrounds 16 to 31 are
// 0 to 15 blinking.
inline constexpr int kHighestForeground = 31;
inline constexpr int kHighestBackground = 15;

// A typed answer read as a whole number: blanks around an optional sign and
// digits. Nothing for any other text.
std::optional<long> ColorNumberOf(std::string_view text);

// Change-defaults option 6. Returns once a pair is accepted and stored; the
// screen is left in the reverse pair and NormalColors holds the choice.
void ChooseScreenColors(Program& program);

}  // namespace kumro
