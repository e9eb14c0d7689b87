/*
 * Prepares ahead of time what a signal handler needs to give the terminal back. The terminfo
 * lookups and string building run in ordinary code and leave their result in g_signals.emergency,
 * so RestoreTerminalNow only has to call tcsetattr and write on finished data.
 */
#include "platform/emergency_restore.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/signal_state.h"
#include "platform/terminfo.h"

namespace kumro {
namespace {

// Appends a capability without its padding ("$<5>").
void AppendUnpadded(std::string& out, const char* cap) {
  if (cap == nullptr) return;
  for (const char* p = cap; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close != nullptr) {
        // The loop's own step then passes the '>', so "a$<5>b" gives "ab"; an unclosed "$<" is
        // copied as it stands.
        p = close;
        continue;
      }
    }
    out += *p;
  }
}

}  // namespace

void SaveShellMode() {
  EmergencyRestore& e = g_signals.emergency;
  // When standard input is no terminal this stays false, and the restore leaves the modes alone.
  e.have_shell_mode = tcgetattr(STDIN_FILENO, &e.shell_mode) == 0;
}

void ArmEmergencyRestore(CursorControl control) {
  EmergencyRestore& e = g_signals.emergency;
  std::string restore;
  AppendUnpadded(restore, TerminfoString("sgr0"));
  AppendUnpadded(restore, TerminfoString("cnorm"));
  AppendUnpadded(restore, TerminfoString("rmkx"));
  AppendUnpadded(restore, TerminfoString("rmcup"));
  restore += CursorResetSequence(control);
  e.size = std::min(restore.size(), sizeof e.bytes);
  std::memcpy(e.bytes, restore.data(), e.size);
}

void DisarmEmergencyRestore() {
  EmergencyRestore& e = g_signals.emergency;
  e.size = 0;
  e.have_shell_mode = false;
}

void RestoreTerminalNow() {
  const EmergencyRestore& e = g_signals.emergency;
  if (e.have_shell_mode) tcsetattr(STDIN_FILENO, TCSANOW, &e.shell_mode);
  if (e.size > 0) {
    [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, e.bytes, e.size);
  }
}

}  // namespace kumro
