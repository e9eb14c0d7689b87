#include "input/field_editor.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "input/keyboard.h"
#include "platform/keys.h"

namespace kumro {
namespace {

// The light-shade block shown in the unused cells of a field being edited.
constexpr uint8_t kFillChar = 176;
constexpr char kDefaultAllowedChars[] = "1234567890";

// Cursor shapes as scan lines: underline for overwrite, block for insert.
constexpr int kOverwriteShapeStart = 6, kOverwriteShapeEnd = 7;
constexpr int kInsertShapeStart = 0, kInsertShapeEnd = 13;

// The refusal tune: A, G, E above middle C, each a sixty-fourth note at 120
// quarter notes a minute.
constexpr double kRefusalNotes[] = {440.0, 392.0, 329.6};
constexpr int kRefusalNoteMs = 31;

// Exit code of an extended key, or -1 when the key does not end the edit.
int ExitCodeOfScan(uint8_t scan_code) {
  switch (scan_code) {
    case scan::kF1:
      return kExitF1;
    case scan::kF2:
      return kExitF2;
    case scan::kF3:
      return kExitF3;
    case scan::kF4:
      return kExitF4;
    case scan::kUp:
      return kExitUp;
    case scan::kDown:
      return kExitDown;
    case scan::kF7:
      return kExitF7;
    case scan::kF8:
      return kExitF8;
    case scan::kF9:
      return kExitF9;
    case scan::kF10:
      return kExitF10;
    case scan::kPgUp:
      return kExitPgUp;
    case scan::kPgDn:
      return kExitPgDn;
    case scan::kCtrlPgUp:
      return kExitCtrlPgUp;
    case scan::kCtrlPgDn:
      return kExitCtrlPgDn;
    default:
      return -1;
  }
}

// One call of the editor. Cells are numbered from 1 as the field's cells are;
// the screen column of cell k is first_col_ + k - 1 on row_.
class FieldSession {
 public:
  FieldSession(Console& console, EditorSettings& settings, const std::string& starting_text, int width)
      : console_(console),
        settings_(settings),
        screen_(console.screen()),
        width_(width),
        row_(screen_.CursorRow()),
        first_col_(screen_.CursorCol()),
        starting_text_(starting_text) {}

  // Runs the edit; returns the exit code and leaves the result in `result`.
  int Run(std::string& result) {
    Begin(starting_text_);
    for (;;) {
      if (insert_ && cursor_ > length_) SetInsert(false);
      if (cursor_ > width_) {
        // Only End or Right arrow in a full field get here: back onto the last cell.
        cursor_ = width_;
        MoveToCell(cursor_);
        Refuse();
      }
      const std::string key = ReadKey(console_);
      if (key.empty()) continue;
      const int code = key[0] == '\0' ? OnExtendedKey(key.size() > 1 ? static_cast<uint8_t>(key[1]) : 0)
                                      : OnCharacter(static_cast<uint8_t>(key[0]));
      if (code >= 0) return Finish(code, result);
    }
  }

 private:
  uint8_t CellAt(int k) const { return k >= 1 && k <= width_ ? buffer_[k - 1] : 0; }
  void StoreCell(int k, uint8_t ch) { buffer_[k - 1] = static_cast<char>(ch); }
  int ColumnOf(int k) const { return first_col_ + k - 1; }
  void MoveToCell(int k) { screen_.Locate(row_, ColumnOf(k)); }
  void DrawCell(int k, uint8_t ch) { screen_.Put(row_, ColumnOf(k), ch); }

  // Entry from the filling of the work buffer on; undo and clear come back here.
  void Begin(const std::string& text) {
    buffer_.assign(width_, static_cast<char>(kFillChar));
    std::copy(text.begin(), text.end(), buffer_.begin());
    settings_.ExitKey = 0;
    insert_ = false;
    cursor_ = 1;
    length_ = static_cast<int>(text.size());
    screen_.SetColors(settings_.FieldColors.fg, settings_.FieldColors.bg);
    for (int k = 1; k <= width_; ++k) DrawCell(k, CellAt(k));
    MoveToCell(1);
    screen_.ShowCursor(true);
    screen_.SetCursorShape(kOverwriteShapeStart, kOverwriteShapeEnd);
  }

