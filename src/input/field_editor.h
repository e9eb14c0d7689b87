#pragma once
// The single-line field editor through which every value is keyed. The caller
// places the screen cursor on the first cell of the field, sets the switches it
// needs and calls EditField; the editor draws only its own field on that row.
#include <string>
#include <utility>

#include "platform/console.h"

namespace kumro {

struct ColorPair {
  int fg = 7;
  int bg = 0;
};

// The program-wide editor switches shared by every caller of EditField.
struct EditorSettings {
  ColorPair NormalColors{7, 0};
  ColorPair FieldColors{0, 7};
  int BeepOn = 1;
  int FilterOn = 1;
  std::string AllowedChars;
  int UpperCaseOn = 1;
  int TextChanged = 0;
  int ExitKey = 0;
};

// Exit key codes.
enum ExitKeyCode : int {
  kExitEnter = 0,
  kExitF1 = 1,
  kExitF2 = 2,
  kExitF3 = 3,
  kExitF4 = 4,
  kExitUp = 5,
  kExitDown = 6,
  kExitF7 = 7,
  kExitF8 = 8,
  kExitF9 = 9,
  kExitF10 = 10,
  kExitPgUp = 11,
  kExitPgDn = 12,
  kExitCtrlPgUp = 13,
  kExitCtrlPgDn = 14,
  kExitEsc = 15
};

// What a field accepts: any character, or only those listed.
struct FieldFilter {
  static FieldFilter Any() { return FieldFilter{false, ""}; }
  static FieldFilter Only(std::string allowed) { return FieldFilter{true, std::move(allowed)}; }
  bool on = false;
  std::string allowed;
};

// Edits `text` in a field of `width` cells starting at the screen cursor,
// accepting what `filter` allows; returns the exit key code (also in
// settings.ExitKey). The settings' own filter switches are left as they were.
int EditField(Console& console, EditorSettings& settings, std::string& text, int width, const FieldFilter& filter);
// The same with the filter switches as the settings hold them (FilterOn,
// AllowedChars); the editor's own tests drive it so.
int EditField(Console& console, EditorSettings& settings, std::string& text, int width);

// The refusal tune (A, G, E: 440, 392, 329.6 Hz, about 31 ms each) when BeepOn is set.
void RefuseKey(Console& console, const EditorSettings& settings);

}  // namespace kumro
