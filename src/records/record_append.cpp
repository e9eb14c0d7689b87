/*
 * Adds entries at the end of four record files, each numbered by its own count in the system
 * record passed in. The four public functions differ only in the count and record offset they hand
 * to the shared template, which checks the count, writes the entry and then raises the count.
 */
#include "records/record_append.h"

#include "records/os_error.h"

namespace kumro {

namespace {

template <class R>
long Append(RandomFile& file, int& count, long record_offset, const R& entry) {
  const long next = static_cast<long>(count) + 1;
  if (next > kHighestRecordCount) throw ProgramError(kErrOverflow, kLocFiles);
  // A damaged negative count must not write over the records of other programs.
  if (next < 1) throw ProgramError(kErrBadRecordNumber, kLocFiles);
  entry.Write(file, next + record_offset);
  // Raised only once Write has returned: if it throws, the count stands and the next append takes
  // the same record number.
  count = static_cast<int>(next);
  return next + record_offset;
}

}  // namespace

long AppendBackorder(RandomFile& file, SystemRecord& system, const BackorderRecord& entry) {
  return Append(file, system.sys_backorder_count, kBackorderRecordOffset, entry);
}

long AppendSavedOrder(RandomFile& file, SystemRecord& system, const SavedOrderRecord& entry) {
  return Append(file, system.sys_saved_order_count, 0, entry);
}

long AppendAudit(RandomFile& file, SystemRecord& system, const AuditRecord& entry) {
  return Append(file, system.sys_audit_count, 0, entry);
}

long AppendReturn(RandomFile& file, SystemRecord& system, const ReturnsRecord& entry) {
  return Append(file, system.sys_returns_count, 0, entry);
}

}  // namespace kumro
