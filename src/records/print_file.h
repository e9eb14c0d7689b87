#pragma once
// A sequential text file written with the old BASIC print conventions
// (TAB(n), numbers, pictures), each line ended by CR LF: ORDER.FLE is one.
#include <string>
#include <string_view>

namespace kumro {

class PrintFile {
 public:
  PrintFile() = default;
  ~PrintFile();
  PrintFile(const PrintFile&) = delete;
  PrintFile& operator=(const PrintFile&) = delete;

  // Opens the file for output, emptying it.
  void Create(const std::string& path);
  // Opens the file for appending, creating it when it is missing.
  void Append(const std::string& path);
  // Writes out a line not yet ended and closes; closing a closed file does nothing.
  void Close();
  bool IsOpen() const;

  // TAB(n): blanks up to column n; when the line is already past column n,
  // the line is ended and the text begins at column n of the next line.
  PrintFile& Tab(int column);
  PrintFile& Text(std::string_view text);
  // A number without picture: sign position, shortest form, trailing blank.
  PrintFile& Number(double value);
  // A number in a picture ("#####.##", "$$####.##", ...).
  PrintFile& Using(std::string_view picture, double value);
  // Ends the line (CR LF).
  PrintFile& EndLine();
  // The column the next character goes to (from 1).
  int Column() const { return static_cast<int>(line_.size()) + 1; }

  // Lines ended while one of these is held go out in one write at End(): for
  // a block written at one moment, such as a page's heading, one system call
  // instead of one a line. Left without End() (an error on the way), the
  // lines are written with the next line or at Close.
  class HeldLines {
   public:
    explicit HeldLines(PrintFile& file) : file_(file) { ++file_.holds_; }
    ~HeldLines() {
      if (!ended_) --file_.holds_;
    }
    HeldLines(const HeldLines&) = delete;
    HeldLines& operator=(const HeldLines&) = delete;
    void End();

   private:
    PrintFile& file_;
    bool ended_ = false;
  };

 private:
  void Open(const std::string& path, int flags);
  // Writes `text` out whole, emptying it; on a failure only what did not
  // reach the file is kept in it.
  void Write(std::string& text);
  void Flush();

  int fd_ = -1;
  std::string path_;
  std::string line_;  // the line being written, not yet ended
  std::string held_;  // lines ended while held, not yet written
  int holds_ = 0;
};

}  // namespace kumro
