#pragma once
// The product index service: keeps the stock-number index of PRODUCT.FLE in
// PRODUCT.IDX beside it and answers the index requests (see index_service.h).
//
// - The index holds every record of PRODUCT.FLE with a stock number that is not
//   blank (blanks or zero bytes) and a status other than "D"; where two such
//   records share a stock number the lower record number is indexed.
// - Opening loads PRODUCT.IDX and checks it against PRODUCT.FLE: every entry must
//   name a record holding its stock number and not deleted, and the file must
//   hold no other such record. The check is skipped when the index carries a
//   trusted stamp of PRODUCT.FLE (device, inode, length, modification and
//   status-change times) and the file still has it: the index was written
//   right after checking or building it against that file, which had not
//   changed for two seconds before, so any change since, by this program or
//   another, changes the status-change time. Only a change that leaves all
//   of these as they were (the system clock set back to the very nanosecond)
//   goes unseen. A stamp from an add or delete is not trusted: the next
//   opening checks the whole file and, once it has settled, stamps it. A missing, unreadable, damaged or out-of-step
//   index (an append whose add never came, a delete whose "D" was never
//   written, a product file changed behind the service's back) is rebuilt from
//   PRODUCT.FLE.
// - Every change is written at once and atomically: a new file, flushed to
//   disk, renamed over PRODUCT.IDX. A change that cannot be written is undone
//   and answered as failed. An index rebuilt or stamped at opening is written
//   the same way but not flushed (see Save).
// - An add is made only when the record holds that stock number and is not
//   deleted; an add of a stock number already indexed at the same record
//   answers that record (the index already holds it), at another record it
//   fails. A delete fails unless the stock number is indexed at that record.
// - Browsing runs in stock-number order (byte order) from the stock number of
//   the last look-up, found or not, or of the last browse; before any, "next"
//   gives the first product. Past either end the reply is negative and the
//   position stays.
// - A request other than open sent to a closed service opens it first, so a
//   caller that closes the service during an add still gets its add made.
// - The service never throws: failures are negative replies.
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/index_service.h"

namespace kumro {

inline constexpr const char* kProductIndexFileName = "PRODUCT.IDX";

class ProductIndexService : public IndexService {
 public:
  // The time now, in nanoseconds since the epoch as file times count them:
  // a stamp is settled when PRODUCT.FLE has not changed for two seconds by
  // it. The system's real-time clock unless a test hands in another.
  using Clock = std::function<int64_t()>;
  static int64_t SystemClock();

  // prefix: the data directory prefix put before the file names ("" for the
  // current directory); product_record_length: 68 or 128.
  ProductIndexService(std::string prefix, size_t product_record_length, Clock clock = SystemClock);

  std::string Request(std::string_view request) override;

  // What the last opening found, for the data tool's check and the tests.
  enum class LoadResult { kNotLoaded, kValid, kMissing, kUnreadable, kDamaged, kOutOfStep };
  LoadResult last_load() const { return last_load_; }
  // Whether the last opening had to write a rebuilt index and managed to.
  bool rebuilt_saved() const { return rebuilt_saved_; }
  bool is_open() const { return open_; }
  size_t size() const { return entries_.size(); }
  const std::string& index_path() const { return index_path_; }
  const std::string& product_path() const { return product_path_; }

 private:
  // One entry as PRODUCT.IDX holds it, 12 bytes: the stock number's bytes,
  // then the record number (little-endian in the file). The entries are read
  // into memory and written from it as they are.
  struct Entry {
    std::array<unsigned char, 8> stock;
    uint32_t record;
    // The stock number as one number that compares in byte order.
    uint64_t Key() const;
    static Entry Of(uint64_t key, uint32_t record);
  };
  struct StoredIndex;
  enum class CheckResult { kMatches, kDiffers, kUnreadable };
  // PRODUCT.FLE as a file: which file, its length, its times.
  struct Stamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t length = 0;
    int64_t modified_ns = 0;
    int64_t changed_ns = 0;
    bool settled = false;  // unchanged long enough before it was taken for any later change to show
    bool Same(const Stamp& o) const {
      return device == o.device && inode == o.inode && length == o.length && modified_ns == o.modified_ns &&
             changed_ns == o.changed_ns;
    }
  };
  Stamp StampOf(const struct stat& st) const;
  bool StampOpenFile(int fd, Stamp* stamp) const;
  // Reads PRODUCT.IDX, its entries into `entries` (left empty unless the
  // whole index reads and checks).
  static StoredIndex ReadStoredIndex(const std::string& path, std::vector<Entry>* entries);
  static bool EntriesInOrder(const Entry* entries, size_t n, const Entry* before);
  bool ProductFileState(long record, Stamp* stamp, uint64_t* key, bool* live) const;

  // Opening: the stamp check, else the stored index checked against
  // PRODUCT.FLE as its records are read, or the index built from them.
  void Load();
  bool StampStillHolds(const StoredIndex& stored, const Stamp& stamp) const;
  bool WrittenFor(const StoredIndex& stored, uint64_t product_length) const;
  CheckResult CheckAgainstProductFile(int fd, uint64_t length) const;
  bool BuildFromProductFile(int fd, uint64_t length);
  void SaveTrustedStamp(const StoredIndex& stored, const Stamp& stamp);
  static LoadResult RebuildReason(const StoredIndex& stored);
  bool EnsureOpen();
  // checked: the entries were just checked against, or built from, the whole
  // of PRODUCT.FLE as stamped (the stamp may then be trusted, and the file
  // needs no flush: it can always be built again). Otherwise a change.
  bool Save(const Stamp& stamp, bool checked);
  std::string HeaderBytes(const Stamp& stamp, bool checked) const;
  std::vector<Entry>::iterator Find(uint64_t key);

  std::string Open();
  std::string Close();
  std::string Lookup(uint64_t key);
  std::string Add(uint64_t key, long record);
  std::string Delete(uint64_t key, long record);
  std::string Next();
  std::string Previous();

  std::string prefix_;
  size_t record_length_;
  Clock clock_;
  std::string product_path_;
  std::string index_path_;
  bool open_ = false;
  std::vector<Entry> entries_;  // sorted by key, keys unique
  bool has_position_ = false;
  uint64_t position_ = 0;
  LoadResult last_load_ = LoadResult::kNotLoaded;
  bool rebuilt_saved_ = false;
};

}  // namespace kumro
