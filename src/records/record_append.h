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

// Each returns the record number written.
long AppendBackorder(RandomFile& file, SystemRecord& system, const BackorderRecord& entry);
long AppendSavedOrder(RandomFile& file, SystemRecord& system, const SavedOrderRecord& entry);
long AppendAudit(RandomFile& file, SystemRecord& system, const AuditRecord& entry);
long AppendReturn(RandomFile& file, SystemRecord& system, const ReturnsRecord& entry);

}  // namespace kumro
