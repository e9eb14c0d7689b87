#pragma once
// The old BASIC random-access file: fixed-length records numbered from 1.
//
// - Opening is for reading and writing and creates a missing file.
// - Record n lives at (n - 1) x length.
// - Read gives the bytes that are there: a whole record, fewer for a last record
//   cut short (a file whose length is not a multiple of the record length), none
//   past the end. The record layouts fill what is missing with blank text and
//   zero numbers, so a missing record reads as blanks and zeros.
// - Write puts a whole record in one write; writing past the end extends the
//   file and the gap reads as zero bytes.
// - Every OS failure becomes the program's error code (see os_error.h).
#include <cstdint>
#include <string>
#include <string_view>

namespace kumro {

class RandomFile {
 public:
  RandomFile() = default;
  RandomFile(const std::string& path, size_t record_length) { Open(path, record_length); }
  ~RandomFile();
  RandomFile(const RandomFile&) = delete;
  RandomFile& operator=(const RandomFile&) = delete;
  RandomFile(RandomFile&& other) noexcept;
  RandomFile& operator=(RandomFile&& other) noexcept;

  // Opens (creating) the file; a file already open is closed first.
  void Open(const std::string& path, size_t record_length);
  // Closes the file; closing a closed file does nothing.
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  const std::string& path() const { return path_; }
  size_t record_length() const { return record_length_; }

  // The bytes of record n present in the file (at most record_length()).
  // Record numbers below 1 are error 63.
  std::string Read(long record) const;
  // Writes record n. Bytes shorter than the record are followed by zero bytes;
  // longer ones are error 50. A write that cannot be made whole is error 61 when
  // the disk is full, else the code of its OS failure.
  void Write(long record, std::string_view bytes);

  // File length in bytes.
  uint64_t Length() const;
  // Length / record length rounded to the nearest whole number (halves up).
  long RecordCount() const;
  // Length / record length as it is.
  double ExactCount() const;

 private:
  void RequireOpen() const;

  int fd_ = -1;
  size_t record_length_ = 0;
  std::string path_;
};

}  // namespace kumro
