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

 private:
  int fd_ = -1;
};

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
