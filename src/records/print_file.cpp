/*
 * Builds each line in memory and writes it to the descriptor when it ends, so Column follows from
 * the unfinished line's length. While a HeldLines is active, ended lines collect in held_ and go
 * out together when the last one ends. Outside Close, text a failed write leaves over stays
 * buffered for the next attempt.
 */
#include "records/print_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include "platform/program_error.h"
#include "records/os_error.h"
#include "text/number_text.h"

namespace kumro {

PrintFile::~PrintFile() {
  if (fd_ >= 0) ::close(fd_);
}

void PrintFile::Create(const std::string& path) { Open(path, O_TRUNC); }

void PrintFile::Append(const std::string& path) { Open(path, O_APPEND); }

void PrintFile::Open(const std::string& path, int flags) {
  Close();
  line_.clear();
  held_.clear();
  path_ = path;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
  if (fd_ < 0) RaiseOsError(errno, kLocOrderFile, path);
}

void PrintFile::Close() {
  if (fd_ < 0) return;
  // The descriptor is given back even when the last text cannot be written.
  int failure = 0;
  if (!line_.empty() || !held_.empty()) {
    try {
      Flush();
    } catch (const ProgramError&) {
      ::close(fd_);
      // With fd_ reset, the destructor cannot close the same number again, by then perhaps another
      // file's.
      fd_ = -1;
      line_.clear();
      held_.clear();
      throw;
    }
  }
  if (::close(fd_) != 0) failure = errno;
  fd_ = -1;
  if (failure != 0) RaiseOsError(failure, kLocOrderFile, path_);
}

bool PrintFile::IsOpen() const { return fd_ >= 0; }

PrintFile& PrintFile::Tab(int column) {
  if (column < 1) column = 1;
  // With ten characters in the line Column() is 11: Tab(15) adds four blanks, while Tab(5) ends
  // the line and then adds four.
  if (Column() > column) EndLine();
  if (Column() < column) line_.append(static_cast<size_t>(column - Column()), ' ');
  return *this;
}

PrintFile& PrintFile::Text(std::string_view text) {
  line_ += text;
  return *this;
}

PrintFile& PrintFile::Number(double value) { return Text(NumberText(value)); }

PrintFile& PrintFile::Using(std::string_view picture, double value) { return Text(FormatUsing(picture, value)); }

PrintFile& PrintFile::EndLine() {
  line_ += "\r\n";
  if (holds_ > 0) {
    held_ += line_;
    line_.clear();
    return *this;
  }
  Flush();
  return *this;
}

void PrintFile::HeldLines::End() {
  if (ended_) return;
  // Set before anything can throw, so the destructor does not lower holds_ a second time.
  ended_ = true;
  if (--file_.holds_ > 0 || file_.held_.empty()) return;
  if (file_.fd_ < 0) throw ProgramError(kErrBadFileNumber, kLocOrderFile);
  file_.Write(file_.held_);
}

void PrintFile::Flush() {
  if (fd_ < 0) throw ProgramError(kErrBadFileNumber, kLocOrderFile);
  // Held lines were ended before the current one, so they must reach the file first.
  if (!held_.empty()) Write(held_);
  Write(line_);
}

void PrintFile::Write(std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Only what did not reach the file is kept, so a retry writes no byte twice.
      const int failure = errno;
      text.erase(0, written);
      RaiseOsError(failure, kLocOrderFile, path_);
    }
    written += static_cast<size_t>(n);
  }
  text.clear();
}

}  // namespace kumro
