#pragma once
// Appending an entry to the back-order, saved-order, audit or returns file:
// the matching count of the working system record plus 1 (and 16 more for back
// orders) is the record written; the new count is stored in the working copy.
// Writing the system record back is the caller's business. A count that would
// pass 32767 is error 6 and a negative one error 63, before anything is
// written.
#include "records/audit_record.h"
#include "records/backorder_record.h"
#include "records/returns_record.h"
#include "records/saved_order_record.h"
#include "records/system_record.h"

namespace kumro {

// The most records a 16-bit count can number.
inline constexpr long kHighestRecordCount = 32767;

// Whether `more` records can be appended after `count`; a negative count (a
// damaged file) has room for none.
inline bool CountHasRoom(long count, long more = 1) { return count >= 0 && count + more <= kHighestRecordCount; }

// Whether `value` fits a 16-bit field of a record.
inline bool FitsInt16(long value) { return value >= -32768 && value <= 32767; }

// Each returns the record number written.
long AppendBackorder(RandomFile& file, SystemRecord& system, const BackorderRecord& entry);
long AppendSavedOrder(RandomFile& file, SystemRecord& system, const SavedOrderRecord& entry);
long AppendAudit(RandomFile& file, SystemRecord& system, const AuditRecord& entry);
long AppendReturn(RandomFile& file, SystemRecord& system, const ReturnsRecord& entry);

}  // namespace kumro
