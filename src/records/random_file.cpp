#include "records/random_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <utility>

#include "records/os_error.h"

namespace kumro {

RandomFile::~RandomFile() {
  if (fd_ >= 0) ::close(fd_);
}

RandomFile::RandomFile(RandomFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), record_length_(other.record_length_), path_(std::move(other.path_)) {}

RandomFile& RandomFile::operator=(RandomFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    record_length_ = other.record_length_;
    path_ = std::move(other.path_);
  }
  return *this;
}

void RandomFile::Open(const std::string& path, size_t record_length) {
  Close();
  if (record_length == 0) throw ProgramError(kErrIllegalFunctionCall, kLocFiles);
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) RaiseOsError(errno, kLocFiles, path);
  fd_ = fd;
  record_length_ = record_length;
  path_ = path;
}

void RandomFile::Close() {
  if (fd_ < 0) return;
  int fd = std::exchange(fd_, -1);
  // The descriptor is gone whatever close reports; a failure still means the
  // last writes may not have reached the disk.
  if (::close(fd) != 0 && errno != EINTR) RaiseOsError(errno, kLocFiles, path_);
}

namespace {

// A record number below 1, or one whose place lies beyond what a file offset
// can hold, is the old "bad record number".
void CheckRecordNumber(long record, size_t record_length) {
  if (record < 1 || static_cast<unsigned long>(record - 1) >
                        static_cast<unsigned long>(std::numeric_limits<off_t>::max()) / record_length - 1) {
    throw ProgramError(kErrBadRecordNumber, kLocFiles);
  }
}

}  // namespace

void RandomFile::RequireOpen() const {
  // Using a file that is not open is the old "bad file number".
  if (fd_ < 0) throw ProgramError(kErrBadFileNumber, kLocFiles);
}

std::string RandomFile::Read(long record) const {
  RequireOpen();
  CheckRecordNumber(record, record_length_);
  std::string bytes(record_length_, '\0');
  const off_t start = static_cast<off_t>(record - 1) * static_cast<off_t>(record_length_);
  size_t got = 0;
  while (got < record_length_) {
    ssize_t n = ::pread(fd_, bytes.data() + got, record_length_ - got, start + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseOsError(errno, kLocFiles, path_);
    }
    if (n == 0) break;  // end of file
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

void RandomFile::Write(long record, std::string_view bytes) {
  RequireOpen();
  CheckRecordNumber(record, record_length_);
  if (bytes.size() > record_length_) throw ProgramError(kErrFieldOverflow, kLocFiles);
  std::string whole(bytes);
  whole.resize(record_length_, '\0');
  const off_t start = static_cast<off_t>(record - 1) * static_cast<off_t>(record_length_);
  size_t put = 0;
  while (put < whole.size()) {
    ssize_t n = ::pwrite(fd_, whole.data() + put, whole.size() - put, start + static_cast<off_t>(put));
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseOsError(errno, kLocFiles, path_);
    }
    // A write that stops short without a reason is a full disk.
    if (n == 0) throw ProgramError(kErrDiskFull, kLocFiles).About(path_, "no room left for the record");
    // A short write: the next attempt either finishes the record or reports
    // why it cannot (ENOSPC, EFBIG, EIO ...).
    put += static_cast<size_t>(n);
  }
}

uint64_t RandomFile::Length() const {
  RequireOpen();
  struct stat st;
  if (::fstat(fd_, &st) != 0) RaiseOsError(errno, kLocFiles, path_);
  return static_cast<uint64_t>(st.st_size);
}

long RandomFile::RecordCount() const {
  const uint64_t len = Length();
  return static_cast<long>((2 * len + record_length_) / (2 * record_length_));
}

double RandomFile::ExactCount() const { return static_cast<double>(Length()) / static_cast<double>(record_length_); }

}  // namespace kumro
