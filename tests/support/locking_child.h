#pragma once
// A child process holding the lock on a data set's DSYS.FLE, standing for a
// program that runs on it, until the test lets it go.
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "records/data_set_lock.h"

namespace kumro::testing {

// A child process that holds the lock on `path` until the parent lets go.
class LockingChild {
 public:
  explicit LockingChild(const std::string& path) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      DataSetLock lock;
      char answer = 'n';
      try {
        if (lock.Take(path, false)) answer = 'y';
      } catch (...) {
      }
      (void)!::write(ready[1], &answer, 1);
      char ignored;
      (void)!::read(release[0], &ignored, 1);  // until the parent closes its end
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char answer = 0;
    (void)!::read(ready[0], &answer, 1);
    ::close(ready[0]);
    locked_ = answer == 'y';
  }
  LockingChild(const LockingChild&) = delete;
  LockingChild& operator=(const LockingChild&) = delete;
  ~LockingChild() {
    ::close(release_);
    int status;
    ::waitpid(pid_, &status, 0);
  }
  pid_t pid() const { return pid_; }
  bool locked() const { return locked_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool locked_ = false;
};

}  // namespace kumro::testing
