#pragma once
// The low-level file routines: a byte-for-byte copy that keeps the source's
// time stamp (used to send a finished order form to the printer device), and a
// test whether a file can be opened for reading.
#include <string>

namespace kumro {

// Results of CopyFile besides 0 (complete) and -1 (destination cannot be
// created, or a transfer failed): the old system's error of opening the source.
inline constexpr int kCopyFileNotFound = 2;
inline constexpr int kCopyPathNotFound = 3;
inline constexpr int kCopyNoHandleLeft = 4;
inline constexpr int kCopyAccessDenied = 5;

// Copies source to destination (created or truncated; it may be a device or a
// FIFO) and gives the destination the source's modification time where it can.
int CopyFile(const std::string& source, const std::string& destination);

// -1 when name can be opened for reading (a directory does not count), else 0.
int FileExists(const std::string& name);

}  // namespace kumro
