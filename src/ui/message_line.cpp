/*
 * Shows messages, warnings and questions on the message line and groups of messages in the info
 * box. A message is shown by noting the cursor position, clearing the line, printing, waiting
 * where a key or an answer is needed, and putting the cursor and the normal colours back. Answers
 * come through program.message.InputText and the editor's ExitKey, both shared, so the next
 * question overwrites them.
 */
#include "ui/message_line.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/program.h"
#include "input/field_editor.h"
#include "input/keyboard.h"
#include "input/screen_routines.h"
#include "ui/order_form_geometry.h"

namespace kumro {
namespace {

constexpr ColorPair kMessageColors{0, 7};
constexpr ColorPair kWarningColors{16, 7};

// The one-character catch field of questions and key waits.
void EditOneCharacter(Program& program, const char* allowed) {
  EditorSettings& editor = program.editor;
  editor.FieldColors = kMessageColors;
  EditField(program.console, editor, program.message.InputText, 1, FieldFilter::Only(allowed));
  // The field colours are shared editor settings: they are set from the normal pair here, not put
  // back to what they were before the call.
  editor.FieldColors = ColorPair{editor.NormalColors.bg, editor.NormalColors.fg};
}

constexpr std::string_view kPressAnyKey = " PRESS ANY KEY TO CONTINUE";
constexpr std::string_view kPressAKey = " PRESS A KEY";
constexpr size_t kMessageWidth = 79;  // the last column of row 25 is left free

// On the cleared message line: the text blinking, the key prompt, and a key.
void WarnAndWait(Program& program, std::string_view text) {
  // The long prompt has 26 characters, so it fits after a text of up to 53. A longer text gets the
  // 12-character prompt and is itself cut at 67.
  std::string_view prompt = kPressAnyKey;
  if (text.size() + prompt.size() > kMessageWidth) {
    prompt = kPressAKey;
    text = text.substr(0, std::min(text.size(), kMessageWidth - prompt.size()));
  }
  program.SetColors(kWarningColors);
  program.screen.Print(text);
  program.SetColors(kMessageColors);
  program.console.Beep();
  program.screen.Print(prompt);
  WaitForAnyKey(program.console);
  ClearMessageLine(program);
}

}  // namespace

void ShowWarning(Program& program, std::string_view text) {
  Screen& screen = program.screen;
  // The position must be read before ClearMessageLine, which moves the cursor.
  program.message.SavedCursorRow = screen.CursorRow();
  program.message.SavedCursorCol = screen.CursorCol();
  ClearMessageLine(program);
  WarnAndWait(program, text);
  screen.Locate(program.message.SavedCursorRow, program.message.SavedCursorCol);
  program.SetColors(program.editor.NormalColors);
}

void ClearMessageLine(Program& program) {
  program.SetColors(kMessageColors);
  program.screen.Locate(kMessageLineRow, 1);
  program.screen.Print(std::string(80, ' '));
  // Printing the blanks moved the cursor, so it goes back to column 1 for the caller's text. The
  // normal colours are set on return, so callers choose message colours after this call, not
  // before.
  program.screen.Locate(kMessageLineRow, 1);
  program.SetColors(program.editor.NormalColors);
}

MessageAnswer ShowMessage(Program& program, MessageId message) {
  return ShowMessageText(program, program.tables.Messages.at(message));
}

// The last character of the text picks the behaviour: "?" asks, "-" warns and waits for a key, and
// any other leaves the text standing and returns at once. Only a question fills the answer. An
// empty text just clears the line.
MessageAnswer ShowMessageText(Program& program, std::string_view text) {
  Screen& screen = program.screen;
  program.message.SavedCursorRow = screen.CursorRow();
  program.message.SavedCursorCol = screen.CursorCol();
  ClearMessageLine(program);
  MessageAnswer answer;
  const char last = text.empty() ? '\0' : text.back();
  if (last == '?') {
    program.SetColors(kMessageColors);
    program.console.Beep();
    // The "?" is dropped because AskYesNo prints its own: "DELETE?" shows as "DELETE (Y/N)?".
    screen.Print(text.substr(0, text.size() - 1));
    answer = AskYesNo(program);
    ClearMessageLine(program);
  } else if (last == '-') {
    WarnAndWait(program, text);
  } else {
    program.SetColors(kMessageColors);
    screen.Print(text);
  }
  screen.Locate(program.message.SavedCursorRow, program.message.SavedCursorCol);
  program.SetColors(program.editor.NormalColors);
  return answer;
}

void ShowWarningUntilKey(Program& program, std::string_view text) {
  Screen& screen = program.screen;
  // The position is kept in locals, so the one saved in program.message stays untouched.
  const int row = screen.CursorRow();
  const int col = screen.CursorCol();
  ClearMessageLine(program);
  program.SetColors(kWarningColors);
  screen.Print(text);
  program.console.Beep();
  WaitForAnyKey(program.console);
  ClearMessageLine(program);
  screen.Locate(row, col);
  program.SetColors(program.editor.NormalColors);
}

MessageAnswer AskQuestionText(Program& program, std::string_view question) {
  Screen& screen = program.screen;
  const int row = screen.CursorRow();
  const int col = screen.CursorCol();
  ClearMessageLine(program);
  program.SetColors(kMessageColors);
  program.console.Beep();
  screen.Print(question);
  screen.Print("  ");
  program.message.InputText = "N";
  EditOneCharacter(program, "YN");
  MessageAnswer answer{program.message.InputText, program.editor.ExitKey};
  ClearMessageLine(program);
  screen.Locate(row, col);
  program.SetColors(program.editor.NormalColors);
  return answer;
}

void ShowMenuNotices(Program& program) {
  std::vector<std::string> notices;
  // Swapping empties the shared list before anything is shown, so no notice is shown twice and one
  // added meanwhile waits for the next call.
  notices.swap(program.message.MenuNotices);
  for (size_t i = 0; i < notices.size(); ++i) {
    // Of three notices, the first two each wait for a key; the third follows the last-character
    // rule of ShowMessageText, and its answer is dropped.
    if (i + 1 < notices.size())
      ShowWarningUntilKey(program, notices[i]);
    else
      ShowMessageText(program, notices[i]);
  }
}

MessageAnswer AskYesNo(Program& program) {
  program.screen.Print(" (Y/N)?  ");
  program.message.InputText = "N";
  EditOneCharacter(program, "YN");
  // A question asked above the message line ends its row here; one on the message line is cleared
  // by ShowMessageText instead.
  if (program.screen.CursorRow() < kMessageLineRow) program.screen.NewLine();
  return MessageAnswer{program.message.InputText, program.editor.ExitKey};
}

MessageAnswer WaitForKey(Program& program, MessageId message) {
  // This suits plain texts, which stay on the line during the wait. One ending in "?" or "-" would
  // already be answered and cleared.
  ShowMessage(program, message);
  program.message.InputText = " ";
  program.screen.Locate(kMessageLineRow, 79);
  program.console.Beep();
  EditOneCharacter(program, "0");
  return MessageAnswer{program.message.InputText, program.editor.ExitKey};
}

void ClearInfoBox(Program& program) {
  const ColorPair normal = program.editor.NormalColors;
  // These colours stay set on return, so ShowInfoMessages prints in them and restores the normal
  // ones itself.
  program.SetColors(normal.bg, normal.fg);
  ScrollWindow(program.screen, InfoBox::kLeft, InfoBox::kTop, InfoBox::kRight, InfoBox::kBottom, 0);
  for (int row = InfoBox::kTop; row <= InfoBox::kBottom; ++row) {
    program.screen.Locate(row, InfoBox::kLeft);
    program.screen.Print(std::string(InfoBox::kWidth, ' '));
  }
}

void ShowInfoMessages(Program& program, MessageId first, int count) {
  ClearInfoBox(program);
  for (int i = 0; i < count; ++i) {
    program.screen.Locate(InfoBox::Row(i), InfoBox::kLeft);
    program.screen.Print(program.tables.Messages.at(MessageAt(first, i)));
  }
  RestoreColors(program);
}

void RestoreColors(Program& program) { program.SetColors(program.editor.NormalColors); }

}  // namespace kumro
