#pragma once
// The suite edition's posting of a finished order: the ordering account's
// amounts and volume, the order's saved-order entry, every account up the
// sponsor chain with its sponsor entry, the order's totals in the audit trail
// and the system record's sales accumulators.
//
// Nothing is posted unless there is room for all of it: every counter and
// 16-bit field the posting raises is checked first, so a posting either runs
// whole or not at all (short of a failing disk or a killed process).
#include <string>
#include <vector>

#include "app/file_set.h"
#include "app/order_state.h"
#include "records/audit_record.h"
#include "records/random_file.h"
#include "records/system_record.h"
#include "suite/completion_backorders.h"

namespace kumro {

// The accounts up the sponsor chain of `ordering_account`, nearest first,
// starting from `first_sponsor` (the ordering account's own sponsor field).
// The walk stops at a sponsor below 1, at one outside 1 to `account_count`
// (no account to credit: nothing is read or written for it) and at an
// account already on the chain or the ordering account itself (a loop).
std::vector<int> SponsorChain(const RandomFile& accounts, long account_count, int ordering_account, int first_sponsor);

// The order's totals for the audit trail, in the order they are written:
// sales tax (-4), handling above 0 (-6) or below 0 (-5), net amount (-1) and
// amount paid (-2), each only when not 0. Their stock number and quantity are
// what product entry left on the line.
std::vector<AuditRecord> OrderTotalAuditEntries(const Order& order, float date);

// What the posting of `order` needs room for, and a text for what is missing:
// empty when the posting fits.
std::string PostingRoomFault(const SystemRecord& sys, const Order& order, long account_count, size_t sponsors,
                             const std::vector<AuditRecord>& audit_entries);

// Writes the posting of `order` (its account record as read at the order
// header, with its number) and stores the new counters and accumulators in
// `sys`; the caller writes the system record. `month_includes_order` is the
// month-to-date display's test: when true the account's month-to-date
// figures become the order's month to date. No room check is made here.
void WritePosting(FileSet& files, SystemRecord& sys, const Order& order, bool month_includes_order,
                  const std::vector<int>& sponsors, const std::vector<AuditRecord>& audit_entries);

class Program;

// Completion's posting, on the finished and closed invoice: completion's
// back orders (`pending`) written; the room check (a full file is said on
// the message line and nothing is posted); then the records, then at once
// the system record with the counters, the accumulators and the invoice's
// number.
void PostFinishedOrder(Program& program, CompletionBackorders& pending);

}  // namespace kumro
