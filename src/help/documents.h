#pragma once
// The help text paged on the screen, and the error-code texts and the user
// manual shown through an outside text viewer.
#include <string>
#include <string_view>

#include "records/file_names.h"

namespace kumro {

class Program;

// The viewer run when KUMRO_VIEWER does not name one.
inline constexpr const char* kDefaultViewer = "less";
// Lines of help text shown before the "-" prompt.
inline constexpr int kHelpPageLines = 22;

// Where a document is found: in the data directory, else in the current
// directory, else in the installed document directory. Empty when missing.
std::string FindDocument(const Program& program, std::string_view name);

// Menu choice 5: KUMRO.HLP a page of 22 lines at a time, up to a line that
// begins with "/*".
void ShowHelpText(Program& program);

// Menu choices 6 and 7: hands the terminal and the file to the viewer and
// takes the terminal back when it ends.
void ViewDocument(Program& program, std::string_view name);

// The viewer program: KUMRO_VIEWER, or less.
std::string ViewerProgram(const Program& program);

}  // namespace kumro
