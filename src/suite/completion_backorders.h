#pragma once
// The suite edition's back orders at completion: F7's back orders for
// products the order does not carry, and the account's earlier back orders
// released onto the invoice.
#include <string>
#include <vector>

#include "records/backorder_record.h"
#include "records/random_file.h"
#include "records/system_record.h"
#include "suite/stock_records.h"

namespace kumro {

class Program;

// A back order of account `account` that may be released onto invoice
// `invoice`: not marked "V", of another invoice (the current one's own back
// orders are never offered), of a product in 1 to `product_count` and still
// owing at least 1.
bool ReleasableBackorder(const BackorderRecord& entry, int account, int invoice, long product_count);

// The record numbers of BACKORDR.FLE (17 to sys_backorder_count + 16) that
// hold back orders releasable as above.
std::vector<long> ReleasableBackorders(const RandomFile& backorders, const SystemRecord& sys, int account, int invoice,
                                       long product_count);

// The printed line of a back order offered for release: the date text, the
// quantity in "#####", the stock number, the description, and " RELEASED"
// or one blank.
std::string ReleaseLine(const BackorderRecord& entry, const std::string& stock_no, const std::string& description,
                        bool released);

// What completion does to BACKORDR.FLE, kept until the invoice is finished
// and written then (WriteCompletionBackorders), so that an order that never
// gets there (a hang-up while its message is typed) leaves no back order and
// releases none.
struct CompletionBackorders {
  std::vector<BackorderRecord> unexpected;  // F7's, in the order keyed
  std::vector<long> released;               // record numbers now owing 0
};

// Completion's F7: stock numbers and quantities keyed on the line rows until
// an empty stock number or "0"; each quantity above 0 becomes a back order
// of `pending`. One that the back-order count has no room for is refused
// with a message.
void EnterUnexpectedBackorderLines(Program& program, CompletionBackorders& pending);

// The account's earlier back orders, offered one by one after "RELEASE
// BACKORDERS?" and printed on the invoice; those released go to `pending`.
void ReleaseEarlierBackorders(Program& program, CompletionBackorders& pending);

// Appends the F7 back orders (raising sys_backorder_count in `sys`), stores
// the released ones as owing 0, and empties `pending`.
void WriteCompletionBackorders(RandomFile& backorders, SystemRecord& sys, CompletionBackorders& pending);

}  // namespace kumro
