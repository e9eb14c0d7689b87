#include "records/data_set_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "records/os_error.h"

namespace kumro {
namespace {

struct flock WholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end of the file, however long it grows
  lock.l_pid = 0;  // must be 0 for open-file-description locks
  return lock;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool AllDigits(const char* name) {
  if (*name == '\0') return false;
  for (; *name != '\0'; ++name)
    if (*name < '0' || *name > '9') return false;
  return true;
}

// Whether the fdinfo text of a descriptor shows an open-file-description
// lock (the system file's) or a flock (the directory's) on the file
// `device:inode` names in the kernel's form.
bool ShowsLock(const std::string& fdinfo, const std::string& file_id) {
  std::istringstream lines(fdinfo);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("lock:", 0) != 0) continue;
    const bool ours = line.find("OFDLCK") != std::string::npos || line.find("FLOCK") != std::string::npos;
    if (ours && line.find(" " + file_id + " ") != std::string::npos) return true;
  }
  return false;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

enum class DirectoryLock { kTaken, kHeldByAnother, kNotAvailable };

// The lock on the data set's directory, kept beside the system file's. Where
// the system gives none (a directory that may not be read, a file system
// without flock), the system file's lock stands alone, as it always did.
DirectoryLock LockDirectory(const std::string& path, int* dir_fd, LockHolder* holder) {
  *dir_fd = -1;
  const int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return DirectoryLock::kNotAvailable;
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    *dir_fd = fd;
    return DirectoryLock::kTaken;
  }
  const int failure = errno;
  if (failure == EWOULDBLOCK && holder != nullptr) *holder = FindLockHolder(fd).value_or(LockHolder{});
  ::close(fd);
  return failure == EWOULDBLOCK ? DirectoryLock::kHeldByAnother : DirectoryLock::kNotAvailable;
}

}  // namespace

DataSetLock::DataSetLock(DataSetLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), dir_fd_(std::exchange(other.dir_fd_, -1)), path_(std::move(other.path_)) {}

DataSetLock& DataSetLock::operator=(DataSetLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    dir_fd_ = std::exchange(other.dir_fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

bool DataSetLock::Take(const std::string& path, bool create, LockHolder* holder) {
  if (held()) return true;
  // A tool may put a new DSYS.FLE in place of the old one (a new file renamed
  // over it); a lock on the file the name no longer stands for keeps nobody
  // out, so it is taken again on the file now under the name.
  for (int attempt = 0; attempt < 10; ++attempt) {
    int fd;
    do {
      fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) RaiseOsError(errno, kLocFileSet, path);
    struct flock lock = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
      const int failure = errno;
      if (failure == EAGAIN || failure == EACCES) {
        if (holder != nullptr) *holder = FindLockHolder(fd).value_or(LockHolder{});
        ::close(fd);
        return false;
      }
      ::close(fd);
      RaiseOsError(failure, kLocFileSet, path);
    }
    struct stat locked {};
    struct stat named {};
    if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &named) == 0 && SameFile(locked, named)) {
      // A program holding a system file since replaced still holds the
      // directory: it keeps a second one out until it ends.
      if (LockDirectory(path, &dir_fd_, holder) == DirectoryLock::kHeldByAnother) {
        ::close(fd);
        return false;
      }
      fd_ = fd;
      path_ = path;
      return true;
    }
    ::close(fd);
  }
  RaiseOsError(EAGAIN, kLocFileSet, path);
}

void DataSetLock::Release() {
  // Closing the only descriptor of a description gives its lock up.
  if (dir_fd_ >= 0) ::close(std::exchange(dir_fd_, -1));
  if (fd_ < 0) return;
  ::close(std::exchange(fd_, -1));
  path_.clear();
}

bool DataSetLock::StillNamed() const {
  if (!held()) return true;
  struct stat locked {};
  struct stat named {};
  return ::fstat(fd_, &locked) == 0 && ::stat(path_.c_str(), &named) == 0 && SameFile(locked, named);
}

void DataSetLock::RequireStillNamed() const {
  if (!held()) return;
  struct stat locked {};
  if (::fstat(fd_, &locked) != 0) RaiseOsError(errno, kLocFileSet, path_);
  struct stat named {};
  if (::stat(path_.c_str(), &named) != 0) {
    const int failure = errno;
    if (failure != ENOENT) RaiseOsError(failure, kLocFileSet, path_);
    throw ProgramError(kErrFileNotFound, kLocFileSet, "", failure).About(path_, kRemovedReason);
  }
  if (!SameFile(locked, named)) throw ProgramError(kErrFileNotFound, kLocFileSet).About(path_, kReplacedReason);
}

std::string DataSetDirectory(const std::string& prefix) {
  std::string dir = prefix.empty() ? "." : prefix;
  char resolved[PATH_MAX];
  if (::realpath(dir.c_str(), resolved) != nullptr) dir = resolved;
  return dir;
}

std::string DataSetInUseText(const std::string& directory, const LockHolder& holder) {
  std::string text = "the data set in " + directory + " is in use";
  if (holder.pid > 0) {
    text += " by process " + std::to_string(holder.pid);
    if (!holder.program.empty()) text += " (" + holder.program + ")";
  }
  return text;
}

std::optional<LockHolder> FindLockHolder(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  // The kernel names a locked file as major:minor:inode, the device numbers
  // in hexadecimal.
  char file_id[64];
  std::snprintf(file_id, sizeof file_id, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return std::nullopt;
  std::optional<LockHolder> found;
  while (!found) {
    const dirent* process = ::readdir(proc);
    if (process == nullptr) break;
    if (!AllDigits(process->d_name)) continue;
    const std::string base = std::string("/proc/") + process->d_name;
    DIR* fds = ::opendir((base + "/fdinfo").c_str());
    if (fds == nullptr) continue;  // another user's process, or gone
    while (const dirent* entry = ::readdir(fds)) {
      if (!AllDigits(entry->d_name)) continue;
      if (!ShowsLock(ReadSmallFile(base + "/fdinfo/" + entry->d_name), file_id)) continue;
      LockHolder holder;
      holder.pid = std::atoi(process->d_name);
      holder.program = ReadSmallFile(base + "/comm");
      while (!holder.program.empty() && (holder.program.back() == '\n' || holder.program.back() == ' '))
        holder.program.pop_back();
      found = holder;
      break;
    }
    ::closedir(fds);
  }
  ::closedir(proc);
  return found;
}

}  // namespace kumro