  void SetInsert(bool on) {
    insert_ = on;
    if (on)
      screen_.SetCursorShape(kInsertShapeStart, kInsertShapeEnd);
    else
      screen_.SetCursorShape(kOverwriteShapeStart, kOverwriteShapeEnd);
  }

  void Refuse() { RefuseKey(console_, settings_); }

  // Returns the exit code, or -1 to go on editing.
  int OnExtendedKey(uint8_t scan_code) {
    switch (scan_code) {
      case scan::kRight:
        MoveRight();
        return -1;
      case scan::kLeft:
        MoveLeft();
        return -1;
      case scan::kHome:
        cursor_ = 1;
        MoveToCell(cursor_);
        return -1;
      case scan::kEnd:
        cursor_ = length_ + 1;
        MoveToCell(cursor_);
        return -1;
      case scan::kCtrlRight:
        NextWord();
        return -1;
      case scan::kCtrlLeft:
        PreviousWord();
        return -1;
      case scan::kCtrlEnd:
        DeleteToEnd();
        return -1;
      case scan::kIns:
        ToggleInsert();
        return -1;
      case scan::kDel:
        DeleteAtCursor();
        return -1;
      default:
        return ExitCodeOfScan(scan_code);
    }
  }

  int OnCharacter(uint8_t ch) {
    switch (ch) {
      case kBackspaceChar:
        if (cursor_ == 1) return -1;
        --cursor_;
        MoveToCell(cursor_);
        DeleteAtCursor();
        return -1;
      case kEnterChar:
        return kExitEnter;
      case kEscChar:
        return kExitEsc;
      case kCtrlUChar:
        MoveToCell(1);
        Begin(starting_text_);
        return -1;
      case kCtrlXChar:
        SetInsert(false);
        MoveToCell(1);
        Begin("");
        return -1;
      default:
        if (ch >= 32) TypeCharacter(ch);
        return -1;  // other control characters are ignored
    }
  }

  void MoveRight() {
    if (length_ == 0) return;
    if (cursor_ <= length_) {
      ++cursor_;
      MoveToCell(cursor_);
      return;
    }
    // Just after the text: a space is appended unless the text already ends in one.
    if (CellAt(cursor_ - 1) == ' ') {
      Refuse();
      return;
    }
    TypeCharacter(' ');
  }

  void MoveLeft() {
    if (length_ == 0) return;
    if (cursor_ == 1) {
      Refuse();
      return;
    }
    --cursor_;
    MoveToCell(cursor_);
  }

  // Cell length + 1 is read as the work buffer holds it, which after a Del or a
  // delete-to-end may be a space or an old character rather than the fill.
  void NextWord() {
    for (int i = cursor_; i <= length_; ++i) {
      if (CellAt(i) == ' ' && CellAt(i + 1) > 32) {
        cursor_ = i + 1;
        MoveToCell(cursor_);
        return;
      }
    }
  }

  void PreviousWord() {
    if (cursor_ == 1) return;
    while (cursor_ > 1 && CellAt(cursor_ - 1) == ' ') --cursor_;
    while (cursor_ > 1 && CellAt(cursor_ - 1) != ' ') --cursor_;
    MoveToCell(cursor_);
  }

  // Only the screen and the length change; the buffer keeps its old characters.
  void DeleteToEnd() {
    if (cursor_ > length_) return;
    for (int k = cursor_; k <= length_; ++k) DrawCell(k, kFillChar);
    MoveToCell(cursor_);
    length_ = cursor_ - 1;
  }

  void ToggleInsert() {
    if (insert_) {
      SetInsert(false);
      return;
    }
    if (cursor_ > length_) {
      Refuse();
      return;
    }
    if (length_ == width_) return;
    SetInsert(true);
  }

