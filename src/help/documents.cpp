#include "help/documents.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "app/program.h"
#include "platform/file_copy.h"
#include "ui/message_line.h"

namespace kumro {
namespace {

// The entry a missing-file warning is written into (entry 0).
constexpr MessageId kMsgMissingFile = kMsgOrderFull;
constexpr int kTabWidth = 8;

// "FILE <name> IS MISSING -", shown as a warning. The entry is shared with
// another warning, whose text is put back afterwards.
void WarnMissing(Program& program, std::string_view name) {
  std::string& entry = program.tables.Messages.at(kMsgMissingFile);
  const std::string kept = entry;
  entry = "FILE " + std::string(name) + " IS MISSING -";
  ShowMessage(program, kMsgMissingFile);
  entry = kept;
}

// The lines of a text file; a line may end in LF or CR LF.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// Tabs move to the next stop of eight columns, as they did on the screen.
std::string ExpandTabs(std::string_view line) {
  std::string out;
  for (char ch : line) {
    if (ch != '\t') {
      out += ch;
      continue;
    }
    do out += ' ';
    while (out.size() % kTabWidth != 0);
  }
  return out;
}

}  // namespace

std::string FindDocument(const Program& program, std::string_view name) {
  std::vector<std::string> places = {program.files.DataPrefix + std::string(name), std::string(name)};
  if (!program.settings.InstalledDocumentDir.empty())
    places.push_back(program.settings.InstalledDocumentDir + "/" + std::string(name));
  for (const std::string& path : places)
    if (FileExists(path)) return path;
  return "";
}

std::string ViewerProgram(const Program& program) {
  const auto viewer = program.services.environment.Get("KUMRO_VIEWER");
  return viewer && !viewer->empty() ? *viewer : kDefaultViewer;
}

void ShowHelpText(Program& program) {
  const std::string path = FindDocument(program, kHelpFileName);
  if (path.empty()) {
    WarnMissing(program, kHelpFileName);
    return;
  }
  Screen& screen = program.screen;
  screen.Clear();
  int shown = 0;
  for (const std::string& line : ReadLines(path)) {
    if (line.starts_with("/*")) break;
    // A long line wraps on the screen but counts as one.
    screen.PrintLine(ExpandTabs(line));
    if (++shown == kHelpPageLines) {
      ShowMessage(program, kMsgDash);
      shown = 0;
      screen.Clear();
    }
  }
  ShowMessage(program, kMsgDash);
}

void ViewDocument(Program& program, std::string_view name) {
  const std::string viewer = ViewerProgram(program);
  if (!program.services.processes.CanRun(viewer)) {
    WarnMissing(program, viewer);
    return;
  }
  const std::string path = FindDocument(program, name);
  if (path.empty()) {
    WarnMissing(program, name);
    return;
  }
  // The file name is the viewer's one argument; no shell sees it. What the
  // viewer makes of it is its own affair: its outcome is not looked at.
  program.console.Suspend();
  program.services.processes.Run(viewer, {path});
  program.console.Resume();
}

}  // namespace kumro
