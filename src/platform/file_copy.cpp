#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kumro {
namespace {

constexpr size_t kTransferSize = 4096;

// Closes the descriptor when the scope ends, unless it was handed over.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports whether the close went well (EINTR still closes on Linux).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 || errno == EINTR;
  }

 private:
  int fd_;
};

// The directory a name lies in ("." for a bare name).
std::string DirectoryOf(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

bool IsDirectory(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int OpenErrorCode(int error, const std::string& name) {
  switch (error) {
    case ENOENT:
      // A missing directory on the way is a path not found, a missing file in
      // a directory that is there a file not found.
      return IsDirectory(DirectoryOf(name)) ? kCopyFileNotFound : kCopyPathNotFound;
    case ENOTDIR:
      return kCopyPathNotFound;
    case EMFILE:
    case ENFILE:
      return kCopyNoHandleLeft;
    default:  // EACCES, EPERM and everything else
      return kCopyAccessDenied;
  }
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

int CopyFile(const std::string& source, const std::string& destination) {
  Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) return OpenErrorCode(errno, source);
  struct stat source_info {};
  if (::fstat(in.get(), &source_info) != 0) return -1;
  // A directory is no file to copy; the old system refused to open one.
  if (S_ISDIR(source_info.st_mode)) return kCopyAccessDenied;

  // Creating the destination truncates it; when it is the source itself that
  // would destroy the data, so refuse the copy instead.
  struct stat destination_info {};
  if (::stat(destination.c_str(), &destination_info) == 0 && destination_info.st_dev == source_info.st_dev &&
      destination_info.st_ino == source_info.st_ino) {
    return -1;
  }
  Descriptor out(::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!out.valid()) return -1;

  static_assert(kTransferSize == 4096);
  char buffer[kTransferSize];
  // Read until the end is reported: a short read from a pipe is not the end.
  for (;;) {
    const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    if (!WriteAll(out.get(), buffer, static_cast<size_t>(got))) return -1;
  }
  in.Close();

  // The source's modification time; a device such as the printer keeps none.
  const decltype(source_info.st_mtim) times[2] = {{0, UTIME_OMIT}, source_info.st_mtim};
  (void)::futimens(out.get(), times);
  return out.Close() ? 0 : -1;
}

int FileExists(const std::string& name) {
  // Non-blocking, so that a FIFO without a writer does not hang the test.
  Descriptor fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return 0;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) return 0;
  return -1;
}

}  // namespace kumro
