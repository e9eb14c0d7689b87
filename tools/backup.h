#pragma once
// backup and restore: the whole data set as one gzip-compressed tar file
// that the ordinary tar lists and unpacks. Each data file is a member of its
// own, under its own name; SALES.DB is taken through SQLite's online backup
// into a temporary file first, so its copy is one consistent state of the
// journal. A last member, MANIFEST, records every other member's SHA-256 and
// length; restore refuses an archive whose members do not match it.
#include <cstdint>
#include <string>
#include <vector>

#include "data_set.h"

namespace kumro::datatool {

inline constexpr const char* kManifestName = "MANIFEST";
// The manifest's first line, followed by "standalone" or "suite".
inline constexpr const char* kManifestHeading = "# kumro-data backup 1 ";

extern const char* const kBackupHelp;
extern const char* const kRestoreHelp;

// The names a backup may hold, in the order it writes them (MANIFEST last).
const std::vector<std::string>& BackupMemberNames();

struct BackupResult {
  std::vector<std::string> names;  // the members written, MANIFEST left out
  uint64_t bytes = 0;              // their lengths together
  uint64_t archive_bytes = 0;      // the compressed archive's length
};

// Writes the archive of `set` to `file`, through a temporary file beside it
// renamed into place when complete; a failure leaves nothing under `file`
// (an older file there stays as it was). An existing `file` is refused
// unless `replace`. The caller holds the data set's lock. `progress` draws
// a bar on standard error.
BackupResult BackupDataSet(const DataSet& set, const std::string& file, bool replace, bool progress);

struct RestoreResult {
  std::vector<std::string> names;
  uint64_t bytes = 0;
  ProductLayout layout = ProductLayout::kStandalone;  // as the archive records it
};

// Unpacks `file` into `dir`, which must be missing or an empty directory:
// into a temporary directory beside `dir`, renamed to `dir` only when every
// member matched the manifest. Any refusal leaves `dir` as it was.
RestoreResult RestoreDataSet(const std::string& file, const std::string& dir);

// The commands as kumro-data runs them: the output lines and the exit status.
// Backup is run with the data set's lock held and DSYS.FLE checked.
int BackupCommand(const DataSet& set, const std::string& file, bool replace);
int RestoreCommand(const DataSet& set, const std::string& file, const std::string& dir, bool dir_given);

// One line of the progress bar, `width` columns wide at most:
// "[#####     ]  50%  2.0 of 4.0 MB".
std::string ProgressLine(uint64_t done, uint64_t total, int width);

}  // namespace kumro::datatool
