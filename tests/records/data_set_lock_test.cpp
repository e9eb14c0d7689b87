/*
 * Exercises an exclusive lock on a data set, taken through its system file, both within one
 * process and against a child process. Take answers true when the lock is won and false when
 * someone else has it, filling in the holder if asked; a missing file or directory is thrown as a
 * ProgramError instead. Once held, StillNamed and RequireStillNamed compare the locked file with
 * whatever now stands under its name, so a rename or removal is noticed. Release, or a move to
 * another object, ends an object's hold.
 */
#include "records/data_set_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/program_error.h"
#include "records/os_error.h"
#include "support/locking_child.h"
#include "support/temp_dir.h"

namespace kumro {
namespace {

using testing::LockingChild;
using testing::TempDir;

TEST(DataSetLockTest, ASecondHolderIsKeptOutUntilTheFirstLetsGo) {
  TempDir dir;
  const std::string path = dir.File("DSYS.FLE");
  DataSetLock first;
  ASSERT_TRUE(first.Take(path, true));
  EXPECT_TRUE(dir.Exists("DSYS.FLE"));
  // Two descriptions in one process keep each other out as two processes do.
  DataSetLock second;
  LockHolder holder;
  // Being refused is an ordinary result, not an error, and the same object can try again after the
  // release below.
  EXPECT_FALSE(second.Take(path, true, &holder));
  EXPECT_EQ(holder.pid, ::getpid());
  EXPECT_FALSE(holder.program.empty());
  first.Release();
  EXPECT_TRUE(second.Take(path, true));
}

TEST(DataSetLockTest, OtherDescriptorsOfTheFileClosingKeepTheLock) {
  // The system record is read and written through descriptors of its own;
  // closing them must not let a second program in.
  TempDir dir;
  const std::string path = dir.File("DSYS.FLE");
  DataSetLock lock;
  ASSERT_TRUE(lock.Take(path, true));
  // A classic fcntl record lock is dropped when its process closes any descriptor of the file, so
  // a lock of that kind would fail this test. The child asks from outside the process, where such
  // a loss would show.
  const int other = ::open(path.c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  ::close(other);
  LockingChild child(path);
  EXPECT_FALSE(child.locked());
}

TEST(DataSetLockTest, AnotherProcessHoldingItIsNamed) {
  TempDir dir;
  dir.Write("DSYS.FLE", std::string(256, ' '));
  LockingChild child(dir.File("DSYS.FLE"));
  ASSERT_TRUE(child.locked());
  DataSetLock lock;
  LockHolder holder;
  EXPECT_FALSE(lock.Take(dir.File("DSYS.FLE"), false, &holder));
  EXPECT_EQ(holder.pid, child.pid());
  // The process number and program appear only when the holder is known; a default LockHolder
  // shortens the text to its first part.
  EXPECT_EQ(DataSetInUseText("/data/shop", LockHolder{1234, "kumro"}),
            "the data set in /data/shop is in use by process 1234 (kumro)");
  EXPECT_EQ(DataSetInUseText("/data/shop", LockHolder{}), "the data set in /data/shop is in use");
}

TEST(DataSetLockTest, AMissingDirectoryIsAnErrorNamingTheFile) {
  TempDir dir;
  const std::string path = dir.File("gone/DSYS.FLE");
  DataSetLock lock;
  try {
    // Creating covers the file alone: the absent directory "gone" is not made, even with true
    // passed.
    lock.Take(path, true);
    FAIL() << "no error";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.code(), kErrPathNotFound);
    EXPECT_EQ(error.file(), path);
    EXPECT_EQ(error.reason(), "No such file or directory");
  }
  EXPECT_FALSE(lock.held());
}

TEST(DataSetLockTest, WithoutCreateAMissingFileIsNotMade) {
  TempDir dir;
  DataSetLock lock;
  // Without a file there is nothing to lock, so this throws; a false return would mean that
  // another holder exists.
  EXPECT_THROW(lock.Take(dir.File("DSYS.FLE"), false), ProgramError);
  EXPECT_FALSE(dir.Exists("DSYS.FLE"));
}

// `cp DSYS.FLE x && mv x DSYS.FLE`: the same bytes under the name, in a file
// of its own.
void ReplaceByRename(const TempDir& dir, const std::string& name) {
  // Equal contents leave the file's identity as the only difference, so comparing bytes could not
  // reveal the swap.
  dir.Write("replacement", dir.Read(name));
  ASSERT_EQ(std::rename(dir.File("replacement").c_str(), dir.File(name).c_str()), 0);
}

TEST(DataSetLockTest, ASystemFileRenamedOverIsNoticed) {
  TempDir dir;
  const std::string path = dir.File("DSYS.FLE");
  dir.Write("DSYS.FLE", std::string(256, 'A'));
  DataSetLock lock;
  ASSERT_TRUE(lock.Take(path, false));
  EXPECT_TRUE(lock.StillNamed());
  EXPECT_NO_THROW(lock.RequireStillNamed());
  ReplaceByRename(dir, "DSYS.FLE");
  EXPECT_FALSE(lock.StillNamed());
  try {
    lock.RequireStillNamed();
    FAIL() << "no error";
  } catch (const ProgramError& error) {
    // The code is file-not-found although a file does stand under the name; the reason text tells
    // a replacement from a removal.
    EXPECT_EQ(error.code(), kErrFileNotFound);
    EXPECT_EQ(error.location(), kLocFileSet);
    EXPECT_EQ(error.file(), path);
    EXPECT_EQ(error.reason(), "replaced by another file while this program held it");
  }
}

TEST(DataSetLockTest, ASystemFileRemovedIsNoticed) {
  TempDir dir;
  const std::string path = dir.File("DSYS.FLE");
  DataSetLock lock;
  ASSERT_TRUE(lock.Take(path, true));
  ASSERT_EQ(::unlink(path.c_str()), 0);
  EXPECT_FALSE(lock.StillNamed());
  try {
    lock.RequireStillNamed();
    FAIL() << "no error";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.code(), kErrFileNotFound);
    // Here the name leads nowhere, so the system's own ENOENT is carried along.
    EXPECT_EQ(error.device_code(), ENOENT);
    EXPECT_EQ(error.Explanation(), path + ": removed while this program held it");
  }
}

TEST(DataSetLockTest, NoLockHeldChecksNothing) {
  DataSetLock lock;
  // With nothing held there is nothing to lose, so both checks pass.
  EXPECT_TRUE(lock.StillNamed());
  EXPECT_NO_THROW(lock.RequireStillNamed());
}

TEST(DataSetLockTest, AHolderOfAReplacedFileStillKeepsASecondOneOut) {
  // The new file under the name is locked by nobody; the directory still is.
  TempDir dir;
  const std::string path = dir.File("DSYS.FLE");
  DataSetLock first;
  ASSERT_TRUE(first.Take(path, true));
  ReplaceByRename(dir, "DSYS.FLE");
  DataSetLock second;
  LockHolder holder;
  EXPECT_FALSE(second.Take(path, true, &holder));
  EXPECT_EQ(holder.pid, ::getpid());
  EXPECT_FALSE(second.held());
  first.Release();
  EXPECT_TRUE(second.Take(path, true));
  // The second lock was taken after the swap, so it holds the replacement and the name matches
  // again.
  EXPECT_TRUE(second.StillNamed());
}

TEST(DataSetLockTest, AnotherProcessHoldingAReplacedFileIsNamed) {
  TempDir dir;
  dir.Write("DSYS.FLE", std::string(256, ' '));
  LockingChild child(dir.File("DSYS.FLE"));
  ASSERT_TRUE(child.locked());
  ReplaceByRename(dir, "DSYS.FLE");
  DataSetLock lock;
  LockHolder holder;
  EXPECT_FALSE(lock.Take(dir.File("DSYS.FLE"), false, &holder));
  EXPECT_EQ(holder.pid, child.pid());
}

TEST(DataSetLockTest, AMovedLockKeepsItsFileAndDirectory) {
  TempDir dir;
  const std::string path = dir.File("DSYS.FLE");
  DataSetLock first;
  ASSERT_TRUE(first.Take(path, true));
  DataSetLock moved = std::move(first);
  EXPECT_FALSE(first.held());
  EXPECT_EQ(moved.path(), path);
  ReplaceByRename(dir, "DSYS.FLE");
  EXPECT_THROW(moved.RequireStillNamed(), ProgramError);
  DataSetLock second;
  // The file now under the name is not the one locked, so this refusal shows that the directory's
  // lock moved along too.
  EXPECT_FALSE(second.Take(path, true));
}

}  // namespace
}  // namespace kumro
