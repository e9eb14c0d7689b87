/*
 * Maps errno values onto the program's own error codes and throws the matching ProgramError, which
 * carries the raw errno, the file's name and the system's text.
 */
#include "records/os_error.h"

#include <cerrno>
#include <cstring>

namespace kumro {

int ErrorCodeForErrno(int os_errno) {
  switch (os_errno) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kErrDiskFull;
    case EIO:
      return kErrDeviceIO;
    case ENOMEDIUM:
    case ENXIO:
      return kErrDriveNotReady;
    case EMFILE:
    case ENFILE:
      return kErrTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
      return kErrPermissionDenied;
    case ENOENT:
    case ENOTDIR:
      return kErrPathNotFound;
    case ENAMETOOLONG:
      return kErrBadFileName;
    default:
      return kErrDeviceIO;
  }
}

// os_errno is a copy, so building the error cannot disturb the value strerror turns into text.
void RaiseOsError(int os_errno, int location, const std::string& path) {
  ProgramError error(ErrorCodeForErrno(os_errno), location, "", os_errno);
  throw error.About(path, std::strerror(os_errno));
}

}  // namespace kumro
