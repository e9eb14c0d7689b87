/*
 * Helpers around the system record: checking and scaling a keyed handling rate, setting the date
 * fields together, loading text lines from later records of the system file, and sizing the group
 * code table from its file length.
 */
#include "records/system_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "records/os_error.h"
#include "text/format_rules.h"

namespace kumro {

// A keyed 5 becomes .05, while .05 stays as it is; exactly 1 counts as a per cent and gives .01.
float HandlingRateOfKeyed(float keyed) { return std::fabs(keyed) >= 1 ? keyed / 100 : keyed; }

bool HandlingRateInRange(float rate) { return std::fabs(rate) <= kHighestHandlingRate; }

double SetDateFields(SystemRecord& sys, double number, int year, int month, int day) {
  sys.sys_date_text = DateText(number);
  sys.sys_date = static_cast<float>(number);
  sys.sys_month = month;
  // The year counts from 1900, so 87 means 1987.
  const double day_number = DayNumber(1900 + year, month, day);
  sys.sys_day_number = static_cast<float>(day_number);
  return day_number;
}

SystemTextBlocks ReadSystemTextBlocks(const RandomFile& system_file) {
  SystemTextBlocks blocks;
  const size_t length = system_file.record_length();
  if (system_file.ExactCount() <= 1) return blocks;
  const uint64_t file_length = system_file.Length();
  auto load = [&](long record, std::array<std::string, 4>& lines) {
    // A record starting at or past the end leaves its lines empty: a file of 2.5 records loads
    // record 2 but not 4.
    if (static_cast<uint64_t>(record - 1) * length >= file_length) return;
    std::string bytes = system_file.Read(record);
    // A record cut short is filled with blanks, so all four quarters can be taken.
    bytes.resize(length, ' ');
    const size_t quarter = length / 4;
    for (size_t i = 0; i < 4; ++i) lines[i] = TrimAtDoubleBlank(std::string_view(bytes).substr(i * quarter, quarter));
  };
  load(2, blocks.block1);
  load(4, blocks.block2);
  return blocks;
}

double GroupCodeCount(const std::string& prefix) {
  const std::string path = prefix + "TBLGCD.FLE";
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return 40;
  struct stat st;
  const int rc = ::fstat(fd, &st);
  // Saved first because close may change errno.
  const int saved = errno;
  ::close(fd);
  if (rc != 0) RaiseOsError(saved, kLocFiles, path);
  if (S_ISDIR(st.st_mode)) return 40;  // a directory cannot be opened as a file
  // Not rounded: 1296 bytes give 40.5.
  return static_cast<double>(st.st_size) / 32.0;
}

}  // namespace kumro
