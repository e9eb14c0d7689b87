#pragma once
// The suite edition's back orders at completion: F7's back orders for
// products the order does not carry, and the account's earlier back orders
// released onto the invoice.
#include <string>
#include <vector>

#include "records/backorder_record.h"
#include "records/random_file.h"
#include "records/system_record.h"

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

// A new back order of the working date, `account`, `invoice`, product record
// `product` and `quantity`, with a blank flag.
BackorderRecord NewBackorder(float date, int account, int invoice, int product, int quantity);

// The printed line of a back order offered for release: the date text, the
// quantity in "#####", the stock number, the description, and " RELEASED"
// or one blank.
std::string ReleaseLine(const BackorderRecord& entry, const std::string& stock_no, const std::string& description,
                        bool released);

// Completion's F7: stock numbers and quantities keyed on the line rows until
// an empty stock number or "0"; each quantity above 0 becomes a back order.
void EnterUnexpectedBackorderLines(Program& program);

// The account's earlier back orders, offered one by one after "RELEASE
// BACKORDERS?" and printed on the invoice. The record numbers of those
// released are added to `released`: they are stored as owing 0 once the
// invoice is finished (WriteReleasedBackorders), so that an order that never
// gets there releases nothing.
void ReleaseEarlierBackorders(Program& program, std::vector<long>& released);

// Stores each back order of `released` as owing 0, and empties the list.
void WriteReleasedBackorders(RandomFile& backorders, std::vector<long>& released);

}  // namespace kumro