  void DeleteAtCursor() {
    if (cursor_ > length_) return;
    for (int k = cursor_; k < length_; ++k) {
      StoreCell(k, CellAt(k + 1));
      DrawCell(k, CellAt(k));
    }
    StoreCell(length_, ' ');
    DrawCell(length_, kFillChar);
    MoveToCell(cursor_);
    --length_;
  }

  void TypeCharacter(uint8_t ch) {
    if (settings_.UpperCaseOn && ch >= 'a' && ch <= 'z') ch &= ~0x20;
    if (settings_.FilterOn && settings_.AllowedChars.find(static_cast<char>(ch)) == std::string::npos) {
      Refuse();
      return;
    }
    if (insert_ && length_ == width_) {
      SetInsert(false);
      Refuse();
      return;
    }
    DrawCell(cursor_, ch);
    ++cursor_;
    MoveToCell(cursor_);
    const int cell = cursor_ - 1;
    if (!insert_) {
      StoreCell(cell, ch);
      if (cell == length_ + 1) ++length_;
      if (length_ == width_ && cursor_ > length_) {
        // The field-full signal: the character stays in the last cell and so does the cursor.
        cursor_ = width_;
        MoveToCell(cursor_);
        Refuse();
      }
      return;
    }
    ++length_;
    for (int k = length_; k > cell; --k) StoreCell(k, CellAt(k - 1));
    StoreCell(cell, ch);
    for (int k = cursor_; k <= length_; ++k) DrawCell(k, CellAt(k));
    MoveToCell(cursor_);
  }

  int Finish(int code, std::string& result) {
    SetInsert(false);
    result = buffer_.substr(0, length_);
    MoveToCell(1);
    screen_.SetColors(settings_.NormalColors.fg, settings_.NormalColors.bg);
    // Printed so that the cursor ends just after the field; cells past column 80 are not drawn.
    std::string shown = result;
    shown.resize(width_, ' ');
    const int visible = std::clamp(Screen::kCols - first_col_ + 1, 0, width_);
    screen_.Print(std::string_view(shown).substr(0, visible));
    if (result != starting_text_) settings_.TextChanged = 1;
    screen_.ShowCursor(false);
    settings_.ExitKey = code;
    return code;
  }

  Console& console_;
  EditorSettings& settings_;
  Screen& screen_;
  const int width_;
  const int row_;
  const int first_col_;
  const std::string starting_text_;
  std::string buffer_;  // the work buffer: cell k is buffer_[k - 1]
  int length_ = 0;
  int cursor_ = 1;
  bool insert_ = false;
};

}  // namespace

void RefuseKey(Console& console, const EditorSettings& settings) {
  if (!settings.BeepOn) return;
  for (double hertz : kRefusalNotes) console.Tone(hertz, kRefusalNoteMs);
}

int EditField(Console& console, EditorSettings& settings, std::string& text, int width) {
  if (width < 1) throw std::invalid_argument("EditField: a field needs at least one cell");
  if (settings.AllowedChars.empty()) settings.AllowedChars = kDefaultAllowedChars;
  // A text longer than the field keeps its rightmost cells; this is the starting text.
  if (static_cast<int>(text.size()) > width) text = text.substr(text.size() - width);
  FieldSession session(console, settings, text, width);
  std::string result;
  const int code = session.Run(result);
  text = std::move(result);
  return code;
}

int EditField(Console& console, EditorSettings& settings, std::string& text, int width, const FieldFilter& filter) {
  const int filter_on = settings.FilterOn;
  std::string allowed = std::move(settings.AllowedChars);
  settings.FilterOn = filter.on ? 1 : 0;
  settings.AllowedChars = filter.allowed;
  const int key = EditField(console, settings, text, width);
  settings.FilterOn = filter_on;
  settings.AllowedChars = std::move(allowed);
  return key;
}

}  // namespace kumro
