#pragma once
// Turning an operating-system failure into the program's error code, so the
// error trap reports the text the user knows ("DISK IS FULL", ...).
#include <string>

#include "platform/program_error.h"

namespace kumro {

// Codes of the old file system errors that the platform header does not name.
inline constexpr int kErrPermissionDenied = 70;
inline constexpr int kErrPathNotFound = 76;
inline constexpr int kErrBadRecordNumber = 63;
inline constexpr int kErrFieldOverflow = 50;
inline constexpr int kErrBadFileNumber = 52;
inline constexpr int kErrBadFileName = 64;

// The program's error code for an errno value:
//   ENOSPC, EDQUOT, EFBIG      -> 61 disk full
//   EIO                        -> 57 device I/O error
//   ENOMEDIUM, ENXIO           -> 71 drive not ready
//   EMFILE, ENFILE             -> 75 too many files
//   EACCES, EPERM, EROFS       -> 70 permission denied
//   ENOENT, ENOTDIR            -> 76 path not found (our opens create missing
//                                 files, so a missing name is a missing directory)
//   ENAMETOOLONG               -> 64 bad file name (a name, or a KUMRO prefix,
//                                 longer than the system takes)
//   anything else              -> 57
int ErrorCodeForErrno(int os_errno);

// Throws the ProgramError for errno; the OS code goes into the device code,
// the file's name and the system's text for errno go with it.
[[noreturn]] void RaiseOsError(int os_errno, int location = kLocFiles, const std::string& path = "");

}  // namespace kumro
