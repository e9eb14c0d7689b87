#pragma once
// One program at a time on a data set: a write lock on the whole of its
// DSYS.FLE, taken before anything is written and held until the program ends.
//
// The lock belongs to the open file description (F_OFD_SETLK), not to the
// process: a classic record lock would be dropped silently the moment any
// other descriptor of DSYS.FLE in the process is closed, which the system
// record's reads and writes do all the time. It is also why two holders in
// one process (two programs in a test) keep each other out.
#include <optional>
#include <string>

namespace kumro {

// The process that holds a data set's lock, where the system tells.
struct LockHolder {
  int pid = 0;          // 0 when it could not be found
  std::string program;  // its command name, when known
};

class DataSetLock {
 public:
  DataSetLock() = default;
  ~DataSetLock() { Release(); }
  DataSetLock(const DataSetLock&) = delete;
  DataSetLock& operator=(const DataSetLock&) = delete;
  DataSetLock(DataSetLock&& other) noexcept;
  DataSetLock& operator=(DataSetLock&& other) noexcept;

  // Takes the lock on the system file at `path`, creating an empty file when
  // `create` and it is missing. Returns false when another holder has it, and
  // says who in `holder`. An OS failure (no such directory, no permission) is
  // raised as the program's error code, with the file's name and the reason.
  bool Take(const std::string& path, bool create, LockHolder* holder = nullptr);
  // Gives the lock up; releasing a lock not held does nothing.
  void Release();
  bool held() const { return fd_ >= 0; }
  // The system file's name as it was taken.
  const std::string& path() const { return path_; }

  // Whether the name still leads to the file the lock is on (the same
  // device and inode); true when no lock is held.
  bool StillNamed() const;
  // Raises error 53 (file not found) naming the file, with the reason (the
  // file was replaced or removed while it was held), when the name no longer
  // leads to the locked file: whatever is written then goes to a file nobody
  // will read, while the file under the name is not the one locked.
  void RequireStillNamed() const;

 private:
  int fd_ = -1;
  int dir_fd_ = -1;  // the directory's lock; -1 where the system allows none
  std::string path_;
};

// The reasons RequireStillNamed gives.
inline constexpr const char* kReplacedReason = "replaced by another file while this program held it";
inline constexpr const char* kRemovedReason = "removed while this program held it";

// The directory a data-set prefix stands for, as an absolute path for
// messages ("" is the current directory).
std::string DataSetDirectory(const std::string& prefix);

// One line saying that the data set in `directory` is in use, and by which
// process when it is known.
std::string DataSetInUseText(const std::string& directory, const LockHolder& holder);

// The holder of an open-file-description lock on the file `fd` is open on,
// found through /proc (the lock query itself reports no process for it).
std::optional<LockHolder> FindLockHolder(int fd);

}  // namespace kumro
